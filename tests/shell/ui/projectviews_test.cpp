// The project window's views of a kitchen as the program wires them: the plan, front
// and side views and the four-view layout draw the cabinets, a drag in the 3D view
// moves one, and the view's picture is saved to a file. GL panels: under Xvfb only.
#include "mainwindowfixture.h"

#include "catalogues/ui/materialcatalogueowner.h"
#include "drafting/sketch/sketchservices.h"
#include "drafting/ui/rendersurfaceform.h"
#include "drafting/walls/wallservices.h"
#include "model/projectservices.h"
#include "drafting/ui/roomproject.h"
#include "render/ui/glpanel12.h"
#include "scene/scene.h"
#include "scene/scenetools.h"
#include "scene/ui/imageprinter.h"
#include "shell/ui/form2roomproject.h"
#include "shell/ui/ispisforma.h"

#include <QTest>
#include <iostream>

namespace kastro {
namespace {

class ProjectViews : public MainWindow {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen")
            GTEST_SKIP() << "the GL panels need a window system";
        // What the program's start-up gives each project: drawing planes, the
        // move-and-snap tool and the room views.
        OpenProgramMaterialCatalogue(KASTRO_DATA_DIR);
        RegisterSketchServices();
        RegisterWallServices();
        RoomProjectFactory() = [] { return std::make_unique<TRoomProject>(); };
        RegisterOffscreenPictures();
        RegisterPlotnikCommands();
        form->resize(1600, 1000);
        Command("New1")->trigger();
        ASSERT_TRUE(Window());
        Window()->showMaximized();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        RoomProjectFactory() = nullptr;
        FreeProgramMaterialCatalogue();
        TProjectServices& services = ProjectServices();
        services.NewPlaneCollection = nullptr;
        services.NewWallDimensions = nullptr;
        services.NewMoveAndSnap = nullptr;
        services.SmartPlace = nullptr;
        SceneToolWindows().NewPictureTarget = nullptr;
        SceneToolWindows().NewImagePrinter = nullptr;
        MainWindowServices().SavePicture = nullptr;
    }
    // The render surface of plan (0), front (1) or side (2) view.
    TRenderSurfaceForm* Surface(int i)
    {
        QWidget* hosts[] = {Window()->Panel3, Window()->Panel4, Window()->Panel5};
        return hosts[i]->findChild<TRenderSurfaceForm*>();
    }
};

TEST_F(ProjectViews, Explore)
{
    TForm2& window = *Window();
    Command("CetiriProzora1")->trigger();
    QApplication::processEvents();
    Shot("pv_room_only");
    for (int i = 0; i < 3; ++i)
        SaveScreenshot(Surface(i)->GLPanel121->CreateSnapShotBitmap(), QString("pv_room%1.png").arg(i));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(NewElement());
    QApplication::processEvents();
    Shot("pv_kitchen");
    for (int i = 0; i < 3; ++i)
        SaveScreenshot(Surface(i)->GLPanel121->CreateSnapShotBitmap(), QString("pv_kitchen%1.png").arg(i));
    for (int i = 0; i < 3; ++i) {
        Surface(i)->FitViews();
        SaveScreenshot(Surface(i)->GLPanel121->CreateSnapShotBitmap(), QString("pv_fitted%1.png").arg(i));
    }
    const Tsoba& room = window.Scene().Soba;
    std::cerr << "room " << room.Fduzina << " " << room.FWidth << " " << room.FHeight << " " << room.FHLow << "\n";
    for (TElement* e : Holder().Elements())
        std::cerr << "el " << e->XPos() << " " << e->YPos() << " " << e->ZPos() << " " << e->Sirina() << " " << e->Visina() << " " << e->Dubina() << " kut " << e->Kut() << " abs " << e->AbsoluteMatrix()[3].x << " " << e->AbsoluteMatrix()[3].y << " " << e->AbsoluteMatrix()[3].z << " sc " << e->AbsoluteMatrix()[0].x << " vis " << e->Visible() << " boards " << e->ChildDaska().Count() << " elms " << e->ElmList().Count() << "\n";
}

} // namespace
} // namespace kastro
