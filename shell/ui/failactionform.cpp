/*
 * Asks the user about one unknown hardware item and writes the answer straight into the entry. The
 * constructor builds the controls, translates them, fills them from the entry and connects the
 * signals last. Choosing a row records it in the entry at once, and an answer button stores its
 * Tag as the action and closes the dialog. The question object then returns whether the answer is
 * meant for all items.
 */
#include "shell/ui/failactionform.h"

#include "foundation/numtext.h"
#include "foundation/ui/formtranslator.h"
#include "shell/hardwareitems.h"
#include "foundation/ui/formlook.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kastro {
namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& bounds)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->setWordWrap(true);
    return label;
}

QFrame* AddPanel(QWidget* parent, const char* name, const QRect& bounds)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(bounds);
    return panel;
}

QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, int tag, const QRect& bounds)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The Tag carries the action number, so one click handler serves the three buttons.
    button->setProperty("Tag", tag);
    button->setGeometry(bounds);
    return button;
}

class TWhatToDoQuestion : public IWhatToDoQuestion {
public:
    // Runs the dialog modally; the result is CheckBox2 as it stood at closing. When the dialog is
    // left without an answer button, Action keeps its earlier value.
    bool AskWhatToDo(TfailActionObj& entry) override
    {
        TFailActionForm form(entry);
        form.exec();
        return form.CheckBox2->isChecked();
    }
};

} // namespace

TFailActionForm::TFailActionForm(TfailActionObj& entry, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , entry_(entry)
{
    setObjectName("FailActionForm");
    setWindowTitle("Upozorenje!");
    setFixedSize(472, 413);
    SetBackground(this, QColor(DialogBackground));

    AddLabel(this, "Label1", "Element kojeg želite učitati ima potrošni materijal koji je nepoznat Kastrou!",
             QRect(8, 8, 456, 32))->setFont(LabelFont("Arial", 9, true));
    AddLabel(this, "Label2", "Nepoznati materijal:", QRect(8, 48, 456, 16));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setGeometry(8, 66, 456, 21);

    QFrame* panel1 = AddPanel(this, "Panel1", QRect(8, 96, 456, 170));
    AddLabel(panel1, "Label3", "Nepoznati materijal iz elementa zamijeni sa poznatim iz Kastroa", QRect(8, 6, 440, 16));
    Button1 = AddButton(panel1, "Button1", "Zamjeni sa", TfailActionObj::Replace, QRect(8, 28, 110, 25));
    ListBox1 = new QListWidget(panel1);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(126, 28, 322, 134);

    QFrame* panel2 = AddPanel(this, "Panel2", QRect(8, 272, 456, 40));
    AddLabel(panel2, "Label4", "Generiraj takav potrošni materijal u Kastrou", QRect(126, 12, 322, 16));
    Button2 = AddButton(panel2, "Button2", "Generiraj novi", TfailActionObj::GenerateNew, QRect(8, 8, 110, 25));

    QFrame* panel3 = AddPanel(this, "Panel3", QRect(8, 318, 456, 40));
    AddLabel(panel3, "Label5", "Ukloni taj potrošni materijal", QRect(126, 12, 322, 16));
    Button3 = AddButton(panel3, "Button3", "Ukloni", TfailActionObj::Remove, QRect(8, 8, 110, 25));

    QFrame* panel4 = AddPanel(this, "Panel4", QRect(8, 364, 456, 40));
    CheckBox1 = new QCheckBox("Primjeni na sve iste", panel4);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(8, 10, 200, 20);
    CheckBox2 = new QCheckBox("Primjeni na sve", panel4);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox2->setGeometry(230, 10, 200, 20);

    // Translation comes before the entry's texts are filled in, so it meets only the form's own
    // captions.
    TranslateForm(this, "WhatToDo");

    Edit1->setText(QString::fromStdString(entry_.Opis));
    CheckBox1->setChecked(!entry_.AskAgain);
    FillList();

    // Connected after FillList, so preselecting a row does not write to the entry; Answer calls
    // RecordChoice itself and covers a preselected row.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { RecordChoice(); });
    for (QPushButton* button : {Button1, Button2, Button3})
        connect(button, &QPushButton::clicked, this, [this, button] { Answer(button->property("Tag").toInt()); });
    // AskAgain is the opposite of the box: ticked means the same item is not asked about again.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { entry_.AskAgain = !on; });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { UpdateReplaceButton(); });
    CenterOnScreen(this);
}

void TFailActionForm::FillList()
{
    if (const IHardwareItems* items = HardwareItems()) {
        for (int i = 0, n = items->GetCount(entry_.DataType); i < n; ++i) {
            const HardwareItemChoice item = items->GetData(entry_.DataType, i);
            auto* line = new QListWidgetItem(QString::fromStdString(item.Naziv + " " + FloatToText(item.debljina)));
            line->setData(Qt::UserRole, QString::fromStdString(item.Guid));
            ListBox1->addItem(line);
        }
    }
    // TmpIndex counts rows of the sorted list, so sorting has to come before the row is restored.
    // After sorting a row no longer matches a catalogue index, which is why each line carries its
    // Guid.
    ListBox1->sortItems();
    ListBox1->setEnabled(ListBox1->count() > 0);
    if (entry_.TmpIndex >= 0 && entry_.TmpIndex < ListBox1->count())
        ListBox1->setCurrentRow(entry_.TmpIndex);
    UpdateReplaceButton();
}

void TFailActionForm::RecordChoice()
{
    // Without a current row the entry keeps what it had.
    const int row = ListBox1->currentRow();
    if (row < 0)
        return;
    entry_.TmpIndex = row;
    entry_.UstaMjenjam = ListBox1->item(row)->data(Qt::UserRole).toString().toStdString();
}

void TFailActionForm::Answer(int action)
{
    RecordChoice();
    entry_.Action = static_cast<uint8_t>(action);
    accept();
}

void TFailActionForm::UpdateReplaceButton()
{
    // One replacement cannot serve all unknown items, so replacing is off while CheckBox2 is
    // ticked, as it is when the list is empty or no catalogue exists.
    Button1->setEnabled(ListBox1->count() > 0 && !CheckBox2->isChecked());
}

void InstallWhatToDoQuestion(TMyActionList& list)
{
    // Static, since the list is given the address and may ask long after this function returns.
    static TWhatToDoQuestion question;
    list.SetQuestion(&question);
}

} // namespace kastro
