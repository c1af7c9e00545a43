/*
 * Checks how objects share face lists through the load buffer, and how mirroring, copying and
 * normals treat them. The buffer is reached through a global function and keeps its entries from
 * one test to the next, so tests use names of their own and compare counts with an earlier count.
 * Shared lists outlive the objects showing them, and several tests destroy an object to see that
 * its faces no longer point to it. The rest works on single faces and their index lists.
 */
#include "foundation/outlineinfo.h"
#include "render/primitives.h"
#include "render/vboobject.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

// Puts a fresh face list with one triangle into the load buffer under the name and
// shows it in the object.
void ShowBufferedTriangle(TVBOObject& object, const std::string& name)
{
    // A name already in the buffer is reused, so a second object shows the same list instead of
    // adding another.
    if (TfaceListObject* shared = VBOLoadBuffer().getFaceList(name)) {
        object.SetMeshList(shared);
        return;
    }
    auto list = std::make_unique<TfaceListObject>();
    auto face = std::make_unique<TVBOFace>();
    face->Points() = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    face->Indice() = {0, 2, 1};
    list->Add(std::move(face));
    // The plain pointer is taken before the list is moved into the buffer, which owns it from then
    // on.
    TfaceListObject* raw = list.get();
    VBOLoadBuffer().AddToBuffer(name, std::move(list));
    object.SetMeshList(raw);
}

TEST(VboMesh, MirroringASharedMeshBuildsEachVariantOnce)
{
    TVBOObject first, second;
    first.SetName("mirrortest.3ds");
    second.SetName("mirrortest.3ds");
    ShowBufferedTriangle(first, "mirrortest.3ds");
    ShowBufferedTriangle(second, "mirrortest.3ds");
    TfaceListObject* original = first.MeshList();
    // Counted after both objects share the original, so that later differences come from mirrored
    // variants alone.
    const int entries = VBOLoadBuffer().Count();

    first.DoMirror(0);
    TfaceListObject* mirX = VBOLoadBuffer().getFaceList("mirrortest.3dsMIRX");
    ASSERT_NE(mirX, nullptr);
    EXPECT_EQ(first.MeshList(), mirX);
    EXPECT_FLOAT_EQ(mirX->operator[](0)->Points()[1].x, -1);
    EXPECT_FLOAT_EQ(original->operator[](0)->Points()[1].x, 1);  // the shared list stays

    first.DoMirror(1);
    EXPECT_EQ(first.MeshList(), VBOLoadBuffer().getFaceList("mirrortest.3dsMIRXMIRY"));
    // Mirroring along x a second time cancels the first, so MIRXMIRY becomes MIRY. The buffer has
    // then gained three entries: MIRX, MIRXMIRY and MIRY.
    first.DoMirror(0);
    TfaceListObject* mirY = VBOLoadBuffer().getFaceList("mirrortest.3dsMIRY");
    ASSERT_NE(mirY, nullptr);
    EXPECT_FLOAT_EQ(mirY->operator[](0)->Points()[1].x, 1);
    EXPECT_FLOAT_EQ(mirY->operator[](0)->Points()[2].y, -1);
    EXPECT_EQ(VBOLoadBuffer().Count(), entries + 3);

    // Another object asking for the same variant gets the existing list, and the count stays.
    second.DoMirror(0);
    EXPECT_EQ(second.MeshList(), mirX);
    EXPECT_EQ(VBOLoadBuffer().Count(), entries + 3);
}

TEST(VboMesh, SharingTheOwnFacesMovesThemIntoTheBuffer)
{
    // Declared outside the block because the list is looked at again after the object is
    // destroyed.
    TfaceListObject* shared = nullptr;
    {
        TVBOObject object;
        TVBOFace* face = object.NewFace();
        object.ShareMeshList("ownfaces.3ds");
        shared = VBOLoadBuffer().getFaceList("ownfaces.3ds");
        ASSERT_NE(shared, nullptr);
        EXPECT_TRUE(shared->Buffered());
        EXPECT_EQ(object.MeshList(), shared);
        ASSERT_EQ(shared->Count(), 1);
        EXPECT_EQ((*shared)[0], face) << "the faces move, they are not copied";
        const int entries = VBOLoadBuffer().Count();
        object.ShareMeshList("ownfaces.3ds");
        EXPECT_EQ(VBOLoadBuffer().Count(), entries) << "a shared list is not added again";

        // The object now shows a different list, so the face added below must not appear in the
        // shared one, whose count is still 1 at the end.
        object.SetMeshList(new TfaceListObject);
        EXPECT_EQ(object.FaceCount(), 0);
        object.NewFace();
    }
    ASSERT_EQ(shared->Count(), 1);
    EXPECT_EQ((*shared)[0]->Parent, nullptr) << "the shared face forgets the object that is gone";
}

TEST(VboMesh, MirroredTrianglesStayClockwise)
{
    TGlCube cube;
    // Centring puts the origin inside the cube, which the outward test below relies on.
    cube.SetCentered(true);
    // Mirroring along one axis turns clockwise triangles counterclockwise, so their index order
    // has to be reversed as well; without that the dot products would be negative.
    cube.DoMirror(2);
    const TVBOFace& face = *cube.getFace(0);
    const auto& idx = face.Indice();
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vec3f a = face.Points()[size_t(idx[i])], b = face.Points()[size_t(idx[i + 1])],
                    c = face.Points()[size_t(idx[i + 2])];
        EXPECT_GT(Dot(FaceNormal(a, b, c), (a + b + c) * (1.0f / 3)), 0);
    }
}

TEST(VboMesh, LoadBufferIgnoresCaseAndFindsTheFirstEntry)
{
    auto a = std::make_unique<TfaceListObject>();
    auto b = std::make_unique<TfaceListObject>();
    TfaceListObject* first = a.get();
    VBOLoadBuffer().AddToBuffer("Handle-A.obj", std::move(a));
    // Differs from the first name in case only. A lookup in yet another spelling has to return the
    // list added first.
    VBOLoadBuffer().AddToBuffer("HANDLE-a.OBJ", std::move(b));
    EXPECT_EQ(VBOLoadBuffer().getFaceList("handle-a.obj"), first);
    EXPECT_TRUE(first->Buffered());
    EXPECT_EQ(VBOLoadBuffer().getFaceList("missing.obj"), nullptr);
}

TEST(VboMesh, CopyIntoASharedListCopiesNameAndFlagsOnly)
{
    TGlCube source;
    source.SetName("box");
    source.PickableFaces = true;
    TVBOObject target;
    ShowBufferedTriangle(target, "copytarget");
    // The target shows a buffered list that other objects may show too, so the copy must not
    // replace its faces.
    target.Kopiraj(source);
    EXPECT_EQ(target.Name(), "box");
    EXPECT_TRUE(target.PickableFaces);
    EXPECT_EQ(target.FaceCount(), 1);
    EXPECT_EQ(target.getFace(0)->Points().size(), 3u);  // the shared triangle is untouched

    TVBOObject own;
    own.Kopiraj(source);
    ASSERT_EQ(own.FaceCount(), 1);
    // The cube has four points for each of its six sides, and an object with its own list receives
    // them all.
    EXPECT_EQ(own.getFace(0)->Points().size(), 24u);
}

TEST(VboMesh, NormalsUseWholeQuadsAndTrianglesOnly)
{
    TVBOFace quads;
    quads.FaceType = GL_QUADS;
    quads.Points() = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {5, 5, 5}};
    quads.Indice() = {0, 1, 2, 3, 4, 4};  // six indices: only the first quad counts
    quads.CalcNormals(false);
    EXPECT_FLOAT_EQ(quads.Normals()[3].z, 1);
    // Point 4 is named only by the two leftover indices, so its normal stays zero.
    EXPECT_FLOAT_EQ(Length(quads.Normals()[4]), 0);

    TVBOFace tris;
    tris.Points() = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    tris.Indice() = {0, 1, 2, 0, 2, 3, 3};  // seven indices: two triangles
    tris.CalcNormals(true);
    // Point 1 belongs to the first triangle alone and point 3 to the second alone, so each shows
    // one triangle's normal without averaging. Unnegated they would be +z and +y.
    EXPECT_FLOAT_EQ(tris.Normals()[1].z, -1);  // negated
    EXPECT_FLOAT_EQ(tris.Normals()[3].y, -1);

    TVBOFace damaged;  // a model file naming positions it does not have
    damaged.Points() = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // The second triangle names position 9 of three and the third a negative one; both are skipped
    // whole.
    damaged.Indice() = {0, 1, 2, 0, 2, 9, -1, 1, 2};
    damaged.CalcNormals(false);
    ASSERT_EQ(damaged.Normals().size(), 3u);
    EXPECT_FLOAT_EQ(damaged.Normals()[1].z, 1);  // only the sound triangle counts
}

TEST(VboMesh, MaterialChangeOfAFaceReachesTheObject)
{
    TVBOObject object;
    TVBOFace* face = object.NewFace();
    TVBOFace* reported = nullptr;
    object.OnMatChange = [&](TVBOFace* sender) { reported = sender; };
    face->Material().SetTexIndex(4);
    EXPECT_EQ(reported, face);
}

TEST(VboMesh, SharedFacesForgetAnObjectThatIsGone)
{
    // The first object builds the mirrored variant and sets outline settings on it.
    auto builder = std::make_unique<TVBOObject>();
    builder->SetName("goneowner.3ds");
    ShowBufferedTriangle(*builder, "goneowner.3ds");
    builder->DoMirror(0);
    builder->SetOutlineInfo(TOutlineInfo());
    TVBOFace* shared = builder->getFace(0);
    // The mirrored list stays in the buffer, so the face remains valid while the object it pointed
    // to, and the outline settings set through it, are gone.
    builder.reset();

    TVBOObject viewer;
    viewer.SetName("goneowner.3ds");
    ShowBufferedTriangle(viewer, "goneowner.3ds");
    viewer.DoMirror(0);
    // Proves that the viewer received the builder's face and not a rebuilt one, so the null checks
    // concern the right face.
    ASSERT_EQ(viewer.getFace(0), shared);
    EXPECT_EQ(shared->Parent, nullptr);
    EXPECT_EQ(shared->OutlineInfo, nullptr);
    shared->Material().SetTexIndex(2);  // reaches no object
}

TEST(VboMesh, EmptyObjectAndGroupReportTheirStartingExtremes)
{
    TVBOObject empty;
    // The minimum starts very high and the maximum very low, so that a first point replaces both.
    // Without points these values come back unchanged, and a caller must not take them for a real
    // extent.
    EXPECT_FLOAT_EQ(empty.getMinPos().x, 3.402804e38f);
    TVBOFace* face = empty.NewFace();
    EXPECT_FLOAT_EQ(face->MinPos().y, 2147483648.0f);
    EXPECT_FLOAT_EQ(face->MaxPos().y, -2147483648.0f);
    EXPECT_EQ(empty.getFaceByName("none"), nullptr);
    // Without points or indices, normals and mirroring have nothing to do and must leave the face
    // empty.
    face->CalcNormals(false);
    face->DoMirror(1);
    EXPECT_TRUE(face->Normals().empty());
}

} // namespace
} // namespace kastro
