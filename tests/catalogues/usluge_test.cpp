/*
 * Checks the services list three ways: reading records laid down by hand, comparing and copying
 * lists, and keeping the shared list in a file. UslugeRecord writes a list record whose count need
 * not match its items, so the first test can see where reading stops. The last test points the
 * global SystemFolder at a folder of its own and has to free the shared list before each fresh
 * read and once more at the end.
 */
#include "catalogues/usluge.h"
#include "foundation/folders.h"
#include "foundation/streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kastro {
namespace {

// One item of a hand-written record: the class name it is stored under, then the numbers for its
// "opt" and "val" keys. The kind is given apart from the class name so that the two can disagree.
struct StoredUsluga {
    const char* record;
    std::int32_t kind;
    std::int32_t value;
};

// A services list record as stored, with a count of its own.
std::unique_ptr<MemoryStream> UslugeRecord(std::int32_t count, std::initializer_list<StoredUsluga> services)
{
    auto stream = std::make_unique<MemoryStream>();
    {
        // The writer lives in its own block and is gone before the stream is rewound and handed
        // out.
        TcWriter writer(*stream);
        writer.WriteObjectStart("TUslugeItemsList");
        writer.WriteInteger(std::int32_t{0});
        writer.WritePropertyName("ulist");
        // The count is written as given, whatever the number of items, so a test can promise too
        // many or too few.
        writer.WriteInteger(count);
        writer.WriteListBegin();
        for (const StoredUsluga& s : services) {
            writer.WriteObjectStart(s.record);
            writer.WriteInteger(std::int32_t{0});
            writer.WritePropertyName("nam");
            writer.WriteString(std::string("n") + s.record);
            writer.WritePropertyName("act");
            writer.WriteBoolean(false);
            writer.WritePropertyName("opt");
            writer.WriteInteger(s.kind);
            writer.WritePropertyName("val");
            writer.WriteInteger(s.value);
            // A key that follows the known ones; the reader has to step over its value to reach
            // the next item.
            writer.WritePropertyName("other");
            writer.WriteString("skipped");
            writer.WriteObjectEnd();
        }
        writer.WriteListEnd();
        writer.WriteObjectEnd();
    }
    stream->Seek(0);
    return stream;
}

TEST(TUslugeItemsList, ReadsEachRecordAsItsServiceAndStopsAtTheListEnd)
{
    struct Case {
        std::int32_t count;
        std::size_t read;
    };
    // The count takes in the record of an unknown kind, which is passed over. Exactly
    // the records there are, fewer, and a count no stream could hold.
    for (const Case c : {Case{4, 3}, Case{3, 2}, Case{1000000000, 3}, Case{-1, 0}}) {
        // With a count of 3 the unknown second record uses up one place, so milling and mounting
        // are read and the fourth record is not: 2 services.
        TUslugeItemsList list;
        list.LoadFromStream(*UslugeRecord(
            c.count, {{"TUslugaMilling", utMilling, 4}, {"TUnknown", 0, 0}, {"TUslugaMounting", 9, 2}, {"TUslugeAbstract", 2, 5}}));
        ASSERT_EQ(list.Count(), c.read) << c.count;
        if (c.read < 3)
            continue;
        TUslugeAbstract* milling = list.getUslugeItem(0);
        EXPECT_STREQ(milling->ClassName(), "TUslugeAbstract");
        EXPECT_EQ(milling->InternalTipUsluge(), utMilling);
        EXPECT_EQ(milling->UslugaValue(), 4);
        EXPECT_EQ(milling->Name(), "nTUslugaMilling");
        EXPECT_FALSE(milling->Visible());
        // A kind no service has keeps the class's own.
        EXPECT_STREQ(list.getUslugeItem(1)->ClassName(), "TUslugaMounting");
        EXPECT_EQ(list.getUslugeItem(1)->InternalTipUsluge(), utMounting);
        // The stored kind 2 wins over the base class name of the record, so the service comes back
        // as utConnecting.
        EXPECT_EQ(list.getUslugeItem(2)->InternalTipUsluge(), utConnecting);
    }
}

TEST(TUslugeItemsList, EqualityCopiesAndNewServices)
{
    EXPECT_EQ(TUslugaConnecting().Name(), "Spajanje");
    EXPECT_EQ(TUslugaMounting().Name(), "Ugradnja");
    EXPECT_EQ(TUslugeAbstract().Name(), "Proizvoljni");
    EXPECT_EQ(TUslugeAbstract().UslugaValue(), 1);

    TUslugeItemsList two, three;
    for (TUslugeItemsList* list : {&two, &three}) {
        list->Add(new TUslugaMilling(list));
        list->Add(new TUslugaConnecting(list));
    }
    // Names and descriptions take no part in Equals, so the two lists still match after these
    // changes.
    two.getUslugeItem(0)->SetName("renamed");
    two.getUslugeItem(1)->SetDescription("other words");
    EXPECT_TRUE(two.Equals(&three));
    three.Add(new TUslugaMounting(&three));
    EXPECT_FALSE(two.Equals(&three));
    // Asked from both sides, since a comparison that walked just its own items would miss the
    // extra one in the longer list.
    EXPECT_FALSE(three.Equals(&two));

    TUslugeItemsList copy;
    copy.Kopiraj(three);
    ASSERT_TRUE(copy.Equals(&three));
    EXPECT_STREQ(copy.getUslugeItem(2)->ClassName(), "TUslugaMounting");
    EXPECT_NE(copy.getUslugeItem(0), three.getUslugeItem(0));
    copy.getUslugeItem(0)->SetUslugaValue(7);
    copy.getUslugeItem(0)->SetName("copy");
    EXPECT_EQ(three.getUslugeItem(0)->UslugaValue(), 1);
    EXPECT_EQ(three.getUslugeItem(0)->Name(), "Glodanje");

    // Move shifts the items between: milling, connecting, mounting becomes connecting, mounting,
    // milling. An exchange of the two ends would put mounting first.
    copy.Move(0, 2);
    EXPECT_EQ(copy.getUslugeItem(2)->Name(), "copy");
    EXPECT_EQ(copy.getUslugeItem(0)->InternalTipUsluge(), utConnecting);
    copy.Move(2, 0);
    EXPECT_EQ(copy.getUslugeItem(0)->Name(), "copy");
    EXPECT_EQ(copy.Count(), 3u);
}

TEST(TUslugeItemsList, TheProgramWideListKeepsItsServicesInKUslugeDat)
{
    namespace fs = std::filesystem;
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("kastro_usluge_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string oldSystemFolder = SystemFolder;
    SystemFolder = folder.string() + "/";

    // Drops whatever list is already in memory, so that the next GetUslugeList starts from the new
    // folder.
    FreeUslugeList();
    EXPECT_EQ(GetUslugeList().Count(), 0u);  // no file yet
    auto* custom = new TUslugeAbstract(&GetUslugeList());
    custom->SetName("Montaža na zid");
    custom->SetDescription("po satu");
    custom->SetUslugaValue(3);
    GetUslugeList().Add(custom);
    GetUslugeList().Add(new TUslugaConnecting(&GetUslugeList()));
    SaveUslugeList();
    ASSERT_TRUE(fs::exists(folder / "KUsluge.dat"));

    // Without this the list still in memory would answer, and the file would not be tested.
    FreeUslugeList();
    const TUslugeItemsList& read = GetUslugeList();
    ASSERT_EQ(read.Count(), 2u);
    EXPECT_EQ(read.getUslugeItem(0)->Name(), "Montaža na zid");
    EXPECT_EQ(read.getUslugeItem(0)->Description(), "po satu");
    EXPECT_EQ(read.getUslugeItem(0)->UslugaValue(), 3);
    EXPECT_STREQ(read.getUslugeItem(1)->ClassName(), "TUslugaConnecting");
    EXPECT_TRUE(read.getUslugeItem(1)->Visible());

    // Frees the list before the old folder returns, so these services do not stay behind for later
    // tests.
    FreeUslugeList();
    SystemFolder = oldSystemFolder;
    fs::remove_all(folder);
}

} // namespace
} // namespace kastro
