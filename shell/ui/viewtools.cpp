/*
 * Registers the factories and the show and hide hooks through which the main window gets its view
 * tools. Small wrapper classes adapt a form to the interface the main window expects and own it
 * through TOwnedForm. A factory call makes a new wrapper, while the align tool is a single palette
 * kept in a file-level pointer.
 */
#include "shell/ui/viewtools.h"

#include "scene/animatedpath.h"
#include "scene/ui/aligntool.h"
#include "scene/ui/cameratoolbar.h"
#include "scene/ui/collisioneditor.h"
#include "scene/ui/dotvideorecorder.h"
#include "scene/ui/imageprinter.h"
#include "scene/ui/viewmanager.h"
#include "scene/ui/visibilitytool.h"
#include "model/mainwindowservices.h"
#include "shell/ui/form1tools.h"
#include "shell/ui/form2.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace kastro {

namespace {

// The tool's widget goes to the main window, which may free it first.
template <class Form>
class TOwnedForm {
public:
    TOwnedForm() : form_(new Form) {}
    // The QPointer clears itself when the form has already been deleted through its Qt parent, and
    // deleting null does nothing, so the form is freed once whichever side goes first.
    ~TOwnedForm() { delete form_.data(); }
    Form* form() const { return form_.data(); }

private:
    QPointer<Form> form_;
};

class TVisibilityTool final : public IVisibilityTool {
public:
    TVisibilityTool()
    {
        // Reads the wrapper's FonChange at the time of the call, so a handler assigned after
        // construction still works and an unset one is skipped.
        tool_.form()->FonChange = [this] {
            if (FonChange)
                FonChange();
        };
    }
    QWidget* ShowHideToolbar() override { return tool_.form(); }
    void SetElmList(TElementHolder* holder) override { tool_.form()->SetElmList(holder); }
    void DoTranslate() override { tool_.form()->DoTranslate(); }

private:
    TOwnedForm<TVisibiltiToolForm> tool_;
};

class TViewManagerTool final : public IViewToolbar {
public:
    TViewManagerTool()
    {
        TViewManager* manager = tool_.form();
        // The camera belongs to the window's scene, so the pointer is good only while that window
        // lives; it is fetched anew on demand and is null without a project.
        manager->ProjectCamera = []() -> CameraUnit::Tcamera* {
            TForm2* window = ActiveForm2();
            return window ? &window->Scene().Camera : nullptr;
        };
        manager->ProjectSnapshot = [] {
            TForm2* window = ActiveForm2();
            if (!window)
                return QImage();
            // The status text stays out of the picture.
            const bool shown = window->StaticText2 && window->StaticText2->isVisible();
            // The earlier state is remembered, so a label that was already hidden does not appear
            // after the snapshot.
            if (shown)
                window->StaticText2->hide();
            QImage picture = window->getBufferBitmap();
            if (shown)
                window->StaticText2->show();
            return picture;
        };
    }
    QWidget* Widget() override { return tool_.form(); }
    // Nothing to do: the callbacks above look up the active window themselves, so they follow a
    // project change.
    void ProjectChanged() override {}

private:
    TOwnedForm<TViewManager> tool_;
};

class TCameraToolbarTool final : public IViewToolbar {
public:
    QWidget* Widget() override { return tool_.form(); }
    void ProjectChanged() override
    {
        // The project window has no named views of its own.
        if (TCameraToolbarForm* toolbar = tool_.form())
            toolbar->SetViewSetups(nullptr);
    }

private:
    TOwnedForm<TCameraToolbarForm> tool_;
};

class TCollisionTool final : public ICollisionWindow {
public:
    TCollisionTool()
    {
        tool_.form()->FonChange = [this] {
            if (FonChange)
                FonChange();
        };
    }
    QWidget* Widget() override { return tool_.form(); }
    void DoTranslate() override { tool_.form()->DoTranslate(); }

private:
    TOwnedForm<TCollisionEditorForm> tool_;
};

// The palette is created with the window that is active at first use and may be destroyed with it.
// The pointer then reads null and the next ShowAlignTool makes a new one.
QPointer<TAlignTool> alignTool;

void ShowAlignTool()
{
    if (!alignTool)
        alignTool = new TAlignTool(QApplication::activeWindow());
    alignTool->DoShowForm();
}

void HideAlignTool()
{
    if (alignTool)
        alignTool->hide();
}

} // namespace

void RegisterViewTools()
{
    TMainWindowTools& tools = MainWindowTools();
    tools.VisibilityTool = [] { return std::make_unique<TVisibilityTool>(); };
    tools.ViewManager = [] { return std::make_unique<TViewManagerTool>(); };
    tools.CameraToolbar = [] { return std::make_unique<TCameraToolbarTool>(); };
    tools.CollisionWindow = [] { return std::make_unique<TCollisionTool>(); };
    RegisterVideoRecorder();
    RegisterOffscreenPictures();
    RegisterCameraPath();
    MainWindowServices().AlignTool = ShowAlignTool;
    MainWindowServices().HideAlignTool = HideAlignTool;
}

} // namespace kastro
