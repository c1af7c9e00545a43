#pragma once
// Hardware lists as a tree of list nodes with their piece items and edge bands: add,
// replace and delete pieces, edit the bands. In element mode the lists of one cabinet
// (its own, its boards', the handles on them, and its child cabinets'), modal; in
// defaults mode the default hardware of new boards by role for the five start types,
// docked into the program defaults, with loading and saving of the definitions file.

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TElement;
class TKomadni;
class TPotDataObj;
class Tpotrosni;

class TEditPotrosnog : public QWidget {
public:
    // Chooses an item and a quantity from the catalogue (the hardware search).
    using TSearch = std::function<bool(TPotDataObj*& item, float& quantity)>;
    // The edge-band dialog on a list: orientation, caption, and whether the edge
    // processing page shows.
    using TBandDialog = std::function<void(Tpotrosni* list, int orientation, const std::string& name)>;

    explicit TEditPotrosnog(QWidget* parent = nullptr);

    // Element mode, modal.
    static void ShowFormSolo(TElement* element, QWidget* parent = nullptr);
    // Fills the window for the cabinet; false (nothing done) without one.
    bool PrepareSolo(TElement* element);
    // Defaults mode inside the host.
    void ShowFormParented(QWidget& host);

    // What a mouse press on the node does.
    void NodeClicked(QTreeWidgetItem* node, Qt::MouseButton button);
    // The popup's entries as they would open now.
    void UpdatePopup();
    void DodajPotrosni();
    void DodajKant();
    void Obrisi();
    // "Učitaj" and "Spremi" with the file chosen.
    void LoadDefinitions(const std::string& fileName);
    void SaveDefinitions(const std::string& fileName);
    void TabChanged(int index);

    TElement* Element = nullptr;
    bool EditableLabel = false;
    QTreeWidgetItem* tnpar = nullptr;
    Tpotrosni* Apot = nullptr;
    TKomadni* TkToChange = nullptr;
    TSearch Search;
    TBandDialog BandDialog;

    QTabBar* TabControl1;
    QLabel* StaticText1;
    QPushButton* btnUcitaj;
    QPushButton* btnSpremi;
    QPushButton* btnZapamti;
    QTreeWidget* TreeView1;
    QMenu* PopupMenu1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillElement(TElement& element, QTreeWidgetItem* parent);
    QTreeWidgetItem* AddListNode(QTreeWidgetItem& parent, const std::string& caption, Tpotrosni& list);
    void FillPieces(QTreeWidgetItem& node, Tpotrosni& list);
    void RebuildListNode(QTreeWidgetItem& node);
    void Replace(TKomadni& piece);
};

} // namespace kastro
