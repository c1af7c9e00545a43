#pragma once
// The custom variable creator: a list of custom variables is designed here (added by
// type, edited, copied, reordered by dragging, deleted), its values tried out in the
// value-entry window, and loaded from or saved to a .kvar file. The list stays the
// caller's.

#include <QDialog>

#include <functional>
#include <memory>
#include <set>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TCustonVarEdit;
class TEditVar;
class TEditableVarList;
class TVariablaDefinitionEditor;

enum TvarControl { vcText, vcInteger, vcDecimal, vcDate, vcColor, vcExit, vcFile };
using TvarControlSet = std::set<TvarControl>;

class TCustomVariableCreateForm : public QDialog {
    Q_OBJECT

public:
    explicit TCustomVariableCreateForm(QWidget* parent = nullptr);
    ~TCustomVariableCreateForm() override;

    void SetEditableVarList(TEditableVarList* list);
    TEditableVarList* EditableVarList() const { return fEditableVarList; }
    void SetChangeNotify(std::function<void()> notify) { fChangeNotify = std::move(notify); }
    bool HasSelected() const;
    TEditVar* SelectedVar() const;
    void SelectRow(int row);
    // Hides the commands of each member of the set.
    void DisableControls(const TvarControlSet& controls);
    // Copies the focused variable onto the variable of its name in the other list, or
    // onto a new one appended there.
    void CopySelectedTo(TEditableVarList& other);
    // One row per variable of the list.
    void RefreshVts();
    // Moves the variable of row `from`: above row `to`, or after it when `after`.
    void MoveRow(int from, int to, bool after);
    // The list loaded from, respectively saved to, a .kvar file.
    bool LoadKvar(const std::string& path);
    bool SaveKvar(const std::string& path);
    // Adds a variable of the type and opens its definition.
    void AddVariable(int type);
    // Opens the definition window of the variable modally.
    void EditDefinition(TEditVar& variable);
    TCustonVarEdit* ValueWindow() const { return VarEditForm; }
    QTreeWidget* View() const;

private:
    class TVarListView;
    QAction* Command(QMenu* menu, const char* name, const char* caption, std::function<void()> run);
    void UpdateCommands();
    void FillRow(QTreeWidgetItem& item, TEditVar& var);
    // The file chosen in a .kvar dialog; empty when cancelled.
    std::string AskKvarFile(bool save);
    void OpenFile();
    void SaveFileAs();
    void DeleteSelected();
    void DeleteAll();
    void CopySelected();
    void TestValues();

    TEditableVarList* fEditableVarList = nullptr;
    TEditVar* fEditVar = nullptr;
    std::unique_ptr<TVariablaDefinitionEditor> fVarMakeForm;
    TCustonVarEdit* VarEditForm = nullptr;
    std::function<void()> fChangeNotify;
    QMenuBar* MainMenu1 = nullptr;
    TVarListView* VTS = nullptr;
    bool filling_ = false;
};

// Designs the list modally in a window titled by the caption, without the commands
// of the hidden set.
void EditCustomVariables(QWidget* owner, TEditableVarList& list, const std::string& caption,
                         const TvarControlSet& hidden);
// The same on a list file: loaded when it exists, saved when the window closes.
void EditCustomVariableFile(QWidget* owner, const std::string& fileName, const TvarControlSet& hidden);

} // namespace kastro
