#pragma once
// The program-wide toolbar of the sketch tools. It owns one instance of every tool,
// binds each to an action with its own cursor, and relays between the tools and the
// render surface that currently shows a sketch plane: the surface hands it the plane,
// its view number and its callbacks, the toolbar hands them to the tools.

#include "drafting/tools/sketchtools.h"

#include <QCursor>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class QToolButton;

namespace kastro {

class TBasePlane;

class TShapeToolBarForm : public QWidget {
    Q_OBJECT
public:
    explicit TShapeToolBarForm(QWidget* owner = nullptr);
    ~TShapeToolBarForm() override;

    TBasePlane* BasePlane() const { return fBasePlane; }
    // A different plane ends the active tool first.
    void SetBasePlane(TBasePlane* plane);
    int CurrentViewId() const { return fCurrentViewId; }
    void SetCurrentViewId(int id);
    void SetGetMousePos(TGetMousePos f) { fGetMousePos = std::move(f); }
    void SetOnCActionActivate(TCActionActivate f) { fOnCActionActivate = std::move(f); }
    void SetOnDisableAction(TToolNotify f) { fOnDisableAction = std::move(f); }
    void SetOnRender(std::function<void()> f) { fOnRender = std::move(f); }
    // A render surface leaves: plane, view number and callbacks are cleared.
    void Detach();
    // Takes the texts of the current language; only the actions carry them.
    void DoTranslate();

    TCMouseActionList& ScreenMouseActionList() { return *fList; }
    // The screen cursor number of the active tool's action (1 to 25), 0 the default.
    int ScreenCursor() const { return fScreenCursor; }
    const QCursor& Cursor(int number) const { return fCursors[size_t(number)]; }
    // The enabling rules of the actions; run on a timer and after every change.
    void UpdateActions();
    const QString& ActiveCategory() const { return fActivecat; }

    QToolBar* ShapeToolBar;
    QMenu *ViewMenu, *kotaMenu, *ShapeMenu, *OffsetMenu, *Rotate_Flip_Menu, *Cut_Extend_menu, *MasterPopup;
    QAction *acKotaSetup, *acOrthoSnap, *acPointSnap, *acShowIntersection, *acDimOrtho, *acDimParalel, *acDimRadius,
        *acDimText, *acDimAngle, *acOffsetSegment, *acOffsetShape, *acCopyShape, *acDelete, *acSnapToPoint, *acAddShape,
        *acAddLine, *acSquare, *acCircle, *acPosition, *acShowLinije, *acShowKote, *acShowTocke, *acRotate,
        *acRotateCopy, *acFlipHorizontal, *acFlipVertical, *acFlipOnAxis, *acExtend, *acTrim, *acSplit, *acJoin,
        *acZoomAll, *acZoomSelection, *acZoomPrevious, *acCancelAction;
    std::array<QAction*, 25> CurActions{};

    TMouseActionAddKota* fKotaMouseActionOkomita;
    TMouseActionAddKotaKuta* fMouseActionAddKotaKuta;
    TShapeOffsetAction* fPathOffset;
    TMouseActionAddShape* fAddShape;
    TMouseActionAddLine* fAddLine;
    TMouseActionAddCircle_Square* fAddCircle_Square;
    TMouseActionSnapTopoint* fSnapToPoint;
    TMouseActionDeleteShape* fDeleteSegment;
    TMouseActionCopyShape* fCopyShape;
    TMouseActionRotateAroundPoint* fMouseActionRotateAroundPoint;
    TMouseActionFlip* fMouseActionFlip;
    TMouseActionExtend* fMouseActionExtend;
    TMouseActionTrim* fMouseActionTrim;
    TMouseActionSplit* fMouseActionSplit;
    TMouseActionJoin* fMouseActionJoin;
    TMouseActionZoomToQuad* fMouseActionZoomToQuad;

private:
    class TActionActivator;
    QAction* NewAction(const char* name, const QString& caption, const QString& hint, int tag,
                       const QString& category, bool checkable);
    QToolButton* NewButton(const char* name, QAction* action, QMenu* dropDown = nullptr);
    void BindTool(QAction* action, TCMAction* tool, QToolButton* button);
    void ToolTriggered(QAction* action, TCMAction* tool, QToolButton* button, bool checked);
    void ActionExecuted(QAction* action);
    void ResetCursor();
    void FillMasterPopup();
    void BuildCursors();
    void ShowVisible(QAction* action);

    std::unique_ptr<TCMouseActionList> fList;
    std::vector<std::unique_ptr<TActionActivator>> fActivators;
    std::vector<std::pair<QAction*, TCMAction*>> fToolActions;
    std::vector<QCursor> fCursors;
    QActionGroup* fToolGroup;
    QAction* fNTP;
    QToolButton *btnDimensioning, *btnAddShapes, *tbOffset, *btnRotateFlip, *btnExtend;
    QString fActivecat;
    TBasePlane* fBasePlane = nullptr;
    int fCurrentViewId = -1;
    int fScreenCursor = 0;
    int fDisableActionMessageID = 0;
    TGetMousePos fGetMousePos;
    TCActionActivate fOnCActionActivate;
    TToolNotify fOnDisableAction;
    std::function<void()> fOnRender;
};

// The toolbar while it lives, none before the main window made it.
TShapeToolBarForm* ShapeToolBarForm();

} // namespace kastro
