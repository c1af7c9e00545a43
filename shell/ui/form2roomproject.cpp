/*
 * Holds the one shared factory, created on the first call.
 */
#include "shell/ui/form2roomproject.h"

namespace kastro {

TRoomProjectFactory& RoomProjectFactory()
{
    static TRoomProjectFactory factory;
    return factory;
}

} // namespace kastro
