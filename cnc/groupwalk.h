#pragma once
// Walking the hole groups of a writer's board copy face by face.

#include <bitset>
#include <functional>

namespace kastro {

class Tdaska;
class TgrupaRupa;

// Every hole group of the board whose face is allowed, in list order, with its
// layout kind (free for a group without a layout).
void ForEachAllowedGroup(Tdaska& board, const std::bitset<256>& allowed,
                         const std::function<void(TgrupaRupa& group, int kind)>& f);

} // namespace kastro
