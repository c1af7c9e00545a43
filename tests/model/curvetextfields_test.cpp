// Field values of the curve-system text: the direct reading of plain numbers must
// agree with the general number reader on every text; keys and the split of a line
// read word by word must agree with the plain text rules.
#include "foundation/numtext.h"
#include "foundation/texthelpers.h"
#include "model/curvetextfields.h"
#include "model/curvetextline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kastro {
namespace {

// The general reader is the reference, so no expected values are written down here: both the
// verdict and the number must match it, with and without the comma rule.
TEST(CurveTextFields, RealsReadAsTheGeneralReaderReadsThem)
{
    // The list mixes short decimals, numbers with many digits, an exponent, a leading blank, a
    // missing digit before or after the point, and texts that are no number at all.
    const char* texts[] = {"0",     "0.564", "-0.54",  "360",    "-0",      "0.1",    "123456789012345", "1234567890.12345",
                           "9.87654321098765", "1234567890123456", "0.0000000000000001", "1e3", " 2", ".5", "5.",
                           "1.2.3", "-",   "",      "1,5",    "x",      "0.30000000000000004", "7"};
    for (const char* text : texts)
        for (const bool commaToo : {false, true}) {
            // With commaToo set, "1,5" must read as the general reader reads "1.5"; otherwise both
            // readers get the same unchanged text.
            std::string general = text;
            if (commaToo)
                std::replace(general.begin(), general.end(), ',', '.');
            double expected = 0;
            const bool readable = TextToFloat(general, expected);
            // 42 marks an untouched value: a failed read must return false and leave the caller's
            // variable as it was.
            double value = 42;
            ASSERT_EQ(ReadRealField(text, value, commaToo), readable) << text;
            if (readable)
                EXPECT_EQ(value, expected == 0 ? 0 : expected) << text;  // bit for bit
            else
                EXPECT_EQ(value, 42) << text;
        }
    // 0 and -0 compare equal, so the loop above cannot see the sign of a zero. This check does:
    // "-0" has to give a zero without the sign bit.
    double value = 1;
    EXPECT_TRUE(ReadRealField("-0", value));
    EXPECT_FALSE(std::signbit(value));
}

TEST(CurveTextFields, WholeNumbersAndTheirLimits)
{
    // The limits are those of a 32-bit int: 2147483647 reads but 2147483648 does not, while
    // -2147483648 still does. Leading zeros, a plus sign and blanks around the number are
    // accepted; a lone "-", a fraction or a trailing letter is not.
    const struct {
        const char* text;
        bool readable;
        int value;
    } cases[] = {{"0", true, 0},     {"007", true, 7},         {"123456789", true, 123456789},
                 {"-12", true, -12}, {"+3", true, 3},          {"2147483647", true, INT_MAX},
                 {"2147483648", false, 0}, {"1.5", false, 0},  {"", false, 0}, {" 4 ", true, 4},
                 {"-", false, 0},   {"12a", false, 0},        {"-0", true, 0},
                 {"-2147483648", true, INT_MIN}, {"9", true, 9}, {"a", false, 0}};
    for (const auto& c : cases) {
        // No case expects -99, so finding it afterwards proves that a failed read wrote nothing.
        int value = -99;
        EXPECT_EQ(ReadIntField(c.text, value), c.readable) << c.text;
        EXPECT_EQ(value, c.readable ? c.value : -99) << c.text;
    }
}

// The match is on the whole name and is case-sensitive: "CncZ" is a key but "CNCZ" is not, and one
// letter more or less gives None.
TEST(CurveTextFields, KeysAreFoundByTheirExactNames)
{
    // Every length class of the lookup (3, 4 to 7, 8, longer), and near misses.
    const std::pair<const char*, TCurveTextKey> cases[] = {
        {"PTX", TCurveTextKey::PointX},          {"CLA", TCurveTextKey::ColorAlpha},
        {"TOOL", TCurveTextKey::Tool},           {"CncZ", TCurveTextKey::CncZ},
        {"PTPR2", TCurveTextKey::PointPrev2},    {"PTFFI", TCurveTextKey::PointFormulaRadius},
        {"CUSZROT", TCurveTextKey::RotateZ},     {"CUSXROT", TCurveTextKey::RotateX},
        {"CUSSPSEG", TCurveTextKey::SpinSegments}, {"CUSSPEND", TCurveTextKey::SpinEnd},
        {"CUSSPNULA", TCurveTextKey::SpinBase},  {"PTSEGCOUNT", TCurveTextKey::PointSegments},
        {"CCEDGACTBEVEL", TCurveTextKey::Bevel}, {"PTS", TCurveTextKey::PointEdge},
        {"PTSTYLE", TCurveTextKey::PointStyle},  {"", TCurveTextKey::None},
        {"PT", TCurveTextKey::None},             {"ptx", TCurveTextKey::None},
        {"CNCZ", TCurveTextKey::None},           {"PTXX", TCurveTextKey::None},
        {"PTPR3", TCurveTextKey::None},          {"CUSSPSEGX", TCurveTextKey::None},
        {"CUSSPNULB", TCurveTextKey::None},      {"XCEDGACTBEVEL", TCurveTextKey::None},
        {"CCEDGACTBEVELS", TCurveTextKey::None}, {"CCEDGACTBEVE", TCurveTextKey::None},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(FindCurveTextKey(name), key) << name;
}

TEST(CurveTextFields, ALineSplitsAsTheQuotedItemReaderSplitsIt)
{
    // Both readers get these same lines, malformed ones included, so the rule for broken text is
    // whatever SplitQuotedText does with it. The zero byte is added as a std::string of length 1,
    // because inside a plain literal it would end the text when converted to a string.
    const std::string lines[] = {
        "\"0\",\"G\",\"CUSYSMODE=0\",\"CLA=204\",\"PTX=0.564\",\"CNNAME=Outline\",\"CMODE=2\",",
        "\"0\",\"G\",\"CNNAME=Rub \"\"A\"\", B\",\"PTX=1\",\"PTZ=2\",\"PTDEPTH=3\",\"PTS=4\",",  // doubled quotes
        "\"0\",\"G\",\"PTX=1\", \"PTZ=2\",\"PTS=3\",\"PTCLEN=0\",\"PTDEPTH=0\",",            // a blank after a comma
        "  \"0\",\"G\",\"PTX=1\",\"PTZ=2\",\"PTS=3\",\"PTCLEN=0\",\"PTDEPTH=0\",",           // leading blanks
        "\"0\",\"G\",\"NOSIGN\",\"=5\",\"AB=1\",\"ABCDEFGHIJKLMNOPQ=2\",\"CCEDGACTBEVEL=0102\",\"PTX=7\",",
        "\"0\",\"G\",\"CNNAME=a name longer than sixteen bytes\",\"PTX=5\",\"PTZ=6\",\"PTS=2\",",
        "\"0\",\"G\",\"PTX=1\",\"PTZ=2\",\"PTS=3\",\"CNNAME=a",                               // unterminated
        "\"0\",\"G\",\"PTX=1\",\"PTZ=2\"x,\"PTS=3\",\"PTCLEN=0\",\"PTDEPTH=0\",",          // text after a quote
        "\"0\",\"G\",\"PTX=1\",PTZ=2,\"PTS=3\",\"PTCLEN=0\",\"PTDEPTH=0\",\"PTZ=4\"",      // unquoted, no last comma
"\"0\",\"G\",\"PTX=1\",\"PTZ=2\",\"PTS=3\",\"PTCLEN=0\",\"PTDEPTH=0\"" + std::string(1, '\0') + ",\"PTX=9\",",
        "\"PTX=1\",\"PTZ=2\"",
        // Near misses of the key written next: a longer name, no "=", a doubled quote.
        "\"0\",\"G\",\"CUSYSMODE=0\",\"CUSTYPEX=1\",\"CUSTYPE=2\",\"CUSSPSEG\",\"CUSSPSEG=3\",\"CUSSPNULA=\"\"1\",\"PTX=1\",",
        "",
    };
    for (const std::string& line : lines) {
        // The vectors are compared in order and in full, so an item that is skipped, repeated or
        // split differently fails the test even when its key is None.
        std::vector<std::pair<TCurveTextKey, std::string>> expected, read;
        std::vector<std::string> items;
        SplitQuotedText(items, line, ',');
        for (const std::string& item : items) {
            // The first "=" parts key and value: "PTX=0.564" gives PointX and "0.564", "=5" gives
            // None and "5". An item without the sign, such as "NOSIGN", still counts, as None with
            // an empty value.
            const std::size_t eq = item.find('=');
            if (eq == std::string::npos)
                expected.emplace_back(TCurveTextKey::None, "");
            else
                expected.emplace_back(FindCurveTextKey(std::string_view(item).substr(0, eq)), item.substr(eq + 1));
        }
        // The reader under test walks the line itself, one field for each call of Next, until Next
        // returns false. Each value is copied into a string because the view is set anew on every
        // pass.
        CurveLineFields fields(line);
        TCurveTextKey key{};
        for (std::string_view value; fields.Next(key, value);)
            read.emplace_back(key, std::string(value));
        EXPECT_EQ(read, expected) << line;
    }
}

} // namespace
} // namespace kastro
