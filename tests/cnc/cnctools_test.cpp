/*
 * Checks the CNC tools and the list that holds them: defaults, change notices, tip offsets, the
 * lookups for drills, saws and names, and storing and copying. The helpers create tools with the
 * list as owner and add them, and the tests then find them again by tool number. Two subclasses
 * override what is written, so that the plain list has to read records with wrong counts, unknown
 * tool types and unknown keys. Most records go through the hex text of SaveToString; one test goes
 * through a file.
 */
#include "cnc/cncalatlist.h"
#include "foundation/streams.h"
#include "shell/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace kastro;

namespace {

// The number, diameter and name are set before the tool joins the list. The returned pointer is
// for further settings; the list holds the tool, and callers do not delete it.
template <class Tool>
Tool* AddTool(TCncAlatList& list, int number, double dia, const std::string& name = {})
{
    auto* tool = new Tool(&list);
    tool->SetToolNumber(number);
    tool->SetDIAMeter(dia);
    if (!name.empty())
        tool->SetName(name);
    list.Add(tool);
    return tool;
}

TCncToolDrill* AddDrill(TCncAlatList& list, int number, double dia, TToolOrientation orientation, int drillType = 1)
{
    TCncToolDrill* drill = AddTool<TCncToolDrill>(list, number, dia);
    drill->SetToolOrientation(orientation);
    drill->SetDrillType(drillType);
    return drill;
}

// One tool of each class with every stored value away from its default.
void FillToolSetOfEachClass(TCncAlatList& list)
{
    // A value left at its default would compare equal after reading even if it had not been
    // stored, so the type is 2 here and the orientation is not toZminus.
    TCncToolDrill* drill = AddDrill(list, 3, 8, toXplus, 2);
    drill->SetExtraDepth(1.5);
    drill->SetDescription("Dowel drill");
    drill->SetRotationSpeed(6000);
    drill->SetWorkSpeed(2.5);
    drill->SetDesSpeed(1.25);
    drill->SetUpSpeed(7);
    drill->SetToolRotationDir(CCW);
    drill->SetSinglePassMaxDepth(6);
    drill->SetToolLength(70);
    drill->SetUsableToolLength(35);
    drill->SetPrivateOffset({1, -2, 0.5f});
    StringList extra;
    extra.SetLines({"H=1", "K=two"});
    drill->SetToolExtraParam(extra);
    AddTool<TCncToolMill>(list, 12, 10, "Spiral 10");
    TCncToolSaw* saw = AddTool<TCncToolSaw>(list, 20, 180);
    saw->SetAxis(1);
    saw->SetThickness(3.2);
}

std::string FileText(const std::filesystem::path& path)
{
    // Read as binary, so the bytes come as they are on disk and key names can be searched for in
    // them.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A tool list whose record holds chosen tool types and a chosen count.
class ToolListWithStoredEntries : public TCncAlatList {
public:
    // Writes the count, then for each tool its type number followed by its record. The declared
    // count is written whatever the number of tools.
    void WriteMyProperties(TcWriter& writer) override
    {
        writer.WritePropertyName("cnt");
        writer.WriteInteger(declaredCount);
        writer.WriteListBegin();
        for (std::size_t k = 0; k < GetCount(); ++k) {
            // Tools beyond the end of storedTypes get their real type, so a test fills in just as
            // many as it wants to falsify.
            writer.WriteInteger(k < storedTypes.size() ? storedTypes[k] : std::int32_t(getAlat(k)->ToolType()));
            getAlat(k)->WriteMyObject(writer);
        }
        writer.WriteListEnd();
    }
    std::int32_t declaredCount = 0;
    std::vector<std::int32_t> storedTypes;
};

// A drill written by a newer program: one key this program does not know.
class DrillWithNewerKey : public TCncToolDrill {
public:
    using TCncToolDrill::TCncToolDrill;
    void WriteMyProperties(TcWriter& writer) override
    {
        // The unknown key comes before all the known ones, so a reader that failed to step over
        // its value would lose the rest of the tool.
        writer.WritePropertyName("zzcoolant");
        writer.WriteString("mist");
        TCncToolDrill::WriteMyProperties(writer);
    }
};

// The offset does not matter here; the holder just has to be present to show whether a copy takes
// it along.
struct ZeroToolMount : IToolMount {
    Vec3f ToolTipOffset(double) const override { return {}; }
};

// Gives the numbers in list order, so one comparison checks which tools there are and their order.
std::vector<int> ToolNumbers(const TCncAlatList& list)
{
    std::vector<int> numbers;
    for (std::size_t k = 0; k < list.GetCount(); ++k)
        numbers.push_back(list.getAlat(k)->ToolNumber());
    return numbers;
}

} // namespace

TEST(CncTools, ConstructorsSetTheDefaultsOfEachClass)
{
    TCncToolDrill drill;
    TCncToolMill mill;
    TCncToolSaw saw;
    TAbstractCncTool plain;
    EXPECT_EQ(plain.MyObjectName(), "TACT");
    EXPECT_EQ(plain.ToolNumber(), -1);
    EXPECT_EQ(plain.ToolOrientation(), toZminus);
    EXPECT_EQ(drill.MyObjectName(), "TACTD");
    EXPECT_EQ(drill.Name(), "D");
    EXPECT_EQ(drill.DrillType(), 1);
    EXPECT_EQ(mill.MyObjectName(), "TACTM");
    EXPECT_EQ(mill.Name(), "M");
    EXPECT_EQ(mill.ToolType(), ttMill);
    EXPECT_EQ(saw.MyObjectName(), "TACTS");
    EXPECT_EQ(saw.Name(), "S");
    EXPECT_EQ(saw.ToolType(), ttSaw);
    EXPECT_EQ(saw.Axis(), 0);
    EXPECT_EQ(saw.Thickness(), 4);
}

TEST(CncTools, SettersNotifyOnlyRealChanges)
{
    TCncToolSaw saw;
    int changes = 0;
    saw.SetOnChange([&](TFileWorker*) { ++changes; });
    saw.SetDIAMeter(180);
    saw.SetDIAMeter(180);
    saw.SetThickness(4);
    saw.SetAxis(1);
    // Two of the four calls change something: the first diameter and the axis. The repeated 180
    // and the thickness 4, which is the default, raise no notice.
    EXPECT_EQ(changes, 2);
    saw.SetMount(nullptr);
    EXPECT_EQ(changes, 2);
}

TEST(CncTools, ToolOffsetFollowsOrientationLengthAndHolder)
{
    struct FixedMount : IToolMount {
        Vec3f ToolTipOffset(double length) const override { return {0, 0, float(length) + 100}; }
    };
    TCncToolMill mill;
    mill.SetToolLength(50);
    mill.SetToolOrientation(toXminus);
    mill.SetPrivateOffset({0, 1, 2});
    // The length 50 points along -X and the private offset (0, 1, 2) is added: (-50, 1, 2).
    Vec3f offset = mill.ToolOffset();
    EXPECT_FLOAT_EQ(offset.x, -50);
    EXPECT_FLOAT_EQ(offset.y, 1);
    EXPECT_FLOAT_EQ(offset.z, 2);
    mill.SetToolOrientation(toDontCare);
    // Without a definite direction the length adds nothing, and x falls back to the private
    // offset's 0.
    EXPECT_FLOAT_EQ(mill.ToolOffset().x, 0);
    mill.SetMount(std::make_shared<FixedMount>());
    EXPECT_TRUE(mill.IsMounted());
    // With a holder its own answer is used, 50 + 100 = 150; neither the orientation nor the
    // private z of 2 is added.
    EXPECT_FLOAT_EQ(mill.ToolOffset().z, 150);
}

TEST(CncToolList, LookupByNameTakesToolNumbersFirst)
{
    TCncAlatList list;
    AddTool<TCncToolMill>(list, 5, 10, "T12");
    AddTool<TCncToolMill>(list, 12, 8, "Finisher");
    AddTool<TCncToolMill>(list, 7, 6, "T");
    AddTool<TCncToolMill>(list, 8, 6, "tx5");
    const struct {
        const char* name;
        // "T12" finds tool 12 although tool 5 bears that name. "T" has no digits and "TX5" is no
        // number, so both are looked up as names, without regard to case. A number that no tool
        // has, or one too long for an int, gives no tool.
        int number; // -2: none
    } cases[] = {
        {"t12", 12}, {"T12", 12}, {"finisher", 12}, {"T", 7}, {"TX5", 8},
        {"T13", -2}, {"T99999999999999", -2}, {"", -2}, {"Nothing", -2},
    };
    for (const auto& c : cases) {
        TAbstractCncTool* tool = list.getAlatPoImenu(c.name);
        EXPECT_EQ(tool ? tool->ToolNumber() : -2, c.number) << c.name;
    }
}

TEST(CncToolList, DrillLookupPrefersTheOrientationThenAnyDirection)
{
    TCncAlatList list;
    AddDrill(list, 1, 8, toDontCare);
    // Differs from 8 by a ten-millionth, yet the lookup for 8 passes it over and returns drill 4,
    // and a lookup for its exact diameter finds it.
    AddDrill(list, 2, 8.0000001, toZminus);
    AddDrill(list, 3, 8, toZminus, 2);
    AddDrill(list, 4, 8, toZminus);
    AddTool<TCncToolMill>(list, 5, 8)->SetToolOrientation(toYplus);
    const struct {
        double dia;
        int pass;
        TToolOrientation direction;
        int number; // -2: none
    } cases[] = {
        {8, 1, toZminus, 4},  // the oriented drill before the earlier any-direction one
        {8, 1, toYplus, 1},   // a mill is no drill; the any-direction drill serves
        {8, 2, toZminus, 3},
        {8, 2, toYplus, -2},
        {8.0000001, 1, toZminus, 2},
        {10, 1, toZminus, -2},
    };
    for (const auto& c : cases) {
        // In these cases the flag makes no difference: the any-direction drill is found with false
        // as well.
        for (bool canUseAny : {true, false}) {
            TCncToolDrill* drill = list.GetDrillTool(c.dia, c.pass, c.direction, canUseAny);
            EXPECT_EQ(drill ? drill->ToolNumber() : -2, c.number) << c.dia << " " << c.pass << " " << c.direction;
        }
    }
    // A drill whose type was changed is no drill any more.
    list.getPoBrojuAlata(4)->SetToolType(ttMill);
    EXPECT_EQ(list.GetDrillTool(8, 1, toZminus, true)->ToolNumber(), 1);
}

TEST(CncToolList, SawLookupMatchesTheAxis)
{
    TCncAlatList list;
    AddTool<TCncToolSaw>(list, 1, 180)->SetAxis(1);
    // There is no fallback to another axis: a saw for axis 1 does not serve axis 0.
    EXPECT_EQ(list.GetPilaTool(0), nullptr);
    EXPECT_EQ(list.GetPilaTool(1)->ToolNumber(), 1);
    AddTool<TCncToolSaw>(list, 2, 180);
    EXPECT_EQ(list.GetPilaTool(0)->ToolNumber(), 2);
}

TEST(CncToolList, FileRoundTripKeepsEveryToolAndItsClass)
{
    kastro::testing::TempFolder folder;
    TCncAlatList list;
    FillToolSetOfEachClass(list);
    const std::string file = (folder.path() / "tools.tl").string();
    list.SaveToFile(file);

    TCncAlatList read;
    AddTool<TCncToolMill>(read, 99, 1); // loading replaces what the list held
    read.LoadFromFile(file);
    ASSERT_EQ(read.GetCount(), 3u);
    EXPECT_TRUE(read.Equals(&list));
    // The class comes from the type stored before each record; Equals alone would not show that
    // the casts work.
    EXPECT_NE(read.getAlat(0)->AsDrill(), nullptr);
    EXPECT_NE(read.getAlat(1)->AsMill(), nullptr);
    EXPECT_NE(read.getAlat(2)->AsSaw(), nullptr);
    EXPECT_EQ(read.getAlat(0)->ToolExtraParam().Lines(), (std::vector<std::string>{"H=1", "K=two"}));
    EXPECT_EQ(read.getAlat(0)->Owner(), &read);
    const std::string bytes = FileText(file);
    EXPECT_NE(bytes.find("exdp"), std::string::npos);
    EXPECT_NE(bytes.find("proff"), std::string::npos);
}

TEST(CncToolList, OptionalKeysAreLeftOutAtTheirDefaults)
{
    TCncAlatList list;
    AddDrill(list, 1, 5, toZminus);
    AddTool<TCncToolSaw>(list, 2, 180);
    const std::string hex = list.SaveToString();
    // Two hex digits make one byte, hence half the size. The string copies the bytes while the
    // temporary stream is still alive.
    const std::string bytes(reinterpret_cast<const char*>(HexToStream(hex)->Bytes().data()), hex.size() / 2);
    for (const char* key : {"exdp", "expa", "proff"})
        EXPECT_EQ(bytes.find(key), std::string::npos) << key;
    TCncAlatList read;
    read.LoadFromString(hex);
    ASSERT_EQ(read.GetCount(), 2u);
    // A key that was left out has to read back as the default, here 0.
    EXPECT_EQ(read.getAlat(0)->AsDrill()->ExtraDepth(), 0);
    EXPECT_TRUE(read.Equals(&list));
}

TEST(CncToolList, ReadingSkipsUnknownKeysAndUnknownToolTypes)
{
    ToolListWithStoredEntries stored;
    stored.Add(new DrillWithNewerKey(&stored));
    AddTool<TCncToolMill>(stored, 7, 6);
    AddTool<TCncToolSaw>(stored, 9, 180)->SetPrivateOffset({1, 2, 3}); // raw bytes in the skipped record
    AddTool<TCncToolMill>(stored, 11, 4);
    // Types 0 and 1 are the drill and the mill; 5 is unknown, so the saw with number 9 is dropped.
    // Its record must still be passed over to the end, raw offset bytes included, or tool 11 would
    // be lost.
    stored.storedTypes = {0, 1, 5, 1};
    stored.declaredCount = 4;
    stored.getAlat(0)->SetToolNumber(3);

    TCncAlatList read;
    read.LoadFromString(stored.SaveToString());
    EXPECT_EQ(ToolNumbers(read), (std::vector<int>{3, 7, 11}));
    EXPECT_EQ(read.getAlat(0)->Name(), "D");
}

TEST(CncToolList, ACountBeyondTheDataEndsWhereTheDataEnd)
{
    ToolListWithStoredEntries stored;
    AddTool<TCncToolMill>(stored, 7, 6);
    AddTool<TCncToolMill>(stored, 8, 6);
    stored.declaredCount = 5;
    TCncAlatList read;
    read.LoadFromString(stored.SaveToString());
    EXPECT_EQ(ToolNumbers(read), (std::vector<int>{7, 8}));

    // A stream cut off after the first tool keeps that tool.
    ToolListWithStoredEntries one;
    AddTool<TCncToolMill>(one, 7, 6);
    one.declaredCount = 2;
    // The two end marks take one byte each, so 4 hex digits. Without them the text ends right
    // after the first tool.
    const std::size_t firstToolEnd = one.SaveToString().size() - 4; // list end and record end
    // The same count as in the one-tool list, so the cut falls at the same place in both texts.
    stored.declaredCount = 2;
    TCncAlatList cut;
    cut.LoadFromString(stored.SaveToString().substr(0, firstToolEnd));
    EXPECT_EQ(ToolNumbers(cut), (std::vector<int>{7}));

    // A count below the data reads that many tools.
    stored.declaredCount = 1;
    TCncAlatList fewer;
    fewer.LoadFromString(stored.SaveToString());
    EXPECT_EQ(ToolNumbers(fewer), (std::vector<int>{7}));
}

TEST(CncToolList, CopyMakesToolsOfTheRightClassWithoutTheHolder)
{
    TCncAlatList source;
    FillToolSetOfEachClass(source);
    source.getAlat(1)->SetMount(std::make_shared<ZeroToolMount>());
    TCncAlatList copy;
    AddTool<TCncToolMill>(copy, 99, 1);
    copy.Kopiraj(source);
    // Equals does not look at the holder: the copy is equal although its mill has none.
    EXPECT_TRUE(copy.Equals(&source));
    EXPECT_FALSE(copy.getAlat(1)->IsMounted());
    EXPECT_EQ(copy.getAlat(2)->Owner(), &copy);

    int changes = 0;
    TCncToolSaw saw;
    saw.SetOnChange([&](TFileWorker*) { ++changes; });
    saw.Kopiraj(*source.getAlat(2));
    // Copying into a tool raises one notice for the whole copy, not one for each value.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(saw.Equals(source.getAlat(2)));

    // Copying from something that is not a tool list leaves the list empty.
    copy.Kopiraj(TCncToolMill());
    EXPECT_EQ(copy.GetCount(), 0u);
}

TEST(CncToolList, RemoveFreesTheTool)
{
    TCncAlatList list;
    AddTool<TCncToolMill>(list, 1, 6);
    TCncToolSaw* saw = AddTool<TCncToolSaw>(list, 2, 180);
    int changes = 0;
    // Set after the tools were added, so the removal is the one change counted.
    list.SetOnChange([&](TFileWorker*) { ++changes; });
    list.Remove(saw);
    EXPECT_EQ(ToolNumbers(list), (std::vector<int>{1}));
    EXPECT_EQ(changes, 1);
}
