#pragma once
// The "other" sale rows of a project (services, transport, goods in no catalogue) as a
// grid over an extra-sale list, edited in place: code, description, unit, quantity,
// price and discount, with the row's amount.

#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TdodatnaProdaja;

// What shows: everything, the toolbar, the discount column (bits).
enum TVisibleModeU : unsigned { viuAll = 1, viuTool = 2, viuRabat = 4 };
using TVIModeU = unsigned;

class TEditOstaloForm : public QWidget {
public:
    explicit TEditOstaloForm(QWidget* parent = nullptr);

    TdodatnaProdaja* DodatnaProdaja() const { return fDodatnaProdaja; }
    void SetDodatnaProdaja(TdodatnaProdaja* value);
    double Iznos() const;
    void SetVIMode(TVIModeU value);
    // An accepted edit of a cell: columns 1 to 3 texts, 4 to 6 numbers. A number that
    // does not convert leaves the row as it was, says so and raises nothing.
    void EditCell(int row, int column, const std::string& text);
    std::function<void(QWidget* sender)> OnChange;

    QToolBar* ToolBar;
    QAction* acDodaj;
    QAction* acObrisi;
    QTreeWidget* VTS;

private:
    void Rebuild();
    void ShowRow(QTreeWidgetItem& item, int row);
    void UpdateActions();

    TdodatnaProdaja* fDodatnaProdaja = nullptr;
    bool filling_ = false;
};

} // namespace kastro
