#pragma once
// What happens to joints when the selection clones, groups or dissolves objects, and
// deleting the joints between two objects.

#include <vector>

namespace kastro {

class TElement;
class TKastroObject;

// The copy of a cloned board or child element gets copies of the source's joints
// that have a first object and no second one, held by the copy's parent.
void CopySingleSideJoints(TKastroObject& source, TKastroObject& copy);
// Deletes every joint the element holds whose first or second object is `object`.
void DeleteJointsWith(TElement& element, TKastroObject& object);
// Every joint `from` holds is held by `to` instead.
void MoveAllJoints(TElement& from, TElement& to);
// The moved objects now stand in `to`: each joint naming one of them is deleted when
// its other object exists and was not moved, else `to` holds it.
void RegroupJoints(TElement& from, TElement& to, const std::vector<TKastroObject*>& moved);
// Deletes, last to first, the joints in holder's own link list between a and b (either
// way round); answers how many it deleted.
int DeleteJointsBetween(TKastroObject& holder, TKastroObject& a, TKastroObject& b);

} // namespace kastro
