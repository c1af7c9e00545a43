#pragma once
// The project's equipment: a grid of the piece items of one hardware list with their
// quantity, price, discount and amount; items come in through the equipment pick
// docked below the grid and go with "Obriši opremu".

#include "editor/ui/odaberiopremuform.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TListaGrupaPotrosnog;

class Tpotrosni;

// What shows: everything, the toolbar, the discount, the prices (bits).
enum TVisibleModeO : unsigned { vioAll = 1, vioTool = 2, vioRabat = 4, vioPrice = 8 };
using TVIModeO = unsigned;

class TEditOpremaForm : public QWidget {
public:
    explicit TEditOpremaForm(QWidget* parent = nullptr);
    ~TEditOpremaForm() override;

    TListaGrupaPotrosnog* Source() const { return fSource; }
    void SetSource(TListaGrupaPotrosnog* value);
    Tpotrosni* Target() const { return fTarget; }
    void SetTarget(Tpotrosni* value);
    double Iznos() const;
    void SetVIMode(TVIModeO value);
    // An accepted edit: column 4 the quantity, 6 the discount. A number that does not
    // convert leaves the item as it was, says so and raises nothing.
    void EditCell(int row, int column, const std::string& text);
    TOdaberiOpremuForm* Pick() const { return fOdaberiOpremuForm; }
    void OpenPick();

    std::function<void(QWidget* sender)> OnChange;
    std::function<void(QWidget* control)> OnMoveToView;

    QToolBar* ToolBar;
    QAction* acDodaj;
    QAction* acObrisi;
    QTreeWidget* VTS;
    QWidget* BottomPanel;

private:
    void Rebuild();
    void ShowRow(QTreeWidgetItem& item, int row);
    void UpdateActions();
    void PickAdded();
    void PickClosed();

    TListaGrupaPotrosnog* fSource = nullptr;
    Tpotrosni* fTarget = nullptr;
    QPointer<TOdaberiOpremuForm> fOdaberiOpremuForm;
    bool filling_ = false;
};

} // namespace kastro
