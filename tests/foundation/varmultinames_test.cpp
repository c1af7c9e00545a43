/*
 * Tests the table that gives each system variable name a list of aliases, read from an ini file. A
 * section is the system name and its values are the aliases in file order, the first being the
 * preferred one. Lookups pick the alias that a given variable list really defines. The last test
 * works on the shared table and the program folders, so it resets them at the end.
 */
#include "foundation/varmultinames.h"
#include "foundation/folders.h"
#include "foundation/variables.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kastro {
namespace {

struct VarMultiNamesTest : ::testing::Test {
    test::TempDir dir;
    TVarMuliNamesSystem names;

    std::string Write(const std::string& text)
    {
        const std::string path = dir.File("SysVar.ini");
        test::WriteBytes(path, text);
        return path;
    }
};

TEST_F(VarMultiNamesTest, WithoutAFileTheDimensionsAreTheirOwnNames)
{
    EXPECT_FALSE(names.ReadFile(dir.File("missing.ini")));
    Tvarijable variables;
    variables.LoadNewVar("X=1");
    EXPECT_EQ(names.GetFirstName("VISINA"), "VISINA");
    // The variable list defines only X, so the dimension's own name comes back.
    EXPECT_EQ(names.UsedVarName("VISINA", variables, true), "VISINA");
    EXPECT_EQ(names.VisDef(), "VISINA");
    EXPECT_EQ(names.UsedVarName("NOSUCH", variables, false), "");
    EXPECT_EQ(names.GetVarNameList("NOSUCH", false), nullptr);
}

TEST_F(VarMultiNamesTest, AliasesInFileOrderAndLookupIgnoresCase)
{
    // Only the values and their order count, not the keys: the second section uses letters where
    // the first uses numbers.
    ASSERT_TRUE(names.ReadFile(Write("[VISINA]\n1=VISINA\n2=V\n3=HEIGHT\n[visina_nogica]\na=NOG\nb=visina_nogica\n"
                                     "[SIRINA]\n[BOKOVI]\n1=BL\n2=BD\n")));
    Tvarijable variables;
    variables.LoadNewVar("v=720");
    variables.LoadNewVar("nog=100");
    EXPECT_EQ(names.GetFirstName("visina"), "VISINA");
    // Of VISINA, V and HEIGHT only v is defined; the answer has the table's spelling, not the
    // list's.
    EXPECT_EQ(names.UsedVarName("VISINA", variables, true), "V");
    EXPECT_EQ(names.UsedVarName("VISINA_NOGICA", variables, true), "NOG");
    EXPECT_EQ(names.Visina(), (TVarNameList{"VISINA", "V", "HEIGHT"}));
    // A dimension section without lines keeps its own name as its first name.
    EXPECT_EQ(names.SirDef(), "SIRINA");
    EXPECT_EQ(names.GetSpecialSysName("[HEIGHT]"), "VISINA");
    EXPECT_EQ(names.GetSpecialSysName("[WIDTH]"), "SIRINA");
    // These bracketed names are matched with case, unlike the aliases.
    EXPECT_EQ(names.GetSpecialSysName("[width]"), "");
    // Refused because HEIGHT already belongs to VISINA; an alias may serve one system name only.
    EXPECT_FALSE(names.AddVarName("DUBINA", "height"));
    EXPECT_TRUE(names.AddVarName("DUBINA", "DEEP"));
    EXPECT_TRUE(HasVarName(names.Dubina(), "deep"));
    // V moves to the front and the others keep their order.
    names.SetFirstName("VISINA", "V");
    EXPECT_EQ(names.VisDef(), "V");
    EXPECT_EQ(names.Visina(), (TVarNameList{"V", "VISINA", "HEIGHT"}));
}

TEST_F(VarMultiNamesTest, ReadingAgainEmptiesTheTable)
{
    names.ReadFile(Write("[RPS]\n1=R1\n"));
    EXPECT_EQ(names.GetFirstName("RPS"), "R1");
    // A failed read still empties the table, so R1 is gone and RPS stands for itself.
    EXPECT_FALSE(names.ReadFile(dir.File("missing.ini")));
    EXPECT_EQ(names.GetFirstName("RPS"), "RPS");
}

TEST_F(VarMultiNamesTest, TheLanguageFolderComesBeforeTheSystemFolder)
{
    SetProgramFolders(dir.Folder());
    SetLanguageFolderName("Hrvatski\\");
    std::filesystem::create_directories(dir.File("System/LNG/Hrvatski"));
    test::WriteBytes(dir.File("System/SysVar.ini"), "[VISINA]\n1=SYSV\n");
    // The language folder exists but has no file yet, so the one in the system folder is read.
    ASSERT_TRUE(LoadSystemVarNames());
    EXPECT_EQ(SystemVarNames().VisDef(), "SYSV");
    test::WriteBytes(dir.File("System/LNG/Hrvatski/SysVar.ini"), "[VISINA]\n1=LNGV\n");
    ASSERT_TRUE(LoadSystemVarNames());
    EXPECT_EQ(SystemVarNames().VisDef(), "LNGV");
    SetProgramFolders("");
    SetLanguageFolderName("Croatian\\");
    // Reading from an empty path clears the shared table for later tests.
    SystemVarNames().ReadFile({});
}

} // namespace
} // namespace kastro
