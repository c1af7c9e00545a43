/*
 * Docks an equipment pick in a panel below a grid and gives the room back afterwards. Both
 * directions go through one step that changes the panel, its window and the nearest enclosing
 * section by the same amount, so their heights stay in step.
 */
#include "editor/ui/pickpanel.h"

#include "editor/ui/odaberiopremuform.h"
#include "foundation/ui/tipkapanel.h"

#include <QLayout>
#include <QVBoxLayout>

namespace kastro {

namespace {

TTipkaPanel* EnclosingSection(QWidget& window)
{
    for (QWidget* w = window.parentWidget(); w; w = w->parentWidget())
        if (auto* section = qobject_cast<TTipkaPanel*>(w))
            return section;
    return nullptr;
}

void Grow(QWidget& window, QWidget& bottomPanel, int by)
{
    bottomPanel.setFixedHeight(bottomPanel.height() + by);
    window.resize(window.width(), window.height() + by);
    if (TTipkaPanel* section = EnclosingSection(window))
        section->SetH(section->H() + by);
}

} // namespace

TOdaberiOpremuForm* OpenPickPanel(QWidget& window, QWidget& bottomPanel)
{
    if (!bottomPanel.layout()) {
        auto* fill = new QVBoxLayout(&bottomPanel);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    auto* pick = new TOdaberiOpremuForm(&bottomPanel);
    bottomPanel.layout()->addWidget(pick);
    Grow(window, bottomPanel, pick->Panel1->height());
    return pick;
}

void ClosePickPanel(QWidget& window, QWidget& bottomPanel)
{
    // With the panel at height 120 the step is -120: the panel drops to 0 and a window of 600 to
    // 480.
    Grow(window, bottomPanel, -bottomPanel.height());
}

} // namespace kastro
