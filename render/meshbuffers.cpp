/*
 * Frees a batch of mesh buffers, activating the resource context at most once for the whole batch.
 */
#include "render/meshbuffers.h"

#include "render/glcontext.h"

#include <optional>

namespace kastro {

void DeleteMeshBuffers(std::initializer_list<GLuint*> names)
{
    bool any = false;
    for (GLuint* n : names)
        any = any || *n != 0;
    // With all names zero, the call ends before any context is touched.
    if (!any)
        return;
    std::optional<TContextActivation> activation;
    if (!CurrentContext() && ResourceContext())
        activation.emplace(*ResourceContext());
    if (CurrentContext() && CurrentGL().DeleteBuffers)
        for (GLuint* n : names)
            if (*n)
                CurrentGL().DeleteBuffers(1, n);
    for (GLuint* n : names)
        *n = 0;
}

} // namespace kastro
