#pragma once
// Menus filled and trimmed at run time.

class QMenu;

namespace kastro {

class StringList;

// Removes and frees every item of the menu.
void ClearMenuItems(QMenu* menu);

// For each item, last to first, whose component name has a non-empty value in the
// "name=value" lines: visible and enabled as the value reads ("0" and "false" are
// false); an item left invisible is taken out of the menu but not freed.
void ApplyMenuVisibility(QMenu* menu, const StringList& lines);

} // namespace kastro
