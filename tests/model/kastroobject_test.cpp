// The common model object: anchors, formula clean-up, name paths, the recalculation
// entry, equality and hardware parameters.
#include "model/daska.h"
#include "tests/support/hardware.h"
#include "model/element.h"
#include "mark_test_support.h"
#include "model/modelservices.h"
#include "render/originmarkers.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "foundation/variables.h"

#include <cctype>
#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(KastroObject, DoChangeSizeFollowsTheAnchors)
{
    struct Case {
        const char* name;
        TCAnchorset anchors;
        const char* widthFormula;
        double width, x;
    };
    const Case cases[] = {
        {"default anchors stay", DefaultAnchorset, "", 200, 50},
        {"left and right stretch", TCAnchorset(AnchorBit(acLijevo) | AnchorBit(acDesno)), "", 300, 50},
        {"right only moves", AnchorBit(acDesno), "", 200, 150},
        {"a width formula keeps the width", TCAnchorset(AnchorBit(acLijevo) | AnchorBit(acDesno)), "L/2", 200, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TElement parent;
        Tdaska* board = Tdaska::CreateDaska(&parent, 50, 0, 0, 400, 200, 18);
        board->SetSmjer(VertFront);  // its width runs along X
        board->SetAnchorset(c.anchors);
        board->SetFormula(fiS, c.widthFormula);
        // The parent grows by 100 along X. Anchored on both sides the board stretches from 200 to
        // 300 and stays at 50; anchored right only it keeps 200 and moves to 150. A width formula
        // blocks the stretch, since the formula decides the width.
        board->DoChangeSize({100, 0, 0});
        EXPECT_DOUBLE_EQ(board->Sirina(), c.width);
        EXPECT_DOUBLE_EQ(board->XPos(), c.x);
        EXPECT_DOUBLE_EQ(board->Visina(), 400);
    }
}

TEST(KastroObject, RemoveFromFormulaClearsOnlyReferencesToThePart)
{
    struct Case {
        const char* formula;
        bool cleared;
    };
    // The name is matched without regard to case and only as a whole name: "x+bok" refers to the
    // part, "Bokx" is a different one. A match clears the whole formula, not just the term.
    const Case cases[] = {{"Bok.Visina-18", true}, {"x+bok", true},   {"Bok", true},
                          {"Bokx+2", false},       {"2*Bokx", false}, {"(Bok)", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        TElement element;
        Tdaska* bok = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
        Tdaska* sibling = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
        sibling->SetFormula(fiH, c.formula);
        element.SetFormula(fiH, c.formula);
        element.RemoveFromFormula("Bok", bok, {});
        EXPECT_EQ(sibling->GetFormula(fiH), c.cleared ? "" : c.formula);
        EXPECT_EQ(element.GetFormula(fiH), c.formula);  // the element's own stay
    }
}

TEST(KastroObject, FormulaSevenIsStoredLast)
{
    Tdaska board;
    board.SetFormula(fiKY, "ky");
    board.SetFormula(fiKZ, "kz");
    EXPECT_EQ(board.GetFormula(fiKY), "ky");
    EXPECT_EQ(board.GetFormula(fiKZ), "kz");
    // An index outside the known formulas reads as empty instead of failing.
    EXPECT_EQ(board.GetFormula(9), "");
}

TEST(KastroObject, NamePathJoinsAncestors)
{
    TElement top;
    top.SetNaziv("K");
    auto* middle = new TElement(&top);
    middle->SetNaziv("E1");
    Tdaska* bok = Tdaska::CreateDaska(middle, 0, 0, 0, 720, 560, 18);
    bok->SetNaziv("Bok");
    EXPECT_EQ(bok->getNamePath("/", 0), "K/E1/Bok");
    EXPECT_EQ(bok->getNamePath("/", 1), "K/E1/Bok");  // codes expand: "%NE%" is the name
    // Mode 2 joins a text that is empty for all three objects here, so only the two separators
    // remain.
    EXPECT_EQ(bok->getNamePath("/", 2), "//");
}

// The recalculation queue and its switch are global. Each test therefore starts with a drained
// queue, and recalculation is switched on again afterwards for the test that turns it off.
struct RecalcQueue : ::testing::Test {
    void SetUp() override { RecalcList.WaitFor(); }
    void TearDown() override { RecalcEnabled = true; }
};

TEST_F(RecalcQueue, ATopQueuesOnceAndThenAnswersForItsTree)
{
    TElement top;
    auto* child = new TElement(&top);
    Tdaska* board = Tdaska::CreateDaska(child, 0, 0, 0, 720, 560, 18);
    // The request climbs from the board to the top element, queues that and returns null. While
    // the top is marked, a further request returns the top and queues nothing more.
    EXPECT_EQ(board->RecalcFromTop(), nullptr);
    EXPECT_TRUE(top.EntryPoint);
    ASSERT_TRUE(RecalcList.Busy());
    EXPECT_EQ(board->RecalcFromTop(), &top);
    EXPECT_EQ(RecalcList.thrcnt, 1);
    RecalcList.WaitFor();
    // The run clears the mark, which lets the next change queue the element again.
    EXPECT_FALSE(top.EntryPoint);
}

TEST_F(RecalcQueue, DisabledRecalculationMarksWithoutQueueing)
{
    RecalcEnabled = false;
    TElement top;
    EXPECT_EQ(top.RecalcFromTop(), nullptr);
    // The mark is set even when recalculation is off; only the queueing is left out.
    EXPECT_TRUE(top.EntryPoint);
    EXPECT_FALSE(RecalcList.Busy());
}

TEST_F(RecalcQueue, AFreedTopLeavesTheQueue)
{
    TElement running;
    // Takes the running place, so the next element has to wait. Count covers only the waiting
    // ones, which is why it is 1 with two elements requested.
    running.RecalcFromTop();
    {
        TElement top;
        top.RecalcFromTop();
        EXPECT_EQ(RecalcList.Count(), 1);
    }
    // The destructor took the waiting element out; otherwise the queue would later run a freed
    // object.
    EXPECT_EQ(RecalcList.Count(), 0);
    RecalcList.WaitFor();
}

TEST(KastroObject, KindCastAgreesWithTheClassTree)
{
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
    TElementEx front;
    TSideRenderingObject marker;
    TPositonObject plain;
    TXYZObject vector;
    const std::vector<TFileWorker*> objects = {&element, board, &front, &marker, &plain, &vector, nullptr};
    // KindCast must give the same answer as dynamic_cast for each object and target class,
    // including null for an unrelated class and for a null pointer. A new class in the hierarchy
    // belongs in this list.
    for (TFileWorker* o : objects) {
        SCOPED_TRACE(o ? o->ClassName() : "null");
        EXPECT_EQ(KindCast<TCFreeNotification>(o), dynamic_cast<TCFreeNotification*>(o));
        EXPECT_EQ(KindCast<TPositonObject>(o), dynamic_cast<TPositonObject*>(o));
        EXPECT_EQ(KindCast<TSideRenderingObject>(o), dynamic_cast<TSideRenderingObject*>(o));
        EXPECT_EQ(KindCast<TKastroObject>(o), dynamic_cast<TKastroObject*>(o));
        EXPECT_EQ(KindCast<Tdaska>(o), dynamic_cast<Tdaska*>(o));
        EXPECT_EQ(KindCast<TElement>(o), dynamic_cast<TElement*>(o));
    }
}

TEST(KastroObject, AnchorSetsRoundTripAsBits)
{
    EXPECT_EQ(AnchorSetToInt(DefaultAnchorset), 7);
    // The values cover no anchor, the default, mixed bits (9 is 1 + 8, 36 is 4 + 32) and all six
    // bits, 63.
    for (int bits : {0, 7, 9, 36, 63})
        EXPECT_EQ(AnchorSetToInt(IntToAnchorSet(bits)), bits);
}

TEST(KastroObject, EqualsToleratesTinySizeDifferences)
{
    Tdaska a, b;
    a.SetFsirina(600);
    b.SetFsirina(600.000001);
    EXPECT_TRUE(a.Equals(&b));
    b.SetVrsta(2);
    EXPECT_FALSE(a.Equals(&b));
    // Put back to equal the other board, so that the size alone decides the next comparison.
    b.SetVrsta(0);
    b.SetFsirina(600.01);
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(KastroObject, HardwareParamTakesTheFirstNonZeroOfTheSubCategory)
{
    Tdaska board;
    const auto entry = [](int sub, double value) {
        auto e = test::Item();
        e->data->FpodKategorija = sub;
        e->data->FParameterList.Dodaj("DUBINA", float(value));
        return e;
    };
    board.Potrosni()->Add(std::make_unique<TKomadni>(entry(3, 0)));
    board.Potrosni()->Add(std::make_unique<TKomadni>(entry(4, 35)));
    board.Potrosni()->Add(std::make_unique<TKomadni>(entry(3, 12)));
    bool found = false;
    // Without a digit the sub-category does not matter: the first entry holds 0 and is passed
    // over, so the second gives 35.
    EXPECT_EQ(board.GetHardwareParam("PARAMDUBINA", found), 35);
    EXPECT_TRUE(found);
    // The digit after PARAM limits the search to sub-category 3, where 0 is skipped again and 12
    // is found. The case of the name is ignored.
    EXPECT_EQ(board.GetHardwareParam("PARAM3Dubina", found), 12);
    EXPECT_EQ(board.GetHardwareParam("PARAM7DUBINA", found), 0);
    // The flag tells a missing parameter from a value, since the returned 0 alone does not.
    EXPECT_FALSE(found);
}

TEST(KastroObject, SingleFormulaUsesTheElementsOwnVariables)
{
    TElement element;
    element.Varijable().Add("a=300");
    // The variable a is 300 in this element, so the result is 600 / 300 = 2. An empty formula and
    // a division by zero both give 0 instead of an error.
    EXPECT_DOUBLE_EQ(element.DoCalcSingleFormula("600/a"), 2);
    EXPECT_DOUBLE_EQ(element.DoCalcSingleFormula(""), 0);
    EXPECT_DOUBLE_EQ(element.DoCalcSingleFormula("1/0"), 0);
}

TEST(KastroObject, CleanObjectNameKeepsLettersDigitsBlanksDotsAndUnderscores)
{
    EXPECT_EQ(CleanObjectName("Bok-lijevi (1)/a_b.c"), "Boklijevi 1a_b.c");
    EXPECT_EQ(CleanObjectName("Ormar\xC5\xBE 2"), "Ormar\xC5\xBE 2");  // UTF-8 letters stay
    // Every ASCII character: kept exactly when a letter, a digit, a blank, "." or "_".
    for (int c = 1; c < 0x80; ++c) {
        const bool kept = std::isalnum(c) || c == ' ' || c == '.' || c == '_';
        EXPECT_EQ(CleanObjectName(std::string(1, char(c))).size(), kept ? 1u : 0u) << c;
    }
}

TEST(KastroObject, QueueStepsWalkTheTreeAndRespectLoading)
{
    std::vector<std::string> calls;
    TModelServices& services = ModelServices();
    services.RunJointPreMacros = [&](TElement& e) { calls.push_back("pre " + e.Naziv()); };
    services.RunJointMacros = [&](TElement& e) { calls.push_back("post " + e.Naziv()); };
    services.RunEvent = [&](TElement& e, TElementEvent) { calls.push_back("event " + e.Naziv()); };
    TElement top;
    top.SetNaziv("K");
    auto* a = new TElement(&top);
    a->SetNaziv("A");
    auto* b = new TElement(&top);
    b->SetNaziv("B");
    top.RunPredMacro();
    top.RunPostEvent();
    top.RunPostMacro();
    // Each step walks the whole tree before the next step starts, with the parent before its
    // children and the children in the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"pre K", "pre A", "pre B", "event K", "event A", "event B", "post K",
                                               "post A", "post B"}));
    calls.clear();
    // Silences only this element; its sibling still gets the event.
    a->BlockPostEvent = true;
    top.RunPostEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"event K", "event B"}));
    calls.clear();
    // Set on the top element, this stops the walk for the whole tree.
    top.Loading = true;
    top.RunPostEvent();
    EXPECT_TRUE(calls.empty());
    // The services are global and their callbacks refer to the local list of calls, so they must
    // be removed before the test ends.
    services = TModelServices();
}

TEST(KastroObject, DrillsAndLabelsComeFromTheirSubsystems)
{
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
    board->SetSmjer(VertFront);
    EXPECT_EQ(board->DrillListCollection(), nullptr);  // nothing registered
    EXPECT_EQ(board->GetParentMarkText(), "");

    TModelServices& services = ModelServices();
    services.NewDrillListCollection = [](TKastroObject&) { return std::make_unique<TOriginRenderingObject>(); };
    services.NewMark = [](TKastroObject& o) { return std::make_unique<testmark::TextMark>(o.Naziv()); };
    element.SetNaziv("K1");
    EXPECT_EQ(board->GetParentMarkText(), "");  // the parent has no label yet
    // Asking the element for its label creates it through NewMark. GetParentMarkText only reads a
    // label that already exists and adds a dot.
    ASSERT_NE(element.MArk(), nullptr);
    EXPECT_EQ(board->GetParentMarkText(), "K1.");

    TOriginRenderingObject* drills = board->DrillListCollection();
    ASSERT_NE(drills, nullptr);
    EXPECT_EQ(drills->Parent(), board);
    drills->SetOriginPoint(6);
    board->SetFsirina(600);  // the origin follows the corner
    // The board is 600 mm wide and the position is in metres, so the chosen corner lies at 0.6.
    EXPECT_NEAR(drills->Position().X(), 0.6f, 1e-6);

    Tdaska copy;
    // The copy gets a drill collection of its own and takes over the origin point.
    copy.Kopiraj(*board);
    ASSERT_NE(copy.DrillListCollection(), nullptr);
    EXPECT_EQ(copy.DrillListCollection()->OriginPoint(), 6);
    Tdaska plain;
    copy.Kopiraj(plain);
    // Must come before the next check: with the factory still registered, asking for the
    // collection would simply make a new one.
    services = TModelServices();
    EXPECT_EQ(copy.DrillListCollection(), nullptr);  // freed with the copy of a board without drills

    delete drills;
    // Deleting the collection directly makes the board forget it, so no dangling pointer is left.
    EXPECT_EQ(board->DrillListCollection(), nullptr);
}

} // namespace
} // namespace kastro
