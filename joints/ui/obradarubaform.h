#pragma once
// The window in which the user edits the program-wide edge-processing definitions:
// their names, ids and descriptions and each one's pass lines. Closing it saves the
// list to ObradeRuba.DAT.

#include <QDialog>

class QAction;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

namespace kastro {

class TIntegerEdit;
class Tobrada;

// Opens the window modally over `owner` (the program-defaults dialog); it frees itself.
void ShowObradaRubaForm(QWidget* owner);

class TObradaRubaForm : public QDialog {
    Q_OBJECT

public:
    explicit TObradaRubaForm(QWidget* parent = nullptr);

    Tobrada* Current() const { return current_; }

private:
    void BuildControls();
    void FillList();
    void SelectionChanged();
    void FillGrid();
    void GridEdited();
    void UpdateActions();
    void MoveLine(int by);

    void AddDefinition();
    void DeleteDefinition();
    void RenameDefinition();
    void AddLine();
    void DeleteLine();

    Tobrada* current_ = nullptr;

    QLineEdit* NazivEdit = nullptr;
    TIntegerEdit* IdEdit = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTableWidget* ValueListEditor1 = nullptr;
    QAction* actNovaObrada = nullptr;
    QAction* actObrisiObradu = nullptr;
    QAction* actPreimenujObradu = nullptr;
    QAction* actDodajLiniju = nullptr;
    QAction* actObrisiLiniju = nullptr;
    QAction* actLinijaGore = nullptr;
    QAction* actLinijaDolje = nullptr;
};

} // namespace kastro
