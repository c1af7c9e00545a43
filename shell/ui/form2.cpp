/*
 * Builds the project window, ties its scene, element holder, 2D room views and message
 * subscriptions together, and takes them apart again in a fixed order. A redraw request reaches
 * Panel1, whose OnDraw leads through Panel1Draw to the scene; input on Panel1 passes through
 * eventFilter to the mouse, key and drop handlers. The layout rests on two pointers: activPanel_
 * is the view in use, and aligned_ is the one filling the client area, or null when four views are
 * shown. The window also publishes itself through globals, which the destructor clears only while
 * they still point here.
 */
#include "shell/ui/form2.h"

#include "foundation/scopedflag.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "foundation/ui/formtranslator.h"
#include "model/recalcqueue.h"
#include "model/wallplacement.h"
#include "model/selection.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/xmlprojectdocument.h"
#include "render/asynctimer.h"
#include "render/contextbuffer.h"
#include "render/glcontext.h"
#include "scene/animatedpath.h"
#include "scene/messagemanager.h"
#include "scene/mouse3d.h"
#include "shell/ui/form2roomproject.h"
#include "foundation/ui/mojdlg.h"
#include "shell/ui/opanel.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace kastro {

namespace {

QWidget* HostPanel(QWidget* parent, const char* name, int tag)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setProperty("Tag", tag);
    // Without this the palette colour SetBorder assigns would not be painted.
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

TForm2::TForm2(IProjectTree* stablo, QWidget* parent) : QMdiSubWindow(parent)
{
    // 1.
    setObjectName("Form2");
    // An accepted close also deletes the window and its project, which is why closeEvent asks
    // first.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("");
    BuildPanels();
    // 2. Meshes and textures made in any view (the room views, the editor, the
    // pictures) are drawn here too.
    Panel1->Buffer().ShareRC = ResourceRC();
    // 3. The scene draws on Panel1's context and sets up each new one.
    sc1 = std::make_unique<TscenaGL>(GetMessageManager(), this, Panel1->width(), Panel1->height(), &Panel1->Buffer());
    // 4.
    holder_ = std::make_unique<TElementHolder>(stablo);
    holder_->MakeCurrent();
    holder_->SetBaseRender(sc1->Renderer());
    sc1->Holder = holder_.get();
    // The project file reads and writes the holder's camera path.
    ProjectCameraPath() = dynamic_cast<TAnimatedPath*>(holder_->APath());
    // 5.
    Panel1Resize();
    AddMoveUndo = false;
    activPanel_ = Panel6;
    activST_ = StaticText2;
    aligned_ = Panel6;
    // 6.
    SetActiveSelf();
    // The flag starts out true, so until here AllignPanel returns without doing anything.
    desroying = false;
    // 7.
    TranslateForm(this, "DrawSurf");
    // 8. The 2D room views, once the drafting subsystem has registered them.
    if (const TRoomProjectFactory& makeRoomProject = RoomProjectFactory()) {
        fRoomProject = makeRoomProject();
        // The room views receive plain pointers into the holder and the scene. They own neither,
        // so the destructor has to release the views before both.
        fRoomProject->SetElementList(&holder_->Elements());
        fRoomProject->SetScena(sc1.get());
        fRoomProject->SetPlaneOwner(holder_.get());
        fRoomProject->Initialize(this, Panel3, Panel4, Panel5);
    }
    // 9.
    TMessageManager& messages = GetMessageManager();
    fRedrawAllRegID = messages.Subscribe(TSceneMessageKind::RedrawAll, [this](const void* sender, const TSceneMessage&) {
        // RedrawAll sends this message and then repaints Panel1 itself; skipping the window's own
        // message avoids a second repaint.
        if (sender != this)
            Panel1->ReDraw();
    });
    fActivateWindowID = messages.Subscribe(TSceneMessageKind::Activate, [this](const void* sender, const TSceneMessage&) {
        for (QWidget* panel : {Panel3, Panel4, Panel5, Panel6})
            if (sender == panel) {
                // The panel is recognised by the sender's address alone, so a view must send its
                // host panel as the sender. Only the active view changes here, not the layout.
                activPanel_ = panel;
                SetBorder();
            }
    });
    fQuadViewID = messages.Subscribe(TSceneMessageKind::QuadView,
                                     [this](const void*, const TSceneMessage&) { AllignPanel(); });
    AsyncTimer1 = std::make_unique<TAsyncTimer>();
    AsyncTimer1->SetInterval(1);
    AsyncTimer1->OnTimer = [this](TAsyncTimer&) { AsyncTimer1Timer(); };
    // 10.
    Claim3DMouse();
    ActiveProjectWindow = this;
}

TForm2::~TForm2()
{
    Mis3D().fOn3DSensor = nullptr;
    Mis3D().fOnKeyUp = nullptr;
    TMessageManager& messages = GetMessageManager();
    messages.Unsubscribe(TSceneMessageKind::RedrawAll, fRedrawAllRegID);
    messages.Unsubscribe(TSceneMessageKind::Activate, fActivateWindowID);
    messages.Unsubscribe(TSceneMessageKind::QuadView, fQuadViewID);
    if (CurrentRenderSurface == this)
        CurrentRenderSurface = nullptr;
    // A tick uses the scene, so the timer stops before anything is torn down.
    AsyncTimer1->SetEnabled(false);
    desroying = true;
    // Called while the holder, the scene and the room views all still exist, so the listener can
    // still reach them.
    if (OnbeforeDestroy)
        OnbeforeDestroy();
    fRoomProject.reset();
    if (CurrentRedrawTarget == this) {
        CurrentRedraw = nullptr;
        CurrentRedrawTarget = nullptr;
        CurrentElementList = nullptr;
        CurrentSelection = nullptr;
    }
    if (holder_ && ProjectCameraPath() == holder_->APath())
        ProjectCameraPath() = nullptr;
    // Elements are freed only once the recalculation queue has let go of them.
    RecalcList.WaitFor();
    sc1->Activate();
    // The holder was given the scene's renderer, so it goes first, with the scene active, and the
    // scene follows.
    holder_.reset();
    sc1->DeActivate();
    // Panel1 is a child widget and lives on until the base class destructor. Its draw callback
    // would otherwise reach a scene that is gone.
    Panel1->OnDraw = nullptr;
    sc1.reset();
    if (ActiveProjectWindow == this)
        ActiveProjectWindow = nullptr;
}

void TForm2::BuildPanels()
{
    client_ = new QWidget(this);
    client_->setObjectName("Form2Client");
    setWidget(client_);
    Panel3 = HostPanel(client_, "Panel3", 1);
    Panel4 = HostPanel(client_, "Panel4", 2);
    Panel5 = HostPanel(client_, "Panel5", 3);
    Panel6 = HostPanel(client_, "Panel6", 4);
    // Only Panel6 is left visible, in line with the constructor making it both the active and the
    // aligned panel.
    for (QWidget* panel : {Panel3, Panel4, Panel5})
        panel->hide();
    Panel1 = new TOPanel(Panel6);
    Panel1->setObjectName("Panel1");
    auto* layout = new QVBoxLayout(Panel6);
    // The host's colour shows round the view and marks the active one.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Panel1);
    Panel1->OnDraw = [this](TOPanel&) { Panel1Draw(); };
    Panel1->setMouseTracking(true);
    Panel1->setAcceptDrops(true);
    Panel1->installEventFilter(this);
    client_->installEventFilter(this);
    StaticText2 = new QLabel("Perspektiva", Panel1);
    StaticText2->setObjectName("StaticText2");
    StaticText2->move(4, 4);
    StaticText2->installEventFilter(this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    BuildPopupMenu();
    SetBorder();
}

void TForm2::SetActiveSelf()
{
    CurrentSelection = holder_->Selekcija();
    CurrentElementList = &holder_->Elements();
    CurrentRedrawTarget = this;
    // The target comes back as a void pointer and is cast straight to TForm2. With several base
    // classes, a pointer to one of the bases stored there could give a wrong address, so it must
    // be set from a TForm2 pointer.
    CurrentRedraw = [](void* target) { static_cast<TForm2*>(target)->RedrawAll(); };
    CurrentRenderSurface = this;
}

TElementHolder* TForm2::Holder()
{
    return holder_.get();
}

void TForm2::LoadProjectFile(const std::string& fileName)
{
    holder_->MakeCurrent();
    // The qualified name picks the free function; unqualified, the member of the same name would
    // hide it.
    kastro::LoadProjectFile(sc1.get(), fileName);
}

void TForm2::UpdateAfterLoad()
{
    // The room views rebuild from the loaded walls and planes; the 3D view shows the
    // loaded state at once.
    if (fRoomProject)
        fRoomProject->ReinitializeAfterLoad();
    sc1->first = true;
    holder_->RefreshTree();
    if (OnProjectRead)
        OnProjectRead();
}

void TForm2::GetNewKorpPos(TElement& newel)
{
    const Tsoba& room = sc1->Soba;
    // The room's sizes are scaled by 1000 for the placement: a length of 4.5 is passed as 4500.
    TNewElementPlacement(*holder_, room.Fduzina * 1000.0, room.FWidth * 1000.0).GetNewKorpPos(newel);
}

void TForm2::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void TForm2::RedrawAll()
{
    GetMessageManager().Send(this, TSceneMessage{TSceneMessageKind::RedrawAll, {}});
    Panel1->ReDraw();
}

void TForm2::Panel1Draw()
{
    // The scene's context setup waits for the first draw that finds a rendering context, and the
    // flag keeps it from running again on later draws.
    if (!contextReady_ && Panel1->GetIsRenderingContextAvailable()) {
        contextReady_ = true;
        sc1->ContextReady();
    }
    // A draw that arrives while the scene is busy is dropped, not queued.
    if (!sc1->SceneBusy) {
        sc1->SetArea(Panel1->width(), Panel1->height());
        sc1->Draw();
    }
}

void TForm2::Panel1Resize()
{
    // Resize events can arrive while the panels are still being built, before the scene exists.
    if (!sc1)
        return;
    sc1->SetArea(Panel1->width(), Panel1->height());
    Panel1->ReDraw();
}

void TForm2::AktivirajGl()
{
    if (Panel1->GetIsRenderingContextAvailable())
        Panel1->Buffer().Context()->Activate();
}

void TForm2::DeAktivirajGl()
{
    if (Panel1->GetIsRenderingContextAvailable())
        Panel1->Buffer().Context()->Deactivate();
}

int TForm2::PanelWidth() const { return Panel1->width(); }
int TForm2::PanelHeight() const { return Panel1->height(); }
void TForm2::SwapBuffers() { Panel1->SwapBuffers(); }

// These measure the active host panel, which may be a 2D view, whereas PanelWidth and PanelHeight
// always measure Panel1. Inside Panel6 the layout margins make Panel1 4 pixels smaller each way.
int TForm2::getWidth() { return activPanel_->width(); }
int TForm2::getHeight() { return activPanel_->height(); }

QImage TForm2::getBufferBitmap()
{
    // The flag stays set until the function returns, so the snapshot is taken with it on.
    TScopedFlag picture(sc1->PictureFrame, true);
    return Panel1->CreateSnapShotBitmap();
}

QImage TForm2::getPrintImage(int w, int h)
{
    if (activPanel_ != Panel6) {
        QImage blank(w, h, QImage::Format_RGB888);
        blank.fill(Qt::white);
        return blank;
    }
    TSceneBitmap bitmap;
    sc1->BmpDraw(w, h, bitmap, sc1->CrtajSve, sc1->CrtajZidove);
    if (bitmap.rgb.empty()) {
        // The log says why; the user learns that no picture came, not a wrong one.
        ShowMessage(TranslateText("Slika nije nacrtana: crtanje izvan ekrana nije uspjelo."));
        // The caller gets a null image here and has to check for it.
        return {};
    }
    // The row length is given because the rows are tightly packed, while QImage would otherwise
    // assume rows padded to 4 bytes: at width 101 a row is 303 bytes, not 304.
    const QImage picture(bitmap.rgb.data(), bitmap.width, bitmap.height, bitmap.width * 3, QImage::Format_RGB888);
    return picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage TForm2::GetFrameBuffer()
{
    return getPrintImage(getWidth(), getHeight());
}

void TForm2::SetDimensions(int w, int h)
{
    showNormal();
    // The window grows by what its client area lacks, so the frame is kept: with a client 800 wide
    // and w = 1000 it becomes 204 wider. The extra 4 cover the 2 pixel margins on both sides of
    // Panel1.
    resize(size() + QSize(w + 4 - client_->width(), h + 4 - client_->height()));
}

void TForm2::Layout()
{
    // The other panels are placed in their quarters even while hidden, so a switch to four views
    // finds them ready.
    QuadAllign();
    if (aligned_)
        aligned_->setGeometry(client_->rect());
}

void TForm2::QuadAllign()
{
    const int w = client_->width() / 2, h = client_->height() / 2;
    // The right and lower quarters take the remainder of the halving: a client 801 wide splits
    // into 400 and 401, leaving no gap.
    const QRect quarters[] = {{0, 0, w, h}, {w, 0, client_->width() - w, h}, {0, h, w, client_->height() - h},
                              {w, h, client_->width() - w, client_->height() - h}};
    const QWidget* panels[] = {Panel3, Panel4, Panel5, Panel6};
    for (int i = 0; i < 4; ++i)
        if (panels[i] != aligned_)
            const_cast<QWidget*>(panels[i])->setGeometry(quarters[i]);
}

void TForm2::AllignPanel()
{
    if (desroying)
        return;
    if (aligned_ == activPanel_) {
        // Cleared before QuadAllign, which skips the aligned panel and would leave this one at
        // full size.
        aligned_ = nullptr;
        QuadAllign();
        for (QWidget* panel : {Panel3, Panel4, Panel5, Panel6, static_cast<QWidget*>(Panel1)})
            panel->show();
    } else {
        // Reached from the four-view layout, and also when another view than the active one fills
        // the window.
        for (QWidget* panel : {Panel3, Panel4, Panel5, Panel6})
            if (panel != activPanel_)
                panel->hide();
        if (activPanel_ != Panel6)
            Panel1->hide();
        aligned_ = activPanel_;
        Layout();
    }
}

void TForm2::ShowPogled(int index)
{
    QWidget* panels[] = {Panel3, Panel4, Panel5, Panel6};
    // The panels are hidden before the index is checked, so a value outside 0 to 3 leaves all four
    // hidden while the active and aligned panels stay as they were.
    for (QWidget* panel : panels)
        panel->hide();
    if (index < 0 || index > 3)
        return;
    activPanel_ = panels[index];
    aligned_ = activPanel_;
    activPanel_->show();
    if (index == 3)
        Panel1->show();
    SetBorder();
    Layout();
}

void TForm2::SetBorder()
{
    // All four are recoloured each time, so the previously active panel loses its mark without
    // having to be remembered.
    for (QWidget* panel : {Panel3, Panel4, Panel5, Panel6}) {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, panel == activPanel_ ? QColor(0, 128, 128) : QColor(240, 240, 240));
        panel->setPalette(palette);
    }
}

void TForm2::closeEvent(QCloseEvent* event)
{
    if (holder_->Saved) {
        event->accept();
        return;
    }
    switch (MojDlgShow("Želite li spremiti projekt ?")) {
    case mrOK:
        // The window closes only after a save that reports success; with no handler connected, or
        // a failed save, it stays open.
        if (OnSaveProject && OnSaveProject())
            event->accept();
        else
            event->ignore();
        break;
    case mrNo: event->accept(); break;
    // Any answer other than save or discard keeps the window and the project.
    default: event->ignore(); break;
    }
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize) {
        Layout();
        return false;
    }
    if (watched == StaticText2 && event->type() == QEvent::MouseButtonDblClick) {
        AllignPanel();
        return true;
    }
    if (watched != Panel1)
        return false;
    switch (event->type()) {
    case QEvent::Resize: Panel1Resize(); return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Qt delivers the second press of a double click only as this event, so it goes through
        // the press handler too before FormDblClick runs.
        const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
        Panel1MouseDown(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()), doubleClick);
        if (doubleClick && e->button() == Qt::LeftButton)
            FormDblClick();
        // Presses are passed on to Panel1, unlike moves and releases, which end here.
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        FormMouseMove(e->buttons(), e->modifiers(), int(e->position().x()), int(e->position().y()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        FormMouseUp(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()), false);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        // A drag enter event derives from the move event, so one cast serves both. Qt sends
        // further moves and the drop only to a widget that accepted the enter.
        if (Panel1DragOver(e->mimeData(), int(e->position().x()), int(e->position().y())))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        Panel1DragDrop(e->mimeData(), int(e->position().x()), int(e->position().y()));
        e->acceptProposedAction();
        return true;
    }
    case QEvent::Wheel:
        FormMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        Panel1KeyDown(e->key(), e->modifiers());
        return true;
    }
    default: return false;
    }
}

void TForm2::ToggleAnimationTimer()
{
    AsyncTimer1->SetEnabled(!AsyncTimer1->Enabled());
}

// Ticks are posted to the main thread one at a time, so input is handled between them
// without pumping messages here.
void TForm2::AsyncTimer1Timer()
{
    // Lowered while the camera makes its step and raised again at the end of each tick.
    ProcesMOuse = false;
    sc1->Camera.CanMove = true;
    sc1->Camera.CaMFunc = CameraUnit::rotate;
    sc1->Camera.CamRotate(1, 0);
    Panel1->ReDraw();
    ProcesMOuse = true;
}

TForm2* ActiveForm2()
{
    // Null when no project window is active or when the active one is of another class, so callers
    // must test the result.
    return dynamic_cast<TForm2*>(ActiveProjectWindow);
}

} // namespace kastro
