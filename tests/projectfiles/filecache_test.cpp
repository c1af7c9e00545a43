// The file cache and the local file store: the Kocache.dat image byte for byte, its
// damage and digest checks, and the store's name rules and disk fall-backs.

#include "projectfiles/filestack.h"
#include "projectfiles/webfile.h"

#include "foundation/paths.h"
#include "foundation/streams.h"
#include "foundation/stringlist.h"
#include "projectfiles_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <optional>

namespace kastro {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, so 1 becomes 01 00 00 00. The cast to unsigned comes before the
// shift, which makes negative values well defined: -5 becomes FB FF FF FF.
void Int(Bytes& out, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// Writes the length and then the bytes with no terminator; an empty string is just four zero
// bytes.
void Block(Bytes& out, const std::string& bytes)
{
    Int(out, static_cast<std::int32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::string Zlib(const std::string& text)
{
    // compressBound gives the worst case. compress2 then puts the real length into size, and the
    // resize below cuts off the unused tail, which would otherwise be counted in the block.
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(),
              Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
}

struct Entry {
    std::string name; // Windows-1250 bytes
    std::string md;
    // Plain text; Image compresses it, except that empty content is written as a block of length
    // zero with no zlib stream.
    std::string content;
};

// Passing count makes the header claim another number of records than follow, which is how the
// tests build a lying header.
Bytes Image(const std::vector<Entry>& entries, std::optional<std::int32_t> count = std::nullopt)
{
    Bytes out;
    Int(out, 1);
    Int(out, count.value_or(static_cast<std::int32_t>(entries.size())));
    for (const Entry& e : entries) {
        Block(out, e.name);
        Block(out, e.md);
        Block(out, e.content.empty() ? std::string() : Zlib(e.content));
    }
    return out;
}

const std::string HelloMd = "8B1A9953C4611296A827ABF8C47804D7"; // MD5 of "Hello"
const std::string ScriptMd = "5EB63BBBE01EEED093CB22BB8F5ACDC3"; // MD5 of "hello world"

// Names sorted without regard to case; "\x9E" is "ž" in Windows-1250.
const std::vector<Entry> TwoFiles = {{"Config\\boje.txt", HelloMd, "Hello"},
                                     {"Skripte\\\x9Eica.kps", ScriptMd, "hello world"}};

TEST(FileStack, ReadsAByteBuiltImageAndWritesItBackIdentical)
{
    const Bytes image = Image(TwoFiles);
    TFileStack stack;
    ASSERT_TRUE(stack.LoadFromBytes(image));
    ASSERT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Record(1).fileName, "Skripte\\žica.kps");
    EXPECT_EQ(stack.Record(1).md, ScriptMd);
    std::string text;
    // The name differs from the stored one in slash direction and in case, including Ž against ž,
    // which ASCII folding alone would not match.
    stack.LoadToString("skripte/ŽICA.KPS", text);
    EXPECT_EQ(text, "hello world");
    EXPECT_EQ(stack.SaveToBytes(), image);
}

TEST(FileStack, ADamagedImageLeavesTheCacheEmpty)
{
    const Bytes whole = Image(TwoFiles);
    // Every proper prefix is tried, so the cut falls inside each number, name, digest and data
    // block in turn.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        TFileStack stack;
        // The good load first fills the stack; the zero count below then proves that a failed load
        // also discards earlier records.
        stack.LoadFromBytes(Image(TwoFiles));
        EXPECT_FALSE(stack.LoadFromBytes(Bytes(whole.begin(), whole.begin() + cut))) << cut;
        EXPECT_EQ(stack.Count(), 0) << cut;
    }

    Bytes negative;
    Int(negative, 1);
    Int(negative, 1);
    // A name length of -5, followed by two zero lengths for the digest and the data.
    Int(negative, -5);
    Int(negative, 0);
    Int(negative, 0);
    Bytes notZlib;
    Int(notZlib, 1);
    Int(notZlib, 1);
    Block(notZlib, "a.kps");
    Block(notZlib, HelloMd);
    // All the lengths in this image are right, so only the decompression can fail.
    Block(notZlib, "not a zlib stream");
    const std::vector<Bytes> damaged = {negative, notZlib, Image(TwoFiles, 1'000'000), Image(TwoFiles, -1'000)};
    for (const Bytes& image : damaged) {
        TFileStack stack;
        EXPECT_FALSE(stack.LoadFromBytes(image));
        EXPECT_EQ(stack.Count(), 0);
    }
}

// A bad record does not fail the load. "Hellx" does not match its digest and goes, "B.KPS" repeats
// "b.kps" apart from case and goes, and one record remains.
TEST(FileStack, DropsARecordWhoseDataDoesNotMatchItsDigestAndKeepsTheFirstOfTwoNames)
{
    TFileStack stack;
    ASSERT_TRUE(stack.LoadFromBytes(Image({{"a.kps", HelloMd, "Hellx"},
                                           {"b.kps", HelloMd, "Hello"},
                                           {"B.KPS", ScriptMd, "hello world"}})));
    ASSERT_EQ(stack.Count(), 1);
    std::string text;
    stack.LoadToString("b.kps", text);
    EXPECT_EQ(text, "Hello");
}

class WebFileTest : public ::testing::Test {
protected:
    WebFileTest() : folder(ScratchFolder()), program(folder.string() + "/Program/")
    {
        std::filesystem::create_directories(program + "System");
        std::filesystem::create_directories(program + "Skripte");
    }
    std::string CacheFile() const { return program + "System/Kocache.dat"; }
    void WriteCache(const Bytes& image) const { WriteBytes(CacheFile(), std::string(image.begin(), image.end())); }

    // Must stay declared above program, which is initialised from it; members are initialised in
    // order of declaration.
    std::filesystem::path folder;
    std::string program;
};

TEST_F(WebFileTest, PrefixedAndReCasedNamesFindTheSameRecord)
{
    WriteCache(Image(TwoFiles));
    TWeb_File store(program + "System/", program);
    for (const std::string& name : {std::string("Config\\boje.txt"), program + "Config/boje.txt",
                                    std::string("CONFIG\\BOJE.TXT"), UpperAscii(program) + "config\\Boje.txt"}) {
        EXPECT_TRUE(store.isInStack(name)) << name;
        EXPECT_EQ(store.ActiveMd(), HelloMd) << name;
    }
    // The end of this path matches a record, but the path lies outside the program folder. The
    // miss also clears the digest left active by the last hit.
    EXPECT_FALSE(store.isInStack("/elsewhere/Config/boje.txt"));
    EXPECT_EQ(store.ActiveMd(), "");
}

TEST_F(WebFileTest, EmptyCachedContentFallsBackToTheDiskCopy)
{
    WriteBytes(program + "Skripte/prazna.kps", "begin end.");
    TWeb_File store(program + "System/", program);
    MemoryStream empty;
    // An empty stream still makes a record, so the name is found in the cache while its text has
    // to come from disk.
    store.UpdateRecord(program + "Skripte/prazna.kps", empty);
    EXPECT_TRUE(store.Updated());
    EXPECT_TRUE(store.isInStack("Skripte/prazna.kps"));
    std::string text;
    store.LoadToString("Skripte/prazna.kps", text);
    EXPECT_EQ(text, "begin end.");

    StringList lines;
    // This line shows that a failed load returns false without clearing or extending the caller's
    // list.
    lines.Add("untouched");
    EXPECT_FALSE(store.LoadToStringlist(lines, "Skripte/nema.kps"));
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(store.LoadToStream("Skripte/nema.kps"), nullptr);
    EXPECT_NE(store.LoadToStream("skripte/PRAZNA.kps"), nullptr);
}

TEST_F(WebFileTest, StackableFiles)
{
    TWeb_File store(program + "System/", program);
    // Folder and extension both count: a .kps under Skripte is accepted, a .txt there is not, and
    // a .jpg needs its images folder. Config\Model.dat is refused even with .kps after it.
    const struct {
        std::string name;
        bool stackable;
    } cases[] = {
        {"Skripte\\kuhinja.kps", true},     {"Config\\boje.txt", true},    {"Config\\Model.dat", false},
        {"x\\images\\slika.jpg", true},     {"slika.jpg", false},          {"Skripte\\kuhinja.txt", false},
        {program + "config/Boje.txt", true}, {"Config\\model.DAT.kps", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.isStackable(c.name), c.stackable) << c.name;
}

TEST_F(WebFileTest, RemovingTheActiveRecordLeavesNoneActiveAndShutdownWritesTheCache)
{
    WriteCache(Image(TwoFiles));
    {
        // The inner block ends the store's life before the file is read, because the cache is
        // written when the store is destroyed.
        TWeb_File store(program + "System/", program);
        ASSERT_TRUE(store.isInStack("Config\\boje.txt"));
        EXPECT_TRUE(store.RemoveRecord("config/boje.txt"));
        EXPECT_EQ(store.ActiveMd(), "");
        EXPECT_FALSE(store.RemoveRecord("config/boje.txt"));
        // Removal does not set Updated, yet the file read below no longer holds the record.
        EXPECT_FALSE(store.Updated());
    }
    const std::string written = ReadBytes(CacheFile());
    EXPECT_EQ(written, [] {
        const Bytes image = Image({TwoFiles[1]});
        return std::string(image.begin(), image.end());
    }());
}

TEST_F(WebFileTest, ATruncatedCacheFileGivesAnEmptyCacheAndAnEmptyFileAtShutdown)
{
    const Bytes image = Image(TwoFiles);
    // The header takes 8 bytes and the first name 4 + 15, so 30 bytes end inside the digest's
    // length, one byte short of it.
    WriteCache(Bytes(image.begin(), image.begin() + 30));
    {
        TWeb_File store(program + "System/", program);
        EXPECT_FALSE(store.isInStack("Config\\boje.txt"));
    }
    // The length 8 is given because the text holds zero bytes, at which a plain C string would
    // end. What remains is the leading 1 and a count of 0.
    EXPECT_EQ(ReadBytes(CacheFile()), std::string("\1\0\0\0\0\0\0\0", 8));
}

} // namespace
} // namespace kastro
