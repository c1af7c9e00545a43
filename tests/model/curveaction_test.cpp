// Edge operations of curves: the stored form of a bevel and the band roundings of
// an outline's edges.
#include "curve_test_support.h"
#include "tests/support/hardware.h"

#include "construction/edgegeometry/radiusoperations.h"
#include "construction/edgegeometry/sidelines.h"
#include "construction/edgegeometry/tedge.h"
#include "foundation/streams.h"
#include "model/curveaction.h"
#include "model/potrosni.h"
#include "render/renderablemesh.h"

namespace kastro {
namespace {

using test::BoardWithOutline;

TEST(CurveAction, NewBevelStreamsAFourMillimetreRadius)
{
    TBevelAction action;
    const std::string text = action.SaveToString();
    TBevelAction read;
    // Gives the reader an eoGerung operation first, so the radius checked below has to come from
    // the loaded text and not from what a new TBevelAction starts with.
    read.SetEdgeOperation(CreateEdgeOperation(eoGerung));
    read.LoadFromString(text);
    const auto* radius = dynamic_cast<const TEdgeRadius*>(read.EdgeOperation());
    ASSERT_NE(radius, nullptr);
    EXPECT_FLOAT_EQ(radius->Radius(), 0.004f);
    EXPECT_EQ(radius->StepCount(), 4);
    EXPECT_FLOAT_EQ(radius->ExtraOffset(), 0.006f);
    EXPECT_EQ(action.MyObjectName(), "TCBAct");
}

TEST(CurveAction, CopiesOfCurvesCarryOnlyBevels)
{
    BoardWithOutline b;
    TrubneTocke& outline = b.Outline();
    outline.SetCurveAction(std::make_unique<TBevelAction>(&outline));
    TrubneTocke copy(b.board.get(), nullptr);
    copy.Kopiraj(outline);
    ASSERT_NE(dynamic_cast<TBevelAction*>(copy.CurveAction()), nullptr);
    // The copy still holds the bevel from the first Kopiraj at this point, so the null expected
    // after the second one shows that Kopiraj also clears an action the target already had when
    // the source carries no bevel.
    outline.SetCurveAction(std::make_unique<TCurveAction>(&outline));
    copy.Kopiraj(outline);
    EXPECT_EQ(copy.CurveAction(), nullptr);
}

// Gives -1 when the side's operation is not a TEdgeRadius, which keeps that case apart from a real
// radius of 0, the value expected for an edge without a band. The side index has to be below
// Count().
float SideRadius(TkantAction& action, std::size_t side)
{
    const auto* radius = dynamic_cast<const TEdgeRadius*>(action.SideLines().getside(side)->EdgeOperation());
    return radius ? radius->Radius() : -1;
}

TEST(CurveAction, BandRoundingFollowsEachEdgesBand)
{
    struct Case {
        const char* name;
        double band;
        bool on;
        float radius;
    };
    // Bands are in millimetres, radii in metres. On the 18 mm board the limit is 18 / 2.1 = 8.57
    // mm, so a 2 mm band gives 0.002 unchanged, while a 12 mm band is cut to about 0.00857.
    const Case cases[] = {{"2 mm band", 2, true, 0.002f},
                          {"12 mm band limited to thickness / 2.1", 12, true, 18.0f / 2.1f / 1000},
                          {"band switched off", 2, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWithOutline b(720, 560, 18);
        auto entry = test::Item();
        entry->data->debljina = c.band;
        auto band = std::make_unique<TDuzni>(entry);
        // The band is put on the front edge in all three cases. The last one differs in this flag,
        // so its radius of 0 comes from the switch and not from a missing band.
        band->Fstranice[rtPrednja] = c.on;
        // Add takes over the unique_ptr and leaves band null, so the pointer that PutTraka needs
        // is taken beforehand.
        TDuzni* bandPtr = band.get();
        b.board->Potrosni()->Add(std::move(band));
        b.board->Potrosni()->PutTraka(rtPrednja, bandPtr);
        TrubneTocke& outline = b.Outline();
        outline.SetMode(RTCurve);
        TkantAction action(&outline);
        ASSERT_EQ(action.SideLines().Count(), 4u);
        EXPECT_NEAR(SideRadius(action, 0), c.radius, 1e-6);
        EXPECT_EQ(action.SideLines().getside(0)->MatArrayIndex(), rtPrednja + 1);
        EXPECT_EQ(SideRadius(action, 1), 0);  // no band on the right
        EXPECT_EQ(action.SideLines().getside(3)->MatArrayIndex(), rtLijeva + 1);
    }
}

TEST(CurveAction, EdgesWithoutPointsMakeNoSide)
{
    BoardWithOutline b;
    TrubneTocke& outline = b.Outline();
    outline.GetMainTocka(1)->s = 0;  // edge 2 gone: its points join edge 0
    // The edge number was written straight to the main point, so the output points are rebuilt
    // before the action groups them into sides.
    outline.BildOutList();
    TkantAction action(&outline);
    EXPECT_EQ(action.SideLines().Count(), 3u);
    TkantAction free(nullptr);
    EXPECT_EQ(free.SideLines().Count(), 0u);
}

TEST(CurveAction, CapsNeedMoreThanTwoPoints)
{
    TRenderableMesh mesh;
    const TAffineVectorList two = {{0, 0, 0}, {1, 0, 0}};
    // Two points enclose no area and a null list has none, so neither call may leave a smooth
    // group behind; the square then adds exactly one.
    BuildCap(false, &two, mesh);
    BuildCap(false, nullptr, mesh);
    EXPECT_EQ(mesh.SmoothGroupList().Count(), 0);
    const TAffineVectorList square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    BuildCap(true, &square, mesh);
    EXPECT_EQ(mesh.SmoothGroupList().Count(), 1);
}

TEST(CurveAction, BevelOffsetsTheCurveAndStitchesItIntoTheMesh)
{
    BoardWithOutline b(720, 560, 18);
    TrubneTocke& outline = b.Outline();
    outline.SetMode(RTCurve);
    TBevelAction action(&outline);
    // 0.018 is the board's 18 mm thickness in metres. Execute runs before the arrays and offsets
    // are read and before BuildFaceMesh.
    action.Execute(-1, 0.018f);
    ASSERT_NE(action.FirstArray(), nullptr);
    ASSERT_NE(action.LastArray(), nullptr);
    EXPECT_GT(action.SideLines()->getside(0)->Offset().size(), 1u);
    TRenderableMesh mesh;
    action.BuildFaceMesh(mesh, false);
    EXPECT_GT(mesh.Points().size(), 4u);
    ASSERT_GE(mesh.SmoothGroupList().Count(), 1);
    EXPECT_FALSE(mesh.SmoothGroupList().getSmoothGroup(0)->Indice().empty());

    TBevelAction free;  // not on a curve: no sides, nothing to build
    free.Execute(-1, 0.018f);
    TRenderableMesh empty;
    free.BuildFaceMesh(empty, false);
    EXPECT_TRUE(empty.Points().empty());
}

TEST(CurveAction, BandRoundingBuildsOneBatchPerBandedSide)
{
    BoardWithOutline b(720, 560, 18);
    auto entry = test::Item();
    entry->data->debljina = 2;
    auto band = std::make_unique<TDuzni>(entry);
    band->Fstranice = {true, true, true, true};
    TDuzni* bandPtr = band.get();
    b.board->Potrosni()->Add(std::move(band));
    // One band serves all four edges: it is added once, and each PutTraka call gets the same
    // pointer.
    for (int side : {rtLijeva, rtDesna, rtPrednja, rtZadnja})
        b.board->Potrosni()->PutTraka(side, bandPtr);
    TrubneTocke& outline = b.Outline();
    outline.SetMode(RTCurve);
    TkantAction action(&outline);
    action.Execute(-1, 0.018f);
    TRenderableMesh mesh;
    action.BuildFaceMesh(mesh, false);
    EXPECT_EQ(mesh.SmoothGroupList().Count(), 4);
    // Group i is compared with side i, so the groups have to come out in side order with no side
    // left out.
    for (int i = 0; i < mesh.SmoothGroupList().Count(); ++i)
        EXPECT_EQ(mesh.SmoothGroupList().getSmoothGroup(i)->MatIndex,
                  action.SideLines().getside(std::size_t(i))->MatArrayIndex());
}

} // namespace
} // namespace kastro
