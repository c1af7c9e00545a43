#pragma once
// Menus filled and trimmed at run time.

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QMenu;

namespace kastro {

class StringList;

// Removes and frees every item of the menu.
void ClearMenuItems(QMenu* menu);

// For each item, last to first, whose component name has a non-empty value in the
// "name=value" lines: visible and enabled as the value reads ("0" and "false" are
// false); an item left invisible is taken out of the menu but not freed.
void ApplyMenuVisibility(QMenu* menu, const StringList& lines);

// A menu entry's caption and the object it stands for.
using TMenuEntry = std::pair<std::string, void*>;

// Refills the menu: one item per sink, a "-" separator when there are sinks, then one
// item per appliance; choosing an item calls `onChoose` with its object. The menu
// shows only when it has items.
void FillReplacementMenu(QMenu* menu, const std::vector<TMenuEntry>& sinks, const std::vector<TMenuEntry>& appliances,
                         const std::function<void(void* object)>& onChoose);

} // namespace kastro
