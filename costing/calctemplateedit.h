#pragma once
// What the costing template editor does to the program-wide costing groups, without
// its window: which items may be added where, adding, copying, deleting and moving
// items in the tree, and the value list of an item with the write-back of its edits.

#include "costing/calcitems.h"

#include <memory>
#include <string>

namespace kastro {

class TEditVar;
class TEditableVarList;

// The item whose children list holds the item; null for a group.
TCalcItem* CalcParentItem(const TCalcItem& item);
// The list the item sits in (a group list or an item's children).
TChildrenList* CalcOwnerList(const TCalcItem& item);

// An item of the operation type's class may go under `focused` (null: nothing focused).
bool CalcCanAdd(TOperationType type, const TCalcItem* focused);
// A new item of that type appended to the focused item's children, named by the
// type's display name and the number of children before it.
TCalcItem* CalcAddItem(TCalcItem& focused, TOperationType type);
// A copy of the item named "___" + name + "___", appended to the item's own list.
TCalcItem* CalcCopyItem(const TCalcItem& item);
// Frees the item, which leaves its list.
void CalcDeleteItem(TCalcItem* item);

enum class TCalcDropMode { Above, On, Below };
// A drop of `dragged` at the target is allowed: never onto itself or its subtree, on a
// node when the target may hold it, above or below when the target's parent may.
bool CalcCanDrop(const TCalcItem& dragged, const TCalcItem& target, TCalcDropMode mode);
// Moves (or with copy, copies) the dragged item to the drop place; the dropped item.
TCalcItem* CalcDropItem(TCalcItem& dragged, TCalcItem& target, TCalcDropMode mode, bool copy);

// Tags of the value list that the write-back gives a meaning.
enum TCalcVarTag {
    kCalcTagGroup = 0, kCalcTagPrice = 1, kCalcTagPrintable = 101, kCalcTagPerPiece = 102, kCalcTagFixPrice = 1000,
    kCalcTagTimePerUnit = 2000, kCalcTagFixedTime = 2001, kCalcTagTimeUnit = 2002, kCalcTagTimePerPart = 2003
};

// The value list of an item for the value-entry panel (empty for a group).
std::unique_ptr<TEditableVarList> BuildCalcEditVars(TCalcItem& item);
// Writes an edited value back into the item. A text that does not convert throws
// std::invalid_argument and leaves the item as it was. True when the whole list must
// be shown again (the time unit changed the shown times).
bool CalcEditVarChanged(TCalcItem& item, TEditableVarList& vars, const TEditVar& var);

// Times and prices as the value panel shows them.
std::string CalcPriceText(double value);
std::string CalcTimeText(double value);

} // namespace kastro
