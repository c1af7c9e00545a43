#pragma once
// The wall list of the main window's side panel: the elements of one wall row in
// line-up order with their names, widths and side offsets. Width and offset are typed
// in and committed with Enter, a name dragged to another row reorders the wall, a
// click on a name selects the element, Ctrl and a press drag the grid towards the
// wall picker, and a label tells the length still free on the wall.

#include "drafting/ui/wallpanels.h"

#include <QFrame>

class QLabel;
class QTableWidget;

namespace kastro {

class TElement;
class TEnaZidu;

class TWallListForm : public QFrame, public IWallList {
    Q_OBJECT
public:
    explicit TWallListForm(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void SetModSlaganja(int mode) override;
    void RefreshList() override;
    // The row of that code in the open project; 0 (or no project) shows nothing.
    void SetSellWall(int wall) override;
    void SetSelectedWall(TEnaZidu* wall);
    TEnaZidu* SelectedWall() const { return fSelectedWall; }
    void SetDragEnabled(bool on) override { FdragEnabled = on; }
    bool DragEnabled() const { return FdragEnabled; }

    // Whether a typed character may go into the cell of that column; "\r" commits.
    bool KeyAllowed(int column, QChar key) const;
    // Enter on a cell: the text as a whole number into the row's element, then the
    // wall lines up. False when nothing was committed.
    bool CommitCell(int row, int column, const QString& text);
    // A name dragged from one row to another.
    void StringGrid1RowMoved(int fromIndex, int toIndex);
    TElement* ElementOfRow(int row) const;
    // Leaving the grid shows the stored values again (an uncommitted edit is lost).
    void StringGrid1Exit();
    void FocusLeft();

    QTableWidget* StringGrid1;
    QLabel* Label1;
    QLabel* Label2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillList();
    bool GridKey(QObject* watched, QKeyEvent* key);
    void MouseDown(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);
    bool FreeList() const;

    bool EcanSelect = false;
    TElement* Eobj = nullptr;
    TEnaZidu* fSelectedWall = nullptr;
    bool FdragEnabled = false;
    // A name pressed in column 0 and the row it is carried to.
    int fPressedRow = -1;
    bool fMovingRow = false;
};

} // namespace kastro
