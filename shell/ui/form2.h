#pragma once
// The project window: the one MDI child of the main window in which the open project
// lives. It owns the project's element holder (ActiveHolder) and its scene, draws the
// scene in Panel1, turns mouse and keys into selection, moves and camera motion
// (form2mouse.cpp), offers the context menu (form2popup.cpp) and tells the main window
// about selection, changes, saving and inserted elements through its events.

#include "scene/scene.h"
#include "model/activeproject.h"
#include "model/watchedelement.h"
#include "shell/projectshell.h"

#include <QImage>
#include <QMdiSubWindow>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMimeData;

namespace kastro {

class IProjectTree;
class IRoomProject;
class TAsyncTimer;
class TElement;
class TKastroObject;
class TOPanel;

class TForm2 : public QMdiSubWindow,
               public IProjectWindow,
               public IRenderCommandInterface,
               public ISceneSurface {
    Q_OBJECT
public:
    // The holder shows its elements in the tree (may be none).
    explicit TForm2(IProjectTree* stablo, QWidget* parent = nullptr);
    ~TForm2() override;

    // IProjectWindow
    void LoadProjectFile(const std::string& fileName) override;
    void UpdateAfterLoad() override;
    void SetFileName(const std::string& fileName) override { Filename = fileName; }
    void SetCaption(const std::string& caption) override;
    // Publishes the redraw-all message and repaints the 3D view once.
    void RedrawAll() override;
    TElementHolder* Holder() override;

    // IRenderCommandInterface: the project window moves no camera through it.
    void Move(float, float) override {}
    void Rotate(float, float) override {}
    void Zoom(float) override {}
    void CameraNullPos() override {}
    void CameraNewTarget(void*) override {}
    void CameraResetTarget() override {}
    void ReDrawSurface() override { RedrawAll(); }
    int getWidth() override;
    int getHeight() override;
    void MakeNewView(bool) override {}
    // The 3D view's last frame, and a picture of the active view at a size (blank for
    // the 2D views); both without the move arrows. A picture that cannot be drawn is
    // none, and the user is told.
    QImage getBufferBitmap();
    QImage getPrintImage(int w, int h);
    // Whether the perspective view is the active one.
    bool IsPerspectiveActive() const { return activPanel_ == Panel6; }
    // A picture of the active view at its size (blank for the 2D views).
    QImage GetFrameBuffer();
    // A normal window whose client area is w by h plus 4 pixels each (recording a
    // camera path at a chosen size).
    void SetDimensions(int w, int h);

    // Stands a new element against the chosen wall, after the selection.
    void GetNewKorpPos(TElement& newel);
    void AllignPanel();
    void ShowPogled(int index);
    void QuadAllign();
    void SetBorder();
    void SetActiveSelf();
    TscenaGL& Scene() { return *sc1; }
    QWidget* ActivPanel() const { return activPanel_; }

    // Mouse and keys of the 3D view (window coordinates, y from the top).
    void Panel1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y, bool doubleClick);
    void FormMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int x, int y);
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y, bool doubleClick);
    // True when handled; every key is consumed anyway.
    bool Panel1KeyDown(int key, Qt::KeyboardModifiers mods);
    void FormMouseWheel(int delta);
    // The view ray's meeting with the moving plane through the picked object (y from
    // the bottom), metres; false when the ray runs parallel to the plane or misses it.
    bool MouseToPlane(float x, float y, Vec4f& point);
    // Moves the cursor to the opposite screen edge when it reached one; true when it moved.
    bool WrapCursor();
    // The 3D mouse moved: the camera follows (translation and rotation as the device
    // gives them).
    void On3DMouseSensor(const Vec3f& t, const Vec3f& r);
    // Switches the auto-rotation of the 3D view on or off (the main window's status
    // bar double click).
    void ToggleAnimationTimer();
    // An element dragged over the 3D view (window coordinates, y from the top): it is
    // drawn where it would stand; false when the data carries no element of ours.
    bool Panel1DragOver(const QMimeData* data, int x, int y);
    // Dropped there: the main window inserts it, a new one where it was dropped.
    void Panel1DragDrop(const QMimeData* data, int x, int y);
    // Opens the element editor on the element (none: nothing), then shows the result.
    void EditElement(TElement* e);
    // The element at the last press point goes to the element editor.
    void FormDblClick();
    // Prepares the context menu for the element it acts on.
    void PopupMenu1Popup();
    // "Bokovi": shown with the defaults' side-colour switch, each side's submenu when
    // the element has that side board, its board type checked.
    void UpdateSideBoardMenu();
    // "Boja korpusa", "Boja fronte" or "Boja boka" of a side (the item's Tag: 1, 2, 3
    // left, 10, 20, 30 right) given to its side board; checked is the item's new state.
    void Bojakorpusa1Click(QAction* item, bool checked);
    // Fills the library submenus once, the first time they are shown.
    void MakeLoadMenu();
    // An entry of "Ucitaj element": reads the element file and hands it to
    // OnInsertLoaded.
    void LoadELFromMenu(const QAction* item);
    // An entry of "Učitaj aparat": the model imported as a new element of the project.
    void LoadApFromMenu(const QAction* item);

    // Events the main window connects.
    std::function<void(bool more, TKastroObject* object)> OnSelectElement;
    std::function<void()> OnbeforeDestroy;
    std::function<void(TElement* element)> OnShowElementChg;
    std::function<void()> ONChangeNotify;
    std::function<void()> OnMyMouseUp;
    std::function<bool()> OnSaveProject;
    std::function<void(TElement* element, bool drag)> OnInsertLoaded;
    // A project file was read into the window (also in part).
    std::function<void()> OnProjectRead;

    std::string Filename;
    bool ProcesMOuse = true;
    bool AddMoveUndo = false;
    bool fmovingOnY = false;
    Vec4f LastmousePOs{};
    TBasicRenderingObject* FNewSelectedObject = nullptr;
    // The element the context menu was opened on; none once it is freed.
    TWatchedElement ERClick;

    // None until BuildPanels makes them: the sub-window filters its widget's events
    // from setWidget on, while the panels are still being made.
    QWidget* Panel3 = nullptr;
    QWidget* Panel4 = nullptr;
    QWidget* Panel5 = nullptr;
    QWidget* Panel6 = nullptr;
    TOPanel* Panel1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::unique_ptr<TAsyncTimer> AsyncTimer1;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // ISceneSurface over Panel1.
    void AktivirajGl() override;
    void DeAktivirajGl() override;
    int PanelWidth() const override;
    int PanelHeight() const override;
    void SwapBuffers() override;

private:

    void BuildPanels();
    void BuildPopupMenu();
    void BuildSideBoardMenu(QMenu* bokovi);
    void Layout();
    void Panel1Draw();
    void Panel1Resize();
    void AsyncTimer1Timer();
    void Claim3DMouse();
    void select(bool more, TKastroObject* object);
    void MoveSelection(const Vec4f& p, Qt::KeyboardModifiers mods, int axisCode);
    void RecordMoveUndo();
    bool SelectionAnchor(Vec3f& anchor);
    void InstallSinkOrHob(int kind);
    // "Zamjeni model": one item per catalogue model, replacing ERClick by that model.
    void BuildModelReplaceMenu(QMenu* menu);
    // "Zamjeni" and "Ukloni" list the element's sinks and appliances the limits allow.
    void FillReplacementMenus(const std::string& replaceLimit, const std::string& deleteLimit);
    void ReplaceChildClick(TElement* c);
    void RemoveChildClick(TElement* c);

    std::unique_ptr<TscenaGL> sc1;
    std::unique_ptr<TElementHolder> holder_;
    std::unique_ptr<IRoomProject> fRoomProject;
    QWidget* client_ = nullptr;
    QWidget* activPanel_ = nullptr;
    QWidget* aligned_ = nullptr;
    QLabel* activST_ = nullptr;
    bool desroying = true;
    bool contextReady_ = false;
    int fRedrawAllRegID = 0, fActivateWindowID = 0, fQuadViewID = 0;
};

// The refusal of an installed hob: the name of the first kind the element's
// INSERTLIMIT allows, else "aparat".
std::string HobRefusal(const std::string& insertLimit);

// The active project window when it is one of these, else none.
TForm2* ActiveForm2();

} // namespace kastro
