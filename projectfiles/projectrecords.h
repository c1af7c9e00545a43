#pragma once
// The project description, room and light records of the older generations.

#include "projectfiles/recordfields.h"

namespace kastro {

class TscenaGL;

// Into the open project's description, only with 15 items or more.
void ReadProjectInfoRecord(const TItems& items);
// Nothing without a scene.
void ReadRoomRecord(const TItems& items, TscenaGL* scene);
void ReadLightRecord(const TItems& items, TscenaGL* scene);

} // namespace kastro
