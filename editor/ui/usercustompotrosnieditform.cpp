/*
 * Lets the user enter their own data for a hardware item next to the catalogue's. The dialog works
 * on a copy: SetPotDataObj reads the item into it, ShowData puts it in the grid, and edits of the
 * third column return to it through EditUserText. Item and catalogue are passed on for changing
 * only by "Prihvati" and "Obriši", which close the dialog only when the operation reports success.
 */
#include "editor/ui/usercustompotrosnieditform.h"

#include "editor/ui/gridcolumns.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {

TUserCustomPotrosniEditForm::TUserCustomPotrosniEditForm(QWidget* parent)
    : QDialog(parent),
      VTS(new QTreeWidget),
      btnPrihvati(new QPushButton("Prihvati")),
      btnObrisi(new QPushButton("Obriši")),
      btnOdustani(new QPushButton("Odustani"))
{
    setObjectName("UserCustomPotrosniEditForm");
    setWindowTitle("Korisnički podaci");
    VTS->setObjectName("VTS");
    btnPrihvati->setObjectName("btnPrihvati");
    btnObrisi->setObjectName("btnObrisi");
    btnOdustani->setObjectName("btnOdustani");
    VTS->setRootIsDecorated(false);
    VTS->setColumnCount(3);
    VTS->setHeaderLabels({"", QString::fromStdString(TranslateText("Originalni podaci")),
                          QString::fromStdString(TranslateText("Korisnički podaci"))});
    VTS->setEditTriggers(QAbstractItemView::AllEditTriggers);
    LockColumns(*VTS, {0, 1});
    for (int row = 0; row < 4; ++row) {
        auto* item = new QTreeWidgetItem(VTS);
        // Qt keeps this flag for a whole row and not for a single column, which is why columns 0
        // and 1 are locked separately above.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        QFont bold = item->font(2);
        bold.setBold(true);
        item->setFont(2, bold);
    }
    VTS->header()->setSectionResizeMode(QHeaderView::Stretch);
    auto* column = new QVBoxLayout(this);
    column->addWidget(VTS, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnObrisi);
    buttons->addStretch();
    buttons->addWidget(btnPrihvati);
    buttons->addWidget(btnOdustani);
    column->addLayout(buttons);
    connect(btnPrihvati, &QPushButton::clicked, this, [this] { Prihvati(); });
    connect(btnObrisi, &QPushButton::clicked, this, [this] { Obrisi(); });
    connect(btnOdustani, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the rows are built, so setting their fonts does not arrive here as an edit.
    connect(VTS, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!filling_ && column == 2)
            EditUserText(VTS->indexOfTopLevelItem(item), item->text(2).toStdString());
    });
    resize(520, 200);
    TranslateForm(this, "UserCustomPotrosniEditForm");
}

// The result is true after a removal as well as after a save, since both end in accept().
bool TUserCustomPotrosniEditForm::Edit(TPotDataObj& item, TPotrosniData& catalogue, QWidget* parent)
{
    TUserCustomPotrosniEditForm form(parent);
    form.SetPotrosniData(&catalogue);
    form.SetPotDataObj(&item);
    return form.exec() == QDialog::Accepted;
}

void TUserCustomPotrosniEditForm::SetPotDataObj(TPotDataObj* value)
{
    fPotDataObj = value;
    fPotData = value ? PotDataOf(*value) : TPotData{};
    ShowData();
}

void TUserCustomPotrosniEditForm::ShowData()
{
    // setText raises itemChanged just as typing does; the flag keeps this filling from being taken
    // for an edit by the user.
    filling_ = true;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            VTS->topLevelItem(row)->setText(column, QString::fromStdString(fPotData[PotDataIndex(column, row)]));
    filling_ = false;
}

void TUserCustomPotrosniEditForm::EditUserText(int row, const std::string& text)
{
    // Also drops the -1 that indexOfTopLevelItem returns for an item it does not find.
    if (row >= 0 && row < 4)
        fPotData[PotDataIndex(2, row)] = text;
}

void TUserCustomPotrosniEditForm::Prihvati()
{
    if (!fPotDataObj || !fPotrosniData)
        return;
    // A price that is no number keeps the dialog open with nothing saved.
    if (AcceptUserOverride(*fPotDataObj, *fPotrosniData, fPotData))
        accept();
}

void TUserCustomPotrosniEditForm::Obrisi()
{
    // Without an item or a catalogue, or when the removal reports false, the dialog stays open.
    if (fPotDataObj && fPotrosniData && DeleteUserOverride(*fPotDataObj, *fPotrosniData))
        accept();
}

} // namespace kastro
