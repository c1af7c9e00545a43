#include "render/texturebumpmode.h"

namespace kastro {

int BoardTextureBumpMode = 0;

} // namespace kastro
