#pragma once
// The accessories window "ZADNJIPROZOR": in three folding sections everything sold
// with a project or built into its cabinets besides their boards: "Oprema" (the
// project's own catalogue hardware), "Ostalo" (free sale rows) and "Elementi" (the
// cabinets with their accessories). Docked into the final window it prices all of it;
// as a dialog on some cabinets it shows only "Elementi".

#include <QDialog>

#include <functional>
#include <vector>

namespace kastro {

class TEditOpremaForm;
class TEditOstaloForm;
class TElement;
class TElementAccessoriesEditForm;
class TElementHolder;
class TPotrosniData;
class TTipkaPanel;
class TdodatnaProdaja;
class Tpotrosni;

class TOadbirAccessoriaForm : public QDialog {
public:
    using TChange = std::function<void(QWidget* sender)>;

    explicit TOadbirAccessoriaForm(QWidget* parent = nullptr);

    // Docked at the top of host, filled and shown; the project's other sale rows are
    // the list given.
    static TOadbirAccessoriaForm* ShowAccessoriesParented(QWidget& host, TElementHolder* holder,
                                                          TdodatnaProdaja* ostalo, const std::vector<TElement*>& elements,
                                                          TChange callBack);
    // Modal on the cabinets with only "Elementi"; false.
    static bool RunAccessoriesDialog(const std::vector<TElement*>& elements, TChange callBack,
                                     QWidget* parent = nullptr);

    void RunOdabir(TElementHolder* holder, TdodatnaProdaja* ostalo, const std::vector<TElement*>& elements);
    void RunOdabir1(const std::vector<TElement*>& elements);
    // Everything in the window, summed in double; 0 when prices are not shown.
    double GetCijena() const;
    void SetCallBack(TChange value) { CallBackFn = std::move(value); }
    std::function<void(QWidget* control)> OnMoveToView;

    TTipkaPanel* tpOprema;
    TTipkaPanel* tpOstalo;
    TTipkaPanel* tpElementi;
    TEditOstaloForm* EditOstaloForm() const { return fEditOstaloForm; }
    TEditOpremaForm* EditOpremaForm() const { return fEditOpremaForm; }
    TElementAccessoriesEditForm* ElementAccessoriesEditForm() const { return fElementAccessoriesEditForm; }

private:
    void MakeElementTree(const std::vector<TElement*>& elements);
    void FitHeight();

    TElementHolder* EHold = nullptr;
    std::vector<TElement*> ListaElemenata;
    Tpotrosni* Fpotmat = nullptr;
    TChange CallBackFn;
    TPotrosniData* fPotrosniMatCjene;
    TEditOstaloForm* fEditOstaloForm = nullptr;
    TEditOpremaForm* fEditOpremaForm = nullptr;
    TElementAccessoriesEditForm* fElementAccessoriesEditForm = nullptr;
};

} // namespace kastro
