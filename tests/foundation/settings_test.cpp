/*
 * Checks how TKastroSettings moves between its fields and an ini file in a TempDir. The tests
 * write the file as raw bytes, call ReadIniFile and compare fields, or change fields, call
 * SaveIniFile and look at the result through a second object and the raw text. Together they fix
 * the defaults, which fields are saved, what happens to lines the program does not know, and that
 * number formats do not follow the locale.
 */
#include "foundation/settings.h"

#include "foundation/tempdir.h"

#include <gmock/gmock.h>

#include <clocale>

namespace kastro {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(Settings, MissingFileGivesEveryDefault)
{
    TempDir dir;
    TKastroSettings s("Kastro.ini", dir.Folder());
    // Reading without a file must not fail; it leaves the fields at the values below, which are
    // also what a damaged value falls back to.
    s.ReadIniFile();
    EXPECT_EQ(s.TranslateMode, 0);
    EXPECT_EQ(s.CurrentLang.Get(), "Hrvatski");
    EXPECT_EQ(s.DefaultLang, "Hrvatski");
    EXPECT_FALSE(s.TRANSLATEPARTS);
    EXPECT_TRUE(s.DisableUndo);
    EXPECT_TRUE(s.PitajKojuFrontuFarbam);
    EXPECT_EQ(s.SnapDistance, 50);
    EXPECT_EQ(s.VarTop, -1);
    EXPECT_EQ(s.VarWidth, 565);
    EXPECT_EQ(s.MaiWindowSidePanelWidth, 174);
    EXPECT_EQ(s.EditorSidePanelWidth, 200);
    EXPECT_EQ(s.DozvoljenaZamjenaAparata, "0");
    EXPECT_EQ(s.Pdvtext, "Pdv");
    EXPECT_FLOAT_EQ(s.Pdv, 23.0f);
    EXPECT_FLOAT_EQ(s.TrgovackaMarza, 50.0f);
    EXPECT_FLOAT_EQ(s.Tecaj, 1.0f);
    EXPECT_FLOAT_EQ(s.CollisionBoxTransparency, 1.0f);
    EXPECT_EQ(s.CollisionBoxColor, 255);
    EXPECT_EQ(s.Maxr, 100);
    EXPECT_EQ(s.PonudaBroj, 1);
    EXPECT_EQ(s.Leftpreklop, 1);
    EXPECT_EQ(s.PreklopDubina, 0);
    EXPECT_EQ(s.EditorBckgClr, 8421504);
    EXPECT_EQ(s.Editorw, 800);
    EXPECT_EQ(s.EditorH, 600);
    EXPECT_EQ(s.OPisPHeight, 690);
    EXPECT_EQ(s.FSAA, 8);
    EXPECT_TRUE(s.Vsync);
    EXPECT_EQ(s.Colorbit, 32);
    EXPECT_EQ(s.DepthBit, 32);
    EXPECT_EQ(s.RupaLineColor(), 1769471);
    EXPECT_EQ(s.RupaFillColor(), 8355711);
    // Colours keep red in the low byte: 1769471 is 0x1AFFFF, so red and green are 255 and blue is
    // 0x1A = 26, each divided by 255.
    EXPECT_THAT(s.RupaLineColorVec(), testing::ElementsAre(1.0f, 1.0f, 26.0f / 255.0f));
    EXPECT_FALSE(s.DisableSaveIni);
    EXPECT_TRUE(s.RunnerFiles.Empty());
}

TEST(Settings, SavedKeysReadBackAndOtherLinesSurvive)
{
    TempDir dir;
    // Mixes keys that are read but not saved, a key with different letter case (feditorw), and a
    // key and a section the settings do not know.
    const std::string original = "[Main]\r\nSystem=2\r\nTRANSLATEPARTS=1\r\nDefaultLang=English\r\nMyOwnKey=kept\r\n"
                                 "[Editor]\r\nfeditorw=1024\r\n[Unknown]\r\nA=b\r\n";
    WriteBytes(dir.File("Kastro.ini"), original);
    TKastroSettings s("Kastro.ini", dir.Folder());
    s.ReadIniFile();
    EXPECT_EQ(s.TranslateMode, 2);
    EXPECT_EQ(s.Editorw, 1024);

    // TranslateMode, TRANSLATEPARTS and DefaultLang are changed in memory only: SaveIniFile does
    // not write them, so the second object finds 2, true and "English" from the file again.
    // CurrentLang, set next, is saved.
    s.TranslateMode = 0;
    s.TRANSLATEPARTS = false;
    s.DefaultLang = "x";
    s.CurrentLang.Set("English");
    s.SnapDistance = 70;
    s.Editorw = 1280;
    s.EditorH = 900;
    s.CollisionBoxTransparency = 0.3f;
    s.ShowOutline = true;
    s.PonudaSumCokla = true;
    s.SetRupaLineColor(0x0000FF);
    s.PovRayExecutable = "C:\\Program Files\\pov.exe";
    s.SaveIniFile();

    // A second object is needed, since the first would still hold the assigned values even if
    // nothing had reached the disk.
    TKastroSettings back("Kastro.ini", dir.Folder());
    back.ReadIniFile();
    EXPECT_EQ(back.TranslateMode, 2);
    EXPECT_TRUE(back.TRANSLATEPARTS);
    EXPECT_EQ(back.DefaultLang, "English");
    EXPECT_EQ(back.CurrentLang.Get(), "English");
    EXPECT_EQ(back.SnapDistance, 70);
    EXPECT_EQ(back.Editorw, 1280);
    EXPECT_EQ(back.EditorH, 900);
    EXPECT_FLOAT_EQ(back.CollisionBoxTransparency, 0.3f);
    EXPECT_TRUE(back.ShowOutline);
    EXPECT_TRUE(back.PonudaSumCokla);
    EXPECT_EQ(back.RupaLineColor(), 0x0000FF);
    EXPECT_THAT(back.RupaLineColorVec(), testing::ElementsAre(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(back.PovRayExecutable, "C:\\Program Files\\pov.exe");

    const std::string text = ReadBytes(dir.File("Kastro.ini"));
    // An existing key keeps the spelling it has in the file (feditorw), while a new one gets the
    // program's own (FEditorH).
    for (const char* line : {"MyOwnKey=kept\r\n", "[Unknown]\r\nA=b\r\n", "feditorw=1280\r\n", "CollisionBoxTransparency=0.3\r\n",
                             "SnapDistance=70\r\n", "FEditorH=900\r\n"})
        EXPECT_THAT(text, testing::HasSubstr(line));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("\n\n")));
}

TEST(Settings, DisableSaveIniWritesNothing)
{
    TempDir dir;
    TKastroSettings s("Kastro.ini", dir.Folder());
    // The file does not exist beforehand, so its absence afterwards proves that the save did
    // nothing at all.
    s.DisableSaveIni = true;
    s.SaveIniFile();
    EXPECT_FALSE(std::filesystem::exists(dir.File("Kastro.ini")));
}

TEST(Settings, NumbersUsePointUnderACommaLocale)
{
    // Copied into a string because setlocale returns a pointer to storage that its next call may
    // overwrite.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "hr_HR.UTF-8"))
        GTEST_SKIP() << "hr_HR.UTF-8 locale not installed";
    TempDir dir;
    // PDV has a decimal comma, which the locale would accept but the ini format does not, so it
    // must fall back to 23.
    WriteBytes(dir.File("Kastro.ini"), "[Collision]\nCollisionBoxTransparency=0.5\n[CPONUDA]\nPDV=25,5\nTMC=12.25\n");
    TKastroSettings s("Kastro.ini", dir.Folder());
    s.ReadIniFile();
    EXPECT_FLOAT_EQ(s.CollisionBoxTransparency, 0.5f);
    EXPECT_FLOAT_EQ(s.Pdv, 23.0f); // "25,5" is not a number here
    EXPECT_FLOAT_EQ(s.TrgovackaMarza, 12.25f);
    s.CollisionBoxTransparency = 0.75f;
    s.SaveIniFile();
    EXPECT_THAT(ReadBytes(dir.File("Kastro.ini")), testing::HasSubstr("CollisionBoxTransparency=0.75"));
    // The locale belongs to the whole process, so later tests would otherwise run with a decimal
    // comma.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Settings, ReadsSwitchesListsAndSkipsDamagedLines)
{
    TempDir dir;
    // The damaged line has no "=" and is passed over, "abc" gives the default 50, and AAline is
    // absent and stays true. EXECUTE and HLPFILE are read as whole lines, in file order.
    WriteBytes(dir.File("Kastro.ini"),
               "[View]\nAAPoly=0\nAAPersp=1\n[Main]\nthis line is damaged\nSnapDistance=abc\nDisableUndo=0\n"
               "[EXECUTE]\nA=Tools\\run me.sh\nB=doc.pdf\n[HLPFILE]\nPriručnik=upute.pdf\n");
    TKastroSettings s("Kastro.ini", dir.Folder());
    s.ReadIniFile();
    EXPECT_FALSE(s.AAPoly);
    EXPECT_TRUE(s.AAPersp);
    EXPECT_TRUE(s.AAline);
    EXPECT_EQ(s.SnapDistance, 50);
    EXPECT_FALSE(s.DisableUndo);
    EXPECT_THAT(s.RunnerFiles.Lines(), testing::ElementsAre("A=Tools\\run me.sh", "B=doc.pdf"));
    EXPECT_THAT(s.HelpFiles.Lines(), testing::ElementsAre("Priručnik=upute.pdf"));
    // UserId is not in the file, so a second read must reset it to 0 instead of keeping 5. The
    // list must be refilled, not extended: 2 lines, not 4.
    s.UserId = 5;
    s.ReadIniFile();
    EXPECT_EQ(s.UserId, 0);
    EXPECT_EQ(s.RunnerFiles.Count(), 2);
}

} // namespace
} // namespace kastro
