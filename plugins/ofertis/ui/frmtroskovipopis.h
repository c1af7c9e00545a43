#pragma once
// The picker offering the items of one list (cost or correction items) when a line is
// added to a document or template.

#include "costing/kalkdata.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace kastro::ofertis {

class TfrmTroskoviPopis : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTroskoviPopis(QWidget* parent = nullptr);

    // Lists the group's items with the first selected and runs the window modally:
    // the chosen item itself (the caller copies it), none when cancelled, when nothing
    // is selected or for no group.
    TTrosak* GetTrosak(Tgrupa* group);
    // The list filled, the first item selected, "Prihvati" enabled only with items.
    void NapuniListu(const Tgrupa& group);
    TTrosak* Odabrani() const;

private:
    QTreeWidget* fList;
    QPushButton* fPrihvati;
};

// A picker over the group with a translated caption; the chosen item or none.
TTrosak* PickItem(QWidget* parent, Tgrupa* group, const char* caption);

} // namespace kastro::ofertis
