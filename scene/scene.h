#pragma once
// The scene of a project window as far as the project stores it: the light values,
// the project camera and the room.

#include "scene/camera.h"
#include "scene/room.h"

#include <cstdint>

namespace kastro {

class TMessageManager;

class TscenaGL {
public:
    explicit TscenaGL(TMessageManager& messages);

    float lat = 0.01f;    // linear light attenuation
    float cat = 0.5f;     // constant light attenuation
    float qat = 0.0005f;  // quadratic light attenuation
    float lih = 5;        // light height
    float spexp = 4;      // spot exponent
    std::int32_t spcut = 80;  // spot cut-off, degrees
    float amb1 = 0;       // ambient light level

    Tcamera Camera;
    Tsoba Soba;
};

} // namespace kastro
