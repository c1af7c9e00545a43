#pragma once
// The program's property grid: a two-column tree of rows (caption, value) grouped
// under bold, always expanded category rows. The value cell of an editable row opens
// the editor its data type asks for as soon as the row is selected, clicked or Enter
// is pressed; an accepted text goes to the owner's OnNewText, which stores it.

#include "editor/propertydata.h"

#include <QTreeView>

#include <functional>
#include <memory>
#include <string>

namespace kastro {

class TPropertyTreeModel;

class TCVirtualPropertyTree : public QTreeView {
    Q_OBJECT

public:
    using TRowEvent = std::function<void(TCVirtualPropertyTree& sender, TPropertyDataBase& row)>;
    using TNewTextEvent = std::function<void(TPropertyDataBase& row, int column, const std::string& text)>;

    explicit TCVirtualPropertyTree(QWidget* parent = nullptr);
    ~TCVirtualPropertyTree() override;

    // Adds a node for the row under the parent node (the top level for none); the node
    // owns the row from now on. Returns the node, which the row also keeps.
    void* AddNode(std::unique_ptr<TPropertyDataBase> row, void* parentNode);
    // Rebuilds the grid from Fields, which is emptied; the previous rows are freed.
    void RefreshFields();
    // Frees every node and row.
    void Clear();

    TPropertyDataBase* RowAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const TPropertyDataBase* row, int column = 0) const;
    bool IsCategory(const TPropertyDataBase* row) const;
    // Every row, categories included, in display order.
    std::vector<TPropertyDataBase*> AllRows() const;
    TPropertyDataBase* FocusedRow() const;
    // Selects and focuses the row (which starts its editor when it may be edited).
    void FocusRow(TPropertyDataBase* row);
    // Only the value cell of a property row that is neither read-only nor dtNone.
    bool CanEdit(const TPropertyDataBase* row) const;
    // Starts editing the row's value cell now; false when it may not be edited.
    bool EditRow(TPropertyDataBase* row);
    // Shows or hides the row's node.
    void SetRowVisible(TPropertyDataBase* row, bool visible);
    bool IsEditing() const { return state() == EditingState; }
    void RepaintRow(const TPropertyDataBase* row);
    // The cell's rectangle in viewport coordinates.
    QRect CellRect(const TPropertyDataBase* row, int column) const;
    // Total height of the shown rows.
    int RowsHeight() const;
    // The caption column takes this share of the grid's width, now and on every resize.
    void SetCaptionRatio(float ratio);
    float CaptionRatio() const { return captionRatio_; }

    // What an accepted edit does: the row's handler gets the text, then OnNewText.
    void AcceptText(TPropertyDataBase& row, int column, const std::string& text);
    // What a choice in the drop-down list of a list or check row does.
    void ChooseInList(TPropertyDataBase& row, int index);
    // What a click on the check box of a check row does.
    void ToggleCheck(TPropertyDataBase& row);

    TFields Fields;
    TRowEvent OnCheckClick;
    TRowEvent OnComboChange;
    TRowEvent OnNodeClick;
    TNewTextEvent OnNewText;

    static constexpr int kStartEditMessage = 1802;
    static constexpr int kMarkerMargin = 15;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PostStartEdit(const QModelIndex& index);
    void Reselect(TPropertyDataBase& row);

    TPropertyTreeModel* model_;
    float captionRatio_ = 0;
};

} // namespace kastro
