#pragma once
// The entry window of one cost or correction item: description, unit, quantity, unit
// price and calculation rule, edited on a copy that the item takes when accepted.

#include "costing/kalkdata.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kastro::ofertis {

class TfrmTroskoviUnos : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTroskoviUnos(QWidget* parent = nullptr);

    // Shows the item's copy and runs the window modally; the item takes the copy's
    // data when the user accepts. Returns the modal result.
    static int EditTrosak(QWidget* parent, TTrosak& item);

    // Prepares the window for the item (caption, rules, fields) without showing it.
    void Postavi(const TTrosak& item);
    void PrikaziTrosak();
    // The accept checks in order; false (with a message and the focus in the field)
    // when one fails, else the window is accepted.
    bool Prihvati();
    const TTrosak& Kopija() const { return fKopija; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void NacinPromijenjen();

    TTrosak fKopija{nullptr};
    QLabel* fLabelOpis;
    QLineEdit* fOpis;
    QLineEdit* fJedinica;
    QLineEdit* fKolicina;
    QLineEdit* fCijena;
    QComboBox* fNacin;
    bool fShowing = false;
};

} // namespace kastro::ofertis
