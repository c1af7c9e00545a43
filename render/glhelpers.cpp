/*
 * Draws the axis arrows, gizmo, wire boxes and corner lines in immediate mode, and sets the
 * view-wide polygon, texture, lighting and smoothing state. Arrows and gizmo run between
 * BeginAxisDrawing and EndAxisDrawing, which set state directly and rebuild it from DrawFilled and
 * DrawTextures instead of saving it. The box and the corner lines bracket their changes with
 * glPushAttrib and glPopAttrib. SetTextureMode and SetLineSmoothing restore nothing: what they set
 * applies to whatever is drawn next.
 */
#include "render/glhelpers.h"

#include "foundation/settings.h"
#include "render/picking.h"
#include "render/renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace kastro {

bool DrawFilled = true;
bool DrawTextures = true;

namespace {

struct ArrowSize {
    double shaftRadius, shaftLength, coneLength, coneRadius;
};

// One arrow along +Z from the origin.
void DrawArrow(GLUquadric* quadric, const ArrowSize& size)
{
    // The cone is centred on the shaft's end, so the tip reaches half a cone beyond it. For the
    // big arrow the cone starts at 0.5 - 0.06 = 0.44 and ends at 0.56.
    gluCylinder(quadric, size.shaftRadius, size.shaftRadius, size.shaftLength, 10, 1);
    glPushMatrix();
    glTranslated(0, 0, size.shaftLength - size.coneLength / 2);
    gluCylinder(quadric, size.coneRadius, 0, size.coneLength, 10, 1);
    glPopMatrix();
}

// The axis must be 0, 1 or 2, as it indexes the colour table unchecked. The pick numbers must stay
// consecutive: axis 2 gives 20000 + 2, which is kPickAxisZ.
void SetAxisColour(int axis, bool picking)
{
    static const GLubyte colours[3][3] = {{237, 28, 36}, {59, 184, 120}, {67, 140, 202}};
    if (picking)
        SetPickColor(kPickAxisX + axis);
    else
        glColor3ubv(colours[axis]);
}

void BeginAxisDrawing()
{
    glDisable(GL_CULL_FACE);
    // With GL_ALWAYS each fragment passes whatever depth is stored, so geometry drawn earlier
    // cannot hide the axes.
    glDepthFunc(GL_ALWAYS);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Lets glColor reach the material, so the axis colours also show when lighting is on.
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
}

void EndAxisDrawing(bool picking)
{
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    // A pick pass keeps filled polygons even in a wireframe view, so the whole face of an arrow or
    // strip can be hit, not just its edges.
    if (!DrawFilled && !picking)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (DrawTextures)
        glEnable(GL_TEXTURE_2D);
}

void Smoothing(GLenum what, GLenum hint, bool on)
{
    if (on) {
        glEnable(what);
        glHint(hint, GL_NICEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        // Blending is left alone here. SetLineSmoothing calls this for lines and then for
        // polygons, so switching it off for polygons would undo what smoothed lines need.
        glDisable(what);
        glHint(hint, GL_FASTEST);
    }
}

} // namespace

void DrawAxisArrows(bool big, bool picking)
{
    const ArrowSize size = big ? ArrowSize{0.0051, 0.5, 0.12, 0.015} : ArrowSize{0.0031, 0.22, 0.052, 0.009};
    GLUquadric* quadric = gluNewQuadric();
    // gluNewQuadric gives null when memory runs out. Returning before BeginAxisDrawing leaves the
    // GL state untouched.
    if (!quadric)
        return;
    BeginAxisDrawing();
    SetAxisColour(2, picking); // Z
    DrawArrow(quadric, size);
    glPushMatrix(); // X
    // DrawArrow draws along +Z, and a quarter turn about Y carries that to +X.
    glRotated(90, 0, 1, 0);
    SetAxisColour(0, picking);
    DrawArrow(quadric, size);
    glPopMatrix();
    glPushMatrix(); // Y
    // The turn about X is negative because +90 would point the arrow to -Y.
    glRotated(-90, 1, 0, 0);
    SetAxisColour(1, picking);
    DrawArrow(quadric, size);
    glPopMatrix();
    gluDeleteQuadric(quadric);
    EndAxisDrawing(picking);
}

void DrawAxisGizmoAt(const Vec3f& point, bool picking, float size)
{
    // Each arm is a thin strip between two lines beside its axis, wide enough to pick.
    constexpr float kNear = 0.006f, kFar = 0.015f;
    BeginAxisDrawing();
    glPushMatrix();
    glTranslatef(point.x, point.y, point.z);
    for (int axis = 0; axis < 3; ++axis) {
        SetAxisColour(axis, picking);
        Vec3f along{}, beside{};
        along[axis] = size;
        // The strip is offset towards the next axis, wrapping round: for Z, (2 + 1) % 3 = 0, so it
        // lies on the X side. Its offsets of 0.006 to 0.015 do not grow with size.
        beside[(axis + 1) % 3] = 1;
        glBegin(GL_LINES);
        glVertex3f(0, 0, 0);
        glVertex3f(along.x, along.y, along.z);
        glEnd();
        glBegin(GL_QUADS);
        const Vec3f a = beside * kNear, b = beside * kFar;
        glVertex3f(a.x, a.y, a.z);
        glVertex3f(a.x + along.x, a.y + along.y, a.z + along.z);
        glVertex3f(b.x + along.x, b.y + along.y, b.z + along.z);
        glVertex3f(b.x, b.y, b.z);
        glEnd();
    }
    glPopMatrix();
    EndAxisDrawing(picking);
}

void DrawElementWireBox(float sirina, float visina, float dubina)
{
    const float x = sirina / 1000, y = visina / 1000, z = dubina / 1000;
    // GL_COLOR_BUFFER_BIT is needed for the blend function; GL_ENABLE_BIT covers just the blend
    // switch.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(2);
    glColor4f(0, 1, 0, 0.8f);
    // One loop at depth 0 and one at z give eight edges; the line pairs below add the four that
    // join them.
    for (float depth : {0.0f, z}) {
        glBegin(GL_LINE_LOOP);
        glVertex3f(0, 0, depth);
        glVertex3f(x, 0, depth);
        glVertex3f(x, y, depth);
        glVertex3f(0, y, depth);
        glEnd();
    }
    glBegin(GL_LINES);
    for (float cx : {0.0f, x})
        for (float cy : {0.0f, y}) {
            glVertex3f(cx, cy, 0);
            glVertex3f(cx, cy, z);
        }
    glEnd();
    glPopAttrib();
}

void DrawBoardCornerAxes(const std::array<Vec3f, 8>& cornersMm, float size)
{
    const float length = 0.03f * size;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_HINT_BIT);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(1);
    glColor4f(0, 1, 0, 0.5f);
    glBegin(GL_LINES);
    for (const Vec3f& cornerMm : cornersMm) {
        const Vec3f c = cornerMm * 0.001f;
        for (int axis = 0; axis < 3; ++axis) {
            Vec3f end = c;
            // Lines run in the positive direction from each corner, whichever side of the board it
            // is on. With size 1, a corner at x = 600 mm gets a line from 0.6 to 0.63.
            end[axis] += length;
            glVertex3f(c.x, c.y, c.z);
            glVertex3f(end.x, end.y, end.z);
        }
    }
    glEnd();
    glPopAttrib();
}

void SetTextureMode()
{
    if (DrawFilled) {
        if (DrawTextures)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_LIGHTING);
        glDisable(GL_BLEND);
    } else {
        // DrawTextures has no effect in this branch. Lighting goes off so that the blue set below
        // shows unshaded.
        glDisable(GL_TEXTURE_2D);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glEnable(GL_BLEND);
        glDisable(GL_LIGHTING);
        glColor3f(0, 0, 1);
    }
}

bool IsPickPass(const TbaseRender* rci)
{
    return rci && rci->GLStates.isPicking;
}

void GlColour(const Vec4f& c)
{
    // Reads four floats starting at x, so the components of Vec4f must stay adjacent and in colour
    // order.
    glColor4fv(&c.x);
}

void GlVertex(const Vec3f& v)
{
    glVertex3f(v.x, v.y, v.z);
}

void SetLineSmoothing()
{
    const TKastroSettings* settings = WConfig.get();
    Smoothing(GL_LINE_SMOOTH, GL_LINE_SMOOTH_HINT, settings && settings->AAline);
    Smoothing(GL_POLYGON_SMOOTH, GL_POLYGON_SMOOTH_HINT, settings && settings->AAPoly);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, settings && settings->AAPersp ? GL_NICEST : GL_FASTEST);
}

} // namespace kastro
