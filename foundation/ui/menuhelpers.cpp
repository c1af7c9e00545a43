/*
 * Empties, filters and fills popup menus. Filling starts by clearing, so it can be repeated on the
 * same menu, while filtering works on whatever entries the menu holds at the time. The functions
 * keep no state of their own between calls.
 */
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
        // An action owned by another object, such as the window, may be in use elsewhere and is
        // only detached.
        if (action->parent() == menu || !action->parent())
            delete action;
    }
    // A submenu owns its own menu action, so the loop above merely detached that entry; deleting
    // the submenu frees both.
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
        // Any other non-empty value shows and enables the entry. Unnamed or unlisted ones were
        // skipped above, and submenus are not searched.
        const bool visible = !(value == "0" || SameTextAscii(value, "false"));
        action->setVisible(visible);
        action->setEnabled(visible);
        // The action is detached but not deleted. A later call with a true value will not find it
        // in this menu.
        if (!visible)
            menu->removeAction(action);
    }
}

void FillReplacementMenu(QMenu* menu, const std::vector<TMenuEntry>& sinks, const std::vector<TMenuEntry>& appliances,
                         const std::function<void(void* object)>& onChoose)
{
    if (!menu)
        return;
    ClearMenuItems(menu);
    auto add = [&](const TMenuEntry& entry) {
        QAction* item = menu->addAction(QString::fromStdString(entry.first));
        void* object = entry.second;
        // The handler keeps its own copy of the callback but only the bare object pointer, so the
        // object must outlive the menu entry.
        QObject::connect(item, &QAction::triggered, menu, [onChoose, object] {
            if (onChoose)
                onChoose(object);
        });
    };
    for (const TMenuEntry& entry : sinks)
        add(entry);
    if (!sinks.empty())
        menu->addSeparator()->setText("-");
    for (const TMenuEntry& entry : appliances)
        add(entry);
    // With both lists empty the menu's own entry is hidden, so no empty submenu is offered.
    menu->menuAction()->setVisible(!sinks.empty() || !appliances.empty());
}

} // namespace kastro
