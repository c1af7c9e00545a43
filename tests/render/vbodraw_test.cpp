/*
 * Draws faces in a real scene and reads pixels back to check colours, skipped arrays, holes and
 * picking. The fixture puts one object before a camera on the z axis, and each test gives it
 * faces, draws a frame and looks at chosen points. The stream tests at the end need no scene: they
 * save one cube and load another from the same bytes.
 */
#include "render/primitives.h"

#include "foundation/streams.h"

#include "scene_fixture.h"

namespace kastro {
namespace {

class FaceDrawing : public test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (IsSkipped())
            return;
        LookAt({0, 0, 5}, {0, 0, 0});
        object = new TVBOObject();
        renderer->Objects().Add(object);
        renderer->FillingSet = fmFill;  // untextured: plain colours
    }

    // A unit square around the origin in the z = 0 plane, facing the camera.
    TVBOFace* AddSquare(float z = 0)
    {
        TVBOFace* face = object->NewFace();
        face->Points() = {{-0.5f, -0.5f, z}, {-0.5f, 0.5f, z}, {0.5f, 0.5f, z}, {0.5f, -0.5f, z}};
        // Both triangles run clockwise as seen from the camera at z = 5, and they share the
        // diagonal from corner 0 to corner 2.
        face->Indice() = {0, 1, 2, 0, 2, 3};
        return face;
    }

    TVBOObject* object = nullptr;
};

TEST_F(FaceDrawing, SelectedFaceDrawsRedInsteadOfItsColours)
{
    TVBOFace* face = AddSquare();
    face->Colors().assign(4, Vec3f{0, 0, 1});
    renderer->GlobalLight = {1, 1, 1, 1};
    DrawFrame();
    const auto blue = PixelAt({0, 0, 0});
    // Only whether a channel is lit is checked, so the exact shading does not matter.
    EXPECT_GT(blue[2], 0);
    EXPECT_EQ(blue[0], 0);
    face->SetSelected(true);
    DrawFrame();
    const auto red = PixelAt({0, 0, 0});
    EXPECT_GT(red[0], 0);
    EXPECT_EQ(red[2], 0);
}

TEST_F(FaceDrawing, ShortArraysStayOffAndBadIndicesDrawNothing)
{
    renderer->GlobalLight = {1, 1, 1, 1};
    TVBOFace* face = AddSquare();
    DrawFrame();
    const auto plain = PixelAt({0, 0, 0});
    // The baseline must not be black, or the comparison below would also pass when nothing is
    // drawn.
    ASSERT_NE(plain, (std::array<int, 3>{0, 0, 0}));

    // Fewer colours, normals or coordinates than positions: the arrays are left out.
    face->Colors() = {{0, 0, 1}};
    face->Normals() = {{0, 0, 1}};
    face->TexCoord() = {{0, 0}};
    DrawFrame();
    EXPECT_EQ(PixelAt({0, 0, 0}), plain);

    // The last index lies far beyond the four positions. The pixel read next, (0.2, -0.2), is in
    // the second triangle, the one that uses it, and has to stay black.
    face->Indice() = {0, 1, 2, 0, 2, 400000};
    DrawFrame();
    EXPECT_EQ(PixelAt({0.2f, -0.2f, 0}), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(FaceDrawing, ContoursDrawAndAnEmptyTessellatorGoes)
{
    renderer->GlobalLight = {1, 1, 1, 1};
    TVBOFace* face = object->NewFace();
    Tgldata* outer = face->AddKonture();
    outer->Points() = {{-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}, {0.2f, -0.2f, 0}};
    outer->Normals() = {{0, 0, 1}};
    Tgldata* hole = face->AddKonture();
    // Runs against the outer contour, which makes it a hole. The ring pixel at x = -0.15 lies
    // between the outer edge at -0.2 and the hole's edge at -0.08.
    hole->Points() = {{-0.08f, -0.08f, 0}, {0.08f, -0.08f, 0}, {0.08f, 0.08f, 0}, {-0.08f, 0.08f, 0}};
    DrawFrame();
    const auto ring = PixelAt({-0.15f, 0, 0});
    EXPECT_GT(ring[0], 0);
    EXPECT_EQ(PixelAt({0, 0, 0}), (std::array<int, 3>{0, 0, 0}));  // the hole

    // Drawing a face whose tessellator holds no contours drops the tessellator, so after a frame
    // Konture() has to be fetched again and checked for null.
    face->Konture()->Clear();
    DrawFrame();
    EXPECT_EQ(face->Konture(), nullptr);
}

TEST_F(FaceDrawing, FacesPickTheirObjectOrItsOwner)
{
    AddSquare();
    const Vec3f w = renderer->WorldToScreen({0, 0, 0});
    int name = -1;
    EXPECT_EQ(renderer->GlGetHit(int(w.x), kSize - int(w.y), name), object);
    object->SetPickable(false);
    EXPECT_EQ(renderer->GlGetHit(int(w.x), kSize - int(w.y), name), nullptr);
}

TEST_F(FaceDrawing, PickableFacesAreHitOneByOne)
{
    // Two squares side by side: each is its own hit; the object itself is none.
    TVBOFace* left = AddSquare();
    for (Vec3f& p : left->Points())
        p.x -= 0.6f;
    TVBOFace* right = AddSquare();
    for (Vec3f& p : right->Points())
        p.x += 0.6f;
    // The squares now span x from -1.1 to -0.1 and from 0.1 to 1.1, so each test point belongs to
    // one face.
    object->PickableFaces = true;
    int name = -1;
    for (const auto& [face, x] : {std::pair{left, -0.6f}, std::pair{right, 0.6f}}) {
        const Vec3f w = renderer->WorldToScreen({x, 0, 0});
        EXPECT_EQ(renderer->GlGetHitTarget(int(w.x), kSize - int(w.y), name), face);
        // The target is a face here, which GlGetHit does not return: it gives null although
        // something was hit.
        EXPECT_EQ(renderer->GlGetHit(int(w.x), kSize - int(w.y), name), nullptr);
    }
}

TEST(VboStream, FaceFlagsAreStoredAndOnlyTheOwnMaterialFlagIsRead)
{
    TGlCube source;
    source.getFace(0)->SetUseLocalMaterial(true);
    MemoryStream stream;
    source.SaveTostream(stream);

    TGlCube target;
    // Saving leaves the position at the end, so it goes back to the start before loading.
    stream.Seek(0);
    target.LoadFromStream(stream);
    ASSERT_EQ(target.FaceCount(), 1);
    EXPECT_TRUE(target.getFace(0)->UseLocalMaterial());

    TGlCube oneFace;
    TGlCube twoFaces;  // more stored entries than faces: the extra ones are skipped
    twoFaces.NewFace();
    // Only the second entry carries the flag. If loading took the wrong entry for the single face,
    // the flag would show up there.
    twoFaces.getFace(1)->SetUseLocalMaterial(true);
    MemoryStream second;
    twoFaces.SaveTostream(second);
    second.Seek(0);
    oneFace.LoadFromStream(second);
    EXPECT_FALSE(oneFace.getFace(0)->UseLocalMaterial());
    EXPECT_EQ(oneFace.FaceCount(), 1);
}

} // namespace
} // namespace kastro
