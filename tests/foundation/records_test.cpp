#include "foundation/persistent.h"
#include "foundation/xyzobject.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

using namespace kastro;
using Bytes = std::vector<std::uint8_t>;

namespace {

const char* const kExampleHex = "070358595A010200060255510207060378797A0000803F000000400000003F0000803F00";

// A record with a few tagged properties and a reference to another record.
class Sample : public TOnChangePersistent {
public:
    Sample() = default;
    // A sample with content.
    explicit Sample(int) : count(300), text("Bo\xC4\x8Dna"), size(18.5) {}
    const char* ClassName() const override { return "Sample"; }
    std::int32_t count = 0;
    std::string text;
    double size = 0;
    TFileWorker* link = nullptr;

    void WriteMyProperties(TcWriter& w) override
    {
        w.WritePropertyName("KOL");
        w.WriteInteger(count);
        w.WritePropertyName("txt");
        w.WriteString(text);
        w.WritePropertyName("vel");
        w.WriteFloat(size);
        if (link) {
            w.WritePropertyName("lnk");
            w.WriteInteger(link->UniqueLinkName());
        }
    }
    void ReadMyProperty(const std::string& name, TcReader& r) override
    {
        if (name == "KOL")
            count = r.ReadInteger();
        else if (name == "txt")
            text = r.ReadString();
        else if (name == "vel")
            size = r.ReadFloat();
        else if (name == "lnk")
            link = FindLinkedObjectWithName(r.ReadInteger());
        else
            TOnChangePersistent::ReadMyProperty(name, r);
    }
};

Bytes SavedBytes(TFileWorker& object)
{
    MemoryStream stream;
    object.SaveTostream(stream);
    return stream.Bytes();
}

} // namespace

TEST(Records, ExampleRecordIsByteExact)
{
    TXYZObject v;
    v.Initialize(1.0f, 2.0f, 0.5f, 1.0f);
    std::string hex;
    {
        // Seven objects registered first give the vector the link id 7.
        LinkSession session;
        TXYZObject others[7];
        for (TXYZObject& o : others)
            o.UniqueLinkName();
        hex = v.SaveToString();
    }
    EXPECT_EQ(hex, kExampleHex);
    EXPECT_EQ(hex.size(), 72u);

    TXYZObject back;
    back.LoadFromString(kExampleHex);
    EXPECT_EQ(back.AsVector().y, 2.0f);
    EXPECT_EQ(back.AsVector().z, 0.5f);
    EXPECT_EQ(back.UniqueLinkName(), 7);
    EXPECT_EQ(back.SaveToString(), "070358595A0102000602555102000603" "78797A0000803F000000400000003F0000803F00");

    TXYZObject lower;
    lower.LoadFromString("070358595a010200060255510207060378797a0000803f000000400000003f0000803f00");
    EXPECT_EQ(lower.AsVector().x, 1.0f);
    lower.LoadFromString("");
    EXPECT_EQ(lower.AsVector().x, 1.0f);
}

TEST(Records, PropertiesRoundTripAndSameIdTwice)
{
    Sample s(1);
    const Bytes first = SavedBytes(s);
    EXPECT_EQ(SavedBytes(s), first);
    Sample back;
    back.LoadFromString(s.SaveToString());
    EXPECT_EQ(back.count, 300);
    EXPECT_EQ(back.text, s.text);
    EXPECT_EQ(back.size, 18.5);
}

TEST(Records, IdentifierDecidesWhoReads)
{
    // An initialized vector has no identifier of its own and stores its class name.
    TXYZObject named;
    TXYZObject initialized(1, 2, 3, 4);
    EXPECT_EQ(initialized.SaveToString().substr(0, 4), "070A");  // "TXYZObject"

    // A record is read by an object whose identifier or class name it carries.
    TXYZObject other(9, 9, 9, 9);
    other.LoadFromString(initialized.SaveToString());
    EXPECT_EQ(other.X(), 1.0f);
    named.LoadFromString(initialized.SaveToString());
    EXPECT_EQ(named.X(), 1.0f);
    TXYZObject fromNamed(5, 5, 5, 5);
    fromNamed.LoadFromString(TXYZObject().SaveToString());
    EXPECT_EQ(fromNamed.X(), 5.0f);
    Sample unrelated(1);
    unrelated.LoadFromString(initialized.SaveToString());
    EXPECT_EQ(unrelated.count, 300);
    EXPECT_EQ(unrelated.Revision(), 0);

    // A name that is a bare word cannot be read back.
    Sample truth(1);
    truth.SetMyObjectName("TRUE");
    Sample reader;
    reader.SetMyObjectName("TRUE");
    reader.LoadFromString(truth.SaveToString());
    EXPECT_EQ(reader.count, 0);
}

TEST(Records, UnknownAndFailingPropertiesLoadAsFarAsReadable)
{
    Sample s(1);
    MemoryStream stream;
    {
        TcWriter w(stream);
        w.WriteObjectStart("Sample");
        w.WriteInteger(std::int32_t{3});
        w.WritePropertyName("KOL");
        w.WriteInteger(std::int32_t{5});
        w.WritePropertyName("new");  // unknown: skipped
        w.WriteListBegin();
        w.WriteString("whatever");
        w.WriteListEnd();
        w.WritePropertyName("txt");
        w.WriteString("ok");
        w.WritePropertyName("vel");
        w.WriteString("not a number");  // fails: the rest is dropped
        w.WritePropertyName("KOL");
        w.WriteInteger(std::int32_t{6});
        w.WriteObjectEnd();
    }
    stream.Seek(0);
    Sample back;
    EXPECT_NO_THROW(back.LoadFromStream(stream));
    EXPECT_EQ(back.Revision(), 3);
    EXPECT_EQ(back.count, 5);
    EXPECT_EQ(back.text, "ok");
}

TEST(Records, TruncatedOrDamagedRecordsNeverCrash)
{
    Sample s(1);
    const Bytes full = SavedBytes(s);
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        MemoryStream stream(Bytes(full.begin(), full.begin() + cut));
        Sample back;
        try {
            back.LoadFromStream(stream);
        } catch (const ReadError&) {
            // Only a cut header (9 bytes) or revision (2 bytes) reaches the caller.
            EXPECT_LT(cut, 11u);
        }
        if (cut >= full.size() - 1) {
            EXPECT_EQ(back.size, 18.5);
        }
    }
    // Every single byte changed to every value: loading ends cleanly.
    for (std::size_t at = 0; at < full.size(); ++at)
        for (int value = 0; value < 256; ++value) {
            Bytes damaged = full;
            damaged[at] = static_cast<std::uint8_t>(value);
            MemoryStream stream(damaged);
            Sample back;
            try {
                back.LoadFromStream(stream);
            } catch (const ReadError&) {
            }
        }
}

TEST(Records, BackToBackRecords)
{
    Sample a(1), b(1);
    b.count = 7;
    MemoryStream stream;
    a.SaveTostream(stream);
    b.SaveTostream(stream);
    stream.Seek(0);
    Sample x, y;
    x.LoadFromStream(stream);
    y.LoadFromStream(stream);
    EXPECT_EQ(x.count, 300);
    EXPECT_EQ(y.count, 7);
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(Records, LinksResolveWithinTheStreamBeingRead)
{
    // Two records in one stream, the second referring to the first.
    MemoryStream stream;
    Sample target(1), referrer(1);
    referrer.link = &target;
    {
        TcWriter w(stream);
        target.WriteMyObject(w);
        referrer.WriteMyObject(w);
    }
    // An earlier load leaves objects with the same ids alive; they must not shadow.
    Sample earlier;
    earlier.LoadFromString(target.SaveToString());

    stream.Seek(0);
    Sample target2, referrer2;
    {
        TcReader r(stream);
        target2.ReadMyObject(r);
        referrer2.ReadMyObject(r);
    }
    EXPECT_EQ(referrer2.link, &target2);
    EXPECT_EQ(TFileWorker::FindLinkedObjectWithName(0), nullptr) << "no load in progress";
}

namespace {

// A sample that saves another record while it is being read.
class SavesWhileRead : public Sample {
public:
    using Sample::Sample;
    Sample helper;
    void ReadMyProperty(const std::string& name, TcReader& r) override
    {
        Sample::ReadMyProperty(name, r);
        if (name == "vel") {
            helper.link = this;
            helper.SaveToString();
        }
    }
};

} // namespace

TEST(Records, EachSaveAndLoadOwnsItsIds)
{
    // Written with three objects registered first, so the target's id is not its
    // place in the load.
    MemoryStream stream;
    Sample target(1), referrer(1);
    referrer.link = &target;
    {
        LinkSession session;
        Sample before[3];
        for (Sample& b : before)
            b.UniqueLinkName();
        TcWriter w(stream);
        target.WriteMyObject(w);
        referrer.WriteMyObject(w);
    }

    // A save run while the target is read numbers its objects apart from the load.
    stream.Seek(0);
    SavesWhileRead target2;
    Sample referrer2;
    {
        TcReader r(stream);
        target2.ReadMyObject(r);
        referrer2.ReadMyObject(r);
    }
    EXPECT_EQ(referrer2.link, &target2);

    // One session around a save and a later load: the load resolves to what it read.
    {
        LinkSession session;
        MemoryStream again;
        {
            TcWriter w(again);
            target.WriteMyObject(w);
            referrer.WriteMyObject(w);
        }
        again.Seek(0);
        Sample target3, referrer3;
        TcReader r(again);
        target3.ReadMyObject(r);
        referrer3.ReadMyObject(r);
        EXPECT_EQ(referrer3.link, &target3);
    }
}

TEST(Records, SessionJoinsRecordsOfSeveralLoads)
{
    // Target and referrer saved in two streams under one session share one id space;
    // loading them under one session links them again.
    MemoryStream first, second;
    Sample target(1), referrer(1);
    referrer.link = &target;
    {
        LinkSession session;
        target.SaveTostream(first);
        referrer.SaveTostream(second);
    }
    first.Seek(0);
    second.Seek(0);
    Sample target2, referrer2;
    {
        LinkSession session;
        target2.LoadFromStream(first);
        referrer2.LoadFromStream(second);
    }
    EXPECT_EQ(referrer2.link, &target2);

    // Without the session the second load cannot see the first one's objects.
    first.Seek(0);
    second.Seek(0);
    Sample target3, referrer3;
    target3.LoadFromStream(first);
    referrer3.LoadFromStream(second);
    EXPECT_EQ(referrer3.link, nullptr);
}

TEST(Records, DestroyedObjectsLeaveTheRegistry)
{
    LinkSession session;
    Sample keep;
    std::int32_t id;
    {
        Sample gone;
        id = gone.UniqueLinkName();
        EXPECT_EQ(TFileWorker::FindLinkedObjectWithName(id), &gone);
    }
    EXPECT_EQ(TFileWorker::FindLinkedObjectWithName(id), nullptr);
    keep.SetUniqueLinkName(id);
    EXPECT_EQ(TFileWorker::FindLinkedObjectWithName(id), &keep);
}

TEST(Records, Files)
{
    const std::string path = (std::filesystem::temp_directory_path() / "kastro_records_test.bin").string();
    Sample s(1);
    s.SaveToFile(path);
    Sample back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.text, s.text);
    std::remove(path.c_str());

    try {
        back.LoadFromFile(path);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const FileOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_THROW(s.SaveToFile("/nonexistent-folder/x.bin"), FileOpenError);
}

TEST(Records, SavingToAFullDiskRaises)
{
    // /dev/full opens and refuses the bytes once they leave the system's buffer,
    // which for a small record is when the file is closed.
    Sample s(1);
    EXPECT_THROW(s.SaveToFile("/dev/full"), std::runtime_error);
}
