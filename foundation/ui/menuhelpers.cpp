#include "foundation/ui/menuhelpers.h"

#include "foundation/paths.h"
#include "foundation/stringlist.h"

#include <QAction>
#include <QMenu>

namespace kastro {

void ClearMenuItems(QMenu* menu)
{
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        menu->removeAction(action);
        if (action->parent() == menu || !action->parent())
            delete action;
    }
    for (QMenu* submenu : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete submenu;
}

void ApplyMenuVisibility(QMenu* menu, const StringList& lines)
{
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        QAction* action = *it;
        const std::string name = action->objectName().toStdString();
        if (name.empty())
            continue;
        const std::string value = lines.Value(name);
        if (value.empty())
            continue;
        const bool visible = !(value == "0" || SameTextAscii(value, "false"));
        action->setVisible(visible);
        action->setEnabled(visible);
        if (!visible)
            menu->removeAction(action);
    }
}

} // namespace kastro
