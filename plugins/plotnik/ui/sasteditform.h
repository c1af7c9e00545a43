#pragma once
// The part-list table editor ("Sastavnica"): the table's rows and cells shown at 1.5
// times their size, edited in place. Every change goes straight into the table;
// "Odustani" gives back the copy taken at the start.
#include <QDialog>
#include <memory>

class QFontDialog;
class QLineEdit;
class QSplitter;
class QWidget;

namespace kastro {

class Tsastavnica;
class TSastRed;
class Ttext;

class TSastEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TSastEditForm(QWidget* parent = nullptr);
    ~TSastEditForm() override;

    // Edits the table modally; whether it closed with "Prihvati".
    bool StartEdit(Tsastavnica& table);
    // Takes the table and a copy of it and builds the controls, without showing.
    void Begin(Tsastavnica& table);

    Tsastavnica* Asastavnica() const { return FTable; }
    // The cell with a running number (row order, left to right, from 0); none past the end.
    Ttext* CellText(int number) const;
    // The edit of a running number; none past the end.
    QLineEdit* CellEdit(int number) const;
    // The client area's size the table asks for (without the menu bar).
    QSize ClientSize() const;
    int BottomPanelHeight() const;

    // Commands; tag as the menus carry it.
    void RedDodaj(int tag);
    void RedDupliciraj();
    void RedUkloni();
    void KolonaDodaj(int tag);
    void KolonaUkloni();
    void Pomakni(int tag);
    void Prihvati();
    void Odustani();
    void Ucitaj();
    void Spremi();
    void Font();
    // A column splitter of a row moved to x: it snaps onto another row's splitter within 5.
    void SplitterMoved(QSplitter* row, int index, int x);

protected:
    // Remembers the cell edit that last took the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildRows();
    void Rebuild();
    // The focused cell's row and place in it; false without a focused cell.
    bool FocusedCell(int& row, int& cell) const;
    // The splitters take the table's row heights and cell widths.
    void ShowTableSizes();
    void ApplyRowHeights();
    void ApplyCellWidths(QSplitter* row);

    Tsastavnica* FTable = nullptr;
    std::unique_ptr<Tsastavnica> orgs;
    bool Destroying = false;
    Ttext* Intext = nullptr;
    QWidget* FClient = nullptr;
    QWidget* FBottom = nullptr;
    QSplitter* FRows = nullptr;
    QLineEdit* FFocused = nullptr;
};

} // namespace kastro
