#pragma once
// The main window: the frame around the one project window (an MDI child), its menus
// and toolbars, the side panel with the element tree, the property panel, the bulk
// board edit and the room panel, and the status bar with the element count, the
// project's work order and the recalculation counts. It carries out the start option, opens the command-line file
// and takes links handed over by other local processes. The menus and commands are in
// form1commands.cpp, the view commands and hide toggles in form1view.cpp, the commands
// of other subsystems in form1services.cpp, their tool windows and the start-up
// settings in form1tools.cpp, the side panel in form1panels.cpp, the language and help
// menus in form1menus.cpp.

#include "foundation/observer.h"
#include "foundation/partcodes.h"
#include "model/watchedelement.h"
#include "shell/projectshell.h"

#include <QMainWindow>
#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QActionGroup;
class QWidget;

namespace kastro {

class TBusReceiver;
class TCameraPathPanel;
class TVarExtraEditForm;
class TLightPanel;
class TSelectionFollower;
class Tselection;
class TElement;
class ICollisionWindow;
class IProjectDescription;
class IVisibilityTool;
class IViewToolbar;
class IWallList;
class IWallPanel;
class TElementHolder;
class TForm2;
class TFormulaEdit;
class TIntegerEdit;
class TKastroObject;
class TLinkServer;
class TMainRoutines;
class TProjectTree;
class TmodelList;
struct TBusMessage;

class TForm1 : public QMainWindow, public IProjectCommands, public IObserver {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void ObradiStart(int startOption);
    void OpenCommandLineFile();

    // Listens for links on the socket path; false when another program holds it.
    bool ListenForLinks(const std::string& socketPath);

    TMainRoutines& Routines() { return *routines_; }
    // The project side of the start and link routines: the window itself unless replaced.
    void SetProjectCommands(IProjectCommands* commands);

    // IProjectCommands
    void SetProjectCommandsEnabled(bool enabled) override;
    void NewProject() override;
    void LoadProject() override;
    IProjectWindow* NewProjectWindow() override;
    IProjectWindow* ActiveProjectWindow() override;
    void RefreshRoomPanel() override { UpdateTab(); }

    TForm2* ProjectWindow() const;
    // Reads a project file into a new project window; a file that cannot be read
    // whole shows why and keeps no file name, so saving never writes over it.
    void OpenProjectFile(const std::string& fileName);
    // A project the order service sent back, under its name in the program's
    // "sobasav" folder (a name that is not a bare file name takes a default).
    void OpenReceivedProject(const std::string& name, const std::vector<std::string>& lines,
                             const std::string& orderNumber);
    // Asks for a file name and saves; true only when the project was written.
    bool SaveProject();
    // Saves to the window's file, or asks for one when it has none.
    bool SaveToFile();
    void SelectElement(bool add, TKastroObject* object);
    void RefreshView();
    void RedrawIzVanjskeForme();
    void TrebamRefresh(TKastroObject* sender);
    // Status panel 1: the element count.
    void ShowECount(int count);
    // Status panel 2: the work order of the description; empty without one.
    void OPisProjektaOnChange(const IProjectDescription* description);

    // The element property panel.
    void setedata(TElement* element);
    void imeeChange(QLineEdit* edit);
    // The room panel: the room edits from the open project's room.
    void UpdateTab();
    // Sets a room edit from code: clamped to its range, then applied like a typed value
    // but not drawn; true when the room changed.
    bool SetRoomEdit(TIntegerEdit* edit, int value);

    // The bulk board edit.
    void FillKindList();
    void FillEdgeBandCombo();
    void ChangeThickness();
    void ChangeBands(int whatToDo);

    // The language and help menus and the script entry.
    void BuildLangMenu(QMenu* menu);
    void BuildHelpMenu();
    void CustomAbout();

    // View mode 1 wire model, 2 faces, 3 textures, 4 lines without hidden lines.
    void ViewMode(int mode);

    // IObserver: a selection notification selects its object (added with Shift held)
    // and refreshes the panels and the view.
    void ObservbleNotify(const void* sender, TobserverData& aData, Toperatoins aOperation) override;

    // The command of a menu entry or button by its object name; none when unknown.
    QAction* Command(const std::string& name) const;

    // --- Commands, view switches and tool windows (form1commands.cpp, form1view.cpp,
    // form1services.cpp, form1tools.cpp) ---
    // Enables each command by whether it has a project window and, for a command of
    // another subsystem, whether that subsystem registered its entry.
    void UpdateCommands();
    // Shows or hides appliances, fronts, floor and hanging cabinets (0 to 3); the
    // state is the button's: pressed hides for 0 and 1, shows for 2 and 3.
    void HideShowToggle(int which);
    // Offer documents on the selection or all top elements, by the costing-generator
    // choice, with the template index.
    void OfertisStart(int templateIndex);
    // Element types the views leave out: mask 12 floor, 48 hanging cabinets.
    std::uint32_t HiddenTypes() const;
    // Costing-generator choice: 0 project, 1 elements, 2 element variables, 3 material.
    int KalkulacijeChoice = 3;
    // The view flags the renderer's passes read once they draw them.
    bool ShowReflection = false;
    bool ShowLabels = false;
    bool HiddenLinesRemoved = false;
    // Catalogue ids of "ametal", "bmetal", "cmetal", "dmetal", "emetal" and "glass" (the first
    // material for a name the catalogue lacks).
    std::array<int, 6> MaterialIds{-1, -1, -1, -1, -1, -1};
    QToolBar* ToolBar2 = nullptr;
    QToolBar* tbExternal = nullptr;
    QComboBox* VisinaNogica = nullptr;
    QLabel* VisinaNogicaLabel = nullptr;

    // The status bar's fixed panels; passing messages show to their left.
    QLabel* StatusPanel1;
    QLabel* StatusPanel2;
    QLabel* InfoCalcPanel;
    QMdiArea* MdiArea;
    QToolBar* ToolBar3;
    QToolBar* ToolBar1 = nullptr;
    QWidget* stool;
    QTreeWidget* TreeView1 = nullptr;
    QToolBar* StabloToolBar;
    QWidget* ebox;
    QLineEdit* imee;
    QLineEdit* Edit5;
    TIntegerEdit* Soffset;
    TIntegerEdit* Doffset;
    TIntegerEdit* eKolicinaEdit;
    TFormulaEdit* vedite;
    TFormulaEdit* sedite;
    TFormulaEdit* duedite;
    TFormulaEdit* XFedite;
    TFormulaEdit* YFedite;
    TFormulaEdit* ZFedite;
    TFormulaEdit* Kutedite;
    QCheckBox* Locker;
    QLineEdit* Edit1;
    QLineEdit* Edit4;
    QListWidget* CheckListBox1;
    QComboBox* EdgeBandCombo;
    QCheckBox* knt1;
    QCheckBox* knt2;
    QCheckBox* knt3;
    QCheckBox* knt4;
    QLineEdit* NovaDebljina;
    TIntegerEdit* IntegerEdit1;
    TIntegerEdit* Edit15;
    TIntegerEdit* Edit2;
    TIntegerEdit* Edit3;
    TIntegerEdit* IntegerEdit2;
    QMenu* Jezik;
    QMenu* Pomoc;
    QMenu* PomocSub;
    QMenu* PDF;
    QMenu* Web;

    // Light, camera-path and variables panels (form1lightpanel.cpp, form1pathpanel.cpp,
    // the element variable editor); they follow the project-state switch and the selection.
    TLightPanel* Svjetlo = nullptr;
    TCameraPathPanel* PutanjaKamere = nullptr;
    TVarExtraEditForm* VarEditor = nullptr;
    void SwitchScenePanels(bool open);
    void ShowSelectionPanels();

    // The element the property panel shows: let go of once it is freed or leaves the
    // project, however it goes.
    TWatchedElement esel;
    TElement* dsel = nullptr;
    // The chosen board kinds of the bulk edit.
    Ttexset koga;
    std::string fLastLoadedFile;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildStatusBar();
    void ShowRecalcCounts(const TBusMessage& message);
    void LookUpCatalogueMaterials();
    void LoadModelCatalogue();
    void BuildMenus();
    void BuildToolBars();
    void BuildSidePanel();
    QWidget* BuildPropertyPanel();
    QWidget* BuildBulkEditPanel();
    QWidget* BuildRoomPanel();
    // The room's size fields and its grid step, each reporting its edit to RoomEditChange.
    std::array<TIntegerEdit*, 5> RoomSizeEdits() const;
    QAction* AddCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                        void (TForm1::*slot)(), bool needsProject = true);
    QAction* AddCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                        std::function<void()> run, bool needsProject = true);
    // A command registered by name (in the menu when given, else on the window), not bound.
    QAction* NewAction(QMenu* menu, const char* name, const char* caption, const char* shortcut);
    // A command on the open project's holder, followed by a redraw.
    void AddHolderCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                          std::function<void(TElementHolder&)> run);
    // A command that calls what another subsystem registered; disabled until it has.
    void AddServiceCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                           std::function<void(TElementHolder&)> run, std::function<bool()> available);
    // A command that needs no project and calls what another subsystem registered.
    void AddToolCommand(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                        std::function<void()> run, std::function<bool()> available);
    // Commands and tools of form1services.cpp and form1view.cpp.
    void BuildServiceMenus(QMenu* file, QMenu* advanced);
    void BuildViewMenu(QMenu* view);
    void BuildHideToggles(QMenu* view);
    void BuildLeftToolBar();
    void BuildExternalToolBar();
    void BuildToolWindows();
    void BindToolsToProject(TForm2* window);
    void ApplyStartSettings();
    void NumberLeftToolBar();
    void SetOutline(bool on);
    void ShowShadows();
    void ToggleFlag(bool& flag);
    void SetWallsShown(bool shown);
    void DefaultsClick();
    void SnapDistanceClick();
    void ElementHardwareClick();
    void EditElementClick();
    void MoveToWall(int wall);
    void BindProjectWindow(TForm2& window);
    void ProjectClosing();
    // Panel 2 follows the holder's description from now on.
    void FollowProjectDescription(TElementHolder& holder);
    void RoomEditChange(TIntegerEdit* edit);
    // Sets the room size an edit shows when it differs; true when it did.
    bool ApplyRoomEdit(TIntegerEdit* edit);
    void TreeItemClicked(QTreeWidgetItem* item);
    // A click on a node's check box shows or hides its element.
    void TreeItemChanged(QTreeWidgetItem* item);
    // The toolbar above the tree: moves the selection in the top-element order.
    QToolBar* BuildTreeToolBar();
    // Ctrl+drag in the tree carries the selection to the wall panel.
    bool TreeViewportEvent(QEvent* event);
    // The panel shows nothing when its element is gone or no longer in the project; it
    // still edits what stays selected.
    void LetGoOfLostElement();

    // Commands.
    void New1Click();
    void LoadButClick();
    void Spremi1Click();
    void Spremikao1Click();
    void ZatvoriClick();
    void IzlazClick();
    void IzbrisiClick();
    void ZapamtiClick();
    void PostaviClick();
    void NoviElementClick();
    void VratiClick();
    void CetiriProzoraClick();
    void ZapamtiDimenzijeClick();

    std::unique_ptr<TMainRoutines> routines_;
    std::unique_ptr<TBusReceiver> recalcReceiver_;
    // The 3D view's redraw after finished recalculations: one when the queue drains,
    // and while it is busy at most one per interval, never one per element.
    QTimer* recalcRedraw_ = nullptr;
    std::unique_ptr<TmodelList> models_;
    std::unique_ptr<TProjectTree> tree_;
    TLinkServer* linkServer_ = nullptr;
    IProjectCommands* commands_ = this;
    // Commands by object name, and those that need an open project.
    std::map<std::string, QAction*> actions_;
    std::vector<QAction*> projectActions_;
    std::vector<std::pair<QAction*, std::function<bool()>>> serviceActions_;
    // The selection the side panels follow.
    std::shared_ptr<TSelectionFollower> selectionFollower_;
    Tselection* followed_ = nullptr;
    // Commands of other subsystems that need no project.
    std::vector<std::pair<QAction*, std::function<bool()>>> toolActions_;
    QActionGroup* kalkulacije_ = nullptr;
    std::unique_ptr<IWallPanel> wallPanel_;
    std::unique_ptr<IWallList> wallList_;
    std::unique_ptr<ICollisionWindow> collisionWindow_;
    std::unique_ptr<IVisibilityTool> VisibiltiToolForm;
    std::unique_ptr<IViewToolbar> viewManager_;
    std::unique_ptr<IViewToolbar> cameraToolbar_;
    std::unique_ptr<IViewToolbar> shapeToolbar_;
    bool wallsShown_ = true;
    // Set when a click toggled a node's check box, so that the same click does not
    // also select; cleared at each press in the tree.
    bool treeStateClicked_ = false;
    // Where a left press with Ctrl held started in the tree, while it may become a drag.
    std::optional<QPoint> treeDragStart_;
    bool projectOpen_ = false;
    bool numbered_ = false;
};

} // namespace kastro
