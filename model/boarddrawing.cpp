// A board's face and hole passes: the deferred mesh work is carried out here, never
// in the setters, and the handles on the board draw after it. Hole groups show only
// in the wire-frame view and are hidden again after every hole pass.

#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "foundation/settings.h"
#include "model/modelservices.h"
#include "model/scenedrawswitches.h"
#include "render/renderablemesh.h"
#include "render/renderer.h"

#include <vector>

namespace kastro {

void Tdaska::DrawDaska(TbaseRender* rci)
{
    const TSceneDrawSwitches& scene = SceneDrawSwitches();
    // This covers only the board's own face; the handles below are still visited when the board is
    // not drawn.
    if (CanDraw()) {
        TKastroObject::Render(rci);
        if (scene.BoardsDrawn) {
            UpdateMesh();
            if (rci)
                RenderableMesh().Mesh().Render(rci);
        }
    }
    const bool names = PutsNames() && rci && rci->GLStates.isPicking;
    for (int i = 0; i < RuckeList().Count(); ++i) {
        TKastroObject* handle = RuckeList().Item(i);
        // Registered before the handle draws, so that what follows is picked as that handle.
        if (names)
            rci->AddPickOject(handle);
        if (auto* board = dynamic_cast<Tdaska*>(handle)) {
            board->DrawDaska(rci);
        } else if (auto* element = dynamic_cast<TElement*>(handle)) {
            // With names off, the boards inside the element do not register themselves, and a pick
            // finds the handle as a whole. The switch stays off afterwards.
            element->Putnames = false;
            element->Redraw(rci);
        }
    }
    if (!scene.KeepChangeMarks)
        Fchanged = false;
}

void Tdaska::DrawDaskaRupe(TbaseRender* rci)
{
    // Without the service the list stays empty, and the rest of the pass does nothing.
    std::vector<TFileWorker*> groups;
    if (const auto& holeGroups = ModelServices().AppendHoleGroups)
        holeGroups(*this, groups);
    const TSceneDrawSwitches& scene = SceneDrawSwitches();
    if (CanDraw() && scene.WireFrameView && !groups.empty()) {
        const bool picking = rci && rci->GLStates.isPicking;
        const bool drillFill = WConfig && WConfig->DrilFill;
        // Picking needs filled holes whatever the setting says, so that a hit inside the rim
        // counts.
        const bool filled = drillFill || picking;
        glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_CULL_FACE);
        // Otherwise the polygon mode set by the caller stays in force.
        if (filled)
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        if (filled && !picking)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        for (TFileWorker* group : groups)
            if (auto* drawn = dynamic_cast<TBasicRenderingObject*>(group)) {
                // The groups are hidden between passes, so each is shown just before it renders.
                drawn->SetVisible(true);
                drawn->Render(rci);
            }
        glPopAttrib();
    }
    // This stands outside the drawing condition, so groups are hidden even when the pass drew none
    // of them.
    for (TFileWorker* group : groups)
        if (auto* hidable = dynamic_cast<THidableObject*>(group))
            hidable->SetVisible(false);
}

} // namespace kastro
