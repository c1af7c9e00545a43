/*
 * Writes project files in the older record formats, loads them back and checks the resulting model
 * of elements, boards, hardware and joints. The fixture's helpers build single records as
 * comma-separated text. TextRecords or CommaRecords then packs those lines into a file in the
 * scratch folder, and LoadProjectFile reads that file into the fixture's scene. The tests look at
 * the result through the holder and TopElement, or at the error text through LoadFailure. A test
 * that loads twice and counts elements calls NewProject first, since its counts assume an empty
 * project.
 */
#include "joints/link.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"
#include "projectfiles/elementfile.h"
#include "projectfiles/projectfileerror.h"
#include "projectwindow_fixture.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

using ::testing::HasSubstr;
using testing::WriteBytes;

class OlderRecordsTest : public testing::ProjectWindowTest {
protected:
    // An element record of `count` items: position (10, 0, 0), 720 x 600 x 560.
    static std::string Element(int level, const std::string& name, int count = 36, const std::string& kut = "0")
    {
        // The head has 15 items, so a smaller count cuts the record short: a count of 14 drops
        // just the last, empty one. Larger counts leave the remaining items empty.
        std::vector<std::string> items(static_cast<std::size_t>(count), std::string());
        const std::vector<std::string> head = {std::to_string(level), "E", name, "", kut, "10", "0", "0", "720",
                                               "560", "18", "600", "0", "true", ""};
        for (std::size_t i = 0; i < head.size() && i < items.size(); ++i)
            items[i] = head[i];
        // Item 18 is written only when the record reaches that far, so short records can be built
        // without writing past the end of the vector.
        if (items.size() > 18)
            items[18] = "0";
        return Join(items);
    }
    static std::string Board(const std::string& name, const std::string& height = "700")
    {
        return Join({"0", "D", name, "", "0", "0", "0", "0", height, "500", "18", "0", "", "", "", "", "1", "",
                     "true", "true", "0", "false", "0"});
    }
    static std::string Join(const std::vector<std::string>& items)
    {
        std::string line;
        // An item that contains a comma is quoted, so "12,5" stays one item. The separator depends
        // on the line being non-empty, so the first item must not be empty; here it is always a
        // number.
        for (const std::string& item : items)
            line += (line.empty() ? "" : ",") + (item.find(',') != std::string::npos ? "\"" + item + "\"" : item);
        return line;
    }
    // The records as fixed 256-byte records: a length byte, then the text.
    std::string TextRecords(const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& line : lines) {
            std::string record(256, '\0');
            // One byte holds the length and 255 bytes remain for the text. A longer line would
            // wrap the length byte and make the record grow past 256 bytes, shifting those after
            // it.
            record[0] = char(line.size());
            record.replace(1, line.size(), line);
            bytes += record;
        }
        return WriteBytes(folder / "old.S3D", bytes);
    }
    std::string CommaRecords(const std::vector<std::string>& lines, const std::string& name = "old.S3D")
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return WriteBytes(folder / name, text);
    }
    // Returns the message instead of letting the exception out, so one test can check several
    // files in turn. A load that succeeds gives "no error", which contains none of the expected
    // texts and so fails the check.
    std::string LoadFailure(const std::string& file)
    {
        try {
            LoadProjectFile(&scene, file);
        } catch (const ProjectFileError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(OlderRecordsTest, TextRecordsNestByLevelAndRecordsJoinTheCurrentElementOfTheirLevel)
{
    for (const std::string version : {"1", "2"}) {
        NewProject();
        // The board's own first item is 0, yet it has to land in Child, the element read just
        // before it, and not in Top. "Second" returns to level 0 and becomes a second top element.
        LoadProjectFile(&scene, TextRecords({"Ver," + version, Element(0, "Top"), Element(1, "Child"),
                                             Board("Side"), Element(0, "Second")}));
        ASSERT_EQ(holder->Elements().size(), 2u) << version;
        TElement& top = *TopElement(0);
        EXPECT_EQ(top.Naziv(), "Top");
        EXPECT_EQ(top.ChildDaska().Count(), 0);
        ASSERT_EQ(top.ElmList().Count(), 1);
        auto& child = dynamic_cast<TElement&>(*top.ElmList().Item(0));
        EXPECT_EQ(child.Naziv(), "Child");
        ASSERT_EQ(child.ChildDaska().Count(), 1);
        EXPECT_DOUBLE_EQ(dynamic_cast<Tdaska&>(*child.ChildDaska().Item(0)).Visina(), 700);
        EXPECT_EQ(TopElement(1)->Naziv(), "Second");
    }
}

TEST_F(OlderRecordsTest, CommaRecordsReadRealsWithEitherSeparatorAndSkipOverlongElements)
{
    for (const std::string version : {"5", "9"}) {
        NewProject();
        // The long record has 61 items plus the appended x, 62 in total, and is skipped without an
        // error. The board after it must disappear too instead of joining Point, the last element
        // that was accepted.
        LoadProjectFile(&scene, CommaRecords({"Ver," + version, Element(0, "Comma", 36, "12,5"), Board("B", "700,5"),
                                              Element(0, "Point", 36, "12.5"), Element(0, "Long", 61) + ",x",
                                              Board("Lost")}));
        ASSERT_EQ(holder->Elements().size(), 2u) << version;
        EXPECT_DOUBLE_EQ(TopElement(0)->Kut(), 12.5);
        EXPECT_DOUBLE_EQ(TopElement(1)->Kut(), 12.5);
        EXPECT_DOUBLE_EQ(dynamic_cast<Tdaska&>(*TopElement(0)->ChildDaska().Item(0)).Visina(), 700.5);
        EXPECT_EQ(TopElement(1)->ChildDaska().Count(), 0);
    }
}

TEST_F(OlderRecordsTest, ShortBrokenOrTooDeepRecordsEndTheReadNamingLineAndTag)
{
    EXPECT_THAT(LoadFailure(CommaRecords({"Ver,5", Element(0, "Kept"), Element(0, "Short", 14)})),
                HasSubstr("line 3, record \"E\""));
    EXPECT_EQ(TopElement(0)->Naziv(), "Kept");
    EXPECT_THAT(LoadFailure(CommaRecords({"Ver,5", "x,E"})), HasSubstr("line 2"));
    EXPECT_THAT(LoadFailure(CommaRecords({"Ver,5", "0"})), HasSubstr("fewer than two items"));
    // A huge level has no parent chain to attach to and has to end in the damaged-file error.
    EXPECT_THAT(LoadFailure(CommaRecords({"Ver,5", Element(2000000000, "Deep")})), HasSubstr("Oštećena datoteka"));
    EXPECT_THAT(LoadFailure(TextRecords({"Ver,1", Element(0, "Short", 20)})), HasSubstr("record \"E\""));
}

TEST_F(OlderRecordsTest, HardwareRecordsFindCatalogueEntriesByIndexOrGuid)
{
    // Items 8 to 11 are flags for strips 0 to 3: false, true, false, true sets strips 1 and 3. The
    // second record flags strip 0 but has 7 in item 4 where the first has 0, and strip 0 stays
    // null.
    const std::string bands5 = Join({"0", "A", "0", "", "0", "", "", "", "false", "true", "false", "true"});
    const std::string missing5 = Join({"0", "A", "0", "", "7", "", "", "", "true"});
    const std::string piece9 = Join({"0", "B", "1", "", "3", "", "HINGE-1", "Hinge"});
    LoadProjectFile(&scene, CommaRecords({"Ver,5", Element(0, "E"), Board("B"), bands5, missing5}));
    Tpotrosni& list = *dynamic_cast<Tdaska&>(*TopElement(0)->ChildDaska().Item(0)).Potrosni();
    ASSERT_NE(list.GetTraka(1), nullptr);
    EXPECT_EQ(list.GetTraka(1)->Data(), band.get());
    EXPECT_EQ(list.GetTraka(3)->Data(), band.get());
    EXPECT_EQ(list.GetTraka(0), nullptr);

    NewProject();
    LoadProjectFile(&scene, CommaRecords({"Ver,9", Element(0, "E"), piece9}));
    ASSERT_EQ(TopElement(0)->Potrosni()->Count(), 1);
    // In this record item 4 is the quantity, so the 3 written there comes back as 3.
    EXPECT_FLOAT_EQ(static_cast<TKomadni*>(TopElement(0)->Potrosni()->GetItem(0))->StoredKolicina(), 3);
}

TEST_F(OlderRecordsTest, ElementFilesGiveTheirLastTopElementKeepDimensionRecordsAndReadJoints)
{
    const std::string file = CommaRecords({"Ver,9", Element(0, "First"), Element(0, "Last"),
                                           "0,KO,1,\"a b\"", "0,MAK,SPJTIP=1,SPJOB1=0,SPJOB2=0"},
                                          "e.E3D");
    // The element is returned to the caller and not added to the project, which is why the holder
    // is still empty below.
    std::unique_ptr<TElement> element = LoadElementFile(file, "", 0);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Naziv(), "Last");
    EXPECT_TRUE(holder->Elements().empty());
    ASSERT_NE(FindElementLinkHolder(*element), nullptr);
    EXPECT_EQ(FindElementLinkHolder(*element)->Count(), 1);
    // Saved in a project, the kept record and the joint come back in their XML places.
    holder->InsertLoadElement(element.release());
    const std::string saved = testing::ReadBytes(Saved("s.S3D"));
    // The dimension record is kept as its original text, so its quotes turn into entities inside
    // the attribute.
    EXPECT_THAT(saved, HasSubstr("<EKOTE DATA=\"0,KO,1,&quot;a b&quot;\" />"));
    EXPECT_THAT(saved, HasSubstr("<SPOJ O1="));
}

} // namespace
} // namespace kastro
