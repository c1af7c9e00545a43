// A board's face pass: the deferred mesh work is carried out here, never in the
// setters, and the handles on the board draw after it.

#include "model/childelement.h"
#include "model/daska.h"
#include "model/scenedrawswitches.h"
#include "render/renderablemesh.h"
#include "render/renderer.h"

namespace kastro {

void Tdaska::DrawDaska(TbaseRender* rci)
{
    const TSceneDrawSwitches& scene = SceneDrawSwitches();
    if (Visible()) {
        TKastroObject::Render(rci);
        if (scene.BoardsDrawn) {
            UpdateMesh();
            if (rci)
                RenderableMesh().Mesh().Render(rci);
        }
    }
    for (int i = 0; i < RuckeList().Count(); ++i)
        if (auto* handle = dynamic_cast<Tdaska*>(RuckeList().Item(i)))
            handle->DrawDaska(rci);
    if (!scene.KeepChangeMarks)
        Fchanged = false;
}

} // namespace kastro
