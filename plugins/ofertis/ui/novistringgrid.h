#pragma once
// The string grid of the offer windows: seven columns of cost-data cells, each row
// standing for the line, group or document in column 0. The cost model fills its
// cells; the windows decide what is typed and stored (the grid only holds texts).

#include "costing/kalkdata.h"
#include "plugins/ofertis/cellediting.h"

#include <QTableWidget>

#include <functional>

namespace kastro::ofertis {

class TNoviStringGrid : public QTableWidget, public IKalkGrid {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    static constexpr int kRowHeight = 18;

    // hasHeader: row 0 shows the column headings (a fixed row).
    TNoviStringGrid(int role, bool hasHeader, QWidget* parent = nullptr);

    int Role() const { return fRole; }
    bool HasHeader() const { return fHasHeader; }

    // IKalkGrid
    int RowCount() const override { return rowCount(); }
    const TKalkRowObject* RowObject(int row) const override;
    void SetCell(int column, int row, const std::string& text) override;

    // The offer grids' key filter, editor texts and cell storing into the row's line.
    void UseOfferEditing();
    // A press on a cell: column 0 (and row 0 of a correction grid) selects the row,
    // other cells below the header open their editor.
    void Press(int row, int column);
    bool RowMode() const { return fRowMode; }

    void SetRowCount(int rows);
    void SetRowObject(int row, const TKalkRowObject* object);
    std::string Cell(int column, int row) const;
    // The line of a row, none for a group, document or empty row.
    TTrosak* RowLine(int row) const;
    // (rows + 1) × 19 − 16 pixels: every row and its grid line.
    int GridHeight() const { return (rowCount() + 1) * 19 - 16; }
    void FitHeight() { setFixedHeight(GridHeight()); }

    // Called after the grid closed its cell editor on losing the focus.
    std::function<void()> OnExit;
    // The key a cell's editor receives (0: dropped), given the editor's text.
    std::function<char(int row, int column, char key, const std::string& editorText)> KeyFilter;
    // The text the cell editor opens with; the cell's text when not set.
    std::function<std::string(int row, int column)> EditText;
    // The editor's text when it closes with its value (Enter, leaving the cell).
    std::function<void(int row, int column, const std::string& text)> OnStore;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    int fRole;
    bool fHasHeader;
    bool fRowMode = false;
    std::vector<const TKalkRowObject*> fObjects;
};

// The document's groups, lines and totals forget the grids that showed them, for a
// document that outlives its window.
void ForgetOfferGrids(TKalkDataClass& document);

} // namespace kastro::ofertis
