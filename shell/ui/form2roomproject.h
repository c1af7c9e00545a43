#pragma once
// The room project of a project window: three 2D views of the room's walls, each in
// a host panel of the window. The drafting subsystem makes it through the registered
// factory; until one is registered the host panels stay empty.

#include "drafting/ui/roomprojectview.h"

#include <functional>
#include <memory>

namespace kastro {

using TRoomProjectFactory = std::function<std::unique_ptr<IRoomProject>()>;

// Empty until the drafting subsystem registers its room project.
TRoomProjectFactory& RoomProjectFactory();

} // namespace kastro
