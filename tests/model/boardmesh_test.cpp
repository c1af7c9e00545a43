/*
 * Checks the meshes that boards build: how many triangle batches a shape gives, which material and
 * colour each slot gets, where the box lies and when the work is done. Building goes through the
 * board, whose renderable mesh is then read back. Slot 0 is the face and slots 1 to 4 are the
 * edges, numbered by side. Changing a board only sets flags, and an explicit build or the next
 * drawing acts on them. The colour hook and the material switches are global, so tests that change
 * them put them back.
 */
#include "model/daska.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/rubnetocke.h"
#include "model/scenedrawswitches.h"
#include "model/tockesystem.h"
#include "render/curvemeshing.h"
#include "render/renderablemesh.h"

#include "curve_test_support.h"
#include "support/boarddrawing.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::BoardWithOutline;

// Groups without indices are skipped, as they draw nothing; each of the others adds one to the
// count.
int TriangleBatches(const TBaseMesh& mesh)
{
    int n = 0;
    for (int i = 0; i < mesh.SmoothGroupList().Count(); ++i)
        n += !mesh.SmoothGroupList().getSmoothGroup(i)->Indice().empty();
    return n;
}

TEST(BoardMesh, RectangleBuildsTwoFacesAndFourEdges)
{
    BoardWithOutline b(720, 560, 18);
    testdrawing::BandAllSides(*b.board, 2, 9);
    b.board->BuildGeometry();
    const TMaterialProxyMesh& mesh = b.board->RenderableMesh().Mesh();
    EXPECT_EQ(TriangleBatches(mesh), 6);
    // The group count equals the batch count, so no empty group is left behind.
    EXPECT_EQ(mesh.SmoothGroupList().Count(), 6);
    EXPECT_FALSE(b.board->NeedOperations() & noNewGeometry);
    // the outline and its copy at the thickness, joined corner to corner
    EXPECT_EQ(b.board->RenderableMesh().Lines().Points().size(), 8u);
}

TEST(BoardMesh, ShapedBoardCutsItsInnerCurveOut)
{
    BoardWithOutline b(720, 560, 18);
    // The curve is a square of 100 mm that lies wholly inside the outline, so it becomes a hole
    // with a wall of its own.
    test::FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}, {0.1f, 0.2f, 0}});
    b.board->BuildGeometry();
    const TMaterialProxyMesh& mesh = b.board->RenderableMesh().Mesh();
    // front, back, the hole's wall and the four outer edges
    EXPECT_EQ(TriangleBatches(mesh), 7);
    // Cutting the hole must not leave undefined coordinates in the mesh.
    for (const Vec3f& p : mesh.Points())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(BoardMesh, SurfaceBoardTakesItsCurveSystemsSpinSettings)
{
    // The same outline spun in 4 and in 8 steps without caps: 5 and 9 rings of it.
    std::size_t points[2] = {};
    for (int k = 0; k < 2; ++k) {
        BoardWithOutline b(720, 560, 18);
        TtockeSystem& system = b.board->TockeIRupe();
        system.SetSideType(TsSpeen);
        system.SetMode(RTSurface);
        // The mode is read back first, as the counts below mean nothing unless the board is built
        // as a surface.
        ASSERT_EQ(system.Mode(), RTSurface);
        system.SetSpeenSeg(k == 0 ? 4 : 8);
        system.SetSpeenEnd(180);
        system.SetCloseOpen(false);
        b.board->BuildGeometry();
        points[k] = b.board->RenderableMesh().Mesh().Points().size();
    }
    ASSERT_GT(points[0], 0u);
    EXPECT_EQ(points[0] % 5, 0u);
    // Dividing by 5 gives the points in one ring, and 9 such rings must make up the second mesh. A
    // ring of 10 points, for example, would give 50 and 90. This proves that the step count came
    // from the curve system.
    EXPECT_EQ(points[0] / 5 * 9, points[1]);
}

TEST(BoardMesh, MaterialSlotsFollowBandsUnlessTransparent)
{
    // The colour hook is kept so that it can be put back straight after each use, before any check
    // runs.
    const auto catalogueColour = ModelServices().BandColour;
    SceneDrawSwitches().TransparentMaterial = 77;
    for (bool transparent : {false, true}) {
        BoardWithOutline b;
        b.board->SetTexIndex(3);
        b.board->FProzirno = transparent;
        testdrawing::BandAllSides(*b.board, 2, 9);
        b.board->Potrosni()->GetTraka(rtDesna)->Fstranice[rtDesna] = false;  // right side switched off
        ModelServices().BandColour = [](const TDuzni& band) -> std::optional<unsigned> {
            return band.Index() == 9 ? std::optional<unsigned>(0x0000FF) : std::nullopt;
        };
        b.board->ApplyMaterialIndices();
        ModelServices().BandColour = catalogueColour;
        const TMaterialProxy& proxy = b.board->RenderableMesh().Mesh().MaterialProxy();
        const int face = transparent ? 77 : 3;
        EXPECT_EQ(proxy.getMaterialIndex(0), face);
        for (int side = 0; side < 4; ++side) {
            const bool banded = !transparent && side != rtDesna;
            // In the opaque round the face and the switched-off right side have material 3, and
            // the other three sides have the band's 9 in red. In the transparent round every slot
            // has 77 and the edges are white, bands or not.
            EXPECT_EQ(proxy.getMaterialIndex(1 + side), banded ? 9 : face) << transparent << side;
            EXPECT_EQ(proxy.getfcolor(1 + side), banded ? 0x0000FFu : 0xFFFFFFu);
        }
    }
    SceneDrawSwitches().TransparentMaterial = 0;
}

// A banded edge is drawn in its band's catalogue colour; a band without a catalogue
// item, and an edge without a band, in white.
TEST(BoardMesh, BandedEdgesTakeTheColourOfTheirCatalogueItem)
{
    BoardWithOutline b;
    testdrawing::BandAllSides(*b.board, 2, 9);
    // Index 9 is the catalogue item that the bands above were given, so this colour has to reach
    // their edges.
    PotrosniData().Lista(Duzni).Getdata(9)->data->Boja = 0x2080F0;
    Tpotrosni& hardware = *b.board->Potrosni();
    hardware.GetTraka(rtDesna)->Fstranice[rtDesna] = false;
    // This band has all sides switched on but no catalogue item. The list takes ownership, so a
    // plain pointer is kept to place the band on the back side afterwards.
    auto owned = std::make_unique<TDuzni>();
    TDuzni* bare = owned.get();
    bare->Fstranice = {true, true, true, true};
    hardware.Add(std::move(owned));
    hardware.PutTraka(rtZadnja, bare);
    b.board->BuildGeometry();
    const TMaterialProxy& proxy = b.board->RenderableMesh().Mesh().MaterialProxy();
    // Indexed by side. The two white entries are the right side, whose band is switched off, and
    // the back, whose band has no item to take a colour from.
    const unsigned expected[] = {0x2080F0, 0xFFFFFF, 0x2080F0, 0xFFFFFF};
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(proxy.getfcolor(1 + side), expected[side]) << side;
    EXPECT_FLOAT_EQ(proxy.SlotColor(1).x, float(0xF0) / 255) << "red is the low byte";
}

TEST(BoardMesh, HandleIsARodInTheHandleMaterialWhateverItsCurves)
{
    SceneDrawSwitches().HandleMaterial = 55;
    BoardWithOutline front(720, 400, 19);
    Tdaska* handle = Tdaska::CreateRucka(front.board.get());
    handle->SetTexIndex(4);
    // Surface mode would shape an ordinary board by its curves; a handle has to ignore it, just as
    // it ignores the material 4 set above.
    handle->TockeIRupe().SetMode(RTSurface);
    handle->BuildGeometry();
    // The expected shape is built separately, with the handle's height turned from millimetres
    // into metres, and compared point by point.
    TKastroMesh rod;
    MakeRodMesh(rod, float(handle->Visina() / 1000), 0.019f);
    EXPECT_TRUE(test::SameVectors(handle->RenderableMesh().Mesh().Points(), rod.Mesh().Points()));
    EXPECT_EQ(handle->RenderableMesh().Mesh().MaterialProxy().getMaterialIndex(0), 55);
    EXPECT_EQ(handle->NeedOperations(), 0);
    SceneDrawSwitches().HandleMaterial = 0;
}

// A front-facing board starts at z 0 and grows towards the viewer, so its minimum is 0. The other
// two directions end at 0 and reach into negative z, so there the maximum is 0. In x and y the box
// starts at the origin in all three.
TEST(BoardMesh, BoxLiesInFrontOnlyForFrontFacingBoards)
{
    const struct {
        TSmjerDaske smjer;
        bool positiveZ;
    } cases[] = {{VertFront, true}, {VertBok, false}, {Horiz, false}};
    for (const auto& c : cases) {
        BoardWithOutline b(720, 560, 18);
        b.board->SetSmjer(c.smjer);
        Vec3f min, max;
        b.board->BoardBoundingBox(min, max);
        EXPECT_FLOAT_EQ(c.positiveZ ? min.z : max.z, 0) << int(c.smjer);
        EXPECT_GT(max.z - min.z, 0) << int(c.smjer);
        EXPECT_FLOAT_EQ(min.x, 0);
        EXPECT_FLOAT_EQ(min.y, 0);
    }
}

TEST(BoardMesh, ChangesOnlyMarkWorkThatTheNextDrawDoes)
{
    BoardWithOutline b(720, 560, 18);
    EXPECT_TRUE(b.board->RenderableMesh().Mesh().Points().empty());
    b.board->DrawDaska(nullptr);
    // This is a copy, not a reference, so it still holds the first mesh when the board is rebuilt
    // below.
    const TAffineVectorList built = b.board->RenderableMesh().Mesh().Points();
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(b.board->NeedOperations() & (noNewGeometry | noNewTexCoord), 0);

    b.board->SetSmjer(Horiz);
    // Turning the board leaves the old points in place; they change with the drawing that follows,
    // which also clears the changed state.
    EXPECT_TRUE(test::SameVectors(b.board->RenderableMesh().Mesh().Points(), built));
    b.board->DrawDaska(nullptr);
    EXPECT_FALSE(test::SameVectors(b.board->RenderableMesh().Mesh().Points(), built));
    EXPECT_FALSE(b.board->Changed());
}

} // namespace
} // namespace kastro
