#pragma once
// A grid of named numeric parameters (name, value, description), embedded in another
// window; with editing on, a toolbar adds, deletes, loads and saves them and the
// cells edit in place.

#include <QWidget>

class QAction;
class QFileDialog;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class IParameterList;

class TParameterEditorForm : public QWidget {
    Q_OBJECT
public:
    explicit TParameterEditorForm(QWidget* parent = nullptr);

    IParameterList* ParameterList() const { return fparameterList; }
    void SetParameterList(IParameterList* list);
    bool Editable() const { return fEditable; }
    void SetEditable(bool on);

    // The grid's rows follow the list.
    void RefreshParameterRows();
    // The text of a cell, as the grid shows it.
    QString VTSGetText(int row, int column) const;
    // A finished edit of a cell.
    void VTSNewText(int row, int column, const QString& text);

    QToolBar* ToolBar1;
    QTreeWidget* VTS;
    QAction* acLoad;
    QAction* acSave;
    QAction* acAddNew;
    QAction* acDelete;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateActions();
    void AddNew();
    void DeleteFocused();
    void Save();
    void Load();

    IParameterList* fparameterList = nullptr;
    bool fEditable = false;
    bool refreshing_ = false;
};

// Makes the editor inside the parent, filling its client area; the caller shows it.
TParameterEditorForm* CreateParameterEditor(QWidget* parent);

} // namespace kastro
