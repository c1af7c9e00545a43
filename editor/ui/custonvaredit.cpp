#include "editor/ui/custonvaredit.h"

#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/stringlist.h"
#include "foundation/translator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kastro {

TCustonVarEdit::TCustonVarEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName("CustonVarEdit");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    topArea_ = new QWidget(this);
    topArea_->setObjectName("TopArea");
    new QVBoxLayout(topArea_);
    topArea_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(topArea_);
    VTS = new QTableWidget(0, 2, this);
    VTS->setObjectName("VTS");
    VTS->horizontalHeader()->setStretchLastSection(true);
    VTS->verticalHeader()->hide();
    VTS->setHorizontalHeaderLabels({"Name", "Value"});
    layout->addWidget(VTS, 1);
    PanelOK = new QWidget(this);
    PanelOK->setObjectName("PanelOK");
    auto* panel = new QHBoxLayout(PanelOK);
    panel->addStretch();
    ButtonOK = new QPushButton("OK", PanelOK);
    ButtonOK->setObjectName("ButtonOK");
    ButtonOK->setDefault(true);
    panel->addWidget(ButtonOK);
    layout->addWidget(PanelOK);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(VTS, &QTableWidget::cellChanged, this, &TCustonVarEdit::ValueEdited);
    resize(360, 300);
}

TCustonVarEdit::~TCustonVarEdit() = default;

void TCustonVarEdit::SetEditableVarList(TEditableVarList* list)
{
    list_ = list;
    filling_ = true;
    VTS->clearContents();
    VTS->setRowCount(list ? list->Count() : 0);
    for (int row = 0; list && row < list->Count(); ++row) {
        TEditVar* field = list->GetVar(row);
        const std::string caption = field ? field->Caption() : NameOfLine((*list)[row]);
        auto* name = new QTableWidgetItem(
            QString::fromStdString(fAutoTranslate ? TranslateText(caption) : caption));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        VTS->setItem(row, 0, name);
        const std::string value = field ? field->VarValue() : ValueOfLine((*list)[row]);
        VTS->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(value)));
        if (field && field->ValuesList() && field->ValuesList()->Count() > 0) {
            auto* choices = new QComboBox(VTS);
            for (int i = 0; i < field->ValuesList()->Count(); ++i)
                choices->addItem(QString::fromStdString((*field->ValuesList())[i]));
            choices->setEditable(true);
            choices->setCurrentText(QString::fromStdString(value));
            connect(choices, &QComboBox::currentTextChanged, this,
                    [this, row](const QString& text) { VTS->item(row, 1)->setText(text); });
            VTS->setCellWidget(row, 1, choices);
        }
    }
    filling_ = false;
}

void TCustonVarEdit::ValueEdited(int row, int column)
{
    if (filling_ || column != 1 || !list_ || row >= list_->Count())
        return;
    const std::string value = VTS->item(row, 1)->text().toStdString();
    if (TEditVar* field = list_->GetVar(row))
        field->SetVarValue(value);
    else
        list_->SetVarValue(NameOfLine((*list_)[row]), value);
}

int TCustonVarEdit::getVtsHeight() const
{
    int height = VTS->horizontalHeader()->height() + 2 * VTS->frameWidth();
    for (int row = 0; row < VTS->rowCount(); ++row)
        height += VTS->rowHeight(row);
    return height;
}

void TCustonVarEdit::ShowOKButton(bool show)
{
    if (PanelOK->isHidden() == !show)
        return;
    const int panel = PanelOK->sizeHint().height();
    PanelOK->setVisible(show);
    resize(width(), height() + (show ? panel : -panel));
}

} // namespace kastro
