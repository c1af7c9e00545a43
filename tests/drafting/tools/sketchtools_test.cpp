// The modal tool list and the sketch tools driven by mouse clicks on a plane whose
// window points are millimetres (one pixel a millimetre).
#include "drafting/sketch/plane.h"
#include "drafting/tools/sketchtools.h"
#include "foundation/streams.h"
#include "foundation/userinput.h"

#include <gmock/gmock.h>

#include <cmath>

namespace kastro {
namespace {

// Stands in for a toolbar button and counts how often the tool list tells it to pop up.
struct ReleaseRecorder : IToolActivator {
    void ReleaseTool() override { ++released; }
    int released = 0;
};

// Holds one plane and one tool list for each test. The plane is declared before the list, so it is
// destroyed after it and outlives the list whose tools were pointed at it.
class SketchToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces the view's projection: pixel (310, 10) becomes (0.31, 0, 0.01) on the plane, at
        // scale 1.
        list.GetMousePos = [](int x, int y, float& scale) {
            scale = 1;
            return Vec3f{x * 0.001f, 0, y * 0.001f};
        };
        list.OnDisableAction = [this](TBaseScreenMouseAction*) { ++disabled; };
    }
    // The input handler is global, so one left installed would answer the boxes of the next test.
    void TearDown() override { SetDesktopInputHandler(nullptr); }

    // Makes a tool and gives it the plane and tag before activating it. The tag picks the variant:
    // the rotate tool turns the shape itself with 1 and makes copies with 2.
    template <class Tool>
    Tool* Armed(int tag = 0)
    {
        Tool* tool = list.NewScreenMouseAction<Tool>();
        tool->SetBasePlane(&plane);
        tool->SetTag(tag);
        tool->Activate(nullptr);
        return tool;
    }
    static void Click(TCMAction* tool, int x, int y, TShiftState shift = 0)
    {
        // The move goes first, as with a real mouse, so the tool has seen the position before the
        // button is released.
        tool->MouseMove(shift, x, y);
        tool->MouseUp(tbLeft, shift, x, y);
    }
    // Answers every input box with these values.
    void Answer(std::vector<std::string> values)
    {
        // The values are captured by copy because the handler outlives this call. Boxes beyond the
        // given values keep their text, and returning true acts as OK.
        SetDesktopInputHandler([values](const std::string&, const std::vector<std::string>& prompts,
                                        std::vector<std::string>& out, bool, const TValidateInput&) {
            prompted = prompts;
            for (size_t i = 0; i < values.size() && i < out.size(); ++i)
                out[i] = values[i];
            return true;
        });
    }
    TCShapeCollection& Shapes() { return plane.ShapeCollection(); }

    // Static, so the handler can fill it without capturing the fixture. It also keeps its content
    // between tests, so clear it before checking that nothing was asked.
    static inline std::vector<std::string> prompted;
    TBasePlane plane;
    TCMouseActionList list;
    int disabled = 0;
};

TEST_F(SketchToolsTest, OneToolIsActiveAtATimeAndAnInactiveOneDoesNotExecute)
{
    auto* a = list.NewScreenMouseAction<TMouseActionDeleteShape>();
    auto* b = list.NewScreenMouseAction<TMouseActionJoin>();
    ReleaseRecorder buttonA;
    int executed = 0;
    b->Onextecute = [&](TBaseScreenMouseAction*) { ++executed; };
    // The tool has not been activated, so neither the counter nor the callback may move.
    b->Execute();
    EXPECT_EQ(b->ExecuteCount(), 0);
    EXPECT_EQ(executed, 0);

    a->Activate(&buttonA);
    // Activating the second tool ends the first one, which releases its button exactly once.
    b->Activate(nullptr);
    EXPECT_FALSE(a->Active());
    EXPECT_EQ(buttonA.released, 1) << "A's button pops up";
    EXPECT_EQ(list.ActiveAction(), b);
    EXPECT_GE(disabled, 1);
    b->SetBasePlane(&plane);
    b->Execute();
    EXPECT_EQ(b->ExecuteCount(), 1);
    b->Deactivate();
    EXPECT_EQ(list.ActiveAction(), nullptr);
    // Deactivating also sets the count of executions back to zero.
    EXPECT_EQ(b->ExecuteCount(), 0);
}

TEST_F(SketchToolsTest, InputValuesShowSixSignificantDigitsAndKeepWhatIsNotANumber)
{
    EXPECT_EQ(InputValueText(100), "100");
    EXPECT_EQ(InputValueText(0.1234567f), "0.123457");
    // The first answer replaces 1 with 2.5. The second is not a number, so that value stays 7.
    Answer({"2.5", "abc"});
    std::vector<float> values{1, 7};
    ASSERT_TRUE(DesktopInputValues("c", {"A", "B"}, nullptr, values));
    EXPECT_THAT(values, ::testing::ElementsAre(2.5f, 7.0f));
    // An empty list of prompts is refused, and so are fewer values than prompts.
    EXPECT_THROW(DesktopInputValues("c", {}, nullptr, values), std::invalid_argument);
    std::vector<float> tooFew{1};
    EXPECT_THROW(DesktopInputValues("c", {"A", "B"}, nullptr, tooFew), std::invalid_argument);
    SetDesktopInputHandler(nullptr);
    EXPECT_FALSE(DesktopInputValues("c", {"A", "B"}, nullptr, values)) << "nothing asked without a box";
}

TEST_F(SketchToolsTest, RotateCopyWithANegativeRepeatMakesThatManyCopiesEachTurnedFurther)
{
    TShapeFactory::AddLine(Shapes(), {0, 0, 0}, {0.1f, 0, 0});
    // The answers are the angle and the repeat. The sign of -3 is dropped, so three copies join
    // the original and make four shapes.
    Answer({"90", "-3"});
    auto* rotate = Armed<TMouseActionRotateAroundPoint>(2);
    Click(rotate, 0, 0);
    EXPECT_THAT(prompted, ::testing::ElementsAre("Kut", "Ponovi"));
    ASSERT_EQ(Shapes().Count(), 4);
    EXPECT_EQ(rotate->Ponovi, 3);
    EXPECT_FALSE(rotate->Active()) << "the tool ends after its question";
    // The far ends go round the first point: +X, then three quarter turns further.
    std::vector<Vec3f> ends;
    for (int i = 0; i < 4; ++i)
        ends.push_back(Shapes().getShape(i)->LastPoint()->AbsoluteAffinePosition());
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(Length(ends[size_t(i)]), 0.1f, 1e-4f) << i;
        // Neighbouring ends lie a quarter turn apart on a circle of radius 0.1, so the chord
        // between them is 0.1 times the root of 2, about 0.141.
        EXPECT_NEAR(Length(ends[size_t(i)] - ends[size_t(i - 1)]), 0.1f * std::sqrt(2.0f), 1e-4f) << i;
    }
}

TEST_F(SketchToolsTest, JoiningEndsThatMeetGivesOnePathOrAClosedOne)
{
    TShapeFactory::AddLine(Shapes(), {0, 0, 0}, {0.1f, 0, 0});
    TShapeFactory::AddLine(Shapes(), {0.3f, 0, 0}, {0.10005f, 0, 0});  // 0.05 mm beyond the first's end
    auto* join = Armed<TMouseActionJoin>();
    // The two clicks are opposite corners of a box that holds every end of both lines. The ends
    // 0.05 mm apart count as meeting and become one point, so 2 + 2 points give 3.
    Click(join, -10, -10);
    Click(join, 310, 10);
    ASSERT_EQ(Shapes().Count(), 1);
    TSimpleShape* path = Shapes().getShape(0);
    EXPECT_EQ(path->PointCount(), 3);
    EXPECT_NEAR(path->LastPoint()->AbsoluteAffinePosition().x, 0.3f, 1e-5f);

    // A polyline whose two ends meet closes.
    TShapePath* open = TShapeFactory::AddLine(Shapes(), {1, 0, 1}, {1.2f, 0, 1});
    open->AddLine({1.2f, 0, 1.2f});
    // Ends 0.02 mm from the start. Closing merges that point with the first, so four points become
    // three.
    open->AddLine({1.00002f, 0, 1.0f});
    Click(join, 990, 990);
    Click(join, 1210, 1210);
    EXPECT_TRUE(open->Closed());
    EXPECT_EQ(open->PointCount(), 3);

    // A line of no length (two clicks on one spot) has nothing to close: it stays
    // an open line that a box can still delete.
    TShapePath* dot = TShapeFactory::AddLine(Shapes(), {2, 0, 2}, {2, 0, 2});
    Click(join, 1990, 1990);
    Click(join, 2010, 2010);
    EXPECT_FALSE(dot->Closed());
    EXPECT_EQ(dot->PointCount(), 2);
}

TEST_F(SketchToolsTest, BoxDeleteTakesOpenPathsWithAnEndInsideAndKeepsClosedOnes)
{
    // Clicks farther than the snap distance (100 mm) from every shape start the box.
    TShapeFactory::AddLine(Shapes(), {0.3f, 0, 0.3f}, {0.9f, 0, 0.3f});
    TShapeFactory::AddSquare(Shapes(), {0.3f, 0, 0.45f}, 20, 20);
    auto* erase = Armed<TMouseActionDeleteShape>();
    // The box from 150 to 500 holds the line's start at (300, 300) but not its end at x = 900, and
    // one end is enough. The whole square lies inside too and stays because it is closed.
    Click(erase, 150, 150);
    Click(erase, 500, 500);
    ASSERT_EQ(Shapes().Count(), 1);
    EXPECT_TRUE(Shapes().getShape(0)->Closed());
}

TEST_F(SketchToolsTest, SplitRefusesTheEndOfAnOpenLineAndSplitsAClosedCorner)
{
    TShapeFactory::AddLine(Shapes(), {0, 0, 0}, {0.1f, 0, 0});
    auto* split = Armed<TMouseActionSplit>();
    Click(split, 100, 0);
    EXPECT_EQ(Shapes().Count(), 1);
    EXPECT_EQ(Shapes().getShape(0)->PointCount(), 2);

    TShapeSquare* square = TShapeFactory::AddSquare(Shapes(), {0.5f, 0, 0.5f}, 100, 100);
    // The corner is in metres and clicks are in pixels of a millimetre, hence the factor 1000
    // below. Rounding rather than truncating keeps the click on the corner.
    const Vec3f corner = square->Points()[1]->AbsoluteAffinePosition();
    Click(split, int(std::lround(corner.x * 1000)), int(std::lround(corner.z * 1000)));
    bool squareLeft = false;
    for (int i = 0; i < Shapes().Count(); ++i)
        squareLeft |= Shapes().getShape(i)->Closed();
    EXPECT_FALSE(squareLeft) << "the rectangle opened at its corner";
}

TEST_F(SketchToolsTest, ALineOrShapeCutShortLeavesNothingBehind)
{
    auto* line = Armed<TMouseActionAddLine>();
    // The line exists from the first click on, with its second end following the mouse. Ending the
    // tool before the second click has to take it out again.
    Click(line, 0, 0);
    EXPECT_EQ(Shapes().Count(), 1);
    line->Deactivate();
    EXPECT_EQ(Shapes().Count(), 0);

    Answer({});
    // A handler that returns false acts as Cancel.
    SetDesktopInputHandler([](auto&&...) { return false; });
    auto* square = Armed<TMouseActionAddCircle_Square>(5);
    Click(square, 0, 0);
    Click(square, 40, 30);
    EXPECT_EQ(Shapes().Count(), 0) << "Cancel drops the new rectangle";
    Answer({"10", "20", "30", "40"});
    // The tool is still armed after Cancel, so the same one draws again. This time the typed sizes
    // win over the 40 by 30 that was dragged.
    Click(square, 0, 0);
    Click(square, 40, 30);
    EXPECT_THAT(prompted, ::testing::ElementsAre("X", "Y", "H", "W"));
    ASSERT_EQ(Shapes().Count(), 1);
    auto* made = dynamic_cast<TShapeSquare*>(Shapes().getShape(0));
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->H(), 30);
    EXPECT_FLOAT_EQ(made->W(), 40);
}

TEST_F(SketchToolsTest, WhatAToolBeganIsForgottenWhenItEnds)
{
    // A box begun for deleting, then Escape: the next click after re-arming the
    // tool starts a new box and deletes nothing.
    TShapeFactory::AddLine(Shapes(), {0.3f, 0, 0.3f}, {0.9f, 0, 0.3f});
    auto* erase = Armed<TMouseActionDeleteShape>();
    Click(erase, 150, 150);
    // Stretches the box over the whole line. Were it still remembered, the click at (2000, 2000)
    // would complete it and delete the line.
    erase->MouseMove(0, 950, 950);
    erase->Deactivate();
    erase->Activate(nullptr);
    Click(erase, 2000, 2000);
    EXPECT_EQ(Shapes().Count(), 1);
    erase->Deactivate();

    // A path picked for an offset, then Escape, then deleted: re-armed, the tool
    // waits for a new pick and offsets nothing.
    TShapePath* line = TShapeFactory::AddLine(Shapes(), {3, 0, 3}, {3.5f, 0, 3});
    Answer({"10"});
    auto* offset = Armed<TShapeOffsetAction>(1);
    Click(offset, 3200, 3000);
    offset->Deactivate();
    // The tool must have dropped its pick by now, since a kept pointer would refer to a freed
    // path.
    delete line;
    offset->Activate(nullptr);
    prompted.clear();
    Click(offset, 10000, 10000);
    EXPECT_TRUE(prompted.empty()) << "no distance asked";
    // The one shape left is the line from the first half of the test.
    EXPECT_EQ(Shapes().Count(), 1);
}

TEST_F(SketchToolsTest, PolylinesJoinedAtTheirStartsDrawEverySegment)
{
    // Two polylines drawn from the same point: joining reverses one of them, and the
    // joined path must still be one line through all five points.
    auto* draw = Armed<TMouseActionAddShape>();
    for (const auto& stroke : {std::vector<std::pair<int, int>>{{0, 0}, {100, 0}, {100, 100}},
                               std::vector<std::pair<int, int>>{{0, 0}, {0, 200}, {-100, 200}}}) {
        for (const auto& [x, y] : stroke)
            Click(draw, x, y);
        // Ending the tool finishes the stroke but keeps its points. Arming it again makes the next
        // click start a new path.
        draw->Deactivate();
        draw->Activate(nullptr);
    }
    draw->Deactivate();
    ASSERT_EQ(Shapes().Count(), 2);
    auto* join = Armed<TMouseActionJoin>();
    // The box holds only the shared start; the far ends at (100, 100) and (-100, 200) lie outside.
    // Two paths of three points share one of them, which leaves five.
    Click(join, -10, -10);
    Click(join, 10, 10);
    ASSERT_EQ(Shapes().Count(), 1);
    auto* path = dynamic_cast<TShapePath*>(Shapes().getShape(0));
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->PointCount(), 5);
    ASSERT_EQ(path->Segments().Count(), 1) << "one figure, no gap";
    EXPECT_EQ(path->Segments().getOutLinePart(0).size(), 5u);
    // Starts at 1 because a segment belongs to the point it ends at, and nothing leads to the
    // first point of an open path.
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(path->Points()[std::size_t(i)]->Segment().Segment().size(), 1u) << "segment ending at point " << i;
}

TEST_F(SketchToolsTest, TurnedAndMirroredPathsReopenWhereTheyWere)
{
    // A shape in the plane's own frame stores no frame of its own, as before.
    MemoryStream stream;
    TShapeFactory::AddLine(Shapes(), {0, 0, 0}, {0.1f, 0, 0})->SaveTostream(stream);
    const std::string plain(stream.Bytes().begin(), stream.Bytes().end());
    // The byte 3 is the length of the key. The literal is split in two because "c" is a hex digit
    // and would otherwise become part of the escape; the same goes for the "d" below.
    ASSERT_NE(plain.find("\x03" "clo"), std::string::npos);
    EXPECT_EQ(plain.find("\x03" "dir"), std::string::npos);
    TShapeFactory::AddSquare(Shapes(), {0.5f, 0, 0}, 50, 100);
    TShapePath* bent = TShapeFactory::AddLine(Shapes(), {1, 0, 0}, {1.1f, 0, 0});
    bent->AddLine({1.1f, 0, 0.05f});
    Answer({"30"});
    // The rotate tool ends after its question, so each turn arms a new one. The clicks pick in
    // order the line at its start, the square at a corner, and the bent path on its first segment.
    Click(Armed<TMouseActionRotateAroundPoint>(1), 0, 0);
    Click(Armed<TMouseActionRotateAroundPoint>(1), 550, 25);
    Click(Armed<TMouseActionFlip>(2), 1050, 0);
    ASSERT_EQ(Shapes().Count(), 3);

    TBasePlane reopened;
    reopened.LoadFromString(plane.SaveToString());
    ASSERT_EQ(reopened.ShapeCollection().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        TSimpleShape* drawn = Shapes().getShape(i);
        TSimpleShape* read = reopened.ShapeCollection().getShape(i);
        ASSERT_EQ(read->PointCount(), drawn->PointCount()) << i;
        for (int j = 0; j < drawn->PointCount(); ++j) {
            const Vec3f at = drawn->Points()[std::size_t(j)]->AbsoluteAffinePosition();
            const Vec3f back = read->Points()[std::size_t(j)]->AbsoluteAffinePosition();
            // The limit is a thousandth of a millimetre, in the plane's metres.
            EXPECT_LT(Length(back - at), 1e-6f) << "shape " << i << " point " << j;
        }
    }
}

TEST_F(SketchToolsTest, APathLitByAToolIsNoLongerLitWhenTheToolEnds)
{
    TShapePath* line = TShapeFactory::AddLine(Shapes(), {0, 0, 0}, {0.1f, 0, 0});
    Answer({"30"});
    // The rotate tool ends by itself after its question; the mirror tool by Escape.
    auto* rotate = Armed<TMouseActionRotateAroundPoint>(1);
    // Move and release are sent separately here, so the highlight can be checked between them.
    rotate->MouseMove(0, 50, 0);
    EXPECT_TRUE(line->IsMOuseOver()) << "hovering lights the path";
    rotate->MouseUp(tbLeft, 0, 50, 0);
    ASSERT_FALSE(rotate->Active());
    EXPECT_FALSE(line->IsMOuseOver());

    auto* mirror = Armed<TMouseActionFlip>(3);
    mirror->MouseMove(0, 0, 0);
    EXPECT_TRUE(line->IsMOuseOver());
    mirror->Deactivate();
    EXPECT_FALSE(line->IsMOuseOver());
}

} // namespace
} // namespace kastro
