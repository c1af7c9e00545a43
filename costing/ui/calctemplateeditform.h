#pragma once
// The costing template editor: the tree of the program-wide costing groups with their
// filters and operation templates, the commands that build it, the value panel of the
// focused item, and a test that costs every group over the open project.

#include "costing/calcitems.h"

#include <QDialog>

#include <memory>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kastro {

class TCustonVarEdit;
class TEditVar;
class TEditableVarList;
class TElementHolder;

class TCalcTemplateEditForm : public QDialog {
    Q_OBJECT
public:
    // The test costs the holder's elements (none: an empty project).
    explicit TCalcTemplateEditForm(TElementHolder* holder = nullptr, QWidget* parent = nullptr);
    ~TCalcTemplateEditForm() override;

    void RefreshTree();
    void RebuildSideBar();
    void EditItem(TCalcItem* item);
    void DoTest();
    // The item of the focused node; none without focus.
    TCalcItem* FocusedItem() const;
    void FocusItem(const TCalcItem* item);
    QTreeWidgetItem* NodeOf(const TCalcItem* item) const;
    // Updates every action's enabled state.
    void UpdateActions();
    bool InTest() const { return fInTest; }

    QTreeWidget* VTS;
    QWidget* CategoryButtons1;
    QWidget* Panel1;
    QWidget* Panel2;
    QWidget* Panel3;
    TCustonVarEdit* fCustonVarEdit;
    QAction *acAddNewGroup, *acMakeActive, *acCopy, *acDelete, *acExpand, *acCollapse, *acRunTest, *acStopTest;
    QAction *acToolbar, *acSideBar, *acShowHideCaptions;
    // The thirteen add actions, by the operation type in their data.
    std::vector<QAction*> AddActions;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    QAction* NewAction(const char* name, const char* caption, const char* hint, const char* category, int tag = -1);
    void FillNode(QTreeWidgetItem& node, TCalcItem& item);
    void EditVarChanged(TEditVar& var);
    void ChooseList(TEditVar& var);
    void SaveOnClose();

    TElementHolder* fHolder;
    std::vector<QAction*> fActions;
    std::unique_ptr<TEditableVarList> fEditableVarList;
    TCalcItem* editingTemplate = nullptr;
    bool fInTest = false;
    bool fRunning = false;  // a test run is under way
    bool fFilling = false;
    bool fSaved = false;
};

// The picture of an item in the tree's picture list: operations 6 (cutting) to 15 (edge
// processing) in operation order, weight filter 16, surface filter 17, material
// filter 18, group 19, the active group 20.
int CalcItemImageIndex(const TCalcItem& item);

// A working time in seconds as a time span: hours, minutes and seconds in two digits,
// preceded by the days and a point when there are any.
std::string CalcTimeSpanText(double seconds);

} // namespace kastro
