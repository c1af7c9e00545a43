/*
 * Walks the element list with fixed-function OpenGL and lets each allowed element draw itself
 * inside its own matrix push and pop. DoRender goes through faces, outlines and move arrows,
 * DoRenderLines through lines alone, and outside picking both finish with DrawSnapFeedback.
 * Settings for a single element travel through the shared object that SceneDrawSwitches returns:
 * they are written just before the element's draw call, so the order of those two steps matters.
 * While picking, both entry points draw the list through DrawListFilled.
 */
#include "scene/elementrenderer.h"

#include "model/element.h"
#include "model/projectservices.h"
#include "model/scenedrawswitches.h"
#include "render/glhelpers.h"
#include "render/renderer.h"

#include <GL/gl.h>

namespace kastro {

namespace {

bool Picking(const TbaseRender& renderer) { return renderer.GLStates.isPicking; }

// The twelve edges of the box from min to max.
void BoxEdges(const Vec3f& a, const Vec3f& b)
{
    const Vec3f c[8] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                        {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    // Corners 0 to 3 go round the face at a.z and 4 to 7 repeat that round at b.z, so corner n + 4
    // faces corner n. The table needs that order: four edges for each face, then the joins, such
    // as 1 to 5.
    static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    glBegin(GL_LINES);
    for (const auto& e : edges) {
        glVertex3f(c[e[0]].x, c[e[0]].y, c[e[0]].z);
        glVertex3f(c[e[1]].x, c[e[1]].y, c[e[1]].z);
    }
    glEnd();
}

} // namespace

bool TElementRenderer::Allowed(const TElement& element) const
{
    return !SceneDrawSwitches().KindHidden(element.TipElementa);
}

void TElementRenderer::DrawListFilled(TbaseRender& renderer)
{
    // List is used unchecked here and in DrawListLines; the two public methods return early when
    // it is null.
    for (TElement* element : *List) {
        if (!Allowed(*element))
            continue;
        // This comes before the visibility test, so a hidden, unselected element is registered
        // too, although nothing is drawn for it.
        if (Picking(renderer))
            renderer.AddPickOject(element);
        if (element->Visible() || element->Selected()) {
            element->Putnames = false;
            glPushMatrix();
            element->Redraw(&renderer);
            glPopMatrix();
        }
    }
}

void TElementRenderer::DoRender(TbaseRender& renderer)
{
    if (!List)
        return;
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    const bool outlines = sw.DrawEdges || Outlines;
    if (outlines) {
        // Pushes the filled faces slightly back in depth, so the outlines drawn later at their
        // true depth are not broken up by the faces they border.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1, 1);
    }
    if (Picking(renderer)) {
        // Texture, lighting and blending would alter the colours set while picking; the depth test
        // lets the nearest surface win.
        renderer.GLStates.UseTexture = false;
        renderer.GLStates.UseLight = false;
        glDisable(GL_BLEND);
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
    }
    // Line mode leaves out both faces and outlines, but the arrows and snap marks below are still
    // drawn.
    if (!sw.DrawLineMode)
        DrawListFilled(renderer);
    if (outlines && !sw.DrawLineMode) {
        glDisable(GL_TEXTURE_2D);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
        glDisable(GL_LIGHTING);
        for (TElement* element : *List)
            if (Allowed(*element) && (element->Visible() || element->Selected())) {
                sw.DrawElementBox = false;
                glPushMatrix();
                element->OutlineDraw(&renderer, sw.OutlineColour);
                glPopMatrix();
            }
    }
    glDisable(GL_BLEND);
    // The offset was only meant for the faces; it ends here so that it does not shift what is
    // drawn afterwards.
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Move arrows of the selected elements.
    for (TElement* element : *List) {
        if (!element->Selected() || !Allowed(*element))
            continue;
        glPushMatrix();
        // Positions are millimetres and the scene is in metres: an XPos of 1500 moves the arrows
        // to 1.5.
        glTranslatef(float(element->XPos()) / 1000, float(element->YPos()) / 1000, float(element->ZPos()) / 1000);
        DrawAxisArrows(true, Picking(renderer));
        glPopMatrix();
    }
    DrawSnapFeedback(renderer);
}

void TElementRenderer::DrawListLines(TbaseRender& renderer)
{
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    for (TElement* element : *List) {
        if (!Allowed(*element))
            continue;
        if (Picking(renderer))
            renderer.AddPickOject(element);
        if (!element->Visible() && !element->Selected())
            continue;
        element->Putnames = false;
        glPushMatrix();
        const bool selected = element->Selected();
        // Red for a selected element, black for the others. The colour goes both into the switches
        // and into the GL state, and has to be in place before LineDraw.
        sw.ElementLineColour = selected ? Vec4f{1, 0, 0, 1} : Vec4f{0, 0, 0, 1};
        sw.DrawElementBox = selected;
        const bool colours = sw.LineColoursOn;
        sw.LineColoursOn = false; // the line colour is the element's, set here
        glColor4f(sw.ElementLineColour.x, sw.ElementLineColour.y, sw.ElementLineColour.z, sw.ElementLineColour.w);
        element->LineDraw(&renderer);
        sw.LineColoursOn = colours;
        glPopMatrix();
    }
    // Otherwise the value set for a selected last element would stay on in the shared switches.
    sw.DrawElementBox = false;
}

void TElementRenderer::DoRenderLines(TbaseRender& renderer)
{
    if (!List)
        return;
    // A picking pass draws filled faces instead of lines, so an element can be hit anywhere on its
    // surface.
    if (Picking(renderer)) {
        DrawListFilled(renderer);
        return;
    }
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // DrawListLines overwrites this colour for each element it draws, so the caller's value is
    // kept here and put back afterwards.
    const Vec4f saved = sw.ElementLineColour;
    sw.ElementLineColour = {0, 0, 0, 1};
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Without the depth test the lines of all elements show through each other.
    glDisable(GL_DEPTH_TEST);
    DrawListLines(renderer);
    sw.ElementLineColour = saved;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    DrawSnapFeedback(renderer);
}

void TElementRenderer::DrawSnapFeedback(TbaseRender& renderer)
{
    const IMoveAndSnap* snap = FMoveAndSnap;
    if (!snap || Picking(renderer) || !snap->InMove())
        return;
    const TKastroObject* object = snap->SnappedObject();
    const bool axes[3] = {snap->SnappedX(), snap->SnappedY(), snap->SnappedZ()};
    if (!object || !(axes[0] || axes[1] || axes[2]))
        return;
    const Vec3f p{float(object->XPos()), float(object->YPos()), float(object->ZPos())};
    const Vec3f s{float(object->Sirina()), float(object->Visina()), float(object->Dubina())};
    // The snap point comes in millimetres, like the object's position and size.
    const Vec3f q = snap->GetSnapPos() * 0.001f;
    // Saves the enables, colour, line, polygon and blend state changed below, so the early returns
    // above must stay ahead of this push.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    // The cross: one line for each snapped axis through the snap point.
    glBegin(GL_LINES);
    for (int k = 0; k < 3; ++k) {
        if (!axes[k])
            continue;
        // The comparisons turn into 0 or 1, giving red for x, green for y and blue for z.
        glColor3f(k == 0, k == 1, k == 2);
        Vec3f a = q, b = q;
        // Each line reaches one metre to either side of the snap point.
        a[k] -= 1;
        b[k] += 1;
        glVertex3f(a.x, a.y, a.z);
        glVertex3f(b.x, b.y, b.z);
    }
    glEnd();
    // The box where the object would stand, turned with it.
    const Vec3f at = (snap->SnapDelta() + p) * 0.001f;
    glPushMatrix();
    // Position plus snap offset, in metres: an x of 500 with an offset of 20 gives 0.52.
    glTranslatef(at.x, at.y, at.z);
    glRotatef(float(object->Kut()), 0, 1, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 2);
    const Vec3f size = s * 0.001f;
    glColor4f(0.8f, 0, 0, 0.1f);
    glBegin(GL_QUADS);
    // The box runs from the object's origin towards negative z, so a depth of 560 ends at -0.56.
    const float x = size.x, y = size.y, z = -size.z;
    const float faces[6][4][3] = {{{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}}, {{0, 0, z}, {0, y, z}, {x, y, z}, {x, 0, z}},
                                  {{0, 0, 0}, {0, y, 0}, {0, y, z}, {0, 0, z}}, {{x, 0, 0}, {x, 0, z}, {x, y, z}, {x, y, 0}},
                                  {{0, y, 0}, {x, y, 0}, {x, y, z}, {0, y, z}}, {{0, 0, 0}, {0, 0, z}, {x, 0, z}, {x, 0, 0}}};
    for (const auto& face : faces)
        for (const auto& v : face)
            glVertex3f(v[0], v[1], v[2]);
    glEnd();
    // Each snapped axis adds its own colour channel: x and z together give (0.8, 0, 0.8), so the
    // edges show which axes hold.
    glColor4f(axes[0] ? 0.8f : 0, axes[1] ? 0.8f : 0, axes[2] ? 0.8f : 0, 0.6f);
    BoxEdges({0, 0, 0}, {x, y, z});
    glPopMatrix();
    glPopAttrib();
}

} // namespace kastro
