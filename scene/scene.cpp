#include "scene/scene.h"

namespace kastro {

TscenaGL::TscenaGL(TMessageManager& messages) : Soba(this, messages) {}

} // namespace kastro
