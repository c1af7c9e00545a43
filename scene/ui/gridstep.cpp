/*
 * Builds a small modal dialog around one spin box and hands back the number chosen. GetSnap is the
 * way in: it makes the dialog on the stack, sets the starting value, runs it and reads the spin
 * box after the buttons have closed it. Meanwhile an event filter on the controls picks out the
 * keypad's plus and minus before the focused control sees them.
 */
#include "scene/ui/gridstep.h"

#include "foundation/ui/formtranslator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kastro {

TForm9::TForm9(QWidget* parent) : QDialog(parent), SpinEdit1(new QSpinBox(this))
{
    setObjectName("Form9");
    setWindowTitle("Odredi udaljenost");
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(0, 10000);
    auto* label = new QLabel("Udaljenost (mm)", this);
    label->setObjectName("Label1");
    auto* accept = new QPushButton("Prihvati", this);
    accept->setObjectName("Button1");
    accept->setDefault(true);
    auto* cancel = new QPushButton("Odustani", this);
    cancel->setObjectName("Button2");
    auto* edit = new QHBoxLayout;
    edit->addWidget(label);
    edit->addWidget(SpinEdit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(edit);
    layout->addLayout(buttons);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QObject* control : {static_cast<QObject*>(SpinEdit1), static_cast<QObject*>(accept),
                             static_cast<QObject*>(cancel), static_cast<QObject*>(this)})
        control->installEventFilter(this);
    // The spin box's text field is a child widget of its own, and a filter on the spin box does
    // not see events sent to it.
    if (auto* line = SpinEdit1->findChild<QLineEdit*>())
        line->installEventFilter(this);
    TranslateForm(this, "GridSet");
}

bool TForm9::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Plus and minus from the main keyboard lack this modifier and pass on as ordinary input.
        if (key->modifiers() & Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Plus) {
                SpinEdit1->setValue(SpinEdit1->value() + 1);
                // True swallows the key, so the focused control does not handle it as well.
                return true;
            }
            if (key->key() == Qt::Key_Minus) {
                SpinEdit1->setValue(SpinEdit1->value() - 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TForm9::GetSnap(QWidget* parent, int value)
{
    TForm9 form(parent);
    form.SpinEdit1->setValue(value);
    // The range set in the constructor clamps the starting value, so 12000 shows as 10000. An
    // accepted 0 and a cancel give the caller the same result.
    return form.exec() == QDialog::Accepted ? form.SpinEdit1->value() : 0;
}

} // namespace kastro
