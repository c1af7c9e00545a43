/*
 * Loads a small constants file into the global SystemConstants, looks names up without regard to
 * case, then frees the list.
 */
#include "foundation/systemconstants.h"
#include "tempdir.h"

#include <gtest/gtest.h>

using namespace kastro;

TEST(SystemConstants, FirstLineWinsAndBadValuesReadAsZero)
{
    test::TempDir dir;
    test::WriteBytes(dir.File("SysConst.dat"), "Širina=600\r\nŠIRINA=700\r\n/Debljina=18\r\nRazmak=1,5\r\n  =4\r\n");
    LoadSystemConstants(dir.File("SysConst.dat"));
    ASSERT_TRUE(SystemConstants);
    EXPECT_EQ(GetSystemConstant("širina"), 600);
    EXPECT_EQ(GetSystemConstant("/Debljina"), 0);
    EXPECT_EQ(GetSystemConstant("Razmak"), 0); // a comma is no decimal separator here
    // Entries keep the index of their line: 2 starts with "/" and 4 has a blank name, so both hold
    // a place but have no Var.
    EXPECT_EQ((*SystemConstants)[2].Var, nullptr);
    EXPECT_EQ((*SystemConstants)[4].Var, nullptr);

    // A missing file leaves the constants as they were.
    LoadSystemConstants(dir.File("none.dat"));
    EXPECT_EQ(GetSystemConstant("ŠIRINA"), 600);
    FreeSystemConstants();
    EXPECT_FALSE(SystemConstants);
    EXPECT_EQ(GetSystemConstant("Širina"), 0);
}
