#pragma once
// The cabinets with the catalogue accessories built into them: one top row per
// cabinet, one child row per accessory. The user builds further accessories into a
// cabinet or one of its child cabinets through the equipment pick docked below,
// changes the quantity of what the user built in, removes it again, and edits the
// cabinets' description and note.

#include "editor/ui/odaberiopremuform.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TElement;
class TKomadni;


// What shows: everything, the toolbar, the price column (bits).
enum TVisibleMode : unsigned { viAll = 1, viTool = 2, viPrice = 4 };
using TVIMode = unsigned;

class TElementAccessoriesEditForm : public QWidget {
public:
    explicit TElementAccessoriesEditForm(QWidget* parent = nullptr);
    ~TElementAccessoriesEditForm() override;

    const std::vector<TElement*>& ElmList() const { return fElmList; }
    void SetElmList(std::vector<TElement*> value);
    void SetVIMode(TVIMode value);
    // Focuses the first row and opens the pick on the first cabinet.
    void ShowOdabir();
    // The row's cabinet or accessory, none for another row.
    static TElement* ElementOf(const QTreeWidgetItem* item);
    static TKomadni* PieceOf(const QTreeWidgetItem* item);
    // Whether the cell may be edited, and what an accepted edit does; a quantity that
    // is not a whole number leaves the piece as it was and says so.
    bool CanEdit(const QTreeWidgetItem* item, int column) const;
    void EditCell(QTreeWidgetItem* item, int column, const std::string& text);
    // "Ugradi u element" on a cabinet of the drop-down list.
    void BuildInto(TElement* element);
    TElement* SelItem() const { return fSelItem; }
    TOdaberiOpremuForm* Pick() const { return fOdaberiOpremuForm; }
    // "Obriši ugradjeno" on the focused row.
    void ObrisiUgradjeno();

    std::function<void(QWidget* sender)> OnChange;

    QToolBar* ToolBar;
    QToolButton* btnDodaj;
    QAction* acDodaj;
    QAction* acObrisi;
    QMenu* DodajMenu;
    QTreeWidget* VTS;
    QWidget* BottomPanel;

private:
    void InitTopRow(QTreeWidgetItem& top);
    void FocusChanged(QTreeWidgetItem* item);
    void UpdateActions();
    void Refresh();
    void PickClosed();
    void Changed();

    std::vector<TElement*> fElmList;
    TElement* fSelItem = nullptr;
    QTreeWidgetItem* fNodeToRefresh = nullptr;
    std::vector<TElement*> fAddAccElmList;
    QPointer<TOdaberiOpremuForm> fOdaberiOpremuForm;
    bool filling_ = false;
};

} // namespace kastro
