#pragma once
// The element editor: one cabinet of the project edited modally in a window of its
// own, with its own 3D panel, selection and undo list, its tree and property panels,
// the basic element editor, two variable panes and the docked formula editor. The
// element is edited in place; a copy taken at opening is written back on cancel.

#include "editor/printtiles.h"
#include "foundation/shiftstate.h"
#include "foundation/vectormath.h"
#include "model/elementcollisions.h"
#include "model/projectservices.h"

#include <QDialog>
#include <QImage>
#include <QPicture>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QMenu;
class QSlider;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRect;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TAbstractViewAction;
class TBasicRenderingObject;
class TEditor2D;
class TEditor3D;
class TElement;
class TElementEditBasicForm;
class TGLScreenSqureRenderer;
class TFileWorker;
class TForm11;
class TGLPanel12;
class TKastroObject;
class TSideRenderingObject;
class TSimpleGlScene;
class TUndo;
class TVMObjects;
class TVarExtraEditForm;
class TViewSetupList;
class TbaseRender;
class TfrontaElement;
class TkotaSystem;
class Tdaska;
class Tefekt;
class TmojHint;
class Tselection;

// The data role of an editor tree node that holds the node's edge effect.
inline constexpr int kEffectNodeRole = Qt::UserRole + 3;

// Property field tags: what a field of the panels edits.
enum TEditorFieldTag {
    tagElementName = 0, tagElementHeight = 1, tagElementWidth = 2, tagElementDepth = 3, tagElementX = 4,
    tagElementY = 5, tagElementZ = 6, tagBoardName = 7, tagBoardX = 8, tagBoardY = 9, tagBoardZ = 10,
    tagBoardHeight = 11, tagBoardWidth = 12, tagBoardThickness = 13, tagBoardAngleY = 14, tagHandleName = 15,
    tagHandleX = 16, tagHandleY = 17, tagHandleLength = 18, tagElementAngleY = 27, tagBoardAngleZ = 28,
    tagBoardAngleX = 29, tagElementAngleX = 34, tagElementAngleZ = 35, tagDesignedThickness = 36
};

class Teditelement : public QDialog, public IProjectTree {
    Q_OBJECT

public:
    explicit Teditelement(QWidget* parent = nullptr);
    ~Teditelement() override;

    // Opens the window on an element of the project and shows it modally.
    void GetElement(TElement* element, bool passwordOk);
    // Everything of GetElement but the modal showing: the window is ready to be shown.
    void OpenOn(TElement* element, bool passwordOk);
    // The editor's selection, element list, panel and redraw become the active context.
    void InstallEditorContext();
    // The opener recorded a step of the project's undo list for this window: a cancel
    // removes it again.
    void SetProjectStep(TUndo* projectUndo) { fProjectUndo = projectUndo; }
    // Sizes the window to the settings' size within the available area of a screen and
    // centres it there (or maximises it when the settings ask for a full screen).
    void FitToScreen(const QRect& desktop);

    // Tree and panels.
    void settree(TElement* element);
    void Select(bool moreSelect, TKastroObject* object);
    // A picked side marker of a board or element goes to the sided-object editor.
    void SelectSideMarker(TSideRenderingObject& marker);
    void setddata(Tdaska* board);
    void setedata(TElement* element);
    void SetEnabledEdit(Tdaska* board);
    void imeeChange(QLineEdit* field);
    void ShowEffect(Tefekt* effect);

    // View and mouse.
    void SetEditorView(int index, bool animated);
    void MyMouseDown(Qt::MouseButton button, TShiftState shift, int x, int y, bool doubleClick = false);
    void MyMouseMove(TShiftState shift, int x, int y);
    void MyMouseUp(Qt::MouseButton button, TShiftState shift, int x, int y);
    void MyMouseWheel(TShiftState shift, int delta, int x, int y);
    void GLPanel121DblClick();
    // The nested editor on a child element.
    void EditChild(TElement* child);
    void EditorVectorMouseMove(TBasicRenderingObject* picked, TShiftState shift, const Vec4f& delta);
    void EditorSelect(TBasicRenderingObject* picked, TShiftState shift);
    void EditCommandClick(Tdaska* board, TShiftState shift);
    // One pick pass at a panel point: a press pass names the boards and child
    // elements, a hover pass only the move handles.
    TBasicRenderingObject* Pick(int x, int y, bool press, int& name);
    void Redraw();
    // After an edit of the element: its queued recalculation runs first, then every
    // panel (element, board, edge bands, basic editor, variables) shows the element as
    // it now is and the view draws it.
    void ShowEditedState();
    // The boards the last collision test found colliding, which the view marks.
    const std::vector<const Tdaska*>& CollisionMarks() const { return fCollisionMarks; }

    // Images and printing (editelementprint.cpp). Areas are panel pixels from the
    // panel's bottom left.
    // A 24-bit picture of the area (cx, cy, cw, ch) at the resolution of index start
    // or, when that bitmap cannot be had, the next lower one down to index 1.
    QImage getPrintImage(int cw, int ch, int start, int cy, int cx);
    // The whole view at 300 dots per inch into bmp.
    void PrintImageGet(int cw, int ch, QImage& bmp);
    // The view as lines and faces through an OpenGL feedback pass.
    std::unique_ptr<TVMObjects> getVectorPic();
    // The vector picture drawn ten times its size in black.
    QPicture DrawMeta();
    // Sizes the camera's tiles and the bitmap for the current area at dpi.
    bool SetupTiles(int dpi, QImage& bitmap);
    // The camera's print box as getPrintImage computed it.
    void GetPrintBox(float& left, float& right, float& bottom, float& top) const;
    // "Printaj označeni prostor" only with filled faces outside the line view.
    void UpdatePrintMenu();
    QAction* PrintSelectedAction() const { return acPrintSelected; }
    QAction* SaveImageAction() const { return acSaveImage; }

    // Commands of the pages (editelementcommands.cpp).
    // Sets a pending click command with the hand cursor; the next click on a board
    // carries it out.
    void StartClickCommand(int command, const QString& status);
    // A pending click command on a clicked board at a point of the element (mm).
    void RunClickCommand(int command, Tdaska& board, TShiftState shift, const Vec3f& point);
    // One click of the bound picks (states 25 to 28).
    void PickBound(TKastroObject* object);
    // Ends bound picks under way, forgetting the bounds and the object to insert.
    void EndBoundPicks();
    void DodajBtn7Click();
    void DodajBtn8Click();
    void DodajBtn10Click();
    void Tipka6Click();
    void Tipka9Click();
    void ToolButton14Click();
    void LoadButClick();
    void ToolButton37Click();
    void ToolButton35Click();
    void ToolButton11Click();
    void RastaviBtnClick(bool down);
    void SpeedButton8Click(bool down);
    void RastaviXChange(int axis);
    void ToolButton53Click(int tag);
    void ZoomAboutCentre(float factor);
    void ToolButton31Click(bool down);
    // Message 4024 to the program's other windows after undo, delete and paste.
    static void RefreshOtherWindows();
    bool Exploded() const { return fExploded; }

    // Fronts and handles (editelementfronts.cpp).
    void UpdateFrontActions();
    void AddDoubleFront(TElement* model);
    void OpenHandlePosition(TElement* handle);
    QAction* FrontAction(const char* name) const;

    // Editing commands (editelementediting.cpp).
    void ToolButton49Click();
    void tbMoveToTopClick(int tag);
    void ToolButton3Click(int tag);
    void ToolButton36Click();
    void Panel2Resize(int width);
    // The pages' toolbar images from the program's shared lists, and the fx- glyphs
    // (editelementtoolbars.cpp).
    void ToolbarSetup();
    void ButtonGlyphs();
    // The CNC preview on the edited element, from a window command and the tree's pop-up.
    void BuildCncPreviewCommands();
    void OpenCncPreview(Tdaska* board);

    // Keyboard (editelementkeys.cpp): whether the key was taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    bool GLPanel121KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);

    // Images: a picture saved by its file's extension (editelementprint.cpp).
    void miSaveImageClick();
    void PrintClick();
    // "Printaj označeni prostor": the user drags the area on the panel, then it prints.
    void miPrintSelectedClick();
    // Lets the user fix the two corners of an area on the panel (Esc cancels): true
    // with the rectangle kept for the picture. When false the rectangle is gone; the
    // editor itself may be gone too (closed meanwhile), so the caller returns at once.
    bool ChooseScreenArea();
    // A picture of the chosen area of the panel.
    QImage ScreenAreaPicture(int startFactor);
    // Writes the picture by the file's extension; a message and false otherwise.
    bool SaveEditorPictureTo(const QImage& picture, const QString& file);
    // A picture of the element's box as the panel shows it.
    QImage ElementPicture(int startFactor);

    // Formula-pick mode, switched by the docked formula editor.
    void JaviParentu(bool on, TKastroObject* object);
    void SpeedButton4Click();

    // IProjectTree: the selection marks its nodes.
    void Clear() override;
    void AddRoot(const std::string&) override {}
    void AddNode(TKastroObject*, TKastroObject*, const std::string&, bool) override {}
    void RemoveNode(TKastroObject* object) override;
    void Highlight(TKastroObject* object) override;
    // The edge effect last clicked in the tree, until an object is chosen.
    Tefekt* ChosenEffect() const override { return efsel; }
    void RemoveEffectNode(const Tefekt* effect) override;

    TElement* Edited() const { return eedit; }
    TElement* Copy() const { return EKopija.get(); }
    Tselection& Selection() const { return *selekcija; }
    TUndo& Undo() const { return *UndoSystem; }
    TAbstractViewAction* MouseAction() const { return fMouseAction; }
    TEditor3D& Editor3D() const { return *fEditor3D; }
    TEditor2D& Editor2D() const { return *fEditor2D; }
    TViewSetupList& ViewSetups() const { return *fViewSetups; }
    TSimpleGlScene& Scene() const { return *SimpleGlScene; }
    TGLPanel12* Panel() const { return GLPanel121; }
    TForm11* FormulaForm() const { return fFormulaForm; }
    bool KlikFormula() const { return fKlikFormula; }
    bool Accepted() const { return PrihvatiIzmjenu; }
    int LastHitName() const { return fLastHitName; }
    bool Freestyle = true;
    bool first = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Command pages (editelementcommands.cpp, editelementfronts.cpp, editelementediting.cpp).
    void BuildCommandPages();
    void BuildExplodePanel(QWidget* parent);
    void BuildFrontActions(QWidget* page);
    void BuildEditingCommands(QWidget* page);
    void BuildTreeBar(QWidget* parent);
    void BuildBoardBoxCommands();
    void AfterChange();
    void OpenInsertDialog(TKastroObject* object, int kind);
    void SetExplodedDisplay(bool on);
    void acDodajFrontuExecute();
    void acUcitajFrontuExecute();
    void ReplaceChildParts(bool fronts);
    void AddHandle(int kind);
    void acLoadRuckicaExecute();
    TfrontaElement* CommandFront() const;
    // Dimension rows (editelementdimensions.cpp) and labels (editelementlabels.cpp):
    // their page's controls, their modes' mouse (true when the mode took the event),
    // and the labels' drawing.
    void BuildDimensionCommands(QWidget* page);
    TkotaSystem* DimensionSystem() const;
    // The dimension view of the active view (0 plan, 1 front, 2 side), -1 in 3D.
    int DimensionView() const;
    // The point under a panel point (metres): in a flat view on the element's side
    // facing it, in the perspective view on the element's front plane.
    Vec3f ViewPointAt(int x, int y) const;
    bool DimensionMouseDown(Qt::MouseButton button, int x, int y);
    bool DimensionMouseMove(TShiftState shift, int x, int y);
    void BuildLabelCommands(QWidget* page);
    float LabelDistance() const;
    // Labels every board and child element without one, or places all labels again.
    void PlaceLabels(bool again);
    bool LabelMouseDown(Qt::MouseButton button, int x, int y);
    bool LabelMouseMove(TShiftState shift, int x, int y);
    void LabelMouseUp();
    void DrawLabelsPass(TbaseRender& rci);
    // The board or child element under a panel point, from a press pick.
    TKastroObject* ObjectAt(int x, int y);
    // Drawing passes (editelementview.cpp).
    void DrawLinePass(TbaseRender& rci);
    void DrawElementDimensionsPass(TbaseRender& rci);

    // Window building (editelementlayout.cpp).
    void BuildWindow();
    void BuildToolPages();
    // A page of the tool pages: its row of controls, which scrolls sideways.
    QWidget* AddToolPage(const char* name, const char* caption);
    void BuildElementBox();
    void BuildBoardBox();
    void BuildHandleBox();
    void BuildEffectBox();
    QLineEdit* AddField(QWidget* box, const char* name, const char* label, int tag, bool numeric);
    QToolButton* AddButton(QWidget* parent, const char* name, const char* text);
    void BuildPrintMenu();

    // Panels (editelementpanels.cpp).
    void RefreshVariables();
    void HidePanels();
    void ShowField(QLineEdit* field, double value, bool formula);
    // True when the field's typed value went into the model.
    bool ApplyField(QLineEdit* field, int tag);
    bool ApplyName(QLineEdit* field, TKastroObject& object);
    void ApplyNumber(int tag, double value);
    void FieldRightClick(QLineEdit* field);
    bool NumberKey(QLineEdit* field, QKeyEvent* event);
    void OrientationChosen(int row);
    void BoardTypeChosen(int row);
    void ElementTypeChosen(int row);
    void UkladaClicked(bool on);
    void FxMinus(bool selected);
    void RefreshEffectRows();
    void EffectNumberApplied(QLineEdit* field);
    void TreeClicked(QTreeWidgetItem* item, const QPoint& pos);
    void AddUndoStep();

    // View (editelementview.cpp).
    void SetupEditorView();
    void MakeEditorViews();
    void EditorViewChanged();
    void EditorRender(TbaseRender& rci);
    void DrawSelectionBoxes(TbaseRender& rci);
    // The collision display: while it is on, the element's collision test hands this
    // view the colliding boards, which only this view marks.
    void ShowCollisionMarks(bool on);
    void DrawCollisionMarks(TbaseRender& rci);
    void DrawMoveHandles(TbaseRender& rci, const Mat4f& elementFrame);
    void ApplyAxisState(int index);
    void CollisionClicked();
    void CollisionSetupClicked();
    void BackgroundColourClicked();
    void LightClicked();
    void IgnoreCollisionClicked(bool on);
    void CenterOnElement();
    // The point the view's camera turns about and looks at (metres, the element's frame).
    void LookAt(const Vec3f& point);
    // The edited element's box in its own frame (metres): lowest and highest corner.
    std::pair<Vec3f, Vec3f> ElementBox() const;
    // The world point under a panel point on the element's front plane (metres).
    Vec3f WorldAt(int x, int y) const;

    // Closing (editelement.cpp).
    void FormClose(QCloseEvent* event);

    TElement* eedit = nullptr;
    TElement* EOriginal = nullptr;
    std::unique_ptr<TElement> EKopija;
    bool PrihvatiIzmjenu = false;
    bool ExitOk = false;
    bool Ulaznipassword = true;
    TElement* esel = nullptr;
    Tdaska* dsel = nullptr;
    Tefekt* efsel = nullptr;
    std::unique_ptr<Tselection> selekcija;
    std::vector<TElement*> MyElmList;
    std::unique_ptr<TUndo> UndoSystem;
    TUndo* fProjectUndo = nullptr;
    TForm11* fFormulaForm = nullptr;
    TElementEditBasicForm* ElementEditForm = nullptr;
    TVarExtraEditForm* mainVariableForm = nullptr;
    TVarExtraEditForm* SelectedElmVariableForm = nullptr;
    QWidget* fKantiranjeEdit = nullptr;
    QWidget* SidedObjectEdit = nullptr;
    std::unique_ptr<TmojHint> MHint;
    // The colliding boards of the last test of the element (or of its top element),
    // and the collision view of the editor this one is nested in, put back at the end.
    std::vector<const Tdaska*> fCollisionMarks;
    TElementCollisionView fOuterCollisionView;
    std::unique_ptr<TSimpleGlScene> SimpleGlScene;
    std::unique_ptr<TViewSetupList> fViewSetups;
    std::unique_ptr<TEditor3D> fEditor3D;
    std::unique_ptr<TEditor2D> fEditor2D;
    TAbstractViewAction* fMouseAction = nullptr;
    bool fKlikFormula = false;
    bool zmove = false;
    bool efo = true, eto = true, ESTO = false;
    bool fprinting = false, fprintSelection = false;
    TPrintArea fPrintArea;
    TPrintBox fPrintBox;
    std::unique_ptr<TGLScreenSqureRenderer> fScreenRect;
    QAction *acPrintSelected = nullptr, *acSaveImage = nullptr;
    QAction* acCncPreview = nullptr;
    QMenu* pmTreeCnc = nullptr;
    Tdaska* treeCncBoard_ = nullptr;  // the board the tree's pop-up was opened on, if any
    float ox = 0, oy = 0, oz = 0;
    bool loading = true;
    bool AddMoveUndo = false;
    bool CrtaKote = true;
    int SelectTip = 0;
    int fLastHitName = -1;
    Vec3f MouseDownPos{};
    TBasicRenderingObject* fMouseOverObject = nullptr;
    bool fFilling = false;
    bool fDoubleClick = false;
    bool fExploded = false;
    // The panel's ruler: on, grid and ruler both on, snapping.
    bool RulerEnabled = false, CanSnap = false, SnapCheCk = false;
    TKastroObject* ObjForFormula = nullptr;
    QWidget* fAnchorEditForm = nullptr;
    // Pick passes of the dimension rows and of the labels; the label being dragged.
    bool fPickRows = false, fPickLabels = false, fModePress = false;
    TKastroObject* fDraggedLabel = nullptr;
    Vec3f fLabelDragAt{};
    QToolButton *btnDodajKotu = nullptr, *btnObrisiKotu = nullptr, *btnDodajOznaku = nullptr;
    QComboBox* cbSmjerKote = nullptr;
    QCheckBox* cbSlobodnaKota = nullptr;
    QSlider* tbUdaljenostOznaka = nullptr;

    // Controls.
    TGLPanel12* GLPanel121 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr, *Panel12 = nullptr,
            *Panel18 = nullptr, *SelectedElmPanel = nullptr;
    QGroupBox *ebox = nullptr, *dbox = nullptr, *Rbox = nullptr, *efektbox = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanels[3] = {};
    QToolButton *SpeedButton4 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr, *FxMinus1 = nullptr,
                *Fxminus2 = nullptr, *ToolButton11 = nullptr, *ToolButton14 = nullptr, *ToolButton34 = nullptr,
                *ToolButton19 = nullptr, *ToolButton41 = nullptr, *ToolButton15 = nullptr, *ToolButton84 = nullptr,
                *btnCollision = nullptr, *btnShowSelectionBox = nullptr, *btnFreestyle = nullptr, *Zbutton = nullptr,
                *btnRuckicaElement = nullptr, *btnFrontaElementa = nullptr, *SpeedButton5 = nullptr,
                *Tipkaboja = nullptr;
    QToolButton* ViewButtons[7] = {};
    QToolButton *DodajBtn2 = nullptr, *DodajBtn3 = nullptr, *SpeedButton2 = nullptr, *SpeedButton8 = nullptr,
                *ToolButton31 = nullptr, *LoadBut = nullptr;
    QToolButton* DisplayButtons[4] = {};
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet4 = nullptr, *RastaviPanel = nullptr, *DaskaToolBar = nullptr;
    QSlider* RastaviSliders[3] = {};
    std::vector<QAction*> fActions;
    QToolButton* EffectPositions[8] = {};
    QComboBox *cbXYZkordinate = nullptr, *tipd = nullptr, *smd = nullptr, *ComboBox1 = nullptr,
              *EVrstaCombo = nullptr, *DVrstaCombo = nullptr, *Eftip = nullptr, *efSmjer = nullptr,
              *roblik = nullptr;
    QCheckBox *CheckBox1 = nullptr, *staklena = nullptr, *CheckBox3 = nullptr, *CheckBox10 = nullptr,
              *cbIgnoreCollision = nullptr, *DartiklCheckBox = nullptr, *chkUklada = nullptr,
              *cbIgnoreElementCollision = nullptr, *EArtiklCheckBox = nullptr, *RArtiklCheckBox = nullptr;
    QLabel* Label42 = nullptr;
    // The name of the active view, over the 3D panel.
    QLabel* StaticText1 = nullptr;
    QLabel *LabelVisina = nullptr, *LabelSirina = nullptr, *LabelDubina = nullptr;
    std::map<QLineEdit*, int> fTags;
    std::map<QLineEdit*, QLabel*> fLabels;
    std::map<std::string, QLineEdit*> fFields;
    QWidget *fEffectStartRow = nullptr, *fEffectDepthRow = nullptr, *fEffectRadiusRow = nullptr;

public:
    // A field by its object name (tests and the later command windows).
    QLineEdit* Field(const std::string& name) const;
};

// The panel rectangle (pixels from the bottom left) holding the projections of the
// corners through the renderer's camera and viewport.
TPrintBox ProjectBoxToScreen(const TbaseRender& renderer, const std::array<Vec3f, 8>& corners);

// Opens the element editor on an element of the project, modally: waits for the
// recalculation queue, checks the edit password, records one step of the project's
// undo list, edits, and puts the active context, the 3D mouse and the wire-model
// switch back, also when the editor fails. None does nothing.
void EditElement(TElement* element);

} // namespace kastro
