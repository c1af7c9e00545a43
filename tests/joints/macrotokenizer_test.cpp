/*
 * Runs the joint-macro highlighter over single lines and compares the pieces, their kinds and the
 * state left at the line's end. That state, the range, carries an open comment from one line to
 * the next, so the same text can split differently depending on the range set before it. Word
 * lists decide which words get a special kind, and each kind leads to an attribute with colours
 * and style. The last tests send those attributes through an ini file, where anything missing or
 * unreadable must leave the current value alone.
 */
#include "joints/macrohighlightsettings.h"
#include "joints/macrotokenizer.h"

#include "foundation/inifile.h"
#include "foundation/tempdir.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using Tokens = std::vector<std::pair<std::string, TtkTokenKind>>;

// Does not touch the range before the line: the caller sets it, and afterwards GetRange tells how
// the line ended. The token's text is copied before Next moves on.
Tokens Tokenise(TSynKMacroSyn& h, const std::string& line)
{
    Tokens tokens;
    for (h.SetLine(line); !h.GetEol(); h.Next())
        tokens.emplace_back(std::string(h.GetToken()), h.GetTokenID());
    return tokens;
}

// One line with the range before and after it. The tokens joined together give the line again,
// blanks and line ends included, so no character may be lost.
struct TokenCase {
    const char* line;
    TRangeState rangeBefore;
    Tokens tokens;
    TRangeState rangeAfter;
};

TEST(MacroTokenizer, SplitsLinesIntoTokensOfTheirKinds)
{
    // Some rows mark boundaries. OBJ1 is a key but OBJ10 a plain identifier, while GBA still
    // counts as an object word like GB. "1..5" is two numbers with two dots between them, not "1."
    // and ".5". An unclosed string ends with its line, whereas an unclosed comment lives on in the
    // range, even across an empty line. A character of several UTF-8 bytes stays one token.
    const TokenCase cases[] = {
        {"GB=obj2.param1000GB", rsUnKnown,
         {{"GB", TkObj}, {"=", tkUnknown}, {"obj2", tkKey}, {".", tkUnknown}, {"param1000GB", tkparam}}, rsUnKnown},
        {"[GRUPA1] // holes", rsUnKnown, {{"[GRUPA1]", tkSection}, {" ", tkSpace}, {"// holes", tkComment}}, rsUnKnown},
        {"RX12 GBA IF OBJ1 OBJ10 gy2 xdelta", rsUnKnown,
         {{"RX12", TkX}, {" ", tkSpace}, {"GBA", TkObj}, {" ", tkSpace}, {"IF", tkKey}, {" ", tkSpace},
          {"OBJ1", tkKey}, {" ", tkSpace}, {"OBJ10", tkIdentifier}, {" ", tkSpace}, {"gy2", Tky}, {" ", tkSpace},
          {"xdelta", TkX}},
         rsUnKnown},
        {"1..5 0x1F $fF 2.5e3", rsUnKnown,
         {{"1", tkNumber}, {".", tkUnknown}, {".", tkUnknown}, {"5", tkNumber}, {" ", tkSpace}, {"0x1F", tkNumber},
          {" ", tkSpace}, {"$fF", tkNumber}, {" ", tkSpace}, {"2.5e3", tkNumber}},
         rsUnKnown},
        {"'it''s' #13#$0A 'open", rsUnKnown,
         {{"'it''s'", tkString}, {" ", tkSpace}, {"#13", tkString}, {"#$0A", tkString}, {" ", tkSpace}, {"'open", tkString}},
         rsUnKnown},
        {"a { open", rsUnKnown, {{"a", tkIdentifier}, {" ", tkSpace}, {"{ open", tkComment}}, rsPasStyle},
        {"still } GX", rsPasStyle, {{"still }", tkComment}, {" ", tkSpace}, {"GX", TkX}}, rsUnKnown},
        {"", rsPasStyle, {}, rsPasStyle},
        {"(* a *)(.(;/x", rsUnKnown,
         {{"(* a *)", tkComment}, {"(.", tkSymbol}, {"(", tkSymbol}, {";", tkSymbol}, {"/", tkSymbol},
          {"x", tkIdentifier}},
         rsUnKnown},
        {"(* open", rsUnKnown, {{"(* open", tkComment}}, rsAnsi},
        {"c */ d", rsCStyle, {{"c */", tkComment}, {" ", tkSpace}, {"d", tkIdentifier}}, rsUnKnown},
        {"[open section", rsUnKnown, {{"[open section", tkSection}}, rsUnKnown},
        {"\t x\r\n", rsUnKnown, {{"\t ", tkSpace}, {"x", tkIdentifier}, {"\r\n", tkSpace}}, rsUnKnown},
        {"Paramx=ž)", rsUnKnown, {{"Paramx", tkparam}, {"=", tkUnknown}, {"ž", tkUnknown}, {")", tkUnknown}},
         rsUnKnown},
        {"€_a9", rsUnKnown, {{"€", tkUnknown}, {"_a9", tkIdentifier}}, rsUnKnown},
    };
    TSynKMacroSyn h;
    ConfigureForMacroEditor(h);
    for (const auto& c : cases) {
        // One highlighter serves all the rows, so the range must be set each time: "a { open"
        // leaves rsPasStyle behind, which would turn the start of the following line into a
        // comment.
        h.SetRange(c.rangeBefore);
        EXPECT_EQ(Tokenise(h, c.line), c.tokens) << c.line;
        EXPECT_EQ(h.GetRange(), c.rangeAfter) << c.line;
    }
}

TEST(MacroTokenizer, WordListsAreUpperCasedAndEmptyEntriesMatchNothing)
{
    TSynKMacroSyn h;
    int changes = 0;
    h.SetOnChange([&] { ++changes; });
    // The list is stored upper-cased and sorted, so the order given here does not matter. The
    // empty entry stays in the list but must not match: taken as the beginning of a word, it would
    // fit every word.
    h.SetKeyWords({"", "zeta", "Alpha"});
    h.SetObjWords({""});
    EXPECT_EQ(h.KeyWords(), (std::vector<std::string>{"", "ALPHA", "ZETA"}));
    // One notification per list that was set.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(h.IsKeyword("alpha"));
    EXPECT_FALSE(h.IsKeyword(""));
    EXPECT_FALSE(h.IsObjword("anything"));
    EXPECT_EQ(Tokenise(h, "q"), (Tokens{{"q", tkIdentifier}}));
    h.ResetRange();
    EXPECT_EQ(h.GetRange(), rsUnKnown);
}

TEST(MacroTokenizer, TokenKindsShowTheirAttributes)
{
    TSynKMacroSyn h;
    // The storage names are also the section names in the ini file, as the settings tests below
    // show. Renaming one would leave saved colours unread.
    EXPECT_EQ(h.AttributeOfKind(tkUnknown)->StorageName, "Symbol");
    EXPECT_EQ(h.AttributeOfKind(tkKey)->StorageName, "ReservedWord");
    EXPECT_EQ(h.AttributeOfKind(TkObj)->StorageName, "ReservedWord2");
    EXPECT_EQ(h.AttributeOfKind(tkparam)->StorageName, "ReservedWord5");
    // Kinds and indexes without an attribute give null, so a caller has to check before using the
    // result.
    EXPECT_EQ(h.AttributeOfKind(tkNull), nullptr);
    EXPECT_EQ(h.GetDefaultAttribute(2)->StorageName, "ReservedWord");
    EXPECT_EQ(h.GetDefaultAttribute(4)->StorageName, "Space");
    EXPECT_EQ(h.GetDefaultAttribute(6), nullptr);
    EXPECT_EQ(h.CommentAttri().Style, THighlightAttribute::Italic);
    EXPECT_EQ(h.ObjAttri().DisplayName, "Reserved Word2");
}

TEST(MacroHighlightSettings, EveryAttributeRoundTripsThroughKmakroIni)
{
    test::TempDir dir;
    TSynKMacroSyn written;
    ConfigureForMacroEditor(written);
    // Red is in the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121, the number expected in the
    // file.
    written.CommentAttri().Background = RgbColor(1, 2, 3);
    written.SpaceAttri().Style = THighlightAttribute::Underline | THighlightAttribute::StrikeOut;
    written.NumberAttri().Foreground = SystemColor(SysColorWindowText);
    {
        IniFile ini(dir.File("Kmakro.ini"));
        ini.WriteInteger("Editor", "FontSize", 10);
        WriteHighlightAttributes(ini, written);
        ASSERT_TRUE(ini.UpdateFile());
    }
    const IniFile ini(dir.File("Kmakro.ini"));
    EXPECT_EQ(ini.ReadString("Comment", "Background", ""), "197121");
    // A system colour is saved as its own number, not as the RGB value it currently shows, so it
    // still follows the system after being read back.
    EXPECT_EQ(ini.ReadString("Symbol", "Foreground", ""), std::to_string(SystemColor(SysColorMenuHighlight)));
    EXPECT_EQ(ini.ReadString("Identifier", "Background", ""), std::to_string(ColorNone));

    TSynKMacroSyn read; // unconfigured: every value comes from the file
    ReadHighlightAttributes(ini, read);
    for (int i = 0; i < TSynKMacroSyn::AttributeCount; ++i)
        EXPECT_EQ(read.Attribute(i), written.Attribute(i)) << written.Attribute(i).StorageName;
}

TEST(MacroHighlightSettings, MissingSectionsAndKeysKeepTheCurrentValues)
{
    test::TempDir dir;
    // Comment has just a Foreground, and 255 means pure red. The Style of ReservedWord3 is not a
    // number and must be treated like a missing key.
    test::WriteBytes(dir.File("Kmakro.ini"), "[Comment]\r\nForeground=255\r\n[ReservedWord3]\r\nStyle=x\r\n");
    const IniFile ini(dir.File("Kmakro.ini"));
    TSynKMacroSyn h;
    ConfigureForMacroEditor(h);
    // A full copy of the configured state, taken before the read, so the untouched values have
    // something to be compared with.
    const TSynKMacroSyn before = h;
    ReadHighlightAttributes(ini, h);
    EXPECT_EQ(h.CommentAttri().Foreground, RgbColor(255, 0, 0));
    EXPECT_EQ(h.CommentAttri().Style, before.Attribute(TSynKMacroSyn::CommentAttr).Style);
    EXPECT_EQ(h.XAttri(), before.Attribute(TSynKMacroSyn::XAttr));
    EXPECT_EQ(h.YAttri(), before.Attribute(TSynKMacroSyn::YAttr));
}

} // namespace
} // namespace kastro
