/*
 * Checks how text and file names pass between the encodings and path styles the program meets.
 * Text goes to and from UTF-8 by way of Windows-1250, UTF-16 and strings with a length byte, and
 * characters that are malformed or have no counterpart are replaced, not refused. Path lookups
 * take backslashes and any letter case, and names leading out of the base folder give an empty
 * result.
 */
#include "foundation/codepage.h"
#include "foundation/paths.h"
#include "foundation/utf8.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace kastro;

TEST(CodePage, Windows1250RoundTrip)
{
    EXPECT_EQ(Cp1250ToUtf8("\xF8"), "ř");
    EXPECT_EQ(Cp1250ToUtf8("\x8A\xE8\xE6\x9E\xF0"), "Ščćžđ");
    EXPECT_EQ(Utf8ToCp1250("Ščćžđ ab"), "\x8A\xE8\xE6\x9E\xF0 ab");
    EXPECT_EQ(Utf8ToCp1250("日"), "?");
    // The byte FF never occurs in valid UTF-8 and turns into one question mark. The literal is
    // split so that the b is not read as another hex digit.
    EXPECT_EQ(Utf8ToCp1250("a\xFF" "b"), "a?b");
    EXPECT_TRUE(IsValidUtf8("Šđ"));
    // C0 80 is an overlong form of the zero character, and E2 82 is a three-byte sequence cut
    // short.
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));
}

TEST(CodePage, ShortStringsCarryTheirLengthInTheFirstByte)
{
    struct Case {
        std::string bytes; // as an entry point receives them
        std::string utf8;
    };
    // Lengths are passed explicitly because a zero count byte would otherwise end the literal.
    // English and its backslash are 8 characters, 9 bytes with the count.
    const Case cases[] = {
        {std::string("\x08" "English\\", 9), "English\\"},
        {std::string("\x00" "ignored", 8), ""},
        {std::string("\x03" "\x8A\xE8\xE6" "tail", 8), "Ščć"}, // only the counted bytes
        {std::string("\x09" "Hrvatski\\", 10), "Hrvatski\\"},
    };
    for (const Case& c : cases) {
        const auto* raw = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(ShortStringToUtf8(raw), c.utf8) << c.utf8;
        unsigned char record[256] = {};
        Utf8ToShortString(c.utf8, record);
        EXPECT_EQ(ShortStringToUtf8(record), c.utf8);
    }
    EXPECT_EQ(ShortStringToUtf8(nullptr), "");
    unsigned char record[256] = {};
    Utf8ToShortString(std::string(300, 'a'), record);
    // A count byte holds at most 255, so the 300 characters are cut to fit the 256-byte record.
    EXPECT_EQ(record[0], 255);
}

TEST(Paths, FindsFilesIgnoringCase)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "kastro_paths_test";
    fs::remove_all(root);
    fs::create_directories(root / "System" / "LNG");
    std::ofstream(root / "System" / "LNG" / "Forms.lng") << "x";

    EXPECT_EQ(FindPathNoCase(root.string(), "system\\lng\\FORMS.LNG"), (root / "System/LNG/Forms.lng").string());
    // Parts found on disk take their real spelling, here System; from the first missing part on,
    // the name is kept as given.
    EXPECT_EQ(FindPathNoCase(root.string(), "SYSTEM\\new\\a.txt"), (root / "System/new/a.txt").string());
    const std::string tooLong(300, 'a');
    // A part of 300 characters is longer than common file systems allow, and the lookup must
    // return it unchanged instead of throwing.
    EXPECT_EQ(FindPathNoCase(root.string(), "System\\" + tooLong), (root / "System" / tooLong).string());
    EXPECT_EQ(ToNativeSeparators("a\\b\\c"), "a/b/c");
    EXPECT_EQ(FileNamePart("Modeli\\sub/x.3d1"), "x.3d1");
    EXPECT_EQ(FileNamePart("plain"), "plain");
    EXPECT_TRUE(SameTextAscii("DefVer", "DEFVER"));
    EXPECT_EQ(UpperAscii("Caption"), "CAPTION");
    fs::remove_all(root);
}

// A name climbs out of its folder only through a ".." part; a leading separator stays
// below the folder, as FindPathNoCase joins it there.
TEST(Paths, NamesThatClimbOutOfTheirFolderAreNotFollowed)
{
    const struct {
        const char* name;
        bool inside;
    } cases[] = {
        {"G\\slika.jpg", true},       {"\\slika.jpg", true},          {"a..b\\..c", true},
        {"..\\slika.jpg", false},     {"G\\../../etc/passwd", false}, {"G/..", false},
        {"/etc/../../passwd", false}, {"..", false},
    };
    // Only a part that is exactly two dots counts, so a..b and ..c pass, while G/.. is refused
    // although it leads just to the base folder.
    for (const auto& c : cases) {
        EXPECT_EQ(StaysInside(c.name), c.inside) << c.name;
        EXPECT_EQ(FindPathInside("/base", c.name).empty(), !c.inside) << c.name;
    }
}

TEST(Utf, ConversionsReplaceWhatIsMalformed)
{
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("Šđ𝄞a")), "Šđ𝄞a");
    EXPECT_EQ(Utf8ToUtf16("𝄞").size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");  // lone surrogate
    EXPECT_EQ(Utf8ToUtf16("a\xFF"), u"a\xFFFD");
    // The flag puts the high byte first: U+0160 becomes 01 60, and without it 60 01.
    EXPECT_EQ(Utf16ToBytes(u"Š", true), "\x01\x60");
    EXPECT_EQ(BytesToUtf16("\x60\x01\x41", false), u"Š");  // odd last byte ignored
}
