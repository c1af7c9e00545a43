/*
 * Builds settings pages whose controls are bound to the caller's variables. A control method makes
 * the widget, places it in the current group or column, connects its changes to the variable and
 * stores a filler for the opposite direction. Fill loads the variables into the controls with
 * writing blocked, then runs the rules; later edits write the variable and, except for plain text,
 * run the rules again. The callbacks hold references to the variables and some hold the binder, so
 * both must outlive the controls.
 */
#include "shell/ui/defaultsbinder.h"

#include "foundation/numtext.h"
#include "foundation/textnumbers.h"
#include "foundation/ui/integeredit.h"
#include "shell/ui/numberfilteredit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kastro {

namespace {

QString NumberText(double value)
{
    return QString::fromStdString(FloatToText(value, 5));
}

} // namespace

// Has to come before any group or control, since these use page_ and column_. It also finishes the
// last column of the page before.
void TDefaultsBinder::StartPage(QWidget* page)
{
    EndPage();
    page_ = page;
    columns_ = new QHBoxLayout(page);
    columns_->setContentsMargins(8, 8, 8, 8);
    columns_->setSpacing(8);
    group_ = nullptr;
    rows_ = nullptr;
    NewColumn();
}

// The stretch pushes the column's content to the top. Clearing column_ makes a repeated call do
// nothing, which StartPage relies on: it ends the page itself and again through NewColumn. After
// this call a new column is needed before adding more.
void TDefaultsBinder::EndPage()
{
    if (column_)
        column_->addStretch(1);
    column_ = nullptr;
}

void TDefaultsBinder::NewColumn()
{
    EndPage();
    column_ = new QVBoxLayout;
    columns_->addLayout(column_);
    group_ = nullptr;
    rows_ = nullptr;
}

// Controls added from here on land in this box until EndGroup, another group, a new column or a
// new page.
QGroupBox* TDefaultsBinder::Group(const char* name, const char* caption)
{
    group_ = new QGroupBox(caption, page_);
    group_->setObjectName(name);
    rows_ = new QFormLayout(group_);
    column_->addWidget(group_);
    return group_;
}

// Clearing rows_ as well makes the next control start a fresh form below the box instead of
// joining it.
void TDefaultsBinder::EndGroup()
{
    group_ = nullptr;
    rows_ = nullptr;
}

QWidget* TDefaultsBinder::Parent() const
{
    return group_ ? static_cast<QWidget*>(group_) : page_;
}

// Controls outside a group share one form, made when the first of them needs it.
QFormLayout* TDefaultsBinder::Rows()
{
    if (!rows_) {
        rows_ = new QFormLayout;
        column_->addLayout(rows_);
    }
    return rows_;
}

void TDefaultsBinder::AddRow(const char* labelName, const char* caption, QWidget* control)
{
    // Without a caption the control spans both form columns and gets no label. Check and Choice
    // use this because their widgets carry the caption themselves.
    if (!caption || !*caption) {
        Rows()->addRow(control);
        return;
    }
    auto* label = new QLabel(caption, Parent());
    label->setObjectName(labelName);
    label->setBuddy(control);
    Rows()->addRow(label, control);
}

void TDefaultsBinder::AddWidget(QWidget* widget)
{
    Rows()->addRow(widget);
}

// While Fill runs, the signals come from loading and must not write back. Otherwise the value is
// written first, so the rules see the new state.
void TDefaultsBinder::Changed(const std::function<void()>& write)
{
    if (filling_)
        return;
    write();
    ApplyRules();
}

TIntegerEdit* TDefaultsBinder::Int(const char* name, const char* caption, std::function<int()> get,
                                   std::function<void(int)> set, int min, int max)
{
    auto* edit = new TIntegerEdit(Parent());
    edit->setObjectName(name);
    // The limits are set before the signal is connected, so setting them cannot write to the
    // variable.
    edit->SetMin(min);
    edit->SetMax(max);
    edit->setMaximumWidth(90);
    AddRow((QString("lbl") + name).toUtf8().constData(), caption, edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit, set] { Changed([&] { set(edit->Value()); }); });
    AddFiller([edit, get] { edit->SetValue(get()); });
    return edit;
}

TIntegerEdit* TDefaultsBinder::Int(const char* name, const char* caption, std::int32_t& field, int min, int max,
                                   int step)
{
    TIntegerEdit* edit = Int(name, caption, [&field] { return static_cast<int>(field); },
                             [&field](int v) { field = v; }, min, max);
    edit->SetStep(step);
    return edit;
}

TIntegerEdit* TDefaultsBinder::Int(const char* name, const char* caption, float& field, int min, int max, int step)
{
    // The control shows whole numbers: 18.6 appears as 19. Filling does not write, so the field
    // keeps 18.6 until the user edits it.
    TIntegerEdit* edit = Int(name, caption, [&field] { return static_cast<int>(std::lround(field)); },
                             [&field](int v) { field = static_cast<float>(v); }, min, max);
    edit->SetStep(step);
    return edit;
}

QCheckBox* TDefaultsBinder::Check(const char* name, const char* caption, bool& field)
{
    auto* box = new QCheckBox(caption, Parent());
    box->setObjectName(name);
    AddRow("", "", box);
    QObject::connect(box, &QCheckBox::toggled, box, [this, &field](bool on) { Changed([&] { field = on; }); });
    AddFiller([box, &field] { box->setChecked(field); });
    return box;
}

QLineEdit* TDefaultsBinder::Number(const char* name, const char* caption, float& field)
{
    auto* edit = new TNumberFilterEdit(Parent());
    edit->setObjectName(name);
    edit->setMaximumWidth(90);
    AddRow((QString("lbl") + name).toUtf8().constData(), caption, edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit, &field] {
        Changed([&] { field = static_cast<float>(StrToFloatRounded(edit->text().toStdString())); });
    });
    // The text may be shorter than the stored number; the filling guard keeps that shortened form
    // out of the field.
    AddFiller([edit, &field] { edit->setText(NumberText(field)); });
    return edit;
}

QLineEdit* TDefaultsBinder::Number(const char* name, const char* caption, double& field, bool single)
{
    auto* edit = new TNumberFilterEdit(Parent());
    edit->setObjectName(name);
    edit->setMaximumWidth(90);
    AddRow((QString("lbl") + name).toUtf8().constData(), caption, edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this, edit, &field, single] {
        Changed([&] {
            const double value = StrToFloatRounded(edit->text().toStdString());
            // With single set, the value passes through float precision although the field is a
            // double: 0.1 is stored as about 0.100000001.
            field = single ? static_cast<double>(static_cast<float>(value)) : value;
        });
    });
    AddFiller([edit, &field] { edit->setText(NumberText(field)); });
    return edit;
}

QLineEdit* TDefaultsBinder::Text(const char* name, const char* caption, std::string& field)
{
    auto* edit = new QLineEdit(Parent());
    edit->setObjectName(name);
    AddRow((QString("lbl") + name).toUtf8().constData(), caption, edit);
    // textEdited reports only the user's typing, not setText, so no filling guard is needed. The
    // rules do not run for these edits.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [&field](const QString& text) { field = text.toStdString(); });
    AddFiller([edit, &field] { edit->setText(QString::fromStdString(field)); });
    return edit;
}

// Buttons are numbered from 0 and the field holds that number plus offset. With offset 1 the first
// button stores 1, and a field of 3 checks button 2.
QButtonGroup* TDefaultsBinder::Choice(const char* name, const char* caption, std::initializer_list<const char*> items,
                                      std::int32_t& field, int offset)
{
    auto* box = new QGroupBox(caption, Parent());
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(2);
    auto* buttons = new QButtonGroup(box);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(item, box);
        button->setObjectName(QString("%1_%2").arg(name).arg(id));
        layout->addWidget(button);
        buttons->addButton(button, id++);
    }
    AddRow("", "", box);
    QObject::connect(buttons, &QButtonGroup::idClicked, box,
                     [this, &field, offset](int id) { Changed([&] { field = id + offset; }); });
    AddFiller([buttons, &field, offset] {
        // A field value that matches no button leaves the current choice as it was.
        if (QAbstractButton* button = buttons->button(field - offset))
            button->setChecked(true);
    });
    return buttons;
}

QComboBox* TDefaultsBinder::List(const char* name, const char* caption, std::int32_t& field,
                                 std::function<QStringList()> items)
{
    auto* combo = new QComboBox(Parent());
    combo->setObjectName(name);
    combo->setMinimumWidth(160);
    AddRow((QString("lbl") + name).toUtf8().constData(), caption, combo);
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, &field](int index) {
        // Index -1 means no selection, as after clear(), and is not stored.
        if (index >= 0)
            Changed([&] { field = index; });
    });
    AddFiller([combo, &field, items = std::move(items)] {
        // The items are fetched anew at each Fill, so a changed list shows up. Clearing and adding
        // items moves the current index, which the filling guard keeps away from the field. A
        // field of 7 with 5 items selects nothing and stays 7.
        combo->clear();
        combo->addItems(items());
        combo->setCurrentIndex(field < combo->count() ? field : -1);
    });
    return combo;
}

QLabel* TDefaultsBinder::Label(const char* name, const char* text)
{
    auto* label = new QLabel(text, Parent());
    label->setObjectName(name);
    AddWidget(label);
    return label;
}

QPushButton* TDefaultsBinder::Button(const char* name, const char* caption)
{
    auto* button = new QPushButton(caption, Parent());
    button->setObjectName(name);
    // Keeps Enter in one of the page's edits from pressing this button in a dialog.
    button->setAutoDefault(false);
    button->setMaximumWidth(240);
    AddWidget(button);
    return button;
}

void TDefaultsBinder::AddFiller(std::function<void()> filler)
{
    fillers_.push_back(std::move(filler));
}

// Rules run in the order added. One that changes a bound check box or number sets off Changed
// again, so the rules must settle on a stable state.
void TDefaultsBinder::AddRule(std::function<void()> rule)
{
    rules_.push_back(std::move(rule));
}

void TDefaultsBinder::Fill()
{
    filling_ = true;
    for (const auto& filler : fillers_)
        filler();
    // Cleared before the rules run, so what a rule changes in a bound control is written to its
    // variable.
    filling_ = false;
    ApplyRules();
}

void TDefaultsBinder::ApplyRules()
{
    for (const auto& rule : rules_)
        rule();
}

} // namespace kastro
