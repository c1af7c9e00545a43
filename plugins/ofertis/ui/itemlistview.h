#pragma once
// The item list of the cost and correction item windows and the picker: five columns
// (description, unit, quantity, unit price, rule), one row per item referring to it.

#include "costing/kalkdata.h"

#include <QString>

class QTreeWidget;
class QWidget;

namespace kastro::ofertis {

// The rule's name as the user sees it ("jedinična cijena", "fiksni iznos", "postotak").
QString NacinObracunaText(TNacinObr rule);

// A read-only list of whole rows with the five translated columns.
QTreeWidget* MakeItemListView(QWidget* parent, const char* objectName);
void NapuniListu(QTreeWidget& list, const Tgrupa& group);
// The item of the current row, none without one.
TTrosak* SelectedItem(const QTreeWidget& list);

} // namespace kastro::ofertis
