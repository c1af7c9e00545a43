#pragma once
// The window that keeps the call's cost items and correction items, one page each,
// saving a list to its data file after every accepted change.

#include "plugins/ofertis/ofertiscall.h"

#include <QDialog>

#include <array>
#include <functional>

class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kastro::ofertis {

class TfrmTroskovi : public QDialog {
    Q_OBJECT
public:
    enum Stranica { StranicaTroskovi, StranicaKorekcije };

    TfrmTroskovi(TOfertisCall& call, Stranica stranica, QWidget* parent = nullptr);

    void NapuniListe();
    void Dodaj(Stranica stranica);
    void Promijeni(Stranica stranica);
    // After the question is answered Yes.
    void ObrisiStavku(Stranica stranica);

    // The entry window of one item; replaceable for checks. Returns the modal result.
    std::function<int(TTrosak&)> Unos;
    // The question before deleting; replaceable for checks.
    std::function<bool(const QString&)> Pitaj;

private:
    struct Page {
        Tgrupa* list;
        TtipTroska kind;
        QTreeWidget* view;
        QPushButton* promijeni;
        QPushButton* obrisi;
    };
    void Spremi(Stranica stranica);

    TOfertisCall& fCall;
    QTabWidget* fPages;
    std::array<Page, 2> fPage{};
};

} // namespace kastro::ofertis
