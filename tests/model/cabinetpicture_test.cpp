// A cabinet drawn through the model's passes as a kitchen view draws it (faces,
// every board's edges, the outline of the selected cabinet) stays the picture it
// was, pixel for pixel, however the meshes hand their batches to OpenGL; a cabinet
// moved under a lamp shows itself and its shadow in the new place at the next frame.

#include "model/daska.h"
#include "model/element.h"
#include "model/scenedrawswitches.h"

#include "render/primitives.h"
#include "render/stencilshadow.h"

#include "render/board_picture_catalogue.h"
#include "render/kept_pictures.h"
#include "render/scene_fixture.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kastro {
namespace {

class CabinetPicture : public test::SceneFixture {
protected:
    CabinetPicture()
        : dir_(std::filesystem::temp_directory_path() / ("kastro_cabinetpicture_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir_);
        catalogue_ = std::make_unique<test::BoardPictureCatalogue>(dir_);
    }
    ~CabinetPicture() override
    {
        SetMaterialCatalogue(nullptr);
        SceneDrawSwitches() = switches_;
        renderer.reset();
        std::filesystem::remove_all(dir_);
    }

    void SetUp() override
    {
        SceneFixture::SetUp();
        if (IsSkipped())
            return;
        SetMaterialCatalogue(catalogue_.get());
        LookAt({1.6f, 1.5f, 2.4f}, {0.6f, 0.36f, -0.28f});
        camera.SetFocalLength(30);
        renderer->GlobalLight = {0.3f, 0.3f, 0.3f, 1};
        auto* light = new TGLLightSource();
        light->SetLightStyle(lsOmni);
        light->Position().SetVektor({1.2f, 2, 1.5f});
        renderer->AddLight(light);
        // Sides, bottom, top, a shelf, a thin back and two doors of three woods, and a
        // second cabinet beside it, outlined, with a selected door.
        for (TElement* cabinet : {&cabinet_, &selected_}) {
            const double x = cabinet == &cabinet_ ? 0 : 620;
            cabinet->Initialize(x, 0, 0, 720, 600, 560, 18);
            Board(*cabinet, 0, 0, 0, 720, 560, VertBok, 0);
            Board(*cabinet, 582, 0, 0, 720, 560, VertBok, 0);
            Board(*cabinet, 18, 0, 0, 564, 560, Horiz, 0);
            Board(*cabinet, 18, 702, 0, 564, 560, Horiz, 0);
            Board(*cabinet, 18, 360, 20, 564, 520, Horiz, 2);
            Board(*cabinet, 18, 0, 556, 720, 564, VertFront, 1)->SetDebljina(4);
            Board(*cabinet, 0, 0, -18, 716, 298, VertFront, 2);
            Board(*cabinet, 302, 0, -18, 716, 298, VertFront, 2)->SetSelected(cabinet == &selected_);
            cabinet->TransformChanged();
            renderer->ManualRender = [this](TbaseRender& r) {
                for (TElement* drawn : {&cabinet_, &selected_})
                    drawn->Redraw(&r);
                for (TElement* drawn : {&cabinet_, &selected_})
                    drawn->DoLineRender(&r);
                glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_HINT_BIT);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDisable(GL_LIGHTING);
                selected_.OutlineDraw(&r, {0.9f, 0, 0, 1});
                glPopAttrib();
            };
        }
    }

    Tdaska* Board(TElement& cabinet, double x, double y, double z, double v, double s, TSmjerDaske smjer, int wood)
    {
        Tdaska* board = Tdaska::CreateDaska(&cabinet, x, y, z, v, s, 18);
        board->SetSmjer(smjer);
        board->SetTexIndex(wood);
        return board;
    }

    // The second frame: the first makes the textures and buffers.
    QImage Frame()
    {
        DrawFrame({0.2f, 0.2f, 0.25f, 1});
        DrawFrame({0.2f, 0.2f, 0.25f, 1});
        TContextActivation active(window.Context());
        return test::BackBufferPicture(kSize, kSize);
    }

    TElement cabinet_, selected_;

private:
    TSceneDrawSwitches switches_ = SceneDrawSwitches();
    std::filesystem::path dir_;
    std::unique_ptr<test::BoardPictureCatalogue> catalogue_;
};

TEST_F(CabinetPicture, TexturedAndPlainFramesDrawAsTheKeptPictures)
{
    const struct {
        const char* picture;
        TFillingSet filling;
    } cases[] = {
        {"cabinet_textured", fmFill | fmLines | fmUsetex},
        {"cabinet_untextured", fmFill | fmLines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        renderer->FillingSet = c.filling;
        test::ExpectLikeKeptPicture(Frame(), c.picture);
    }
}

// Two cabinets on a floor under a lamp, in the scene's own objects as the kitchen
// view keeps them, drawn with stencil shadows.
class CabinetShadow : public test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (IsSkipped())
            return;
        LookAt({0.3f, 3.6f, 4.2f}, {0.3f, 0.2f, -0.4f});
        camera.SetFocalLength(30);
    }

    // A new renderer, so nothing is kept from earlier frames; returns the first cabinet.
    TElement* Build(double firstX)
    {
        renderer = std::make_unique<TbaseRender>(&panel);
        renderer->Camera = &camera;
        renderer->GlobalLight = {0.3f, 0.3f, 0.3f, 1};
        renderer->FillingSet = fmFill | fmLines;
        auto* floor = new TGlCube(nullptr, 4, 0.02f, 4);
        floor->SetCentered(true);
        floor->Position().SetVektor({0.4f, -0.01f, -0.4f});
        floor->CastShadow = false;
        renderer->Objects().Add(floor);
        auto* light = new TGLLightSource();
        light->SetLightStyle(lsOmni);
        light->Position().SetVektor({1.4f, 2.0f, 0.6f});
        renderer->AddLight(light);
        shadows = dynamic_cast<TGLStencilShadowRender*>(renderer->StencilShadowMaker());
        shadows->Active = true;
        shadows->ShadowColor = {0, 0, 0, 0.5f};
        TElement* first = nullptr;
        for (double x : {firstX, 700.0}) {
            auto* cabinet = new TElement();
            cabinet->Initialize(x, 0, 0, 720, 600, 560, 18);
            for (double side : {0.0, 582.0})
                Tdaska::CreateDaska(cabinet, side, 0, 0, 720, 560, 18)->SetSmjer(VertBok);
            for (double y : {0.0, 702.0})
                Tdaska::CreateDaska(cabinet, 18, y, 0, 564, 560, 18)->SetSmjer(Horiz);
            cabinet->TransformChanged();
            renderer->Objects().Add(cabinet);
            first = first ? first : cabinet;
        }
        return first;
    }

    QImage Frame()
    {
        DrawFrame({0.2f, 0.2f, 0.25f, 1});
        TContextActivation active(window.Context());
        return test::BackBufferPicture(kSize, kSize);
    }

    TGLStencilShadowRender* shadows = nullptr;
};

TEST_F(CabinetShadow, AMovedCabinetAndItsShadowShowInTheNewPlaceAtTheNextFrame)
{
    TElement* cabinet = Build(0);
    Frame();
    const QImage before = Frame();
    cabinet->SetXPos(-400);
    const QImage moved = Frame();
    Build(-400);
    const QImage fresh = Frame();
    SaveScreenshot(moved, "cabinet_moved_with_shadow.png");
    EXPECT_GT(test::ComparePictures(moved, before, 3).differing, 300) << "the move should show";
    EXPECT_LE(test::ComparePictures(moved, fresh, 3).differing, 8);
    shadows->Active = false;
    EXPECT_GT(test::ComparePictures(Frame(), fresh, 3).differing, 300) << "the shadows should show";
}

} // namespace
} // namespace kastro
