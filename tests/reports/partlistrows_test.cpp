// Part-list export rows: the record of a take-off piece, its 62-column row, the band
// marks and letters, the column names, and the way in from the elements.
#include "reports/partlistexport.h"
#include "reports/partlistrows.h"

#include "catalogues/materijal.h"
#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "costing/takeoff.h"
#include "foundation/stringlist.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

struct PartListBand {
    const char* name;
    int type;  // -100: no band on the slot
};

// One material list "IVERAL 18" with one piece of 720 x 400, two of them.
struct PartListRowsFixture : ::testing::Test {
    // Fills one piece with values that can be told apart in the row: God comes back as "true" in
    // column 13 and KategorijaCijene as 3 in column 55.
    PartListRowsFixture() : material("")
    {
        material.Materijal().Naziv = "Iveral";
        material.Materijal().PuniNazvMaterijala = "Iveral bijeli";
        material.Materijal().God = true;
        material.Materijal().KategorijaCijene = 3;
        TpovList& group = takeOff.NewGroup(&material, 18, 2070, 2800);
        group.SifraMaterijala = "IV18";
        // The 400 goes in before the 720, but the row gives them the other way round, 720 in
        // column 9 and 400 in column 10.
        piece = group.PovAdd(400, 720, 2);
        TPodaciPovrsine& d = piece->DaData->Povdata.Bdata;
        d.ImeE = "Donji";
        d.Ime = "Bok";
        d.Primjedbaarray[0] = "prva";
        // The first remark lands in column 39 and the tenth in column 49, with the program name
        // "P1" between them in column 40.
        d.Primjedbaarray[9] = "deseta";
        d.Bprogram1 = "P1";
    }
    // Bands of slots 0 (Do), 1 (Go), 2 (L), 3 (D).
    void SetBands(const std::array<PartListBand, 4>& bands)
    {
        TPodaciPovrsine& d = piece->DaData->Povdata.Bdata;
        for (std::size_t s = 0; s < 4; ++s) {
            const bool present = bands[s].type != -100;
            d.TrIndex[s] = present ? 7 : -1;
            d.TrakaNaziv[s] = d.TrNaz[s] = present ? bands[s].name : "";
            d.TrTip[s] = present ? bands[s].type : 0;
            d.TrakaDeb[s] = present ? 0.4f : 0;
            d.TrakaSirina[s] = present ? 22 : 0;
            d.SifraTrake[s] = present ? std::string("S") + bands[s].name : "";
            d.UpisanaSifraTrake[s] = present ? std::string("U") + bands[s].name : "";
        }
    }
    // Takes the whole way from take-off through record and text line back to single values, so the
    // tests see what a reader of the exported line would get. It expects exactly one record and
    // reads only the first line.
    std::vector<std::string> Values()
    {
        Texport1 list;
        FillExportFromTakeOff(takeOff, list);
        EXPECT_EQ(list.Count(), 1);
        StringList lines;
        MakeExportLines(lines, &list);
        return SplitCommaText(lines[0]);
    }
    // Returns the values in the order asked for. The indexes are not checked, so they must lie
    // inside the row.
    static std::vector<std::string> Columns(const std::vector<std::string>& v, std::initializer_list<int> indexes)
    {
        std::vector<std::string> picked;
        for (int i : indexes)
            picked.push_back(v[std::size_t(i)]);
        return picked;
    }

    // Declared before the take-off, whose group was given its address, so it is destroyed after
    // it.
    TMatTex material;
    TUtrosak takeOff;
    // Points into the take-off's group, which owns the piece.
    Tpovrsina* piece = nullptr;
};

TEST_F(PartListRowsFixture, PieceWithoutBandsGivesZeroGroupsAndSixtyThreeValues)
{
    const std::vector<std::string> v = Values();
    // The 62 columns are followed by one more value, which is empty, so a split row has 63.
    ASSERT_EQ(v.size(), 63u);
    EXPECT_EQ(v[62], "");
    EXPECT_EQ(Columns(v, {0, 1, 4, 5, 6, 7, 8, 9, 10, 12, 13, 38, 39, 40, 49, 55}),
              (std::vector<std::string>{"Donji", "Bok", "Iveral", "IV18", "Iveral bijeli", "2.00", "18.00", "720.00",
                                        "400.00", "0", "true", "", "prva", "P1", "deseta", "3"}));
    for (int band = 0; band < 4; ++band) {
        // Each band has four columns in a row from 14 on: mark, type letter, name and thickness.
        // Its two codes and its width stand apart, from 30, 34 and 58. For band 3 that gives 26 to
        // 29, 33, 37 and 61.
        const int g = 14 + 4 * band;
        EXPECT_EQ(Columns(v, {g, g + 1, g + 2, g + 3, 30 + band, 34 + band, 58 + band}),
                  (std::vector<std::string>{"0", "", "", "0", "", "0", "0"}))
            << "band " << band;
    }
}

TEST_F(PartListRowsFixture, BandsTakeMarksLettersCodesAndWidths)
{
    // Do "B" kind 0, Go none, L "A" kind 0, D "C" kind 1.
    SetBands({{{"B", 0}, {"", -100}, {"A", 0}, {"C", 1}}});
    const std::vector<std::string> v = Values();
    EXPECT_EQ(Columns(v, {14, 15, 16, 17, 30, 34, 58}), (std::vector<std::string>{"1", "M", "A", "0.40", "SA", "UA", "22"}));
    EXPECT_EQ(Columns(v, {18, 19, 20, 21, 31, 35, 59}), (std::vector<std::string>{"1", "A", "C", "0.40", "SC", "UC", "22"}));
    EXPECT_EQ(Columns(v, {22, 23, 24, 25, 32, 36, 60}), (std::vector<std::string>{"2", "M", "B", "0.40", "SB", "UB", "22"}));
    EXPECT_EQ(Columns(v, {26, 27, 28, 29, 33, 37, 61}), (std::vector<std::string>{"0", "", "", "0", "", "0", "0"}));
}

TEST_F(PartListRowsFixture, HigherBandTypesMarkZeroAndOutOfRangeTypesGiveABlankLetter)
{
    // Only types 0 and 1 are numbered, so all four marks are 0 although every slot has a band. By
    // the group order the letters belong to "N", "U", "K" and "X".
    SetBands({{{"K", 2}, {"X", 10}, {"N", -1}, {"U", 9}}});
    const std::vector<std::string> v = Values();
    EXPECT_EQ(Columns(v, {14, 15, 18, 19, 22, 23, 26, 27}),
              (std::vector<std::string>{"0", " ", "0", "U10", "0", "K", "0", " "}));
    // From type 3 to 9 the letter is U with the type plus one, so 3 gives U4 and 9 gives U10.
    // Types outside 0 to 9 give one blank, not an empty text.
    const struct {
        int type;
        const char* letter;
    } letters[] = {{0, "M"}, {1, "A"}, {2, "K"}, {3, "U4"}, {9, "U10"}, {10, " "}, {-1, " "}};
    for (const auto& c : letters)
        EXPECT_EQ(ExportBandTypeLetter(c.type), c.letter) << c.type;
}

TEST_F(PartListRowsFixture, TextsAreCutToWholeCharactersAndQuotesSurviveTheRow)
{
    std::string longName;
    // Each letter takes two bytes in UTF-8. The limit is 255 characters and not bytes, so 510
    // bytes remain and the last letter is whole.
    for (int i = 0; i < 300; ++i)
        longName += "Š";
    TPodaciPovrsine& d = piece->DaData->Povdata.Bdata;
    d.ImeE = longName;
    // The comma and the quotes are the characters that structure the row, so this name comes back
    // intact only if writing and splitting agree on how to escape them.
    d.Ime = "Bok \"A\", lijevi";
    const std::vector<std::string> v = Values();
    EXPECT_EQ(v[0].size(), 255u * 2);
    EXPECT_EQ(v[0], longName.substr(0, 510));
    EXPECT_EQ(v[1], "Bok \"A\", lijevi");
    EXPECT_EQ(CutExportText("kratko"), "kratko");
}

TEST_F(PartListRowsFixture, LinesCarryTheBoardAndAMissingListAddsNothing)
{
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 400, 18);
    Texport1 list;
    // Both MakeNewData and AddFromData make the new record the current one, which DaskeClass then
    // points to.
    TDaskeClass* item = list.MakeNewData();
    EXPECT_EQ(list.DaskeClass, item);
    item->DaskeDdata.Daska = board;
    TDaskeDdata copy;
    copy.ImeElementa = "drugi";
    EXPECT_EQ(list.AddFromData(copy), list.DaskeClass);
    StringList lines;
    // A null list is allowed and leaves the lines as they were.
    MakeExportLines(lines, nullptr);
    EXPECT_EQ(lines.Count(), 0);
    MakeExportLines(lines, &list);
    ASSERT_EQ(lines.Count(), 2);
    // Each line carries its board as a std::any holding a Tdaska pointer. The cast must name
    // exactly that type, or it throws.
    EXPECT_EQ(std::any_cast<Tdaska*>(lines.Object(0)), board);
    EXPECT_EQ(SplitCommaText(lines[1])[0], "drugi");
    // An empty record: numbers as "0.00", text columns empty, band groups absent.
    const std::string start = "\"drugi\",\"\",\"\",\"\",\"\",\"\",\"\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0\",\"false\",";
    EXPECT_EQ(lines[1].substr(0, start.size()), start);
    EXPECT_EQ(lines[1].back(), '"');
}

TEST(PartListExportColumns, LongPlainAndShortNames)
{
    // The plain name replaces letters such as Š and ž with S and z, but column 36 keeps its Š in
    // all three forms. The short name of column 38 is one blank. Indexes outside 0 to 61, here 62
    // and -1, give empty texts.
    const struct {
        int index;
        const char* longName;
        const char* plainName;
        const char* shortName;
    } cases[] = {
        {0, "Naziv Elementa", "Naziv Elementa", "Naziv E."},
        {4, "Šifra Materijala", "Sifra Materijala", "Šifra M."},
        {7, "Količina", "Kolicina", "Kol."},
        {14, "Duž L ozn.", "Duz L ozn.", "D.L."},
        {29, "Šir Go deb.", "Sir Go deb.", "Š.G."},
        {30, "Duž L Šifra", "Duz L Sifra", "D.L.Š"},
        {36, "ŠD Š1", "ŠD Š1", "ŠD Š1"},
        {38, "Prazno", "Prazno", " "},
        {41, "Primjedba2", "Primjedba2", "Primjedba2"},
        {52, "Naziv Projekta", "Naziv Projekta", "NazivPr"},
        {61, "Šir Go sir.", "Sir Go sir.", "Š.G.S"},
        {62, "", "", ""},
        {-1, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExportColumnLongName(c.index), c.longName) << c.index;
        EXPECT_EQ(ExportColumnPlainName(c.index), c.plainName) << c.index;
        EXPECT_EQ(ExportColumnShortName(c.index), c.shortName) << c.index;
    }
}

// The way in: elements without boards give the message and no window; a cabinet's
// boards reach the window as one record per piece.
struct PartListExportEntryFixture : ::testing::Test {
    // The material catalogue is shared by the whole process, so it is emptied first. The one
    // material added then has index 0, which the boards refer to through StoreTexIndex(0).
    PartListExportEntryFixture()
    {
        Materijali().Clear();
        auto* material = new TMatTex("");
        material->Materijal().Naziv = "Iveral";
        Materijali().Add(material);
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        // A null list is noted as -1, which keeps the empty mode apart from a list with no rows.
        SetExportFormOpener([this](Texport1* list, int flag) {
            opened.push_back({list ? list->Count() : -1, flag});
        });
    }
    // Both handlers capture this fixture, so they must be removed before it goes. The catalogue is
    // emptied so that later tests do not find this material.
    ~PartListExportEntryFixture() override
    {
        SetMessageHandler(nullptr);
        SetExportFormOpener(nullptr);
        Materijali().Clear();
    }
    std::vector<std::string> messages;
    std::vector<std::pair<int, int>> opened;  // rows (-1 empty mode), script flag
};

TEST_F(PartListExportEntryFixture, NoBoardsShowsTheMessageAndNoWindow)
{
    TElement empty;
    empty.Initialize(0, 0, 0, 720, 600, 560, 18);
    // The element is a valid one with a size but has no boards, so the message comes from the
    // empty take-off. False tells the caller that no window was opened.
    EXPECT_FALSE(MakeExportFromUsage({&empty}, nullptr));
    EXPECT_EQ(messages, std::vector<std::string>{"Nema elemenata za export !!!"});
    EXPECT_TRUE(opened.empty());
}

TEST_F(PartListExportEntryFixture, BoardsReachTheWindowAndEmptyModeHasNoList)
{
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    // The two lengths differ, so the boards cannot count as two of one piece and must arrive as
    // two records.
    for (double length : {720.0, 600.0}) {
        Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, length, 560, 18);
        board->SetTipDaske(0);
        board->StoreTexIndex(0);
    }
    EXPECT_TRUE(MakeExportFromUsage({&cabinet}, nullptr));
    OpenEmptyExport();
    // The usage export opens with two rows and flag 1; the empty export opens without a list and
    // with flag 0.
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{2, 1}, {-1, 0}}));
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace kastro
