#pragma once
// The shadow outline of a board or an element: the triangles it gathers in its own
// frame, seen from the light there. Nothing for an invisible object.

#include "foundation/vectormath.h"
#include "render/connectivity.h"

#include <memory>

namespace kastro {

template <class TObject>
void AddObjectToSilhouette(TObject& object, std::unique_ptr<TGLSilhouette>& sil,
                           const TGLSilhouetteParameters& parameters)
{
    if (!object.Visible())
        return;
    TConnectivity connectivity;
    object.AddToConnectivity(connectivity, Mat4f::Identity());
    connectivity.CreateSilhouette(parameters, sil, true);
}

} // namespace kastro
