/*
 * Exercises the hardware lists of elements and boards: pieces, sets, edge bands, and their prices,
 * formulas, scripts and 3D models. A fixture fills the shared catalogue and keeps references to
 * the entries; tests add these to a list and read back counts, quantities and item pointers.
 * Script runs are recorded through a replaced project service, and a derived fixture also replaces
 * the model loader. Catalogue, services and material list are shared state, so whatever a test
 * changes there has to be put back before the next one.
 */
#include "model/potrosni.h"

#include "catalogues/mattexlist.h"
#include "foundation/defaultdata.h"
#include "foundation/log.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "render/originmarkers.h"
#include "tests/support/hardware.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace kastro {
namespace {

// A catalogue of pieces A and B, a set of 2 x A and 1 x B, a nested set, a piece with
// a model file, scripted pieces and bands of the three kinds.
class HardwareList : public testing::Test {
protected:
    HardwareList()
    {
        // Entries left by another test would shift the indexes and could answer to the same codes.
        PotrosniData().ClearAll();
        A = test::AddItem(Entry("A", "SA"));
        B = test::AddItem(Entry("B", "SB"));
        TPotDataHandle set = Entry("Set", "SET");
        set->data->IsSetP = true;
        for (const auto& [member, quantity] : {std::pair{A, 2.f}, std::pair{B, 1.f}}) {
            TpColItem* m = set->FSetList.Add();
            // The set's member takes a pointer to a changeable entry, while the catalogue hands
            // out constant ones, hence the cast.
            m->FPot = const_cast<TPotDataObj*>(member.get());
            m->FKol = quantity;
        }
        Set = test::AddItem(set);
        TPotDataHandle outer = Entry("Outer", "OUT");
        outer->data->IsSetP = true;
        TpColItem* inner = outer->FSetList.Add();
        inner->FPot = const_cast<TPotDataObj*>(Set.get());
        // Any value other than 1 would do: it shows that the quantity stored for a nested set is
        // not used.
        inner->FKol = 5;
        Outer = test::AddItem(outer);
        TPotDataHandle modelled = Entry("Hinge", "HIN");
        modelled->data->fDPKSExtraData.ModelFile = "hinge.3d1";
        Modelled = test::AddItem(modelled);
        TPotDataHandle scripted = Entry("Leg", "LEG");
        scripted->data->FOnAddScript = "add.kps";
        scripted->data->FOnDeleteScript = "del.kps";
        Scripted = test::AddItem(scripted);
        // Bands are added in the order of their kind, so Bands[k] is the band of kind k.
        for (int kind : {0, 1, 2}) {
            TPotDataHandle band = Entry("Band" + std::to_string(kind), "T" + std::to_string(kind), Duzni);
            band->data->TipDuznog = kind;
            Bands.push_back(test::AddItem(band));
        }
        // Scripts are not run; their file names are noted in the order of the calls.
        ProjectServices().RunScript = [this](TElement&, const std::string& file) { scripts.push_back(file); };
    }
    ~HardwareList() override
    {
        // The script service holds a pointer to this fixture, so it must be reset before the
        // fixture is gone.
        ProjectServices() = {};
        PotrosniData().ClearAll();
    }
    static TPotDataHandle Entry(const std::string& name, const std::string& code, TTipPotrosnog kind = Komadni)
    {
        return test::Item(kind, name, code);
    }
    // Quantity of the first piece that uses this very entry, compared by address. Bands fail the
    // cast and are passed over; -1 means the entry is not on the list.
    float QuantityOf(const Tpotrosni& list, const TPotDataRef& entry)
    {
        for (int i = 0; i < list.Count(); ++i)
            if (auto* p = dynamic_cast<TKomadni*>(list.GetItem(i)); p && p->Data() == entry.get())
                return p->Kolicina();
        return -1;
    }

    TPotDataRef A, B, Set, Outer, Modelled, Scripted;
    std::vector<TPotDataRef> Bands;
    std::vector<std::string> scripts;
    TElement element;
};

TEST_F(HardwareList, SetsMultiplyTheirMembersAndNestedSetsTakeTheOuterQuantity)
{
    Tpotrosni& list = *element.Potrosni();
    // A set becomes several items, so there is no single position to return. Three sets give 3 x 2
    // = 6 of A and 3 x 1 = 3 of B.
    EXPECT_EQ(list.AddKomadni(Set->Index(), 3), -1);
    EXPECT_EQ(QuantityOf(list, A), 6);
    EXPECT_EQ(QuantityOf(list, B), 3);
    list.AddSet(*Outer, 2, 0);  // the inner set gets 2, not 2 x 5
    // The 6 from before plus 2 x 2 make 10; with the stored 5 multiplied in, it would be 26.
    EXPECT_EQ(QuantityOf(list, A), 10);
    EXPECT_EQ(QuantityOf(list, B), 5);
}

// A set that holds itself, directly or through another set, gives its members once
// instead of expanding without end.
TEST_F(HardwareList, ASetThatHoldsItselfGivesItsMembersOnce)
{
    Tpotrosni& list = *element.Potrosni();
    auto* set = const_cast<TPotDataObj*>(Set.get());
    // Outer already holds Set, so adding Outer to Set closes the circle.
    TpColItem* loop = set->FSetList.Add();
    loop->FPot = const_cast<TPotDataObj*>(Outer.get());
    loop->FKol = 1;
    // The log is shared and may already hold warnings, so the difference is what counts.
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);
    list.AddSet(*Outer, 2, 0);
    // 2 x 2 of A and 2 x 1 of B, the same as without the loop.
    EXPECT_EQ(QuantityOf(list, A), 4);
    EXPECT_EQ(QuantityOf(list, B), 2);
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - warnings, 1);
}

TEST_F(HardwareList, PiecesMergeUntilNothingIsLeftAndModelledPiecesNeverMerge)
{
    Tpotrosni& list = *element.Potrosni();
    EXPECT_EQ(list.AddKomadni(Scripted->Index(), 2), 0);
    EXPECT_EQ(list.AddKomadni(Scripted->Index(), 1), 0);
    EXPECT_EQ(QuantityOf(list, Scripted), 3);
    // 3 - 3 leaves nothing: the piece is removed and there is no position to return.
    EXPECT_EQ(list.AddKomadni(Scripted->Index(), -3), -1);
    EXPECT_EQ(list.Count(), 0);
    // The add script ran for the first piece and not for the merge; the delete script ran when the
    // quantity reached zero.
    EXPECT_THAT(scripts, testing::ElementsAre("add.kps", "del.kps"));

    list.AddKomadni(Modelled->Index(), 1);
    list.AddKomadni(Modelled->Index(), 1);
    // Each of these pieces has its own model to place, so equal entries stay two items.
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(HardwareList, APieceIsPricedByItsEntryLessItsDiscount)
{
    TPotDataHandle priced = Entry("Screw", "SCR");
    priced->data->GetSirdata(0)->cijena = 12.5;
    priced->data->Fjmj = "kom";
    TKomadni* piece = element.Potrosni()->AddKomadniByOznaka(test::AddItem(priced), 4, 0);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Cijena(), 12.5);
    EXPECT_EQ(piece->Jmj(), "kom");
    EXPECT_EQ(piece->Iznos(), 50);
    piece->Rabat = 10;
    // The discount is a percentage: 4 x 12.5 = 50, less 10 percent, is 45.
    EXPECT_DOUBLE_EQ(piece->Iznos(), 45);

    // A piece without an entry must still answer, with zero and an empty unit.
    TKomadni bare;
    EXPECT_EQ(bare.Cijena(), 0);
    EXPECT_EQ(bare.Jmj(), "");
    EXPECT_EQ(bare.Iznos(), 0);
}

// The model loader makes a marker per model file it knows.
class FittingModels : public HardwareList {
protected:
    FittingModels()
    {
        // Stands in for the real loader and notes file and name. One file name gives null, to play
        // a model that cannot be loaded.
        ModelServices().LoadFittingModel = [this](const std::string& file, const std::string& name) {
            loaded.push_back(file + ":" + name);
            std::unique_ptr<TSideRenderingObject> model;
            if (file != "missing.3ds") {
                model = std::make_unique<TSideRenderingObject>();
                model->SetUsePlanes(false);
                // The origin point picks the board corner the model hangs on, which is why the
                // tests compare with GetPointPosition(2).
                model->SetOriginPoint(2);
            }
            return model;
        };
        board = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 500, 18);
        board->SetSmjer(Horiz);
    }
    // The loader holds a pointer to this fixture and must not outlive it.
    ~FittingModels() override { ModelServices() = TModelServices(); }
    // Takes the expected point in millimetres; the model's position is in metres.
    static void ExpectAt(TSideRenderingObject& model, Vec3f mm)
    {
        const Vec3f at = model.Position().Vektor();
        EXPECT_NEAR(at.x, mm.x / 1000, 1e-6);
        EXPECT_NEAR(at.y, mm.y / 1000, 1e-6);
        EXPECT_NEAR(at.z, mm.z / 1000, 1e-6);
    }
    std::size_t ChildrenOf(Tdaska& b) { return b.Children().Count(); }

    std::vector<std::string> loaded;
    Tdaska* board = nullptr;
};

TEST_F(FittingModels, AModelHangsOnItsBoardsCornerAndTurnsWithTheBoard)
{
    // A model becomes a child of its board, so this count shows later whether it was taken off
    // again.
    const std::size_t before = ChildrenOf(*board);
    TKomadni* piece = board->Potrosni()->AddKomadniByOznaka(Modelled, 1, 0);
    ASSERT_NE(piece, nullptr);
    EXPECT_THAT(loaded, testing::ElementsAre("hinge.3d1:Hinge"));
    TSideRenderingObject* model = piece->Model3D();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), board);
    EXPECT_EQ(model->Orientation(), int(Horiz));
    ExpectAt(*model, board->GetPointPosition(2));

    // Both changes come after the model was attached, so the checks below pass just if the board
    // passes them on.
    board->SetSmjer(VertFront);
    board->SetVisina(600);
    EXPECT_EQ(model->Orientation(), int(VertFront)) << "the model follows the board";
    ExpectAt(*model, board->GetPointPosition(2));

    // A copy of the board carries a model of its own; removing the piece takes the
    // model off the board.
    Tdaska copy;
    copy.Kopiraj(*board);
    auto* copied = dynamic_cast<TKomadni*>(copy.Potrosni()->GetItem(0));
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->Model3D(), nullptr);
    // The copied model must hang on the copy; sharing the first board's model would leave it with
    // the wrong parent.
    EXPECT_EQ(copied->Model3D()->Parent(), &copy);
    board->Potrosni()->RemoveAItem(piece);
    EXPECT_EQ(ChildrenOf(*board), before);
}

TEST_F(FittingModels, AModelThatCannotBeLoadedIsDroppedAndTheProjectsListKeepsItsOwn)
{
    TPotDataHandle broken = Entry("Handle", "HND");
    broken->data->fDPKSExtraData.ModelFile = "missing.3ds";
    TKomadni* piece = board->Potrosni()->AddKomadniByOznaka(test::AddItem(broken), 1, 0);
    ASSERT_NE(piece, nullptr);
    // The piece itself stays on the list, without a model.
    EXPECT_EQ(piece->Model3D(), nullptr);

    // A new entry brings its model.
    piece->SetData(Modelled);
    ASSERT_NE(piece->Model3D(), nullptr);
    EXPECT_EQ(piece->Model3D()->Parent(), board);

    Tpotrosni project;
    TKomadni* loose = project.AddKomadniByOznaka(Modelled, 1, 0);
    ASSERT_NE(loose->Model3D(), nullptr);
    // This list belongs to no board, so its model is loaded but has no parent.
    EXPECT_EQ(loose->Model3D()->Parent(), nullptr);
}

TEST_F(HardwareList, UnknownEntriesAndPositionsAddAndRemoveNothing)
{
    Tpotrosni& list = *element.Potrosni();
    // The fixture's catalogue has nine entries, so index 99 is past its end.
    EXPECT_EQ(list.AddKomadni(99, 1), -1);
    EXPECT_EQ(list.AddKomadniBySifra(1, "NONE", 1), nullptr);
    list.ReplaceKomadniByOznaka("{NONE}", nullptr);
    EXPECT_EQ(list.SetOldTraka(0, 42), -1);
    // Positions before the start and past the end are ignored.
    list.RemoveItem(-1);
    list.RemoveItem(5);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST_F(HardwareList, BySifraMergesOnlyIntoItemsOfCreatorOne)
{
    Tpotrosni& list = *element.Potrosni();
    TKomadni* mine = list.AddKomadniBySifra(1, "SA", 2);
    // The first argument differs, yet the same item is found and grows to 2 + 2 = 4.
    EXPECT_EQ(list.AddKomadniBySifra(7, "SA", 2), mine);
    EXPECT_EQ(mine->Kolicina(), 4);
    // The last argument marks the item with creator 7, which keeps it apart from the first one; a
    // second call with the same creator finds it again.
    TKomadni* other = list.AddKomadniByOznaka(A, 1, 7);
    EXPECT_NE(other, mine);
    EXPECT_EQ(list.AddKomadniByOznaka(A, 1, 7), other);
    list.ClearAddedFromCreator(7);
    // Just the item marked 7 goes. The first one stays, although part of its quantity was added
    // with a 7.
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(HardwareList, QuantityFollowsTheEntrysFormulaOverTheObjectsSize)
{
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    // The chosen side is followed by the formula: width 600 * 2 = 1200, 600 / 300 = 2, depth 560 -
    // 60 = 500, and height 720 alone when the formula is empty. The quantity 2 passed in plays no
    // part there; with pcsNone it is added to the 3, giving 5.
    struct Case {
        TpotCalcSide side;
        std::string formula;
        float expected;
    } cases[] = {{pcsSir, "*2", 1200}, {pcsSir, "/300", 2}, {pcsVis, "", 720}, {pcsNone, "3", 5}, {pcsDub, " - 60", 500}};
    for (const Case& c : cases) {
        TPotDataHandle e = Entry("F", "F");
        e->data->FCalcSide = c.side;
        e->data->FFormula = c.formula;
        Tpotrosni& list = *element.Potrosni();
        // The element is shared by the cases, so the piece of the case before has to go.
        list.ClearAll();
        TKomadni* piece = list.AddKomadniByOznaka(e, 2, 0);
        ASSERT_NE(piece, nullptr);
        EXPECT_FLOAT_EQ(piece->Kolicina(), c.expected) << c.formula;
    }
}

TEST_F(HardwareList, EdgeCodeShowsTheKindOfEachBandedEdge)
{
    // The letter gives the kind, M for 0, A for 1 and K for 2, and its place gives the edge:
    // rtPrednja first, rtZadnja second, rtLijeva third. With no edge switched on the code is
    // empty, not "00 00".
    struct Case {
        int edge, kind;
        std::string code;
    } cases[] = {{rtPrednja, 1, "A0 00"}, {rtLijeva, 0, "00 M0"}, {rtZadnja, 2, "0K 00"}};
    for (const Case& c : cases) {
        Tdaska board;
        Tpotrosni& list = *board.Potrosni();
        EXPECT_EQ(list.GetKantiranjeOznaka(), "");
        list.SetTraka(c.edge, Bands[std::size_t(c.kind)]);
        EXPECT_EQ(list.GetKantiranjeOznaka(), "") << "a band that is not switched on";
        list.GetTraka(c.edge)->SetStranica(c.edge, true);
        EXPECT_EQ(list.GetKantiranjeOznaka(), c.code);
    }
}

// `count` materials in the catalogue's list; the last is keyed and named `key`.
void FillHardwareTestMaterials(int count, const std::string& key)
{
    Materijali().Clear();
    // Makes one material fewer than count, so that the named one ends up at index count - 1.
    for (int i = 0; i + 1 < count; ++i)
        Materijali().Add(new TMatTex(""));
    auto* named = new TMatTex("");
    named->Materijal().Naziv = key;
    named->SetUID(key);
    Materijali().Add(named);
}

TEST_F(HardwareList, SetTrakaOnAllEdgesMakesFourBandsAndFourDefaultsInTheBoardsDecor)
{
    FillHardwareTestMaterials(3, "Hrast");
    Tdaska board;
    board.SetTexIndex(2);
    Tpotrosni& list = *board.Potrosni();
    list.AddKomadni(A->Index(), 1);
    // Edge -1 stands for all four edges. The list then counts four bands and the piece, which
    // makes 5; the defaults are not counted.
    list.SetTraka(-1, Bands[0]);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_NE(dynamic_cast<TKomadni*>(list.GetItem(4)), nullptr) << "bands go in front";
    for (int edge = 0; edge < 4; ++edge) {
        ASSERT_NE(list.GetTraka(edge), nullptr);
        ASSERT_NE(list.GetDefault(edge), nullptr);
        EXPECT_EQ(list.GetTraka(edge)->Matindex(), 2);
        EXPECT_EQ(list.GetTraka(edge)->MatName(), "Hrast");
        EXPECT_EQ(list.GetDefault(edge)->Matindex(), 2);
    }
    Materijali().Clear();
}

// Readers leave a default band on an edge without a band in one step; it must match
// putting the band on and taking it off again.
TEST_F(HardwareList, LeavingADefaultMatchesPuttingTheBandOnAndTakingItOff)
{
    FillHardwareTestMaterials(3, "Hrast");
    Tdaska stepwise, direct;
    for (Tdaska* board : {&stepwise, &direct}) {
        board->SetTexIndex(2);
        board->Potrosni()->AddKomadni(A->Index(), 1);
        // Both boards start with a band on edge 0, so the comparison also covers an edge that is
        // left alone.
        board->Potrosni()->SetTraka(0, Bands[1]);
    }
    Tpotrosni& a = *stepwise.Potrosni();
    a.SetTraka(2, Bands[0]);
    a.RemoveAItem(a.GetTraka(2));
    Tpotrosni& b = *direct.Potrosni();
    b.LeaveDefault(2, Bands[0]);
    // If this took effect, the default of edge 0 would hold Bands[2] and differ from the other
    // board's.
    b.LeaveDefault(0, Bands[2]);  // an edge with a band keeps its default
    ASSERT_TRUE(a.Equals(b));
    EXPECT_EQ(b.CurrentBand(), a.CurrentBand());
    EXPECT_EQ(b.GetTraka(2), nullptr);
    for (int edge = 0; edge < 4; ++edge) {
        const TDuzni* x = a.GetDefault(edge);
        const TDuzni* y = b.GetDefault(edge);
        // Either both boards have a default here or neither has; edges without one are then
        // skipped.
        ASSERT_EQ(x == nullptr, y == nullptr) << edge;
        if (!x)
            continue;
        EXPECT_EQ(x->Data(), y->Data()) << edge;
        EXPECT_EQ(x->Matindex(), y->Matindex()) << edge;
        EXPECT_EQ(x->MatName(), y->MatName()) << edge;
        EXPECT_EQ(x->Fstranice, y->Fstranice) << edge;
        // A default is kept outside the list's items and has no parent.
        EXPECT_EQ(x->Parent(), nullptr) << edge;
        EXPECT_EQ(y->Parent(), nullptr) << edge;
    }
    Materijali().Clear();
}

TEST_F(HardwareList, CopiesKeepBandsOnTheirEdgesAndAssignKomadniAppends)
{
    Tdaska source;
    source.Potrosni()->SetTraka(rtPrednja, Bands[1]);
    source.Potrosni()->GetTraka(rtPrednja)->SetStranica(rtPrednja, true);
    // One band now serves two edges, as a single item and not as two.
    source.Potrosni()->PutTraka(rtZadnja, source.Potrosni()->GetTraka(rtPrednja));
    source.Potrosni()->AddKomadni(A->Index(), 2);

    Tdaska copy;
    copy.Potrosni()->AddKomadni(B->Index(), 1);
    copy.Potrosni()->Assign(*source.Potrosni());
    // Equality also means that the piece of B the copy had before is gone: Assign replaces the
    // content.
    EXPECT_TRUE(copy.Potrosni()->Equals(*source.Potrosni()));
    // The two edges must still share one band in the copy, and it must be a new object, not the
    // source's.
    EXPECT_EQ(copy.Potrosni()->GetTraka(rtPrednja), copy.Potrosni()->GetTraka(rtZadnja));
    EXPECT_NE(copy.Potrosni()->GetTraka(rtPrednja), source.Potrosni()->GetTraka(rtPrednja));
    // The band lies on rtZadnja too, but its side was switched on for rtPrednja alone.
    EXPECT_EQ(copy.Potrosni()->GetKantiranjeOznaka(), "A0 00");

    Tdaska appended;
    appended.Potrosni()->AddKomadni(B->Index(), 1);
    appended.Potrosni()->AssignKomadni(*source.Potrosni());
    // The piece of B it had, the shared band counted once, and the piece of A.
    EXPECT_EQ(appended.Potrosni()->Count(), 3);
    EXPECT_EQ(QuantityOf(*appended.Potrosni(), B), 1);
    // Removing the band clears every edge that held it.
    appended.Potrosni()->RemoveAItem(appended.Potrosni()->GetTraka(rtPrednja));
    EXPECT_EQ(appended.Potrosni()->GetTraka(rtZadnja), nullptr);
    EXPECT_EQ(appended.Potrosni()->Count(), 2);
}

TEST_F(HardwareList, ReplacingMergesIntoAnExistingPieceOrSwapsTheEntry)
{
    Tpotrosni& list = *element.Potrosni();
    TKomadni* a = list.AddKomadniByOznaka(A, 2, 0);
    list.AddKomadniByOznaka(B, 1, 0);
    // B is already on the list, so the 2 of A join its 1 and A's item is removed; the 9 is not
    // used.
    list.ReplaceKomadni(B, 9, a);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(QuantityOf(list, B), 3);

    TKomadni* b = dynamic_cast<TKomadni*>(list.GetItem(0));
    // No such piece is on the list yet, so the item stays the same object, changes its entry and
    // takes the quantity 4.
    list.ReplaceKomadni(Scripted, 4, b);
    EXPECT_EQ(b->Data(), Scripted.get());
    EXPECT_EQ(b->Kolicina(), 4);
    EXPECT_THAT(scripts, testing::ElementsAre("add.kps"));
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

TEST_F(HardwareList, AVariableValueSwitchesPiecesToTheirEquivalent)
{
    TPotDataHandle switching = Entry("Hinge 95", "H95");
    switching->data->FOnDeleteScript = "off.kps";
    TVarEKvivalenti* byAngle = switching->TVEQL.NewEQL("KUT");
    byAngle->AddEntry("110", const_cast<TPotDataObj*>(Scripted.get()));
    // A value with no equivalent leaves the piece as it is.
    byAngle->AddEntry("95", nullptr);
    const TPotDataRef hinge = test::AddItem(switching);
    Tpotrosni& list = *element.Potrosni();
    TKomadni* piece = list.AddKomadniByOznaka(hinge, 2, 0);
    // Drops anything noted while the piece was added, so that just the scripts of the switch
    // remain.
    scripts.clear();
    // The variable was declared as "KUT", so names match without regard to case.
    list.OnVarChange("kut", "95");
    EXPECT_EQ(piece->Data(), hinge.get());
    list.OnVarChange("kut", "110");
    EXPECT_EQ(piece->Data(), Scripted.get());
    EXPECT_EQ(piece->Kolicina(), 2);
    // The old entry's delete script runs before the new entry's add script.
    EXPECT_THAT(scripts, testing::ElementsAre("off.kps", "add.kps"));
}

TEST_F(HardwareList, ABandReadsItsCodeForItsDecorAndWidth)
{
    FillHardwareTestMaterials(2, "{HRAST}");
    TPotDataHandle e = Entry("Band", "B", Duzni);
    // Removes the rows the entry came with, so the three below are the whole choice.
    e->data->Clear();
    for (const auto& [decor, width, code] : {std::tuple{1, 22, "B-22"}, {1, 43, "B-43"}, {-1, 22, "B-any"}}) {
        TCjPotobj& row = *e->data->NewItem();
        // Decor -1 marks the row used when no row fits the band's own decor.
        row.Matind = decor;
        row.Dekor = decor >= 0 ? "HRAST" : "";
        row.sirina = width;
        row.Sifra = code;
        row.ima = true;
    }
    TDuzni band(e);
    const int tolerance = ProgramDefaults.TrakaMaxSira;
    ProgramDefaults.TrakaMaxSira = 10;
    band.SetMaterialUID("{HRAST}");
    EXPECT_EQ(band.Matindex(), 1);
    EXPECT_EQ(band.MaterialUID(), "{HRAST}");
    EXPECT_EQ(band.Getsifra(19), "B-22");
    EXPECT_EQ(band.Getsifra(40), "B-43");
    EXPECT_EQ(band.Getsifra(50), "????");
    band.SetMatindex(0);
    // Material 0 has no row of its own, so the row for any decor answers.
    EXPECT_EQ(band.Getsifra(19), "B-any");
    // The setting is shared by the program. The checks above do not stop the test when they fail,
    // so this line is still reached.
    ProgramDefaults.TrakaMaxSira = tolerance;
    Materijali().Clear();
}

} // namespace
} // namespace kastro
