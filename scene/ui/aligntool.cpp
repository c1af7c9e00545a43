/*
 * Builds a small floating window of three rows of six buttons that align or push together the
 * selected elements. One table ties each command code to a caption, a hint and a selection method,
 * and a second one places the codes in the grid. A click hands its code to Execute, which looks
 * the command up again, runs it on the current selection and redraws.
 */
#include "scene/ui/aligntool.h"

#include "model/holder.h"
#include "model/selection.h"
#include "model/activeproject.h"

#include <QGridLayout>
#include <QToolButton>

namespace kastro {

namespace {

// A null operation marks a place in the grid without a command; its button is made but disabled
// and hidden.
struct TAlignCommand {
    int code;
    const char* caption;
    const char* hint;
    void (Tselection::*operation)();
};

const TAlignCommand kCommands[] = {
    {1100, "▁", "Poravnaj dno", &Tselection::BottomAlign},
    {1101, "▀", "Poravnaj straga", &Tselection::BackAlign},
    {1102, "◇", "Sredina po dubini", &Tselection::CenterZ},
    {1103, "▄", "Poravnaj sprijeda", &Tselection::FrontAlign},
    {1104, "▏", "Poravnaj lijevo", &Tselection::LeftAlign},
    {1105, "┃", "Sredina po širini", &Tselection::CenterX},
    {1106, "▕", "Poravnaj desno", &Tselection::RightAlign},
    {1107, "▔", "Poravnaj vrh", &Tselection::TopAlign},
    {1108, "━", "Sredina po visini", &Tselection::Centery},
    {1200, "⇡", "Prisloni nazad", &Tselection::PrisloniNazad},
    {1201, "⇓", "Prisloni dolje", &Tselection::PrisloniDolje},
    {1202, "⇐", "Prisloni lijevo", &Tselection::PrisloniLjevo},
    {1204, "⇒", "Prisloni desno", &Tselection::Prislonidesno},
    {1206, "⇑", "Prisloni gore", &Tselection::PrisloniGore},
    {1207, "⇣", "Prisloni naprijed", &Tselection::PrisloniNaprjed},
    {1300, "↔", "Jednaki razmak", &Tselection::JednakiRazmak},
    {1301, "", "", nullptr},
    {1302, "", "", nullptr},
};

// Linear search by code; null for a code that is not in the table.
const TAlignCommand* Command(int code)
{
    for (const TAlignCommand& c : kCommands)
        if (c.code == code)
            return &c;
    return nullptr;
}

} // namespace

// The constructor uses the found command unchecked, so each code here must also have an entry in
// kCommands.
const int TAlignTool::kRows[3][6] = {
    {1100, 1104, 1101, 1206, 1201, 1300},
    {1108, 1105, 1102, 1202, 1204, 1301},
    {1107, 1106, 1103, 1207, 1200, 1302},
};

TAlignTool::TAlignTool(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("AlignTool");
    setWindowTitle("Poravnavanje");
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 4, 4, 4);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column) {
            const int code = kRows[row][column];
            const TAlignCommand* c = Command(code);
            auto* button = new QToolButton(this);
            button->setObjectName(QString("Align%1").arg(code));
            button->setText(QString::fromUtf8(c->caption));
            button->setToolTip(QString::fromUtf8(c->hint));
            button->setFixedSize(28, 28);
            if (!c->operation) {
                button->setEnabled(false);
                button->hide();
            }
            // The code is captured by value, because the loop variable is gone by the time of a
            // click.
            connect(button, &QToolButton::clicked, this, [this, code] { Execute(code); });
            grid->addWidget(button, row, column);
        }
    move(325, y());
}

// A window already shown is brought to the front and given the focus instead.
void TAlignTool::DoShowForm()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    show();
}

// Exefunc takes the code even when nothing runs. An unknown code, a null operation or no current
// selection skips the call, but the redraw still follows.
void TAlignTool::Execute(int code)
{
    Exefunc = code;
    const TAlignCommand* c = Command(code);
    if (c && c->operation && CurrentSelection)
        (CurrentSelection->*(c->operation))();
    RedrawCurrent();
}

} // namespace kastro
