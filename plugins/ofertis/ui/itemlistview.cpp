/*
 * Builds the item list and fills it from a group, leaving the cells blank that an item's rule does
 * not use. Each row keeps a plain pointer to its item in the first column's user data, and the
 * selection is turned back into an item through that pointer. The list owns none of the items, so
 * NapuniListu must run again after items of the group are deleted, before SelectedItem is used.
 */
#include "plugins/ofertis/ui/itemlistview.h"

#include "foundation/translator.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace kastro::ofertis {

QString NacinObracunaText(TNacinObr rule)
{
    static const char* const kRules[] = {"jedinična cijena", "fiksni iznos", "postotak"};
    // The rule's value is the index, so the table must keep the order of TNacinObr. A value above
    // TobPosto takes the first text instead of reading past the array.
    return QString::fromStdString(TranslateText(kRules[rule <= TobPosto ? rule : 0]));
}

QTreeWidget* MakeItemListView(QWidget* parent, const char* objectName)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    QStringList captions;
    for (const char* caption : {"Opis", "Jedinica mjere", "Količina", "Jedinična cijena", "Način obračuna"})
        captions << QString::fromStdString(TranslateText(caption));
    list->setHeaderLabels(captions);
    const int widths[] = {300, 80, 60, 100, 100};
    for (int column = 0; column < 5; ++column) {
        list->setColumnWidth(column, widths[column]);
        list->headerItem()->setTextAlignment(column, column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    return list;
}

void NapuniListu(QTreeWidget& list, const Tgrupa& group)
{
    list.clear();
    for (int i = 0; i < group.Count(); ++i) {
        const TTrosak* item = group.GetTrosak(i);
        auto* row = new QTreeWidgetItem(&list);
        row->setText(0, QString::fromStdString(item->Opis()));
        row->setText(1, QString::fromStdString(item->JedMj()));
        // A fixed amount leaves the quantity blank and a percentage leaves the unit price blank; a
        // unit price item shows both.
        if (item->Nacobr() != TobFix)
            row->setText(2, QString::fromStdString(KalkAmountText(item->Kolicina())));
        if (item->Nacobr() != TobPosto)
            row->setText(3, QString::fromStdString(KalkAmountText(item->JedCijena())));
        row->setText(4, NacinObracunaText(item->Nacobr()));
        for (int column = 1; column < 5; ++column)
            row->setTextAlignment(column, Qt::AlignHCenter);
        // Stored as void*, so SelectedItem must cast back to exactly TTrosak*.
        row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(const_cast<TTrosak*>(item))));
    }
}

TTrosak* SelectedItem(const QTreeWidget& list)
{
    const QTreeWidgetItem* row = list.currentItem();
    return row ? static_cast<TTrosak*>(row->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace kastro::ofertis
