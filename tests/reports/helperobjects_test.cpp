/*
 * Builds small trees of elements, boards, fronts and joints, runs the model's searches over them
 * and compares what they find by pointer, mostly in visiting order. Some tests scan with a search
 * object and read its ObjectList, others call the static helpers, and the rest go through the
 * service tables, which need RegisterElementSearches first. Children are created with their parent
 * and not deleted by the tests. The material catalogue, MinMaxObj and the accepted flag are
 * global, so the tests set them to a known state before relying on them.
 */
#include "reports/helperobjects.h"
#include "reports/zamjenaelementa.h"

#include "catalogues/mattexlist.h"
#include "construction/carcass/fronts.h"
#include "joints/makro.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/treeservices.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Adds an 18 thick board at depth 0 to the element. Direction and type are set after creation
// because the searches choose boards by them; type 0 stands for an ordinary carcass board.
Tdaska* AddSearchBoard(TElement& element, TSmjerDaske smjer, double x, double y, double v, double s, int type = 0)
{
    Tdaska* board = Tdaska::CreateDaska(&element, x, y, 0, v, s, 18);
    board->SetSmjer(smjer);
    board->SetTipDaske(std::uint8_t(type));
    return board;
}

TEST(ElementSearch, ClearOpeningOfACabinetIsItsSidesBottomAndTopHoweverTheyAreTurned)
{
    // A 600 x 720 cabinet with 18 mm sides, a bottom and a top; the sides are made in
    // other ways that stand in the same place once turned by their own angles.
    enum TSideKind { Upright, FlatTurnedUpright, TurnedChildElement };
    struct Case {
        const char* what;
        TSideKind left, right;
    } cases[] = {{"upright boards", Upright, Upright},
                 {"flat boards turned upright about Z", FlatTurnedUpright, FlatTurnedUpright},
                 {"a flat board and a child element turned about Y", FlatTurnedUpright, TurnedChildElement}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TElement cabinet;
        cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
        // Returns the common base pointer, since a side may be a board or a whole child element
        // and the finder reports either. `x` is the left edge the finished side must have, however
        // it is made.
        const auto side = [&cabinet](TSideKind kind, double x) -> TKastroObject* {
            switch (kind) {
            case Upright: return AddSearchBoard(cabinet, VertBok, x, 0, 720, 560);
            case FlatTurnedUpright: {
                // Lying along X from x + 18, turned -90 about Z it stands from x to x + 18.
                Tdaska* board = AddSearchBoard(cabinet, Horiz, x + 18, 0, 720, 560);
                // Angle index 2 is the Z axis and 1, used below, is Y. For the right side x is
                // 582, so the board starts at 600 and ends up between 582 and 600.
                board->SetKut(2, -90);
                return board;
            }
            case TurnedChildElement: {
                // 560 wide and 18 deep from x + 18 back, turned 90 about Y it spans x to x + 18.
                auto* panel = new TElement(&cabinet);
                panel->Initialize(x + 18, 0, 0, 720, 560, 18, 18);
                panel->SetKut(1, 90);
                return panel;
            }
            }
            // Every kind returns inside the switch; this only gives the lambda a value on the
            // remaining path.
            return nullptr;
        };
        TKastroObject* left = side(c.left, 0);
        TKastroObject* right = side(c.right, 582);
        // 564 is the 600 width less two 18 mm sides, and the top starts at 720 - 18 = 702.
        Tdaska* bottom = AddSearchBoard(cabinet, Horiz, 18, 0, 564, 560);
        Tdaska* top = AddSearchBoard(cabinet, Horiz, 18, 702, 564, 560);
        // Type 5 at x -50 and y -100 lies further left and lower than the real sides and bottom,
        // so its being skipped shows in found.Left and found.Bottom.
        AddSearchBoard(cabinet, VertBok, -50, -100, 100, 40, 5);  // a leg bounds nothing
        TMinMaxObj found;
        TSvjetliOtvorFinder::GetSvjetliOtvor(&cabinet, found);
        EXPECT_EQ(found.Left, left);
        EXPECT_EQ(found.Right, right);
        EXPECT_EQ(found.Bottom, bottom);
        EXPECT_EQ(found.Top, top);
        EXPECT_EQ(found.front, nullptr);
        EXPECT_EQ(found.back, nullptr);
    }
}

// A single board is reported as both Left and Bottom, and the opposite bounds stay null instead of
// repeating it.
TEST(ElementSearch, ClearOpeningWithOneCandidateHasNoRightOrTop)
{
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* only = AddSearchBoard(cabinet, VertBok, 0, 0, 720, 560);
    Tdaska* hidden = AddSearchBoard(cabinet, VertBok, 582, 0, 720, 560);
    // Hidden, the right side no longer counts, which leaves one candidate.
    hidden->SetVisible(false);
    TMinMaxObj found;
    // A leftover value, to show that the finder clears the result before it fills it.
    found.Right = &cabinet;
    TSvjetliOtvorFinder::GetSvjetliOtvor(&cabinet, found);
    EXPECT_EQ(found.Left, only);
    EXPECT_EQ(found.Bottom, only);
    EXPECT_EQ(found.Right, nullptr);
    EXPECT_EQ(found.Top, nullptr);
    TElement empty;
    // `found` still holds the board from the cabinet above; an element without children must reset
    // that too.
    TSvjetliOtvorFinder::GetSvjetliOtvor(&empty, found);
    EXPECT_EQ(found.Left, nullptr);
}

TEST(ElementSearch, HiddenChildrenAreSkippedUnlessVisibilityIsIgnored)
{
    TElement top;
    Tdaska* hiddenBoard = AddSearchBoard(top, VertBok, 0, 0, 720, 560);
    hiddenBoard->SetVisible(false);
    auto* shown = new TElement(&top);
    auto* hidden = new TElement(&top);
    hidden->SetVisible(false);
    auto* belowHidden = new TElement(hidden);
    // An element's own boards come before the element itself, and its child elements after it. A
    // hidden element takes everything below it out of the search, so belowHidden, visible itself,
    // appears only when visibility is ignored.
    struct Case {
        bool ignoreVisible;
        std::vector<TKastroObject*> expected;
    } cases[] = {{false, {&top, shown}}, {true, {hiddenBoard, &top, shown, hidden, belowHidden}}};
    for (const Case& c : cases) {
        TSerch_Helper search(sElm | sDas, true);
        search.FIgnoreVisible = c.ignoreVisible;
        search.COScanOne(top);
        EXPECT_EQ(search.ObjectList(), c.expected) << c.ignoreVisible;
    }
    // With false as the second argument the search stays on the element it was given and doesn't
    // go down to its children.
    TSerch_Helper noChildren(sElm, false);
    noChildren.COScanOne(top);
    EXPECT_EQ(noChildren.ObjectList(), std::vector<TKastroObject*>{&top});
}

// A worktop is refused as a result but still searched below, while a front is accepted and its
// inside is left alone. That is why `front` is found and `insideFront` is not.
TEST(ElementSearch, FrontsAreFoundBelowRefusedElementsButNotLookedInto)
{
    TElement cabinet;
    auto* worktop = new TElement(&cabinet);
    worktop->SetTipElementa(RP);
    auto* front = new TfrontaElement(worktop);
    auto* insideFront = new TfrontaElement(front);
    auto* direct = new TfrontaElement(&cabinet);
    std::vector<TfrontaElement*> fronts;
    // The result is the number of fronts collected: `direct` and `front`.
    EXPECT_EQ(TFrontCollector::getFrontarray(&cabinet, fronts), 2);
    EXPECT_EQ(fronts, (std::vector<TfrontaElement*>{direct, front}));  // this level's fronts first
    EXPECT_EQ(TFrontCollector::getFirstFront(&cabinet), direct);
    EXPECT_EQ(TFrontCollector::getFirstFront(nullptr), nullptr);

    // The search class has to follow the same rule as the collector when it is run directly.
    Tfront_Search search(sElm, true);
    search.COScanOne(cabinet);
    const auto& found = search.ObjectList();
    EXPECT_NE(std::find(found.begin(), found.end(), front), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), insideFront), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), worktop), found.end());
}

TEST(ElementSearch, OpeningsAreTheUnionOfWhatTheFrontsAllow)
{
    TElement cabinet;
    EXPECT_EQ(TOtvaranje_fronte::GetOtvaranjeMenu(&cabinet), 0);
    EXPECT_EQ(TOtvaranje_fronte::GetOtvaranjeMenu(nullptr), 0);
    TOtvaranje_fronte::SetOtvaranje(&cabinet, otvGore);  // no fronts: nothing happens
    auto* door = new TfrontaElement(&cabinet);
    auto* flap = new TfrontaElement(&cabinet);
    // The flap allows up and down while the door keeps its default of left and right, so the menu
    // offers all four.
    flap->RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits = OpeningBit(otvGore) | OpeningBit(otvDolje);
    EXPECT_EQ(TOtvaranje_fronte::GetOtvaranjeMenu(&cabinet),
              OpeningBit(otvLijevo) | OpeningBit(otvDesno) | OpeningBit(otvGore) | OpeningBit(otvDolje));
    // Set to false beforehand, so the check below proves that the change ends with the flag set
    // and doesn't merely leave it as it was.
    ElementAcceptedFlag() = false;
    TOtvaranje_fronte::SetOtvaranje(&cabinet, otvGore);
    EXPECT_TRUE(ElementAcceptedFlag()) << "cleared while the fronts change, then set again";
    EXPECT_EQ(flap->RuckicaNaFronti().OtvaranjeFronte(), otvGore);
    EXPECT_EQ(door->RuckicaNaFronti().OtvaranjeFronte(), otvDesno);  // up is not allowed there
}

TEST(ElementSearch, ElementsWithAJointOfTheMacroInVisitingOrder)
{
    // A joint of the macro on the second top element and on a child of the first; a
    // hidden child's joint is not looked at.
    const auto joined = [](TElement& element, const char* macro) {
        Tdaska* a = AddSearchBoard(element, VertBok, 0, 0, 720, 560);
        Tdaska* b = AddSearchBoard(element, Horiz, 18, 0, 564, 560);
        Tspoj::CreateFromObj(&element, a, b)->Makro1().SetNaziv(macro);
    };
    TElement first, second, third;
    auto* child = new TElement(&first);
    auto* hidden = new TElement(&first);
    hidden->SetVisible(false);
    joined(*child, "KutniSpoj");
    joined(*hidden, "KutniSpoj");
    joined(second, "KUTNISPOJ");
    joined(third, "Tipla");
    // The null entry checks that a gap in the list of top elements is passed over.
    const std::vector<TElement*> tops{&first, &second, &third, nullptr};
    // Names are compared whole and without regard to case: "kutnispoj" finds both spellings, while
    // "Kutni" further down finds nothing.
    TIma_Makro search("kutnispoj", tops);
    search.COScanAll();
    // The element that holds the joint is reported, here the child, and not the top element above
    // it.
    EXPECT_EQ(search.ObjectList(), (std::vector<TKastroObject*>{child, &second}));

    RegisterElementSearches();
    EXPECT_EQ(TreeServices().ElementsUsingMacro("Tipla", tops), std::vector<TElement*>{&third});
    EXPECT_TRUE(TreeServices().ElementsUsingMacro("Kutni", tops).empty());
}

// Each element has a type and a kind number. The mask picks the types, and the kinds of the
// matching elements are gathered without repeats.
TEST(ElementSearch, KindsAsTextInVisitingOrder)
{
    TElement cabinet;
    cabinet.SetTipElementa(RP);
    cabinet.SetVrsta(9);
    auto* first = new TElement(&cabinet);
    first->SetTipElementa(PC);
    first->SetVrsta(3);
    auto* second = new TElement(&cabinet);
    second->SetTipElementa(VC);
    second->SetVrsta(7);
    auto* third = new TElement(&cabinet);
    third->SetTipElementa(PC);
    third->SetVrsta(3);
    third->SetVisible(false);
    std::string text;
    T_VrsteElementa_U_Elementu::CollectAsString(cabinet, ElementTypeBit(PC) | ElementTypeBit(VC), text, true);
    // The cabinet's kind 9 is left out because RP isn't in the mask, and kind 3 appears once
    // although two PC elements have it.
    EXPECT_EQ(text, "3,7");
    TElementKindSet kinds;
    // The starting element counts as well: RP is in the mask now, so its kind 9 joins the 7.
    T_VrsteElementa_U_Elementu::Collect(cabinet, ElementTypeBit(VC) | ElementTypeBit(RP), kinds, true);
    EXPECT_TRUE(kinds.test(7) && kinds.test(9));
    EXPECT_EQ(kinds.count(), 2u);
    // Returns just the asked-for types that occur. There is no LA element, so only the VC bit
    // comes back.
    EXPECT_EQ(T_TipoviElementa_U_Elementu::Collect(std::vector<TElement*>{&cabinet},
                                                   ElementTypeBit(VC) | ElementTypeBit(LA), true),
              ElementTypeBit(VC));
}

// Fills the global catalogue with two materials for one test, A at index 0 and B at index 1, and
// empties it again afterwards so that later tests don't see them.
struct MostUsedMaterials {
    MostUsedMaterials()
    {
        Materijali().Clear();
        for (const char* name : {"A", "B"}) {
            auto* material = new TMatTex("");
            material->Materijal().Naziv = name;
            Materijali().Add(material);
        }
    }
    ~MostUsedMaterials() { Materijali().Clear(); }
    // Carcass boards (part code 1) of these materials, in order.
    void Boards(TElement& element, std::initializer_list<int> materials)
    {
        // The number is the index of the material in the catalogue, and the order of the boards
        // decides ties.
        for (int material : materials)
            AddSearchBoard(element, VertBok, 0, 0, 720, 560)->StoreTexIndex(material);
    }
};

TEST(ElementSearch, MostUsedMaterialCountsMatchingBoardsFirstFoundOnTies)
{
    MostUsedMaterials catalogue;
    // In the first case A has three boards against two. In the second both have two, and B wins
    // because its board comes first. Without boards there is no material, so the result is null.
    struct Case {
        std::initializer_list<int> materials;
        const char* expected;
    } cases[] = {{{1, 0, 1, 0, 0}, "A"}, {{1, 0, 0, 1}, "B"}, {{}, nullptr}};
    for (const Case& c : cases) {
        TElement cabinet;
        catalogue.Boards(cabinet, c.materials);
        TMatTex* most = TcollectCurrentMat::GetMostUsedMaterial(&cabinet, 1, 0);
        EXPECT_EQ(most ? most->Materijal().Naziv : "none", c.expected ? c.expected : "none");
    }
    // Skipped element types take their whole tree out; fixed textures never count.
    TElement cabinet;
    // One A board counts. The two B boards under the LA element and the fixed B board would
    // otherwise outvote it three to one.
    catalogue.Boards(cabinet, {0});
    auto* skipped = new TElement(&cabinet);
    skipped->SetTipElementa(LA);
    catalogue.Boards(*skipped, {1, 1});
    Tdaska* fixed = AddSearchBoard(cabinet, VertBok, 0, 0, 720, 560);
    fixed->StoreTexIndex(1);
    fixed->Fixtex = true;
    EXPECT_EQ(TcollectCurrentMat::GetMostUsedMaterial(&cabinet, 1, ElementTypeBit(LA))->Materijal().Naziv, "A");
    std::vector<TMatTex*> applied;
    // With nothing skipped the LA element's boards count too, so both materials are listed, B once
    // in spite of its two boards.
    TcollectCurrentMat::GetApplyedMaterial({&cabinet}, 1, 0, false, &applied);
    EXPECT_EQ(applied.size(), 2u);
}

} // namespace
} // namespace kastro

#include "construction/openingservices.h"
#include "model/modelservices.h"
#include "model/mainwindowservices.h"

namespace kastro {
namespace {

// Code 5 belongs to the visible front boards here. The paint search takes those with a wanted code
// and leaves out boards whose texture is fixed, so only the door remains.
TEST(ElementSearch, PaintableFrontsAndPartCodesOfVisibleBoards)
{
    TElement cabinet;
    Tdaska* door = AddSearchBoard(cabinet, VertFront, 0, 0, 720, 600, 1);
    Tdaska* fixed = AddSearchBoard(cabinet, VertFront, 0, 0, 720, 600, 1);
    fixed->Fixtex = true;
    AddSearchBoard(cabinet, VertBok, 0, 0, 720, 560, 0);
    Tdaska* hiddenShelf = AddSearchBoard(cabinet, Horiz, 0, 0, 560, 560, 2);
    hiddenShelf->SetVisible(false);
    Ttexset wanted;
    wanted.set(5);
    TFronte_Za_Farbanje paint(wanted);
    paint.COScanOne(cabinet);
    EXPECT_EQ(paint.ObjectList(), std::vector<TKastroObject*>{door});
    // Codes are gathered from visible boards only, so the hidden shelf's 7 is missing.
    const Ttexset codes = TTipFarbanja::GetTexset({&cabinet});
    EXPECT_TRUE(codes.test(1) && codes.test(2) && codes.test(3) && codes.test(5));
    EXPECT_FALSE(codes.test(7));  // the hidden shelf
}

TEST(ElementSearch, RegisteredEntriesAnswerForTheModelAndTheProjectWindow)
{
    // Has to run before the service calls below, as it connects their entries to the searches.
    RegisterElementSearches();
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* side = AddSearchBoard(cabinet, VertBok, 0, 0, 720, 560);
    auto* front = new TfrontaElement(&cabinet);
    front->Initialize(18, 0, 0, 720, 564, 560, 18);
    // The service writes its result into this global. It is emptied first so that old pointers
    // can't pass the checks, and again at the end because the cabinet it points into is about to
    // be destroyed.
    MinMaxObj = {};
    OpeningServices().GetSvjetliOtvor(cabinet);
    EXPECT_EQ(MinMaxObj.Left, side);
    // A front element can bound the opening like a board: the side is at 0 and the front starts at
    // 18, so they become Left and Right.
    EXPECT_EQ(MinMaxObj.Right, front);
    EXPECT_EQ(ModelServices().FirstFrontElement(cabinet), front);
    EXPECT_EQ(MainWindowServices().FrontOpenings(cabinet), OpeningBit(otvLijevo) | OpeningBit(otvDesno));
    MainWindowServices().SetFrontOpening(cabinet, otvLijevo);
    EXPECT_EQ(front->RuckicaNaFronti().OtvaranjeFronte(), otvLijevo);
    // The window passes a plain number, so one that matches no opening must leave the front as it
    // was.
    MainWindowServices().SetFrontOpening(cabinet, 9);  // no such opening: nothing changes
    EXPECT_EQ(front->RuckicaNaFronti().OtvaranjeFronte(), otvLijevo);
    MinMaxObj = {};
}

} // namespace
} // namespace kastro
