// A frame of boards as a kitchen draws them (catalogue textures shared by many boards,
// a board's own colour, a see-through door, a selected face, mirrored and turned
// boards) stays the picture it was, pixel for pixel, however the faces' state is
// handed to OpenGL.

#include "render/materialcatalogue.h"
#include "render/primitives.h"

#include "board_picture_catalogue.h"
#include "kept_pictures.h"
#include "scene_fixture.h"

#include <filesystem>
#include <string>

namespace kastro {
namespace {

class BoardFramePicture : public test::SceneFixture {
protected:
    BoardFramePicture()
        : dir_(std::filesystem::temp_directory_path() / ("kastro_boardframe_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir_);
        catalogue_ = std::make_unique<test::BoardPictureCatalogue>(dir_);
    }
    ~BoardFramePicture() override
    {
        SetMaterialCatalogue(nullptr);
        renderer.reset();
        std::filesystem::remove_all(dir_);
    }

    void SetUp() override
    {
        SceneFixture::SetUp();
        if (IsSkipped())
            return;
        SetMaterialCatalogue(catalogue_.get());
        LookAt({1.0f, 1.3f, 3.0f}, {0.25f, 0.3f, -0.2f});
        camera.SetFocalLength(30);
        renderer->GlobalLight = {0.3f, 0.3f, 0.3f, 1};
        auto* light = new TGLLightSource();
        light->SetLightStyle(lsOmni);
        light->Position().SetVektor({1.5f, 2.5f, 2});
        renderer->AddLight(light);
        // A cabinet: sides, bottom, top and shelf share one wood, the back another;
        // boards of one wood follow each other and are broken by boards of others.
        Textured({0.018f, 0.72f, 0.5f}, {0, 0, -0.5f}, 0);
        Textured({0.018f, 0.72f, 0.5f}, {0.582f, 0, -0.5f}, 0);
        Textured({0.564f, 0.018f, 0.5f}, {0.018f, 0, -0.5f}, 0);
        Textured({0.564f, 0.004f, 0.7f}, {0.018f, 0.0f, -0.504f}, 1)->SetPitchAngle(90);
        Textured({0.564f, 0.018f, 0.5f}, {0.018f, 0.702f, -0.5f}, 0);
        Textured({0.564f, 0.018f, 0.46f}, {0.018f, 0.36f, -0.48f}, 2);
        // A door of its own colour, a see-through door in front of it, a mirrored
        // board and a turned one of the first wood, a board with a selected face.
        TGlCube* door = Board({0.29f, 0.7f, 0.018f}, {0.0f, 0.01f, 0.02f});
        door->LocalMaterial().Texture().Disabled = true;
        door->LocalMaterial().FaceProperties().Diffuse().SetDirectColor({0.2f, 0.5f, 0.8f, 1});
        TGlCube* glass = Board({0.29f, 0.7f, 0.018f}, {0.3f, 0.01f, 0.04f});
        glass->LocalMaterial().Texture().Disabled = true;
        glass->LocalMaterial().FaceProperties().Diffuse().SetDirectColor({0.9f, 0.9f, 0.6f, 0.5f});
        TGlCube* mirrored = Textured({0.3f, 0.4f, 0.018f}, {0.9f, 0.0f, -0.2f}, 1);
        mirrored->DoMirror(0);
        Textured({0.3f, 0.02f, 0.3f}, {0.75f, 0.45f, 0.1f}, 2)->SetTurnAngle(30);
        Textured({0.2f, 0.2f, 0.2f}, {-0.35f, 0, 0.1f}, 0)->getFace(0)->SetSelected(true);
        Textured({0.018f, 0.5f, 0.4f}, {-0.4f, 0.3f, -0.4f}, 1);
    }

    TGlCube* Board(Vec3f size, Vec3f at)
    {
        auto* cube = new TGlCube(nullptr, size.x, size.y, size.z);
        cube->Position().SetVektor(at);
        renderer->Objects().Add(cube);
        return cube;
    }

    TGlCube* Textured(Vec3f size, Vec3f at, int wood)
    {
        TGlCube* cube = Board(size, at);
        cube->getFace(0)->Material().SetTexIndex(wood);
        return cube;
    }

    QImage Frame()
    {
        DrawFrame({0.2f, 0.2f, 0.25f, 1});
        TContextActivation active(window.Context());
        return test::BackBufferPicture(kSize, kSize);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<test::BoardPictureCatalogue> catalogue_;
};

TEST_F(BoardFramePicture, BoardsDrawAsTheKeptPictureFrameAfterFrame)
{
    // The first frame makes the textures and buffers (and still shows the selected
    // face red, which later frames do not); the frames after it draw alike.
    Frame();
    test::ExpectLikeKeptPicture(Frame(), "boards_plain");
    test::ExpectLikeKeptPicture(Frame(), "boards_plain");
}

TEST_F(BoardFramePicture, UntexturedFrameDrawsAsTheKeptPicture)
{
    renderer->FillingSet = fmFill | fmLines;
    Frame();
    test::ExpectLikeKeptPicture(Frame(), "boards_untextured");
}

} // namespace
} // namespace kastro
