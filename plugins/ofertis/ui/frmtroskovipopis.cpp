/*
 * Shows the items of one group in a modal window and hands back the pointer of the chosen one.
 * PickItem is the short way in: it builds the window, sets the caption and calls GetTrosak, which
 * fills the list, runs the dialog and reads the selection only after acceptance.
 */
#include "plugins/ofertis/ui/frmtroskovipopis.h"

#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "plugins/ofertis/ui/itemlistview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro::ofertis {

TfrmTroskoviPopis::TfrmTroskoviPopis(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmTroskoviPopis");
    resize(660, 360);
    fList = MakeItemListView(this, "ListView1");
    fPrihvati = new QPushButton("Prihvati", this);
    fPrihvati->setObjectName("btnPrihvati");
    fPrihvati->setDefault(true);
    auto* odustani = new QPushButton("Odustani", this);
    odustani->setObjectName("btnOdustani");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fPrihvati);
    buttons->addWidget(odustani);
    auto* column = new QVBoxLayout(this);
    column->addWidget(fList);
    column->addLayout(buttons);
    connect(fPrihvati, &QPushButton::clicked, this, &QDialog::accept);
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);
    connect(fList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (fPrihvati->isEnabled())
            accept();
    });
    TranslateForm(this, "TROPO");
}

void TfrmTroskoviPopis::NapuniListu(const Tgrupa& group)
{
    // The qualified name is needed because this member function hides the free NapuniListu.
    kastro::ofertis::NapuniListu(*fList, group);
    // With the first row current and "Prihvati" the default button, Enter can accept at once.
    if (fList->topLevelItemCount() > 0)
        fList->setCurrentItem(fList->topLevelItem(0));
    fPrihvati->setEnabled(fList->topLevelItemCount() > 0);
}

TTrosak* TfrmTroskoviPopis::Odabrani() const
{
    return SelectedItem(*fList);
}

TTrosak* TfrmTroskoviPopis::GetTrosak(Tgrupa* group)
{
    if (!group)
        return nullptr;
    NapuniListu(*group);
    return exec() == QDialog::Accepted ? Odabrani() : nullptr;
}

TTrosak* PickItem(QWidget* parent, Tgrupa* group, const char* caption)
{
    TfrmTroskoviPopis picker(parent);
    // Set after the constructor has run TranslateForm, so the caption given here is the final
    // title.
    picker.setWindowTitle(QString::fromStdString(TranslateText(caption)));
    return picker.GetTrosak(group);
}

} // namespace kastro::ofertis
