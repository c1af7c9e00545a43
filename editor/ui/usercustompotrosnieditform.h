#pragma once
// The user's override of one catalogue hardware item: the catalogue's code, name,
// unit and price beside the user's own, which are edited in the third column and
// stored by "Prihvati" or removed by "Obriši".

#include "editor/useroverride.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace kastro {

class TPotDataObj;
class TPotrosniData;

class TUserCustomPotrosniEditForm : public QDialog {
public:
    explicit TUserCustomPotrosniEditForm(QWidget* parent = nullptr);
    // Modal on the item; true when it closed with OK.
    static bool Edit(TPotDataObj& item, TPotrosniData& catalogue, QWidget* parent = nullptr);

    void SetPotDataObj(TPotDataObj* value);
    void SetPotrosniData(TPotrosniData* value) { fPotrosniData = value; }
    const TPotData& PotData() const { return fPotData; }
    // An accepted edit of the user column's row: kept until "Prihvati".
    void EditUserText(int row, const std::string& text);
    void Prihvati();
    void Obrisi();

    QTreeWidget* VTS;
    QPushButton* btnPrihvati;
    QPushButton* btnObrisi;
    QPushButton* btnOdustani;

private:
    void ShowData();

    TPotDataObj* fPotDataObj = nullptr;
    TPotrosniData* fPotrosniData = nullptr;
    TPotData fPotData;
    bool filling_ = false;
};

} // namespace kastro
