#pragma once
// The element, board, handle, edge-effect, hardware and element-extra records of the
// older generations, the joint record, and the dimension records kept in their XML form.

#include "projectfiles/recordfields.h"

#include <memory>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;
class Tdaska;

// An element under the parent, or a top element: into the current project with
// addToProject, else into unowned (which keeps it). None for a record of more than
// 61 items or a model that cannot be found.
TElement* ReadElementRecord(const TItems& items, TElement* parent, bool addToProject,
                            std::vector<std::unique_ptr<TElement>>& unowned);
// None without an element or board, or for more than 54 items.
Tdaska* ReadBoardRecord(const TItems& items, TElement* element);
Tdaska* ReadHandleRecord(const TItems& items, Tdaska* holder);
void ReadEffectRecord(const TItems& items, Tdaska* board);
// Kind 1 piece items, kind 0 edge bands of the board's or element's hardware list.
void ReadHardwareRecord(const TItems& items, TKastroObject* owner);
void ReadElementExtraRecord(const TItems& items, TElement* element);
// Appends the record as a line of the object's kept dimension node (DKOTE, EKOTE).
void KeepLineRecord(TKastroObject& owner, const char* nodeName, const TItems& items);
// A joint of the element reading the whole record, level and tag included.
void ReadJointRecord(TElement& element, const TItems& items);

} // namespace kastro
