/*
 * Checks the default page, frame, numbering and template objects, which are globals: their
 * built-in values, the text written for a definition file, and what reading such a text puts back.
 * LoadDefaultDefinitions looks for its files below PlotProgramFolder, so a test points that at a
 * temporary folder first. LoadDefinitionFile and SetDefinitionValue change the globals directly,
 * which is why each test begins and ends with a reset.
 */
#include "foundation/textfile.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/plotheader.h"
#include "plugins/plotnik/sastavnica.h"
#include "tests/foundation/tempdir.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class PlotDefaultsFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetPlotDefaults(); }
    void TearDown() override
    {
        // The folder is cleared as well as the defaults, because the directory it may name goes
        // away with the fixture.
        ResetPlotDefaults();
        PlotProgramFolder.clear();
    }
    test::TempDir dir;
};

TEST_F(PlotDefaultsFixture, BuiltInValues)
{
    EXPECT_EQ(DefaultPagedef.Margine.lijevo, 15.0f);
    EXPECT_EQ(DefaultPagedef.Papir.APaper.Name, "A4");
    EXPECT_EQ(DefaultPagedef.Papir.APaper.SizeY, 2970);
    EXPECT_EQ(DefaultCoordinates.LineWidth, 2);
    EXPECT_EQ(DefaultCoordinates.FFrame, FrAll);
    EXPECT_EQ(DefaultNumeracija.Formula, "Strana %bs% od %us%");
    EXPECT_TRUE(DefaultNumeracija.NaPod);
    // A missing PkpDefault.pkd keeps them.
    PlotProgramFolder = dir.Folder();
    LoadDefaultDefinitions();
    EXPECT_EQ(DefaultPagedef.Papir.visina, 297.0f);
    // The templates exist after the load even with no files to read; the header and footer bands
    // then differ in their alignment, 1 and 2.
    EXPECT_EQ(SastTemplate->Width(), 150);
    EXPECT_EQ(HeaderTemplate->Align(), 1);
    EXPECT_EQ(FooterTemplate->Align(), 2);
}

TEST_F(PlotDefaultsFixture, ADefinitionFileRoundTrips)
{
    TPagedef page = DefaultPagedef;
    page.Margine = {10.4f, 12.5f, 13.5f, 20};
    page.Papir = {1, 210, 297, {"Pismo č", 9, 2160, 2790}};
    page.ImaPodnozje = false;
    TCoordinates coordinates = {0, 0, 100, 55, 0x00C0C0C0, 0x000000FF, 3, FrLeft | FrBottom};
    // (the numbering's band switches are not among the keys: they keep the built-in values)
    const TNumeracija numbering = {true, false, true, 1, {"Times", 238, 0xFF, 2, 12, 1 | 8}, 3, 5, "%bs%/%us%"};
    ZglDefault = {"zag.pkh", "pod.pkh"};
    SastDefault = {"sast.pks", true, 4, 6};
    const std::string text = DefinitionText(page, coordinates, numbering);
    EXPECT_NE(text.find("ML=10\r\nMDE=12\r\nMG=14\r\nMDO=20\r\n"), std::string::npos); // halves to even
    // One digit per flag: FrLeft sets the first and FrBottom the last. The font style 1 | 8 is
    // written the same way on the FST line.
    EXPECT_NE(text.find("FF=1001\r\n"), std::string::npos);
    EXPECT_NE(text.find("FST=1001\r\n"), std::string::npos);
    ASSERT_TRUE(WriteTextFile(dir.File("moj.pkd"), text, TextEncoding::Ansi));

    // Resetting between writing and loading makes sure that the values compared below come from
    // the file and not from the assignments above.
    ResetPlotDefaults();
    LoadDefinitionFile(dir.File("moj.pkd"));
    // The file holds whole millimetres, so 10.4, 12.5 and 13.5 come back as 10, 12 and 14.
    page.Margine = {10, 12, 14, 20};
    page.Papir.APaper.Paper = 0; // the paper code is not written
    EXPECT_EQ(DefaultPagedef, page);
    coordinates.Width = 100; // left, top and width are not read back
    EXPECT_EQ(DefaultCoordinates, coordinates);
    EXPECT_EQ(DefaultNumeracija, numbering);
    EXPECT_EQ(ZglDefault.FooterFile, "pod.pkh");
    EXPECT_EQ(SastDefault.SastFile, "sast.pks");
    EXPECT_TRUE(SastDefault.SvakaNova);
    EXPECT_EQ(SastDefault.y, 6);
}

TEST_F(PlotDefaultsFixture, FirstKeyHoldsFrameFlagsAndBadNumbersStopTheFile)
{
    // The first ML wins over the second, and the unknown key and the line without an equals sign
    // are passed over. VIS=x is a bad number and ends the reading, so LW=9 after it has no effect.
    test::WriteBytes(dir.File("a.pkd"), "ML=7\r\nML=9\r\nFF=1010\r\nNEPOZNAT=1\r\nbez jednakosti\r\nFST=1\r\n"
                                        "VIS=x\r\nLW=9\r\n");
    LoadDefinitionFile(dir.File("a.pkd"));
    EXPECT_EQ(DefaultPagedef.Margine.lijevo, 7.0f);
    EXPECT_EQ(DefaultCoordinates.FFrame, FrLeft | FrTop);
    EXPECT_EQ(DefaultNumeracija.Font.Style, 1);
    EXPECT_EQ(DefaultCoordinates.LineWidth, 2); // after the bad number nothing is applied
    EXPECT_THROW(SetDefinitionValue("OS", "1.5"), std::invalid_argument);
    SetDefinitionValue("os", "4"); // keys are compared exactly
    EXPECT_EQ(DefaultNumeracija.OdStrane, 1);
}

TEST_F(PlotDefaultsFixture, TemplatesComeFromTheirFiles)
{
    TPlotPrintableHeader band(nullptr);
    auto text = std::make_unique<Ttext>(&band);
    text->SetText("Firma d.o.o.");
    band.Add(std::move(text));
    std::filesystem::create_directories(dir.File("pkp"));
    ASSERT_TRUE(band.SaveToFile(dir.File("pkp/zag.pkh")));
    // The header file exists but nema.pks does not, so the one load shows both a filled template
    // and an empty one.
    test::WriteBytes(dir.File("pkp/PkpDefault.pkd"), "ZGF=" + dir.File("pkp/zag.pkh") + "\r\nSSF=nema.pks\r\n");
    PlotProgramFolder = dir.Folder();
    LoadDefaultDefinitions();
    ASSERT_EQ(HeaderTemplate->Count(), 1);
    EXPECT_EQ(dynamic_cast<const Ttext&>(*HeaderTemplate->GetElement(0)).Text(), "Firma d.o.o.");
    EXPECT_EQ(HeaderTemplate->Align(), 0); // as the file has it
    EXPECT_EQ(SastTemplate->Count(), 0);
}

} // namespace
} // namespace kastro
