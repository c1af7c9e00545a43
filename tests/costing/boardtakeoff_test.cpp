// The board take-off over a small project: which elements and boards count, sheet
// fits, merging, counts, edge-band subtraction, split boards and the take-off file.
#include "catalogues/mattexlist.h"
#include "costing/edgebandcodes.h"
#include "costing/takeoff.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"
#include "support/hardware.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// Materials 0 plain chipboard, 1 grained oak, 2 a wall material; a cabinet element;
// the program defaults and the material list are restored afterwards.
class BoardTakeOffFixture : public testing::Test {
protected:
    // The defaults are copied in the initializer list, before the body resets them, so the
    // destructor can put back what was there before the test.
    BoardTakeOffFixture() : savedDefaults(ProgramDefaults)
    {
        ProgramDefaults = Tdefaultdata();
        Materijali().Clear();
        // The order of this list fixes the material indices: the first one added is 0, the last is
        // 2. Boards refer to their material by that index.
        for (const auto& [name, grain, kind] : {std::tuple{"Iveral", false, Iveral}, {"Hrast", true, Iveral},
                                                 {"Zidna boja", false, Zid}}) {
            auto* material = new TMatTex("");
            material->Materijal().Naziv = name;
            material->Materijal().God = grain;
            material->Materijal().Tip = kind;
            Materijali().Add(material);
        }
        // The width of 600 matters later: the program text test computes SIRINA-36 from it.
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~BoardTakeOffFixture() override
    {
        // The handler captures this fixture, so it has to go before the fixture does; a later
        // message would otherwise reach a destroyed object.
        SetMessageHandler(nullptr);
        Materijali().Clear();
        PotrosniData().ClearAll();
        ProgramDefaults = savedDefaults;
    }
    // Length comes before width here, while the pieces read back have the width as x and the
    // length as y: Board(&element, 700, 400) is expected as {400, 700, 1}.
    Tdaska* Board(TKastroObject* parent, double length, double width, int type = 0, int material = 0,
                  double thickness = 18)
    {
        Tdaska* board = Tdaska::CreateDaska(parent, 0, 0, 0, length, width, thickness);
        board->SetTipDaske(std::uint8_t(type));
        board->StoreTexIndex(material);
        return board;
    }
    // Pieces of all groups as (x, y, count).
    static std::vector<std::tuple<float, float, int>> Pieces(const TUtrosak& takeOff)
    {
        std::vector<std::tuple<float, float, int>> pieces;
        for (int g = 0; g < takeOff.Count(); ++g)
            for (int i = 0; i < takeOff.ListaPovrsina(g)->Count(); ++i) {
                const Tpovrsina& p = *takeOff.ListaPovrsina(g)->Povrsina(i);
                pieces.emplace_back(p.x, p.y, p.Kom);
            }
        return pieces;
    }
    // Each call fills a new TUtrosak from the same element, so a test can change a setting and
    // call again without counts adding up.
    std::vector<std::tuple<float, float, int>> TakeOff(bool sum = true, int multiplier = 1)
    {
        TUtrosak takeOff;
        takeOff.GenerirajPotroseno(&element, sum, multiplier);
        return Pieces(takeOff);
    }

    Tdefaultdata savedDefaults;
    TElement element;
    std::vector<std::string> messages;
};

using PieceList = std::vector<std::tuple<float, float, int>>;

// Board types 0 and 101 count, 5 and 100 do not. An uncounted type drops only that board, so the
// child's 300 x 200 board stays, whereas an invisible cabinet or one of another kind drops the
// child's board as well.
TEST_F(BoardTakeOffFixture, ElementKindsAndBoardTypesDecideWhatCounts)
{
    const struct {
        TTipElementa kind;
        int boardType;
        bool visible;
        bool counts;
    } cases[] = {
        {MojElement, 0, true, true},   {MojElement, 5, true, false}, {MojElement, 100, true, false},
        {MojElement, 101, true, true}, {MojElement, 0, false, false}, {Import, 0, true, false},
        {EDekor, 0, true, false},       {Esudoper, 0, true, false},
    };
    for (const auto& c : cases) {
        TElement cabinet;
        cabinet.TipElementa = c.kind;
        Board(&cabinet, 700, 400, c.boardType);
        // A child's boards follow their parent: nothing below an element that does not count.
        auto* child = new TElement(&cabinet);
        Board(child, 300, 200);
        cabinet.SetVisible(c.visible);
        TUtrosak takeOff;
        takeOff.GenerirajPotroseno(&cabinet, true, 1);
        const PieceList expected = !c.visible || c.kind != MojElement ? PieceList{}
                                   : c.counts ? PieceList{{400, 700, 1}, {200, 300, 1}}
                                              : PieceList{{200, 300, 1}};
        EXPECT_EQ(Pieces(takeOff), expected) << int(c.kind) << " type " << c.boardType;
    }
}

// The sheet is 700 x 500. Unturned, a piece may equal the sheet's size: grained 400 x 500 fits,
// but 400 x 600 does not, as 600 exceeds 500 and grain forbids turning. Plain 400 x 600 fits
// turned, since 600 < 700 and 400 < 500. Plain 500 x 700 would fill the turned sheet exactly, and
// that counts as too large.
TEST_F(BoardTakeOffFixture, TooLargeAgainstTheSheetDependsOnGrainAndTurnsOnlyStrictlySmaller)
{
    const struct {
        int material;
        float x, y;
        bool tooLarge;
    } cases[] = {{1, 400, 600, true}, {0, 400, 600, false}, {0, 500, 700, true}, {1, 400, 500, false}};
    for (const auto& c : cases) {
        TUtrosak takeOff;
        TpovList& group = takeOff.NewGroup(Materijali().GetMatTex(c.material), 18, 700, 500);
        const Tpovrsina* piece = group.PovAdd(c.x, c.y, 1);
        EXPECT_EQ(piece->Prevelik, c.tooLarge) << c.material << ": " << c.x << " x " << c.y;
    }
}

TEST_F(BoardTakeOffFixture, IdenticalBoardsMergeAndRemarksKeepThemApartUnlessIgnored)
{
    Tdaska* a = Board(&element, 700, 400);
    Tdaska* b = Board(&element, 700, 400);
    a->StoreGeneratedName("Bok");
    b->StoreGeneratedName("Bok");
    EXPECT_EQ(TakeOff(), (PieceList{{400, 700, 2}}));
    // Without summing, even identical boards stay separate pieces with a count of one each.
    EXPECT_EQ(TakeOff(false), (PieceList{{400, 700, 1}, {400, 700, 1}}));

    // The remarks differ only in the fourth entry, which is enough to keep the boards apart.
    a->PrimjedbaList = {"", "", "", "rub"};
    b->PrimjedbaList = {"", "", "", "lijevi rub"};
    EXPECT_EQ(TakeOff(), (PieceList{{400, 700, 1}, {400, 700, 1}}));
    ProgramDefaults.DefProjekt.ZanemariPrimjedbu = true;
    EXPECT_EQ(TakeOff(), (PieceList{{400, 700, 2}}));
}

TEST_F(BoardTakeOffFixture, CountsRoundTheBoardQuantityToEvenAndTakeTheMultiplier)
{
    Tdaska* board = Board(&element, 700, 400);
    const struct {
        float quantity;
        int multiplier, count;
    } cases[] = {{2.5f, 3, 6}, {3.5f, 1, 4}, {0, 2, 2}};
    for (const auto& c : cases) {
        board->SetKolicina(c.quantity);
        EXPECT_EQ(TakeOff(true, c.multiplier), (PieceList{{400, 700, c.count}})) << c.quantity;
    }
}

// One 2 mm band lies across each dimension, so 700 x 400 is cut as 698 x 398. Milling without a
// fixed amount takes off as much as the band adds, which leaves the full size. A fixed amount of
// 0.5 is added back per banded side, 400 - 2 + 0.5 = 398.5, whether or not the first flag is set.
TEST_F(BoardTakeOffFixture, BandsShortenTheCutSizeUnlessMilledBeforeBanding)
{
    TPotDataHandle entry = test::Item(Duzni, "ABS 2", "ABS2");
    entry->data->debljina = 2;
    const TPotDataRef band = test::AddItem(Duzni, entry);
    Tdaska* board = Board(&element, 700, 400);
    for (int side : {rtLijeva, rtPrednja}) {
        // The band goes on first because the next line switches on the side through the entry that
        // GetTraka returns.
        board->Potrosni()->SetTraka(side, band);
        board->Potrosni()->GetTraka(side)->SetStranica(side, true);
    }
    const struct {
        bool mill, fixed;
        float amount;
        float x, y;
    } cases[] = {{false, false, 0, 398, 698}, {true, false, 0, 400, 700}, {true, true, 0.5f, 398.5f, 698.5f},
                 {false, true, 0.5f, 398.5f, 698.5f}};
    for (const auto& c : cases) {
        ProgramDefaults.FrezaData = {c.mill, c.fixed, c.amount};
        EXPECT_EQ(TakeOff(), (PieceList{{c.x, c.y, 1}})) << c.mill << c.fixed;
    }
}

// The general oversize of 5 applies to both ends of each dimension, and the board's own 4 is added
// once to the length: 400 + 2 * 5 = 410 and 700 + 2 * 5 + 4 = 714.
TEST_F(BoardTakeOffFixture, OversizeGrowsPiecesAndLeavesItsRemarkOnTheBoard)
{
    Tdaska* board = Board(&element, 700, 400);
    board->CncSetupDaske().Oversize().SetEnabled(true);
    board->CncSetupDaske().Oversize().SetOversizeY(4);
    ProgramDefaults.DefLjepljenje.AddMessageOnOversize = true;
    ProgramDefaults.DefLjepljenje.OversizeMessageNum = 2;
    ProgramDefaults.NadmjeraDaske = {true, 5, 0, 0};
    TUtrosak takeOff;
    takeOff.GenerirajPotroseno(&element, true, 1);
    EXPECT_EQ(Pieces(takeOff), (PieceList{{410, 714, 1}}));
    // The board had no remarks, so writing to index 2 grows the list to three entries. The remark
    // keeps the size before the oversize, and the piece carries the same text.
    ASSERT_EQ(board->PrimjedbaList.size(), 3u);
    EXPECT_NE(board->PrimjedbaList[2].find("700.00 x 400.00"), std::string::npos) << board->PrimjedbaList[2];
    EXPECT_EQ(takeOff.ListaPovrsina(0)->Povrsina(0)->Bdata().Primjedbaarray[2], board->PrimjedbaList[2]);
}

// %A% is replaced by the value of the element's variable, 600 - 36 = 564, and %ND% by the board's
// name.
TEST_F(BoardTakeOffFixture, PiecesCarryTheBoardsProgramTextsExpanded)
{
    element.Varijable().Lines = {"A=SIRINA-36"};
    Tdaska* board = Board(&element, 700, 400);
    SetProgram(*board, 0, "P_%A%");
    SetProgram(*board, 1, "%ND%");
    board->StoreGeneratedName("Bok");
    TUtrosak takeOff;
    takeOff.GenerirajPotroseno(&element, true, 1);
    ASSERT_EQ(takeOff.Count(), 1);
    const auto& data = takeOff.ListaPovrsina(0)->Povrsina(0)->Bdata();
    EXPECT_EQ(data.Bprogram, "P_564");
    EXPECT_EQ(data.Bprogram1, "Bok");
}

// Boards are taken in the order they were added, so the unknown index 42 falls back to oak from
// the board before it. Both then share one group.
TEST_F(BoardTakeOffFixture, MaterialsOutsideTheListFallBackToTheLastOneMetAndWallsAreSkipped)
{
    Board(&element, 700, 400, 0, 1);
    Board(&element, 600, 400, 0, 42);  // takes oak, met last
    Board(&element, 500, 400, 0, 2);   // a wall material
    TUtrosak takeOff;
    takeOff.GenerirajPotroseno(&element, true, 1);
    ASSERT_EQ(takeOff.Count(), 1);
    EXPECT_EQ(takeOff.ListaPovrsina(0)->Mat(), Materijali().GetMatTex(1));
    EXPECT_EQ(takeOff.ListaPovrsina(0)->Count(), 2);

    // With no materials at all there is nothing to fall back to.
    Materijali().Clear();
    EXPECT_EQ(TakeOff(), PieceList{});
}

// The price per unit of an empty group is 0 instead of a division by no quantity. Areas are in
// square metres: 2 * 400 mm * 700 mm = 0.56.
TEST_F(BoardTakeOffFixture, GroupsWithoutQuantityHaveNoUnitPrice)
{
    TUtrosak takeOff;
    TpovList& group = takeOff.NewGroup(Materijali().GetMatTex(0), 18, 2070, 2800);
    EXPECT_EQ(group.JedinicnaCijena(), 0);
    group.PovAdd(400, 700, 2);
    EXPECT_DOUBLE_EQ(group.GetPovrsina(), 0.56);
}

// Two 19 mm layers replace the 18 mm board, so the group's thickness is that of a layer. The
// layers stay two pieces even though summing is on and their sizes match. Each name gets its place
// in the stack, as in "_1/2", and IsFirst marks just the first layer.
TEST_F(BoardTakeOffFixture, SplitBoardsTakeOffTheirLayersWithTheWholeBoardsBandsGlued)
{
    Tdaska* board = Board(&element, 700, 400);
    board->SetNaziv("Ploca");
    TProizvedenaDebljina& produced = board->CncSetupDaske().GetProizvedenaDebljina();
    produced.SetEnabled(true);
    for (float thickness : {19.0f, 19.0f}) {
        std::unique_ptr<TDioZaProivodnjuDebljine> layer = produced.MakeNewPart();
        // Add receives the raw pointer, so release() has to give up the unique_ptr's hold or the
        // layer would be deleted at the end of this pass.
        layer->SetDebljina(thickness);
        produced.Add(layer.release());
    }
    ProgramDefaults.DefLjepljenje.ChangeEdgeCodeOnGluing = true;
    TUtrosak takeOff;
    takeOff.GenerirajPotroseno(&element, true, 1);
    ASSERT_EQ(takeOff.Count(), 1);
    const TpovList& group = *takeOff.ListaPovrsina(0);
    EXPECT_EQ(group.Fd, 19);
    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group.Povrsina(0)->Ime(), "Ploca_1/2");
    EXPECT_TRUE(group.Povrsina(0)->DaData->IsFirst);
    EXPECT_FALSE(group.Povrsina(1)->DaData->IsFirst);
    EXPECT_EQ(group.Povrsina(1)->DaData->OriginalnaDaska, board);
    // The board has no band at all, yet gluing still writes a code with a zero thickness into the
    // slot.
    EXPECT_NE(group.Povrsina(0)->Bdata().TrNaz[0].find("/0.0"), std::string::npos);
}

// Margins of 10 leave 680 x 480 of the 700 x 500 sheet, so 490 no longer fits. The 800 piece was
// too large for the whole sheet already and does not get the trimming mark.
TEST_F(BoardTakeOffFixture, TrimmingMarksPiecesThatFitOnlyTheWholeSheet)
{
    TUtrosak takeOff;
    TpovList& group = takeOff.NewGroup(Materijali().GetMatTex(1), 18, 700, 500);
    Tpovrsina* trimmedOut = group.PovAdd(400, 490, 1);
    Tpovrsina* alwaysTooLarge = group.PovAdd(800, 400, 1);
    Tpovrsina* fits = group.PovAdd(300, 300, 1);
    EXPECT_TRUE(group.CheckFitAfterTrim(10, 10, 10, 10));
    EXPECT_TRUE(trimmedOut->Prevelik && trimmedOut->PrevelikNakonTrimanja);
    EXPECT_TRUE(alwaysTooLarge->Prevelik);
    EXPECT_FALSE(alwaysTooLarge->PrevelikNakonTrimanja);
    EXPECT_FALSE(fits->Prevelik || fits->PrevelikNakonTrimanja);
    // The material's own active set replaces the margins given.
    TOptimizationSetup& own = *const_cast<TMatTex*>(group.Mat())->Materijal().GetOptimizationSetup();
    own.Active = true;
    // The result tells whether trimming itself ruled out a piece: it is false here although the
    // 800 piece is still too large. The earlier mark on the 490 piece is taken back, so the check
    // can be repeated with other margins.
    EXPECT_FALSE(group.CheckFitAfterTrim(10, 10, 10, 10));
    EXPECT_FALSE(trimmedOut->Prevelik);
    own = TOptimizationSetup::Create();
}

// Kind 0 bands fill the first three columns, kinds 1 and 2 the last three. In the first case A is
// number 1 and B number 2: front and back both have A, "11", while left has B and right nothing,
// "20". In the second each band gets its own pair of digits, split by a slash: C is on the front,
// "10/00", and D on the right, "00/01".
TEST_F(BoardTakeOffFixture, EdgeBandColumnsListDistinctBandsAndNumberThemPerSide)
{
    struct Slot {
        const char* name;
        int kind;
    };
    const struct {
        std::array<Slot, kBandSlots> slots;  // 0 left, 1 right, 2 front, 3 back
        std::array<std::string, 6> codes;
    } cases[] = {
        {{{{"B", 0}, {"", 0}, {"A", 0}, {"A", 0}}}, {"A B ", "11", "20", "", "", ""}},
        {{{{"", 0}, {"D", 2}, {"C", 1}, {"", 0}}}, {"", "", "", "\"C\",\"D\"", "10/00", "00/01"}},
    };
    for (const auto& c : cases) {
        TUtrosak takeOff;
        Tpovrsina& piece = *takeOff.NewGroup(Materijali().GetMatTex(0), 18, 2070, 2800).PovAdd(400, 700, 1);
        TPodaciPovrsine& d = piece.DaData->Povdata.Bdata;
        for (std::size_t s = 0; s < kBandSlots; ++s) {
            d.TrakaNaziv[s] = c.slots[s].name;
            d.TrNaz[s] = c.slots[s].name;
            d.TrTip[s] = c.slots[s].kind;
        }
        EXPECT_EQ(GetEdgeBandCodes(piece), c.codes);
    }
    EXPECT_EQ(GetEdgeBandPattern(nullptr, 0, 0), "00");
}

// ---- the take-off file

class TakeOffFileFixture : public BoardTakeOffFixture {
protected:
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    TakeOffFileFixture() : file(fs::temp_directory_path() / ("kastro_takeoff_" + std::to_string(::getpid()) + ".dat")) {}
    ~TakeOffFileFixture() override { fs::remove(file); }
    fs::path file;
};

TEST_F(TakeOffFileFixture, TwoPiecesSaveAsFixedRecordsAndLoadBackWithTheirTexts)
{
    Tdaska* side = Board(&element, 700, 400);
    side->SetNaziv("Bok");
    side->PrimjedbaList = {"Čelo žuto", "šđčćž"};
    Board(&element, 600, 300, 0, 1)->SetNaziv("Polica");
    TUtrosak takeOff;
    takeOff.GenerirajPotroseno(&element, true, 1);
    takeOff.SavePotroseno(file.string());
    // Records have a fixed size whatever their texts hold: 4 bytes of header and two records of
    // 10360 make 20724.
    ASSERT_EQ(fs::file_size(file), 4u + 2 * 10360u);

    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t remarks = 4 + 20 + 7268;
    // The remark starts with a length byte. In UTF-8 the text takes 11 bytes, as two of its
    // letters need two each, but the file stores 9.
    EXPECT_EQ(std::uint8_t(bytes[remarks]), std::string("Čelo žuto").size() - 2);  // one byte a letter
    // The explicit length of 4 is needed because the literal contains zero bytes, where a plain
    // conversion would stop.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\0\0\0", 4));

    TUtrosak read;
    read.LoadPotroseno(file.string());
    ASSERT_EQ(Pieces(read), Pieces(takeOff));
    const Tpovrsina& piece = *read.ListaPovrsina(0)->Povrsina(0);
    EXPECT_EQ(piece.Ime(), "Bok");
    EXPECT_EQ(piece.Bdata().Primjedbaarray[0], "Čelo žuto");
    EXPECT_EQ(piece.Bdata().Primjedbaarray[1], "šđčćž");
    // A loaded piece has its texts but no link to a board, so code using Daska() must expect null.
    EXPECT_EQ(piece.Daska(), nullptr);
}

TEST_F(TakeOffFileFixture, CutRecordsEndTheFileAndUnknownMaterialsAreSkippedOnce)
{
    for (double length : {700.0, 600.0, 500.0})
        Board(&element, length, 400);
    TUtrosak takeOff;
    takeOff.GenerirajPotroseno(&element, true, 1);
    takeOff.SavePotroseno(file.string());

    // The second record names no material; the third is cut short.
    std::fstream patch(file, std::ios::binary | std::ios::in | std::ios::out);
    const std::int32_t unknown = 77;
    // The material index is the first field of a record, so this overwrites the start of the
    // second one.
    patch.seekp(4 + 10360);
    patch.write(reinterpret_cast<const char*>(&unknown), sizeof unknown);
    // Closing writes out the buffered patch before the file is resized and read.
    patch.close();
    fs::resize_file(file, 4 + 2 * 10360 + 5000);
    TUtrosak read;
    read.LoadPotroseno(file.string());
    EXPECT_EQ(Pieces(read), (PieceList{{400, 700, 1}}));
    // Only the unknown material raises a message; the cut record ends the reading silently.
    EXPECT_EQ(messages.size(), 1u);

    // A bare header is a valid, empty take-off, whereas a missing file throws.
    fs::resize_file(file, 4);
    TUtrosak empty;
    empty.LoadPotroseno(file.string());
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_THROW(empty.LoadPotroseno((file.string() + ".missing")), std::runtime_error);
}

// ---- the board filter of the settings

TEST_F(BoardTakeOffFixture, FilterScriptLeavesOnlyTheBoardsItPasses)
{
    const std::string savedProgram = ProgramFolder;
    const fs::path folder = fs::temp_directory_path() / ("kastro_takeofffilter_" + std::to_string(::getpid()));
    fs::create_directories(folder / "Skripte");
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the take-off reads it.
    std::ofstream(folder / "Skripte" / "tanke.kps")
        << "function USEDASKA(Param1: Tdaska): Boolean;\nbegin\n  Result := Param1.Debljina < 18;\nend;\nbegin end.\n";
    ProgramFolder = folder.string() + "/";
    auto savedSettings = std::move(WConfig);
    WConfig = std::make_unique<TKastroSettings>("", folder.string());
    WConfig->ExtUseScriptName = "tanke.kps";
    // The script spells the name USEDASKA; Pascal names ignore case, so the lookup must as well.
    WConfig->ExtUseFunctionName = "UseDaska";
    Board(&element, 700, 400, 0, 0, 18);
    Board(&element, 700, 400, 0, 0, 16);
    Board(&element, 600, 300, 0, 0, 8);
    TUtrosak takeOff;
    takeOff.SetUseScriptFilter(true);
    takeOff.GenerirajPotroseno(&element, true, 1);
    // The limit is strict: the 18 mm board fails Debljina < 18, while the 16 and 8 mm boards pass.
    EXPECT_EQ(Pieces(takeOff), (PieceList{{400, 700, 1}, {300, 600, 1}}));
    // Both globals go back to their earlier values, since later tests in the same process read
    // them too.
    WConfig = std::move(savedSettings);
    ProgramFolder = savedProgram;
    fs::remove_all(folder);
}

} // namespace
} // namespace kastro
