#pragma once
// The equipment pick "OPREMA": choose a catalogue item by hardware group or by search
// text, see its price, picture and PDF sheet, open the user's override of it, and add
// it with a quantity to a target hardware list. Always docked into a panel of the
// window that opened it; it frees itself when it closes.

#include "editor/accessories.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace kastro {

class TGrupaPostrosnog;
class TListaGrupaPotrosnog;
class TPotDataObj;
class Tpotrosni;

class TOdaberiOpremuForm : public QWidget {
public:
    explicit TOdaberiOpremuForm(QWidget* parent = nullptr);

    // Setting either reloads the groups.
    void SetListaGrupaPotrosnog(TListaGrupaPotrosnog* value);
    void SetTarget(Tpotrosni* value);
    Tpotrosni* Target() const { return fTarget; }
    TGroupType GroupType() const { return fGroupType; }
    void SetGroupType(TGroupType value) { fGroupType = value; }
    std::string TargetName;
    std::function<void(QWidget* sender)> OnDodaj;
    std::function<void(QWidget* sender)> OnZavrsi;

    TPotDataObj* SelectedItem() const { return fSelItem; }
    float UpisKol() const { return fUpisKol; }
    // The group at that place in the group list, as a click would.
    void ChooseGroup(int index);
    void ChooseArticle(int index);
    // "Dodaj" and "Završi".
    void Dodaj();
    void Zavrsi();

    QWidget* Panel1;
    QListWidget* lbGrupa;
    QListWidget* lbArtikl;
    QLineEdit* Edit1;
    QLabel* PriceLabel;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLabel* Image1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QToolButton* btnEdit;
    QToolButton* btnPdf;
    QAction* ShowPdf;
    QAction* acCustomizeData;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadGroups();
    void ShowArticles(const std::vector<TArticle>& articles);
    void SearchChanged(const QString& text);
    void UpdateActions();
    void CustomizeData();

    TListaGrupaPotrosnog* fListaGrupaPotrosnog = nullptr;
    Tpotrosni* fTarget = nullptr;
    TGroupType fGroupType = gtElement;
    std::vector<TGrupaPostrosnog*> fGroups;
    TGrupaPostrosnog* fselGrupa = nullptr;
    std::vector<TArticle> fArticles;
    TPotDataObj* fSelItem = nullptr;
    float fUpisKol = 1;
    std::optional<std::vector<TArticle>> SearchList;
};

} // namespace kastro
