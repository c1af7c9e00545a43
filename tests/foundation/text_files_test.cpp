/*
 * Checks the text layers that build on one another: case folding of UTF-8, decoding and splitting
 * of text files, string lists with their comma text, and ini files. The tests work mostly with
 * exact bytes, because these formats must survive a round trip. Tables of cases run each input
 * forward and back, and the ini tests write a file into a TempDir, change it through IniFile and
 * compare all of its bytes.
 */
#include "foundation/inifile.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"
#include "foundation/log.h"

#include "foundation/tempdir.h"

#include <gmock/gmock.h>
#include <random>

namespace kastro {
namespace {

using namespace std::string_literals;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(TextCase, FoldsCroatianLettersAndLeavesOthers)
{
    EXPECT_EQ(UpperUtf8("čćđšž visina"), "ČĆĐŠŽ VISINA");
    // These letters lie outside the Croatian alphabet but fold too; ÿ (U+00FF) and Ÿ (U+0178) are
    // far apart, so no fixed offset serves for all of them.
    EXPECT_EQ(UpperUtf8("ĺľňź ÿ"), "ĹĽŇŹ Ÿ");
    EXPECT_TRUE(SameTextUtf8("Širina", "ŠIRINA"));
    EXPECT_FALSE(SameTextUtf8("Sirina", "Širina"));
    EXPECT_EQ(UpperUtf8("a\xC3"), "A\xC3"); // a cut-off sequence stays as it is
}

// The comparison compares in place instead of folding both texts; it must agree with
// comparing the folded texts for any bytes, marked letters and broken sequences too.
TEST(TextCase, SameTextAgreesWithComparingFoldedTexts)
{
    // Lone lead and continuation bytes are included so that joined pieces can form a letter by
    // chance: "\xC4" followed by "\x8D" is č, while either alone is a broken sequence.
    const std::vector<std::string> pieces = {"a", "A", "z", "1", "\xC4\x8D" /* č */, "\xC4\x8C" /* Č */, "\xC3\xBF" /* ÿ */,
                                             "\xC5\xB8" /* Ÿ */, "\xC4", "\x8C", "\x8D", "\xE2\x82\xAC" /* € */};
    // The fixed seed makes a failure repeat with the same texts.
    std::mt19937 random(7);
    const auto text = [&] {
        std::string t;
        // Joins 0 to 3 pieces, so empty texts and texts of unequal length are compared too.
        for (int n = int(random() % 4); n > 0; --n)
            t += pieces[random() % pieces.size()];
        return t;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string a = text(), b = text();
        EXPECT_EQ(SameTextUtf8(a, b), UpperUtf8(a) == UpperUtf8(b)) << a << " / " << b;
    }
}

TEST(TextFile, DetectsEncoding)
{
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        std::string text;
    };
    // ř is U+0159: 59 01 in little-endian UTF-16, 01 59 in big-endian, C5 99 in UTF-8 and F8 in
    // Windows-1250. A lone F8 is not valid UTF-8, so it counts as Ansi, and so does plain ASCII.
    // The s suffix keeps the zero bytes, at which an ordinary literal would be cut off.
    const Case cases[] = {
        {"\xEF\xBB\xBF\xC5\x99x", TextEncoding::Utf8Bom, "řx"},
        {"\xFF\xFE\x59\x01x\0"s, TextEncoding::Utf16LE, "řx"},
        {"\xFE\xFF\x01\x59\0x"s, TextEncoding::Utf16BE, "řx"},
        {"\xC5\x99x", TextEncoding::Utf8, "řx"},
        {"\xF8x", TextEncoding::Ansi, "řx"},
        {"plain", TextEncoding::Ansi, "plain"},
    };
    for (const auto& c : cases) {
        TextEncoding found{};
        EXPECT_EQ(DecodeText(c.bytes, &found), c.text) << c.text;
        EXPECT_EQ(found, c.encoding) << c.text;
        EXPECT_EQ(EncodeText(c.text, c.encoding), c.bytes) << c.text;
    }
}

TEST(TextFile, AFullDiskIsAFailedWrite)
{
    // /dev/full takes the file open and refuses the bytes when they are written out.
    EXPECT_FALSE(WriteTextFile("/dev/full", "abc", TextEncoding::Utf8));
}

TEST(TextFile, SplitsAnyLineEnd)
{
    EXPECT_THAT(SplitLines("a\r\nb\nc\rd"), testing::ElementsAre("a", "b", "c", "d"));
    // A line end closes a line and does not open another, so two of them give two lines, not
    // three.
    EXPECT_THAT(SplitLines("a\r\n\r\n"), testing::ElementsAre("a", ""));
    EXPECT_EQ(JoinLines({"a", "b"}), "a\r\nb\r\n");
}

TEST(StringList, CommaText)
{
    struct Case {
        std::string text;
        std::vector<std::string> items;
        std::string written;
    };
    // Unquoted blanks separate items just as commas do, and a doubled quote inside quotes stands
    // for one. A trailing comma adds an empty item. A single empty item is written as "" to tell
    // it from an empty list.
    const Case cases[] = {
        {"600, 720,900", {"600", "720", "900"}, "600,720,900"},
        {"a b  c", {"a", "b", "c"}, "a,b,c"},
        {"\"x, y\",\"say \"\"hi\"\"\"", {"x, y", "say \"hi\""}, "\"x, y\",\"say \"\"hi\"\"\""},
        {"a,", {"a", ""}, "a,"},
        {"", {}, ""},
        {"\"\"", {""}, "\"\""},
        // A zero byte is part of an item, never a place where reading stops moving.
        {std::string("a\0b,c", 5), {std::string("a\0b", 3), "c"}, std::string("\"a\0b\",c", 7)},
    };
    for (const auto& c : cases) {
        StringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(list.Lines(), c.items) << c.text;
        EXPECT_EQ(list.CommaText(), c.written) << c.text;
    }
}

TEST(CommaText, RoundTripsAwkwardItems)
{
    const std::vector<std::string> items = {"A=1", "B=x + 1", "", "say \"hi\"", "a,b", "tab\there"};
    const std::string text = JoinCommaText(items);
    // Blanks, tabs, commas and quotes force quoting, but "=" does not. An empty item among others
    // needs no quotes, since the two commas already mark its place.
    EXPECT_EQ(text, "A=1,\"B=x + 1\",,\"say \"\"hi\"\"\",\"a,b\",\"tab\there\"");
    EXPECT_EQ(SplitCommaText(text), items);
    EXPECT_EQ(JoinCommaText({""}), "\"\"");
    // Blanks around a comma belong to that separator and add no empty items; only the final comma
    // does.
    EXPECT_EQ(SplitCommaText(" a b ,c,"), (std::vector<std::string>{"a", "b", "c", ""}));
}

TEST(StringList, NamesAndValuesIgnoreCase)
{
    StringList list;
    list.SetText("Visina=Height\r\nnoequals\r\nŠIRINA=Width=wide\r\nvisina=second");
    EXPECT_EQ(list.Value("VISINA"), "Height");
    EXPECT_EQ(list.Value("širina"), "Width=wide");
    EXPECT_EQ(list.IndexOfName("noequals"), -1);
    EXPECT_EQ(list.Value("missing"), "");
    list.SetValue("VISINA", "Tall");
    // The line takes over the name as the caller spelled it, not just the new value.
    EXPECT_EQ(list[0], "VISINA=Tall");
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOfName("visina"), 3);
}

TEST(StringList, KeepsObjectsWithLines)
{
    StringList list;
    list.Add("A", 5);
    list.Insert(0, "B");
    EXPECT_FALSE(list.Object(0).has_value());
    // Inserting "B" moved "A" to index 1, and its object had to move along.
    EXPECT_EQ(std::any_cast<int>(list.Object(1)), 5);
}

TEST(IniFile, MatchesSectionsAndKeysWithoutCaseAndKeepsTheFirstDuplicate)
{
    TempDir dir;
    const std::string path = dir.File("a.ini");
    // Blanks around "=" and at the end of a value are dropped: " 70" reads as 70 and "two words "
    // loses its last blank.
    WriteBytes(path, "[Main]\r\nSnapDistance = 70\r\nsnapdistance=90\r\nName=two words \r\n[Editor]\r\nfeditorw=1024\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("MAIN", "SNAPDISTANCE", 50), 70);
    EXPECT_EQ(ini.ReadString("main", "name", ""), "two words");
    EXPECT_EQ(ini.ReadInteger("Editor", "FEditorW", 800), 1024);
    EXPECT_EQ(ini.ReadInteger("Editor", "missing", 800), 800);
    EXPECT_FALSE(ini.SectionExists("Nothing"));
}

TEST(IniFile, ValuesThatDoNotParseGiveTheDefault)
{
    TempDir dir;
    const std::string path = dir.File("a.ini");
    // A number must parse to its end, so "12x" and "0,5" give the default, as does 99999999999,
    // which exceeds 32 bits. For switches any nonzero number is true, so -3 overrides a default of
    // false, while "yes" follows the default either way.
    WriteBytes(path, "[S]\nI=12x\nB=yes\nB2=-3\nF=0,5\nF2=0.5\nBig=99999999999\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("S", "I", 7), 7);
    EXPECT_TRUE(ini.ReadBool("S", "B", true));
    EXPECT_FALSE(ini.ReadBool("S", "B", false));
    EXPECT_TRUE(ini.ReadBool("S", "B2", false));
    EXPECT_EQ(ini.ReadFloat("S", "F", 1.0), 1.0);
    EXPECT_EQ(ini.ReadFloat("S", "F2", 1.0), 0.5);
    EXPECT_EQ(ini.ReadInteger("S", "Big", 3), 3);
}

TEST(IniFile, WritingKeepsEverythingElseAndSkipsDamagedLinesWithALogEntry)
{
    TempDir dir;
    const std::string path = dir.File("a.ini");
    WriteBytes(path, "; top comment\r\n[Main]\r\nUnknown=keep me\r\ngarbage line\r\nSnapDistance=50\r\n\r\n[Other]\r\nX=1\r\n");
    // The log is shared by the whole test program, so only the increase is compared, not the
    // total.
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);
    IniFile ini(path);
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings + 1);
    StringList keys;
    ini.ReadSection("Main", keys);
    // The damaged line is missing from the keys, yet it is still in the file after the update
    // below.
    EXPECT_EQ(keys.Lines(), (std::vector<std::string>{"Unknown", "SnapDistance"}));

    // The key is found in spite of its case and keeps the file's spelling; only the value changes.
    ini.WriteInteger("main", "SNAPDISTANCE", 60);
    ini.WriteBool("Main", "ShowOutline", true);
    // Written as a single, so the text is 0.3 and not the longer digits that 0.3f shows as a
    // double. The new section goes to the end of the file, whereas ShowOutline lands before the
    // blank line that closes Main.
    ini.WriteSingle("GL3D", "T", 0.3f);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(path),
              "; top comment\r\n[Main]\r\nUnknown=keep me\r\ngarbage line\r\nSnapDistance=60\r\nShowOutline=1\r\n\r\n"
              "[Other]\r\nX=1\r\n[GL3D]\r\nT=0.3\r\n");
}

TEST(IniFile, WritesBackInTheEncodingItWasRead)
{
    TempDir dir;
    const std::string ansi = dir.File("ansi.ini"), utf8 = dir.File("utf8.ini");
    WriteBytes(ansi, "[M]\r\nA=\xF8\r\n");
    WriteBytes(utf8, "[M]\r\nA=\xC5\x99\r\n");
    for (const auto& path : {ansi, utf8}) {
        IniFile ini(path);
        EXPECT_EQ(ini.ReadString("M", "A", ""), "ř");
        // š is 9A in Windows-1250 and C5 A1 in UTF-8, so the added line shows which encoding was
        // used for writing.
        ini.WriteString("M", "B", "š");
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadBytes(ansi), "[M]\r\nA=\xF8\r\nB=\x9A\r\n");
    EXPECT_EQ(ReadBytes(utf8), "[M]\r\nA=\xC5\x99\r\nB=\xC5\xA1\r\n");
}

} // namespace
} // namespace kastro
