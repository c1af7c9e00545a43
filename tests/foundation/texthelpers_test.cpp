/*
 * Checks the text helpers against literal inputs and expected results: splitting, comparing,
 * replacing, hex and GUID text, and a lookup in a StringList. The larger tests keep their cases in
 * local tables and loop over them with EXPECT macros, so a failing row reports its input and the
 * remaining rows still run. The tests share no state and can run in any order.
 */
#include "foundation/stringlist.h"
#include "foundation/texthelpers.h"
#include "foundation/tinteger.h"

#include <gtest/gtest.h>

using namespace kastro;
using Items = std::vector<std::string>;

TEST(SplitQuotedText, ItemsQuotesAndDelimiters)
{
    // Blanks before an item are skipped, but those after an unquoted one stay, as in "two words ".
    // A leading delimiter yields an empty first item, while a trailing one opens no further item.
    // The row with the embedded NUL passes its length, since a plain literal would end before the
    // comma.
    const struct {
        std::string text;
        Items items;
    } cases[] = {
        {"a, \"b,c\" ,d", {"a", "b,c", "d"}},
        {",x", {"", "x"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a"}},
        {"  two words , \"say \"\"hi\"\"\"", {"two words ", "say \"hi\""}},
        {"", {}},
        {"\"open", {"open"}},
        {"\"a\"\"\"\"b\",c", {"a\"\"b", "c"}},
        {"\"\"\"\"", {"\""}},
        {std::string("a\0,b", 4), {"a"}},
        {"\"x\",\"y\",", {"x", "y"}},
        {"\"x\", \t\"y\"", {"x", "y"}},
        {"\"\",a", {"", "a"}},
        {"\"x\"\"\",y", {"x\"", "y"}},
    };
    for (const auto& c : cases) {
        // The stale entry must vanish, so SplitQuotedText has to clear its output; SplitByChar
        // below appends instead.
        Items items{"stale"};
        SplitQuotedText(items, c.text, ',');
        EXPECT_EQ(items, c.items) << c.text;
    }
    // A blank delimiter is skipped with the blanks around it.
    Items items;
    SplitQuotedText(items, "\"a\"\t\t\"b\"\t", '\t');
    EXPECT_EQ(items, (Items{"a", "b"}));
}

TEST(TextHelpers, SplitByCharKeepsInnerEmptyPieces)
{
    Items pieces{"kept"};
    SplitByChar(',', "a,,b,", pieces);
    EXPECT_EQ(pieces, (Items{"kept", "a", "", "b"}));
}

TEST(TextHelpers, TextIsComparesWholeTexts)
{
    struct Case {
        const char* text;
        const char* word;
        bool same;
    };
    // Prefixes are tried in both directions, so a comparison that stops at the shorter text would
    // fail.
    const Case cases[] = {{"true", "true", true},   {"", "", true},          {"tru", "true", false},
                          {"truex", "true", false}, {"", "true", false},     {"true", "", false},
                          {"TRUE", "true", false},  {"false", "fals", false}};
    for (const Case& c : cases)
        EXPECT_EQ(TextIs(c.text, c.word), c.same) << c.text << " / " << c.word;
}

TEST(TextHelpers, ReplaceIgnoresCaseAndTrimsLeadingRuns)
{
    EXPECT_EQ(ReplaceTextAll("Ab ab AB", "ab", "x"), "x x x");
    // Case folding reaches beyond ASCII here. The last letter lies outside the match and keeps its
    // own case.
    EXPECT_EQ(ReplaceTextAll("čaša ČAŠA", "ČaŠ", "k"), "ka kA");
    // Each of the three letters becomes two, giving six. Searching the inserted text again would
    // never end.
    EXPECT_EQ(ReplaceTextAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(TrimLeadingChar('0', "0070"), "70");
    EXPECT_EQ(TrimLeadingChar('0', "000"), "");
}

TEST(TextHelpers, TokensAreReplacedInOnePass)
{
    // The value of ANAME contains XDIM, a later token, which exposes any second pass. The empty
    // token must be ignored, as it would match at every position.
    const std::vector<TTokenValue> header{{"ANAME", "XDIM ANAME"}, {"XDIM", "600"}, {"", "never"}};
    const struct {
        std::string text, expected;
        std::vector<TTokenValue> tokens;
    } cases[] = {
        // inserted text is never scanned again, by a later token nor by its own
        {"N ANAME L XDIM", "N XDIM ANAME L 600", header},
        {"ANAMEANAME", "XDIM ANAMEXDIM ANAME", header},
        // tokens match with their letter case only
        {"x1 X1 X10", "x1 7 70", {{"X1", "7"}}},
        // the first listed token wins where two start at one place
        {"XPOS X", "a b", {{"XPOS", "a"}, {"X", "b"}}},
        {"XPOS", "bPOS", {{"X", "b"}, {"XPOS", "a"}}},
        {"run %s \"%s\"", "run a%sb \"a%sb\"", {{"%s", "a%sb"}}},
        {"", "", header},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceTokensOnce(c.text, c.tokens), c.expected) << c.text;
}

TEST(TextHelpers, NumberedTokensAskForTheirValueInTextOrder)
{
    int asked = 0;
    const auto numbered = [&](std::size_t token) { return std::to_string(token) + ":" + std::to_string(asked++); };
    // The callback gets the token's index in the list, and asked counts the calls: 0:0, then 1:1,
    // then 0:2 for the second %s. %S stays because letter case counts by default.
    EXPECT_EQ(ReplaceTokensOnce("%s-%%-%S %s", {"%s", "%%"}, numbered), "0:0-1:1-%S 0:2");
    asked = 0;
    // in any ASCII letter case; what a value put in is not searched again
    EXPECT_EQ(ReplaceTokensOnce("%comp% %Comp%", {"%COMP%"}, [](std::size_t) { return std::string("%COMP%"); }, true),
              "%COMP% %COMP%");
}

TEST(TextHelpers, HexRoundTripThroughTheSingleByteCodePage)
{
    // The second letter takes the single byte F8, not its two UTF-8 bytes, so four digits stand
    // for two characters.
    EXPECT_EQ(TextToHex("Ař"), "41F8");
    for (const std::string text : {"", "plain", "šđčćž ŠĐČĆŽ", "Ř 10°"})
        EXPECT_EQ(HexToText(TextToHex(text)), text);
    EXPECT_EQ(HexToText("41f"), "A");      // an odd last digit is ignored
    EXPECT_EQ(HexToText("4142zz43"), "AB"); // decoding stops at the first bad pair
}

TEST(TextHelpers, GuidFileNameAndQuotes)
{
    const TGuid guid{0x0123ABCD, 0x4567, 0x89EF, {1, 2, 3, 4, 5, 6, 7, 0xFF}};
    // Fields are joined in order, in lower case and padded with zeros: the byte 1 becomes 01.
    EXPECT_EQ(GuidToText(guid), "0123abcd456789ef01020304050607ff");
    EXPECT_EQ(ChangeFileExtLower("Plan.DXF"), "Plan");
    EXPECT_EQ(ChangeFileExtLower("noext"), "noext");
    // QuoteText only wraps the text; a quote inside it is not doubled.
    EXPECT_EQ(QuoteText("a\"b"), "\"a\"b\"");
}

TEST(TextHelpers, IndexOfObjectValueStartsAtTheSecondLine)
{
    StringList list;
    list.Add("zero", Tinteger(7));
    list.Add("one");
    list.Add("two", Tinteger(7));
    // Index 0 also holds 7 but is passed over, which leaves 0 free to mean "not found" in the next
    // check.
    EXPECT_EQ(IndexOfObjectValue(list, 7), 2);
    EXPECT_EQ(IndexOfObjectValue(list, 8), 0);
}
