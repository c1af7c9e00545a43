#pragma once
// The replacement editor: per export column, old values and their new values of the
// program-wide replacement table. Edits act on the table at once; "Spremi" writes it.

#include <QDialog>

class QAction;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace kastro {

class TreplaceList;

class TZamjenaUExportuForm : public QDialog {
    Q_OBJECT
public:
    explicit TZamjenaUExportuForm(TreplaceList& table, QWidget* parent = nullptr);

    // Opens the editor modally on the column (0..61).
    static void EditReplacements(TreplaceList& table, int column, QWidget* parent = nullptr);

    // Shows the column's entries.
    void ShowColumn(int column);
    int Column() const { return column_; }

    QComboBox* cbStupac;
    QTableWidget* sgZamjena;
    QAction* DodajRed;
    QAction* ObrisiRed;
    QPushButton* btnSpremi;
    QPushButton* btnIzlaz;

private:
    void FillGrid(int currentRow);
    // The column's entries become the grid rows with a key, the key in upper case.
    void GridEdited();
    void AddRow();
    void DeleteRow();
    void Save();

    TreplaceList& table_;
    int column_ = 0;
    bool filling_ = false;
};

} // namespace kastro
