#pragma once
// The outline of an object as seen from a light, which the stencil shadows extrude.

#include "foundation/vectormath.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kastro {

enum TGLSilhouetteStyle : std::uint8_t { ssOmni, ssParallel };

struct TGLSilhouetteParameters {
    Vec3f SeenFrom;       // light position in absolute coordinates
    Vec3f LightDirection;
    Vec3f LightToObject;  // light position in the object's local coordinates
    TGLSilhouetteStyle Style = ssOmni;
    bool CappingRequired = false;

    // Compared as a whole, like the cached parameters of a shadow.
    bool operator==(const TGLSilhouetteParameters& o) const
    {
        return std::memcmp(&SeenFrom, &o.SeenFrom, sizeof(Vec3f) * 3) == 0 && Style == o.Style
            && CappingRequired == o.CappingRequired;
    }
};

struct TGLSilhouette {
    std::vector<Vec4f> Vertices;
    std::vector<int> Indices;    // one vertex index pair per silhouette edge
    std::vector<int> CapIndices; // one index triple per cap triangle
    TGLSilhouetteParameters Parameters;
};

} // namespace kastro
