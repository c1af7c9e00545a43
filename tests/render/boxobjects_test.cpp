/*
 * Builds small objects with known extents and checks what is derived from them: the selection box
 * and its 21 grips, face positions, the outline, ray hits and the bounding cube. The selection box
 * and the cube are made only on first use, so some tests first ask questions that must not create
 * them. One test sends grips and references to them through a stream, where link ids tie the two
 * together. The fixture tests draw a block, then read back pixels and hits. The last tests take
 * single grips: observers, the move handler and the shape of the grip cube.
 */
#include "render/boxobjects.h"

#include "foundation/linkregistry.h"
#include "foundation/streams.h"
#include "foundation/xyzobject.h"

#include "scene_fixture.h"

namespace kastro {
namespace {

// A box object with a fixed extent, as the model classes report theirs.
class Block : public TbaseObject {
public:
    Block(Vec3f mn, Vec3f mx) : mn_(mn), mx_(mx) {}
    // Corners stay in scene units, while sizes are reported a thousand times larger: a block from
    // 0 to 2 gives 2000 on each axis.
    Vec3f GetXYZSizeVector() override { return (mx_ - mn_) * 1000; }
    void SetAngleVector(const Vec3f&) override {}
    Vec3f getSizeVector() override { return (mx_ - mn_) * 1000; }
    Vec3f Minimum() override { return mn_; }
    Vec3f Maximum() override { return mx_; }
    // The model classes draw their children, the selection box among them.
    void Render(TbaseRender* rci) override
    {
        TbaseObject::Render(rci);
        // The base class draws first, then the children in list order. The cast passes over
        // children that cannot render.
        for (size_t i = 0; i < Children().Count(); ++i)
            if (auto* child = dynamic_cast<TrenderingObject*>(getChild(i)))
                child->Render(rci);
    }

private:
    Vec3f mn_, mx_;
};

// Compares the grip's own stored position, before any transform of its owner is applied.
void ExpectAt(TGLElementObjectPoint& grip, Vec3f expected)
{
    const Vec3f p = grip.Position().Vektor();
    EXPECT_FLOAT_EQ(p.x, expected.x) << "grip " << grip.index;
    EXPECT_FLOAT_EQ(p.y, expected.y) << "grip " << grip.index;
    EXPECT_FLOAT_EQ(p.z, expected.z) << "grip " << grip.index;
}

TEST(BoxObjects, SelectionBoxPutsItsGripsOnTheBox)
{
    Block block({0, 0, 0}, {2, 2, 2});
    block.UpdateSelectionBox();
    // This must come before SelectionBox(), which creates the box. The find call only looks, and
    // the update above must not create one either.
    EXPECT_EQ(block.FindSelectionBox(), nullptr) << "made on first use";
    TselectionBox& box = block.SelectionBox();
    // Grip indices have fixed places on the box. For a block from 0 to 2, grip 20 is the centre, 8
    // and 16 have one coordinate in the middle or two, and 6 is the minimum corner.
    ExpectAt(*box.getSelectionObject(20), {1, 1, 1});
    ExpectAt(*box.getSelectionObject(8), {2, 0, 1});
    ExpectAt(*box.getSelectionObject(16), {2, 1, 2});
    ExpectAt(*box.getSelectionObject(6), {0, 0, 0});
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(box.getTopOwner(), &block);
    EXPECT_EQ(box.getSelectionObject(3)->getTopOwner(), &block);
    // The point is tested against the owner's extent and not against the grip: 1,1,1 lies inside
    // the block, while x = 3 is past its maximum of 2.
    EXPECT_TRUE(box.getSelectionObject(3)->PointInOwner({1, 1, 1}));
    EXPECT_FALSE(box.getSelectionObject(3)->PointInOwner({3, 1, 1}));

    std::vector<TGLElementObjectPoint*> active;
    // With true as the second argument only active grips are collected. The list is still empty
    // after this call, so the later count of 21 comes from the second call alone.
    block.getPositonObjectList(active, true);
    EXPECT_TRUE(active.empty());
    box.ActivatePoints(true);
    block.getPositonObjectList(active, true);
    EXPECT_EQ(active.size(), 21u);
}

TEST(BoxObjects, ACopyTakesTheSourcesActiveGripsOrNone)
{
    Block source({0, 0, 0}, {1, 1, 1}), plain({0, 0, 0}, {1, 1, 1}), copy({0, 0, 0}, {1, 1, 1});
    source.SelectionBox().getSelectionObject(5)->Active = true;
    copy.Kopiraj(source);
    ASSERT_NE(copy.FindSelectionBox(), nullptr);
    EXPECT_TRUE(copy.SelectionBox().getSelectionObject(5)->Active);
    // Copying from an object without a selection box has to clear the flag taken over from the
    // earlier source, and it must not give that source a box as a side effect.
    copy.Kopiraj(plain);
    EXPECT_FALSE(copy.SelectionBox().getSelectionObject(5)->Active);
    EXPECT_EQ(plain.FindSelectionBox(), nullptr);
}

TEST(BoxObjects, TransformedBoxFacesInMillimetres)
{
    Block block({0, 0, 0.2f}, {0.1f, 0.1f, 0.5f});
    // Faces come back in millimetres: index 4 is the upper z face, 0.5 * 1000 = 500, and index 5
    // the lower one, 0.2 * 1000 = 200.
    EXPECT_FLOAT_EQ(block.AABBObjectBox(4), 500);
    EXPECT_FLOAT_EQ(block.AABBObjectBox(5), 200);
    block.Position().SetVektor({1, 0, 0});
    // The position is included: the upper x face moves from 0.1 to 1.1, which gives 1100.
    EXPECT_FLOAT_EQ(block.AABBObjectBox(1), 1100);
    // The radius is half the diagonal of the extent, here sqrt(0.11) / 2 or about 0.166, and the
    // move along x does not change it.
    EXPECT_NEAR(block.BoundingSphereRadius(), Length(Vec3f{0.1f, 0.1f, 0.3f}) / 2, 1e-6f);
}

TEST(BoxObjects, OutlineSeenFromTheFrontIsTheFrontFace)
{
    Block block({0, 0, 0}, {2, 1, 1});
    // Looking along -Z without perspective: the outline is the 2 x 1 rectangle.
    const auto hull = block.ConvexHullAABB(Mat4f::Identity(), 0);
    ASSERT_EQ(hull.size(), 4u);
    float area = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec4f& a = hull[i];
        const Vec4f& b = hull[(i + 1) % hull.size()];
        // Each edge adds its cross product, so the sum is twice the signed area. The sign depends
        // on the winding, which the test leaves open by taking the absolute value: 4 / 2 = 2.
        area += a.x * b.y - b.x * a.y;
    }
    EXPECT_FLOAT_EQ(std::fabs(area) / 2, 2);
    EXPECT_EQ(block.ConvexHullAABB(Mat4f::Identity(), 0.5f).size(), 4u);
}

TEST(BoxObjects, RayMeetsTheBox)
{
    Block block({0, 0, 0}, {1, 1, 1});
    // Size 1 around a centre at z 0.5 spans z from 0 to 1 and x from -0.5 to 0.5. The downward ray
    // from z 5 therefore enters at z 1, and the one at x 3 passes by.
    block.SetBoxExtent({1, 1, 1}, {0, 0, 0.5f});
    Vec4f hit;
    EXPECT_TRUE(block.IntersectRay({0, 0, 5, 1}, {0, 0, -1, 0}, hit, nullptr));
    EXPECT_FLOAT_EQ(hit.z, 1);
    EXPECT_FALSE(block.IntersectRay({3, 0, 5, 1}, {0, 0, -1, 0}, hit, nullptr));
    // The same ray that hit before misses when the block itself is passed last, so a caller can
    // leave an object out of the search.
    EXPECT_FALSE(block.IntersectRay({0, 0, 5, 1}, {0, 0, -1, 0}, hit, &block));

    // Once made, the cube is the box.
    block.Box().SetSize({2, 2, 2});
    // The resized cube keeps its centre at z 0.5 and now spans x from -1 to 1 and z from -0.5 to
    // 1.5. A ray at x 0.9 would have missed the old extent.
    EXPECT_TRUE(block.IntersectRay({0.9f, 0, 5, 1}, {0, 0, -1, 0}, hit, nullptr));
    EXPECT_FLOAT_EQ(hit.z, 1.5f);
}

TEST(BoxObjects, TheCubeIsMadeOnFirstUseWithTheBoxesExtentAndColour)
{
    Block block({0, 0, 0}, {1, 1, 1});
    const std::size_t children = block.Children().Count();
    block.SetBoxExtent({1, 2, 3}, {0.5f, 1, -1.5f});
    block.SetBoundingBoxColor({0, 1, 0, 0.5f});
    // Extent and colour are only remembered until the cube is asked for, so setting them must not
    // add a child.
    EXPECT_EQ(block.Children().Count(), children);

    TGlCube& cube = block.Box();
    EXPECT_EQ(block.Children().Count(), children + 1);
    EXPECT_EQ(&block.Box(), &cube);
    EXPECT_FALSE(cube.Visible());
    EXPECT_FALSE(cube.Pickable());
    EXPECT_FLOAT_EQ(cube.Size().Y(), 2);
    EXPECT_FLOAT_EQ(cube.Position().Z(), -1.5f);
    EXPECT_FLOAT_EQ(cube.LocalMaterial().FaceProperties().Diffuse().Color().w, 0.5f);

    // From here on the cube exists, and the setters have to reach it as well as the values the
    // block reports.
    block.SetBoxExtent({4, 4, 4}, {0, 0, 0});
    block.SetBoundingBoxColor({1, 1, 1, 1});
    EXPECT_FLOAT_EQ(cube.Size().X(), 4);
    EXPECT_FLOAT_EQ(block.BoxCentre().z, 0);
    EXPECT_FLOAT_EQ(block.BoundingBoxColor().x, 1);
}

// A dimension part that measures to one grip, stored as the grip's link id.
class GripReference : public TOnChangePersistent {
public:
    const char* ClassName() const override { return "GripReference"; }
    void WriteMyProperties(TcWriter& w) override
    {
        w.WritePropertyName("ref");
        w.WriteInteger(grip->UniqueLinkName());
    }
    void ReadMyProperty(const std::string& name, TcReader& r) override
    {
        // The id only has a meaning inside the current link session, and the grip it names must
        // have been read before this property.
        if (name == "ref")
            grip = FindLinkedObjectWithName(r.ReadInteger());
        else
            TOnChangePersistent::ReadMyProperty(name, r);
    }
    TFileWorker* grip = nullptr;
};

TEST(BoxObjects, StoredReferencesFindTheRestoredGrips)
{
    const int corner = 2, edge = 9, centre = 20;
    MemoryStream stream;
    {
        TselectionBox saved;
        saved.getSelectionObject(edge)->Active = true;
        LinkSession session;
        TXYZObject earlier;  // registered first, so no grip's id is its index
        earlier.UniqueLinkName();
        saved.SaveTostream(stream);
        // The references follow the box in the stream, and the reading loop below uses the same
        // order.
        for (int index : {corner, edge, centre}) {
            GripReference reference;
            reference.grip = saved.getSelectionObject(index);
            reference.SaveTostream(stream);
        }
    }
    // The box read into carries ids of its own from an earlier save.
    TselectionBox loaded;
    {
        LinkSession earlierSave;
        // Ids are handed out from the last grip to the first, so these old ids run against the
        // index order. If one survived the load, a reference would find the wrong grip or none.
        for (int i = kSelectionGripCount - 1; i >= 0; --i)
            loaded.getSelectionObject(i)->UniqueLinkName();
    }
    stream.Seek(0);
    // One session has to cover the box and all references after it, because the ids noted while
    // the box loads are looked up by the references.
    LinkSession session;
    loaded.LoadFromStream(stream);
    for (int index : {corner, edge, centre}) {
        GripReference reference;
        reference.LoadFromStream(stream);
        EXPECT_EQ(reference.grip, loaded.getSelectionObject(index)) << "grip " << index;
    }
    EXPECT_TRUE(loaded.getSelectionObject(edge)->Active);
    EXPECT_FALSE(loaded.getSelectionObject(corner)->Active);
}

class GripDrawing : public test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // A skip in the base class only leaves the base SetUp, so without this check the rest
        // would run with no renderer prepared.
        if (IsSkipped())
            return;
        LookAt({0.3f, 0.4f, 3}, {0, 0, 0});
        block = new Block({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
        block->UpdateSelectionBox();
        // The selection box starts hidden, and its grips are drawn only while it is visible.
        block->SelectionBox().SetVisible(true);
        renderer->Objects().Add(block);
        // The block is symmetric about the origin, so its centre grip sits at 0,0,0, the point
        // where the tests sample pixels.
        centre = block->SelectionBox().getSelectionObject(20);
    }

    Block* block = nullptr;
    TGLElementObjectPoint* centre = nullptr;
};

TEST_F(GripDrawing, GripTurnsGreenUnderTheMouse)
{
    const std::array<int, 3> background{0, 0, 0};
    DrawFrame();
    EXPECT_EQ(PixelAt({0, 0, 0}), (std::array<int, 3>{150, 141, 136}));  // inactive grey
    block->SelectionBox().ActivatePoints(true);
    DrawFrame();
    EXPECT_EQ(PixelAt({0, 0, 0}), (std::array<int, 3>{255, 153, 51}));
    // The grip is still active here, so green also shows that the mouse state takes precedence
    // over the active colour.
    centre->SetIsMOuseOver(true);
    DrawFrame();
    EXPECT_EQ(PixelAt({0, 0, 0}), (std::array<int, 3>{0, 255, 0}));

    // With the selection box hidden no grip draws.
    block->SelectionBox().SetVisible(false);
    DrawFrame();
    EXPECT_EQ(PixelAt({0, 0, 0}), background);
}

TEST_F(GripDrawing, GripIsPicked)
{
    DrawFrame();
    const Vec3f w = renderer->WorldToScreen({0, 0, 0});
    int name = -1;
    // The two calls count y from opposite edges of the window, so the height is flipped before
    // picking.
    TBasicRenderingObject* hit = renderer->GlGetHit(int(w.x), kSize - int(w.y), name);
    EXPECT_EQ(hit, centre);
    const Vec3f corner = renderer->WorldToScreen({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(renderer->GlGetHit(int(corner.x), kSize - int(corner.y), name),
              block->SelectionBox().getSelectionObject(0));
    // Away from every grip nothing is hit.
    EXPECT_EQ(renderer->GlGetHit(2, 2, name), nullptr);

    centre->SetPickable(false);
    // Only the centre grip is ruled out, since the test leaves open whether something else is hit
    // at that pixel.
    EXPECT_NE(renderer->GlGetHit(int(w.x), kSize - int(w.y), name), centre);
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

class CountingObserver : public IObserver {
public:
    void ObservbleNotify(const void* sender, TobserverData&, Toperatoins) override
    {
        ++calls;
        last = sender;
    }
    int calls = 0;
    const void* last = nullptr;
};

TEST(SelectionObjects, MovesNotifyObserversOnceThereAreAny)
{
    TGLSelectionObjectPoint grip;
    grip.Position().SetVektor({1, 0, 0});  // nobody asked: nothing to notify
    CountingObserver observer;
    grip.RegisterObserver(&observer);
    grip.RebuildMatrix();  // as a drawn frame does; the next move reports again
    grip.Position().SetVektor({2, 0, 0});
    // One move may notify more than once, so the test asks for at least one call and not an exact
    // number.
    EXPECT_GE(observer.calls, 1);
    EXPECT_EQ(observer.last, &grip);
    // The observer is declared after the grip and destroyed before it, so it signs off while both
    // still exist.
    grip.UnRegisterObserver(&observer);

    grip.MoveFromKota(nullptr, {1, 2, 3});  // no handler: nothing happens
    Vec3f moved{};
    grip.OnMove = [&](TFileWorker*, const Vec3f& v) { moved = v; };
    // Called through the interface, the move must end in the same handler as a call on the grip
    // itself.
    static_cast<IKotirani&>(grip).MoveFromKota(nullptr, {1, 2, 3});
    EXPECT_FLOAT_EQ(moved.z, 3);
}

TEST(SelectionObjects, GripCubeStaysWorldAlignedUnderTurnsAndScales)
{
    const Mat4f owner = Mat4f::Scaling({2, 2, 2}) * Mat4f::Rotation({0, 1, 0}, kPi / 2)
        * Mat4f::Translation({5, 0, 0});
    const auto local = GripCubeVertices(owner, 0.015f);
    for (size_t i = 0; i < local.size(); ++i) {
        // Only the direction part of the owner matrix is applied, so the shift by 5 plays no role.
        // The local corners must already undo the turn and the factor 2, leaving a world cube of
        // the requested size along the world axes.
        const Vec3f world = TransformDirection(local[i], owner);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(world[k], UnitCubeVertices[i][k] * 0.015f, 1e-6f) << i;
    }
}

} // namespace
} // namespace kastro
