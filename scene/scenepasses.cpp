// The passes of a scene frame beyond the room and the elements: the floor reflection,
// hidden lines, outlines, sun shadows, labels, move arrows, snap guides and the
// element carried by a drag.
#include "scene/scene.h"

#include "foundation/defaultdata.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "model/scenedrawswitches.h"
#include "model/treegeometry.h"
#include "render/glhelpers.h"
#include "render/meshobjects.h"
#include "render/texturefont.h"
#include "scene/dragobject.h"

#include <cmath>

namespace kastro {

// Draws the floor's reflection in two rounds. The floor's shape first goes into the stencil alone,
// then the lights, the room and the elements are drawn through a view mirrored in height, and
// their pixels pass only where the stencil holds 1.
void TscenaGL::PripremiZaReflekt()
{
    TGLStateCache& states = rci->GLStates;
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    // 1. The floor writes 1 into the stencil where it shows.
    TextureUnits(false);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // With the depth test off GL writes no depth either, so the floor leaves nothing in the depth
    // buffer that would hide the mirrored objects lying behind it.
    glDisable(GL_DEPTH_TEST);
    // 2.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Camera.Gledaj();
    const float ambient[4] = {amb1, amb1, amb1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glTranslatef(-Soba.Fduzina / 2, 0, -Soba.FWidth / 2);
    const Mat4f view = RoomViewMatrix();
    rci->ViewMatrix = view;
    // 3.
    states.UseLight = states.UseTexture = states.UseMaterial = false;
    states.SetFrontFace(fwClockWise);
    Soba.RenderPlane(Tsoba::kFloorPlane, *rci);
    // 4. Everything else mirrored in the floor.
    rci->ViewMatrix = Mat4f::Scaling({1, -1, 1}) * view;
    // 5.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, 1, 1);
    TextureUnits(true);
    states.SetFrontFace(fwCounterClockWise);
    // 6.
    fLight->Position().SetVektor(Camera.CamDirVec() * -1);
    fLight->Render(rci.get());
    rci->Lights().Render(rci.get());
    // 7.
    states.UseLight = true;
    states.UseTexture = DrawTextures;
    states.UseMaterial = true;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    // 8.
    TCPlane& floor = Soba.Plane(Tsoba::kFloorPlane);
    // The floor lies in the mirror plane and maps onto itself; drawn here, it would cover the
    // reflection.
    floor.SetVisible(false);
    Soba.crtajsobu(*rci);
    floor.SetVisible(true);
    // 9.
    for (TElement* element : TopElements()) {
        if (sw.KindHidden(element->TipElementa))
            continue;
        element->Putnames = false;
        if (CrtajSve || element->Selected())
            element->Redraw(rci.get());
    }
    // 10.
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_CULL_FACE);
    states.SetFrontFace(fwClockWise);
    // Frames drawn for print leave the flag alone, so a pending change is still seen by the next
    // screen frame.
    if (!sw.DrawingForPrint)
        first = false;
}

// Draws the elements as lines with the hidden ones removed: their faces fill only the depth
// buffer, then their lines are drawn against that depth. Tobmp picks black lines instead of white,
// since picture tiles are cleared to white.
void TscenaGL::StencDraw(bool Tobmp)
{
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    // 1.
    const bool appliances = sw.ShowAppliances;
    const Vec4f lineColour = sw.ElementLineColour;
    // The switches are shared by the whole program, so both old values are kept for step 6.
    // Appliances are off for both rounds, so that they neither hide lines nor add any.
    sw.ShowAppliances = false;
    sw.ElementLineColour = Tobmp ? Vec4f{0, 0, 0, 1} : Vec4f{1, 1, 1, 1};
    // 2. The elements fill the depth buffer alone, pushed back behind their lines.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glDisable(GL_LIGHTING);
    TextureUnits(false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset moves filled polygons away from the eye but not those drawn as lines; without it
    // a face and its own edges would have nearly equal depth and the lines would break up.
    glPolygonOffset(2, 1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    // 3.
    DrawElements(*rci, true);
    // 4.
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    sw.DrawElementBox = false;
    rci->GLStates.UseLight = rci->GLStates.UseTexture = false;
    // 5.
    for (TElement* element : TopElements()) {
        if (!Drawn(*element))
            continue;
        glPushMatrix();
        element->Putnames = false;
        glColor4fv(&sw.ElementLineColour.x);
        element->DoLineRender(rci.get());
        glPopMatrix();
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // 6.
    sw.ElementLineColour = lineColour;
    sw.ShowAppliances = appliances;
}

// Each drawn element outlines itself in the common outline colour. Blending is on because smoothed
// lines carry their edge coverage in alpha. Lighting stays off and blending on after the return.
void TscenaGL::DrawOutlines()
{
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    TextureUnits(false);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_LIGHTING);
    for (TElement* element : TopElements()) {
        if (!Drawn(*element))
            continue;
        sw.DrawElementBox = false;
        glPushMatrix();
        element->OutlineDraw(rci.get(), sw.OutlineColour);
        glPopMatrix();
    }
}

// The shadow pass runs with the sun light at the sun's own position; afterwards the light is
// shifted by half the floor to match the centred scene. In a room of 4 x 3 m, a sun at (10, 20, 5)
// leaves the light at (8, 20, 3.5). Without a shadow maker nothing changes.
void TscenaGL::DrawSunShadows()
{
    TShadowMakerBase* shadows = rci->StencilShadowMaker();
    if (!shadows)
        return;
    const Vec3f half{Soba.Fduzina / 2, 0, Soba.FWidth / 2};
    const Vec3f sun = SunPosition->SunPosition();
    fsun->Position().SetVektor(sun);
    shadows->Active = true;
    // The shadow pass leaves states of its own behind; the frame's come back after it.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    shadows->Render(rci.get());
    glPopAttrib();
    fsun->Position().SetVektor(sun - half);
}

// Writes one label per labelled element, its text chosen by TipPrikaza. Numbers count only
// elements that pass the kind and visibility checks: with the second of three hidden, the others
// get 1 and 2. An element left undrawn because it is not selected still gets its text and uses up
// a number.
void TscenaGL::RedrawLabele()
{
    const TDeflabele& labels = ProgramDefaults.Deflabele;
    if (!labels.Labele || Selectmode || !TXFnt)
        return;
    const TSceneDrawSwitches& sw = SceneDrawSwitches();
    // The font's texture and blending stay with the labels.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    int number = 1;
    for (TElement* element : TopElements()) {
        // Cleared before the checks, so an element that is passed over does not keep the text of
        // an earlier frame.
        element->TempLabela.clear();
        const int type = element->TipElementa;
        if (!labels.Vidljivi.test(std::size_t(type)) || !element->Visible() || sw.KindHidden(type))
            continue;
        TXFnt->Xs = TXFnt->Ys = float(labels.VelcinaFonta) / 1000;
        std::string text;
        switch (labels.TipPrikaza) {
        case 0: text = std::to_string(number); break;
        case 1: text = element->Naziv(); break;
        case 2: text = element->GetSifra(); break;
        case 3: text = std::to_string(std::lround(element->Sirina())); break;
        case 4: {
            const auto& label = ModelServices().ModelLabel;
            // Model "-1" is never looked up; it, a missing lookup function and a model without a
            // label all end in the same fallback text.
            const auto found = label && element->Model != "-1" ? label(element->Model) : std::nullopt;
            text = found ? *found : "Nema modela";
            break;
        }
        default: break;
        }
        element->TempLabela = text;
        const float offset = type == VC || type == VK ? float(element->Visina()) / 1000 : 0;
        if (CrtajSve || element->Selected()) {
            const double angle = element->Kut() + GetKutZida(*element);
            glPushMatrix();
            glLoadMatrixf(rci->ViewMatrix.data());
            glTranslatef(float(element->XPos()) / 1000, float(element->YPos()) / 1000, float(element->ZPos()) / 1000);
            glRotatef(float(angle), 0, 1, 0);
            Camera.BillBoard(float(element->Sirina()) / 2 / 1000, offset, 0);
            // Takes back the element's turn, so that the turn serves the placing of the label and
            // not the direction of its text.
            glRotatef(float(angle), 0, -1, 0);
            TXFnt->PrepareToDraw(false);
            TXFnt->Write(false, text, 0, 0, 0, 3);
            glPopMatrix();
        }
        ++number;
    }
    glPopAttrib();
}

// Sets the move arrows on each selected element whose kind is shown. The renderer's view is loaded
// anew for each one, so the arrows do not depend on the matrix the earlier passes left.
void TscenaGL::DrawMoveArrows()
{
    for (TElement* element : TopElements()) {
        if (!element->Selected() || SceneDrawSwitches().KindHidden(element->TipElementa))
            continue;
        glPushMatrix();
        glLoadMatrixf(rci->ViewMatrix.data());
        glTranslatef(float(element->XPos()) / 1000, float(element->YPos()) / 1000, float(element->ZPos()) / 1000);
        // The handle stands at half the element's height.
        glTranslatef(0, float(element->Visina()) / 2000, 0);
        DrawAxisArrows(true, rci->GLStates.isPicking);
        glPopMatrix();
    }
}

// Draws a coloured guide for each axis on which the moved object has snapped, and nothing during a
// pick or without a snapped object.
void TscenaGL::DrawSnap()
{
    const IMoveAndSnap* snap = Holder ? Holder->MoveAndSnap() : nullptr;
    if (Selectmode || !snap || !snap->InMove())
        return;
    const TKastroObject* object = snap->SnappedObject();
    if (!object)
        return;
    const Vec3f p{float(object->XPos()), float(object->YPos()), float(object->ZPos())};
    const Vec3f s{float(object->Sirina()), float(object->Visina()), float(object->Dubina())};
    const Vec3f q = snap->GetSnapPos();
    // The guides are relative to the object's position, in metres: an object at x = 1000 with the
    // snap at 1250 gives d.x = 0.25.
    const Vec3f d = (q - p) * 0.001f;
    glDisable(GL_LIGHTING);
    TextureUnits(false);
    const struct {
        bool on;
        float width;
        Vec3f colour, from, to;
    } guides[] = {
        {snap->SnappedX(), 1, {1, 0, 0}, {d.x, s.y / 2000, -10}, {d.x, s.y / 2000, 10}},
        {snap->SnappedY(), 2, {0, 1, 0}, {-10, d.y, 0}, {10, d.y, 0}},
        {snap->SnappedZ(), 2, {0, 0, 1}, {d.x, -10, d.z}, {d.x, 10, d.z}},
    };
    // The guides run 10 m both ways: the X guide along z at half the object's height, the Y guide
    // along x at the snapped height, the Z guide upright through the snapped x and z.
    for (const auto& g : guides) {
        if (!g.on)
            continue;
        glPushMatrix();
        glLoadMatrixf(rci->ViewMatrix.data());
        glTranslatef(p.x / 1000, p.y / 1000, p.z / 1000);
        glEnable(GL_COLOR_MATERIAL);
        glLineWidth(g.width);
        glColor3f(g.colour.x, g.colour.y, g.colour.z);
        glBegin(GL_LINES);
        glVertex3f(g.from.x, g.from.y, g.from.z);
        glVertex3f(g.to.x, g.to.y, g.to.z);
        glEnd();
        glPopMatrix();
    }
    glLineWidth(1);
}

// Draws the dragged element at its would-be place, or nothing when its view ray misses the floor.
// drg and its Element are used unchecked, so both must be set.
void TscenaGL::DrawDragged(TbaseRender& r)
{
    Vec3f point;
    if (!DragPoint(*drg, point))
        return;
    // The element is drawn where it would stand without being moved there: its own
    // placement is undone and the drag's put in its stead for this one pass.
    TdummyCube standing;
    standing.Position().SetVektor(point);
    standing.SetTurnAngle(float(drg->ang));
    TBasicRenderingObject& element = *drg->Element;
    const Mat4f view = r.ViewMatrix;
    // Row vectors: the element's own placement, applied when it renders, meets its inverse first
    // and cancels out, leaving the standing place and then the view.
    r.ViewMatrix = element.InvAbsoluteMatrixAsAddress() * standing.AbsoluteMatrixAsAddress() * view;
    element.Render(&r);
    // The later passes read the same matrix, so the frame's view must come back.
    r.ViewMatrix = view;
}

} // namespace kastro
