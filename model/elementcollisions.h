#pragma once
// Hooks the in-cabinet collision test into the model: a change of a board or an
// element marks its top element, and the recalculation queue runs the marked test
// as its last step. The project level installs them when it starts.

namespace kastro {

void RegisterElementCollisionCheck();

} // namespace kastro
