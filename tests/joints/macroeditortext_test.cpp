// The joint-macro editor's text: sections shown numbered, templates numbered by the
// sections already in the text, the section list, the window placement and the
// editor's own settings section.
#include "joints/macroeditorsettings.h"
#include "joints/macroeditortext.h"
#include "joints/makro.h"

#include "foundation/inifile.h"
#include "foundation/tempdir.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The end is cut off at the last line, so a count that is too large just gives fewer lines. The
// start is not limited: from must not exceed the number of lines.
MacroLines Slice(const MacroLines& lines, size_t from, size_t count)
{
    return MacroLines(lines.begin() + from, lines.begin() + std::min(lines.size(), from + count));
}

TEST(MacroEditorText, SectionsShowNumberedPerKindEachFollowedByAnEmptyLine)
{
    TMakro makro(nullptr);
    // GRUPA and PILA are counted separately, which is why the saw section after two groups is
    // still PILA1. The empty line follows the last section too.
    makro.LoadMakro(MacroLines{"[VARIJABLE]", "D=32", "[FORMULE]", "F=D", "[GRUPA1]", "GB=1", "[GRUPA2]",
                               "GB=2", "[JOINT]", "AUTOON=1", "[PILA1]", "GB=1"});
    EXPECT_EQ(FillMemo(makro), (MacroLines{"[VARIJABLE]", "D=32", "", "[FORMULE]", "F=D", "", "[GRUPA1]", "GB=1",
                                           "", "[GRUPA2]", "GB=2", "", "[JOINT]", "AUTOON=1", "", "[PILA1]",
                                           "GB=1", ""}));
}

TEST(MacroEditorText, TemplatesAreNumberedByTheirOwnKindInTheText)
{
    // Each kind leads to its own next number: GRUPA 3, PILA 3 and POCKET 2, while RASTER and
    // MAKRO, which do not occur, begin at 1. One group header is in lower case with text around
    // it.
    const MacroLines text{"[VARIJABLE]", "x [grupa1] y", "[GRUPA2]", "[PILA1]", "[PILA2]", "[POCKET1]"};
    EXPECT_EQ(GetGrpNum(text, TSEGrupa), 3);
    EXPECT_EQ(Slice(GroupTemplate(text, 0), 0, 4), (MacroLines{"", "[GRUPA3]", "J=0", "GB=0"}));
    EXPECT_EQ(GroupTemplate(text, 0)[4], "GN=grupa3");
    EXPECT_EQ(GroupTemplate(text, 0).size(), 10u);
    // A group template without holes has ten lines, so index 10 is where the holes begin. Each
    // hole adds four lines, RX, RY, RF and RD, which makes eight for two holes.
    EXPECT_EQ(Slice(GroupTemplate(text, 2), 10, 8),
              (MacroLines{"RX1=", "RY1=", "RF1=", "RD1=", "RX2=", "RY2=", "RF2=", "RD2="}));
    // Slicing from 1 leaves out the empty line that opens a template.
    EXPECT_EQ(Slice(PocketTemplate(text), 1, 4), (MacroLines{"[POCKET2]", "J=0", "GB=1", "GN=Pocket2"}));
    EXPECT_EQ(Slice(SawTemplate(text), 1, 4), (MacroLines{"[PILA3]", "J=0", "GB=1", "GN=pila3"}));
    EXPECT_EQ(Slice(RasterTemplate(text), 1, 4), (MacroLines{"[RASTER1]", "J=0", "GB=", "GN=raster1"}));
    EXPECT_EQ(JointTemplate(), (MacroLines{"", "[JOINT]", "JX=", "JY=", "JZ="}));
    // The given names end up as empty assignments at the end, ready to be filled in, and the
    // number 2 is written to MB.
    EXPECT_EQ(MacroTemplate(text, 2, "Tipla", {"A", "B"}),
              (MacroLines{"", "[MAKRO1]", "J=0", "RT=0", "NAME=Tipla", "MB=2", "MA=1", "INDEX=1", "A=", "B="}));
    EXPECT_EQ(NewMacroText(), (MacroLines{"[VARIJABLE]", "", "[FORMULE]"}));
}

TEST(MacroEditorText, HardwareTemplateNamesTheArticleAndRoundsTheQuantity)
{
    EXPECT_EQ(HardwareTemplate({}, "Hinge K1", "K1", 1),
              (MacroLines{"", "[POTROSNI1]", "//=Hinge K1", "J=0", "RT=0", "GB=1", "PP1=1", "PS1=K1", "PK1=1"}));
    // PK1 is the last line, so back() reads the quantity. It is rounded to three decimals without
    // padding zeros: 2.12345 becomes 2.123 and 0.5 stays 0.5.
    EXPECT_EQ(HardwareTemplate({}, "n", "c", 2.12345).back(), "PK1=2.123");
    EXPECT_EQ(HardwareTemplate({}, "n", "c", 0.5).back(), "PK1=0.5");
}

TEST(MacroEditorText, SectionListHoldsTheTrimmedHeaders)
{
    // A header needs both brackets once the blanks around it are trimmed, so "[open" and "x]" do
    // not count. Line numbers start at 0.
    const auto headers = SectionHeaders({"[VARIJABLE]", "D=1", "  [GRUPA1] ", "[open", "x]", ""});
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].line, 0);
    EXPECT_EQ(headers[0].caption, "VARIJABLE");
    EXPECT_EQ(headers[1].line, 2);
    EXPECT_EQ(headers[1].caption, "GRUPA1");
}

TEST(MacroEditorText, LinesNearTheViewsEdgeAreBroughtToItsMiddle)
{
    EXPECT_EQ(TopLineToShow(50, 45, 20), 45); // well inside
    EXPECT_EQ(TopLineToShow(46, 45, 20), 36); // near the top
    EXPECT_EQ(TopLineToShow(64, 45, 20), 54); // near the bottom
    EXPECT_EQ(TopLineToShow(3, 0, 20), 0);
}

TEST(MacroEditorText, SavedPositionsOffTheDesktopAreCentred)
{
    // The arguments are position, window size and desktop size. A centred window starts at (1080 -
    // 600) / 2 = 240. Position 1030 leaves just 50 of the desktop and is centred, while 1029 is
    // kept although the window then extends past the edge.
    EXPECT_EQ(PlaceOnAxis(100, 600, 1080), 100);
    EXPECT_EQ(PlaceOnAxis(-5, 600, 1080), 240);
    EXPECT_EQ(PlaceOnAxis(1030, 600, 1080), 240);
    EXPECT_EQ(PlaceOnAxis(1029, 601, 1080), 1029);
}

TEST(MacroEditorSettings, EditorSectionRoundTripsAndMissingKeysKeepValues)
{
    test::TempDir dir;
    // The values differ from one another, so two keys swapped in writing or reading would show up.
    TMacroEditorSettings written{0x123456, "Mono", 14, 7, 8, 900, 700};
    {
        // The block ends the writer's life before the file is opened again, and UpdateFile has to
        // succeed first, since the reader sees only what is on disk.
        IniFile ini(dir.File("Kmakro.ini"));
        WriteMacroEditorSettings(ini, written);
        ASSERT_TRUE(ini.UpdateFile());
    }
    TMacroEditorSettings read;
    ReadMacroEditorSettings(IniFile(dir.File("Kmakro.ini")), read);
    EXPECT_EQ(read, written);

    TMacroEditorSettings untouched;
    ReadMacroEditorSettings(IniFile(dir.File("missing.ini")), untouched);
    EXPECT_EQ(untouched, TMacroEditorSettings{});
}

} // namespace
} // namespace kastro
