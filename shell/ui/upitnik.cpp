/*
 * Builds a fixed-size modal question from three buttons, where a click stores that button's answer
 * in whattodo and closes the dialog, which lets StartOpcija return it.
 */
#include "shell/ui/upitnik.h"

#include "foundation/ui/formtranslator.h"
#include "foundation/ui/formlook.h"

#include <QPushButton>

namespace kastro {

TUpitnik::TUpitnik(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("Upitnik");
    setWindowTitle("Upitnik");
    setFixedSize(337, 64);
    SetBackground(this, QColor(DialogBackground));
    auto add = [this](const char* name, const char* caption, int x, uint8_t answer) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(x, 18, 100, 28);
        connect(button, &QPushButton::clicked, this, [this, answer] {
            whattodo = answer;
            accept();
        });
        return button;
    };
    Button1 = add("Button1", "Novi Projekt", 8, 1);
    Button2 = add("Button2", "Učitaj Projekt", 118, 2);
    Button3 = add("Button3", "Odustani", 228, 0);
    Button1->setDefault(true);
    TranslateForm(this, "Upitnik");
}

uint8_t TUpitnik::StartOpcija()
{
    // Reset first, because closing the dialog with Escape or from its frame stores no answer, and
    // the one from an earlier call would be returned.
    whattodo = 0;
    CenterOnScreen(this);
    exec();
    return whattodo;
}

} // namespace kastro
