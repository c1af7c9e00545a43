// The project's other-sales rows in the project file: written only when there are
// rows, read back into the project's list, saved again byte for byte, with reals in
// the document's own number format.
#include "projectfiles/projectfile.h"

#include "catalogues/dodatnaprodaja.h"
#include "model/holder.h"
#include "projectwindow_fixture.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadBytes;

// Adds nothing to the fixture but a suite name for these tests.
class OtherSalesFileTest : public testing::ProjectWindowTest {};

TEST_F(OtherSalesFileTest, RowsSaveReloadAndSaveAgainByteForByte)
{
    EXPECT_THAT(ReadBytes(Saved("empty.S3D")), Not(HasSubstr("OSTALAPRODAJA"))) << "no rows, no record";

    // The reference is read again after a second row is added, so a row has to keep its address
    // while the list grows.
    TredDodatneProdaje& transport = *holder->DodatnaProdaja().NoviRed();
    transport.Sifra = "T-1";
    transport.Opis = "Prijevoz \"do kuce\", montaza";
    transport.jmj = "kom";
    transport.kolicina = 2.5;
    transport.cijena = 120.75;
    transport.rabat = 10;
    holder->DodatnaProdaja().NoviRed();  // an empty row stays a row
    const std::string first = ReadBytes(Saved("a.S3D"));
    EXPECT_THAT(first, HasSubstr("<OSTALAPRODAJA COUNT=\"2\">\r\n    <OSTALORED SIFRA=\"T-1\" OPIS=\"Prijevoz &quot;do "
                                 "kuce&quot;, montaza\" JMJ=\"kom\" KOL=\"2.5\" CIJENA=\"120.75\" RAB=\"10\" />"));
    // NewProject replaces the project that holds transport, so the text is copied while the row
    // still exists.
    const std::string description = transport.Opis;

    NewProject();
    LoadProjectFile(&scene, (folder / "a.S3D").string());
    TdodatnaProdaja& read = holder->DodatnaProdaja();
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetRed(0)->Opis, description);
    EXPECT_EQ(read.GetRed(0)->jmj, "kom");
    // The rabat comes off as a percentage: 2.5 * 120.75 is 301.875, and less 10 % that is
    // 271.6875.
    EXPECT_DOUBLE_EQ(read.GetRed(0)->GetIznos(), 2.5 * 120.75 * 0.9);
    EXPECT_EQ(read.GetRed(1)->Sifra, "");
    EXPECT_EQ(ReadBytes(Saved("a.S3D")), first);
}

TEST_F(OtherSalesFileTest, RealsReadInTheDocumentsFormatAndOtherChildrenAreSkipped)
{
    // COUNT claims nine rows and a NOTE stands between the two real ones, so a count of 2 can come
    // only from the OSTALORED nodes themselves. DCS makes the comma the decimal mark, so "1000,25"
    // is 1000.25.
    LoadProjectFile(&scene, Project("<OSTALAPRODAJA COUNT=\"9\"><OSTALORED KOL=\"1,5\" CIJENA=\"1000,25\"/>"
                                    "<NOTE/><OSTALORED OPIS=\"Rad\"/></OSTALAPRODAJA>",
                                    "VER=\"16\" DCS=\",\" THS=\".\""));
    TdodatnaProdaja& read = holder->DodatnaProdaja();
    ASSERT_EQ(read.GetCount(), 2) << "the stored count is not read";
    EXPECT_DOUBLE_EQ(read.GetRed(0)->kolicina, 1.5);
    EXPECT_DOUBLE_EQ(read.GetRed(0)->cijena, 1000.25);
    EXPECT_EQ(read.GetRed(1)->Opis, "Rad");
}

} // namespace
} // namespace kastro
