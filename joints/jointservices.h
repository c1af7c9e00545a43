#pragma once
// Fills the cabinet model's entries for joints: making a joint from macro files or
// texts, deleting joints by macro, listing an element's joints and deleting them all,
// the two joint passes of a recalculation, and what the selection's cloning, grouping
// and dissolving do to joints.
// Start-up calls it once.

namespace kastro {

void RegisterJointServices();

} // namespace kastro
