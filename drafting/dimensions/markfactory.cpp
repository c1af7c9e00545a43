// Label placement on the element's screen outline, and label drawing.
#include "drafting/dimensions/markfactory.h"

#include "drafting/dimensions/kastromark.h"
#include "foundation/folders.h"
#include "foundation/planeoutlines.h"
#include "model/element.h"
#include "model/scenedrawswitches.h"
#include "render/renderer.h"
#include "render/texturefont.h"

#include <GL/gl.h>
#include <cmath>

namespace kastro {

namespace {

// MoveMark pulls a dragged label onto the outline when it is nearer than this.
constexpr float kStickDistance = 0.031f;  // screen units
constexpr float kGlyph = 0.05f;

// Where the dragged label would be without sticking, in the mark owner's frame. It is shared by
// all marks and outlives a drag; a zero vector means that no drag point is set.
Vec3f gDragPoint{};

Mat4f ViewProjection(TbaseRender* rci)
{
    // Without a renderer the identity is used, and screen coordinates are then simply absolute
    // ones.
    return rci ? rci->ViewProjectionMatrix() : Mat4f::Identity();
}

Vec4f Project(const Vec3f& absolute, const Mat4f& vp)
{
    // Dividing by w gives screen coordinates, so (2, 1, 1, 2) becomes (1, 0.5, 0.5, 1). A point
    // with w = 0 is returned undivided.
    Vec4f c = Vec4f{absolute.x, absolute.y, absolute.z, 1} * vp;
    if (c.w != 0)
        c = Vec4f{c.x / c.w, c.y / c.w, c.z / c.w, 1};
    return c;
}

Vec3f Unproject(const Vec4f& screen, const Mat4f& vp)
{
    // Undoes Project, which needs the depth as well as x and y; that is why the outline and the
    // label ends carry z along.
    Vec4f w = Vec4f{screen.x, screen.y, screen.z, 1} * Inverted(vp);
    if (w.w != 0)
        w = w * (1 / w.w);
    return {w.x, w.y, w.z};
}

float Distance2D(const Vec4f& a, const Vec4f& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The point of segment a-b nearest to p.
Vec4f NearestOnEdge(const Vec4f& a, const Vec4f& b, const Vec4f& p)
{
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // t is the place along the segment, 0 at a and 1 at b. For a = (0, 0), b = (2, 0), p = (3, 1)
    // it is 6 / 4 = 1.5, clamped to 1, so the result is b. A segment without length gives a.
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + t * dx, a.y + t * dy, a.z + t * (b.z - a.z), 1};
}

// Where the line c-s meets the line a-b; a far point for parallel lines.
Vec4f LineIntersection2D(const Vec4f& c, const Vec4f& s, const Vec4f& a, const Vec4f& b)
{
    const float d1x = s.x - c.x, d1y = s.y - c.y, d2x = b.x - a.x, d2y = b.y - a.y;
    const float den = d1x * d2y - d1y * d2x;
    if (den == 0)
        return {1e30f, 1e30f, s.z, 1};
    // t runs along c-s and may be negative or above 1, as both lines are endless. With c = (0, 0),
    // s = (1, 0), a = (2, -1), b = (2, 1), den is 2 and t is 4 / 2 = 2, giving (2, 0).
    const float t = ((a.x - c.x) * d2y - (a.y - c.y) * d2x) / den;
    return {c.x + t * d1x, c.y + t * d1y, s.z, 1};
}

TKastroMark* MarkOf(TKastroObject& o)
{
    // Null when the object has no mark or one of another type.
    return dynamic_cast<TKastroMark*>(o.ExistingMark());
}

} // namespace

std::vector<Vec4f> TMarkFactory::ScreenOutline(TElement* E, float distance, TbaseRender* rci)
{
    if (!E)
        return {};
    const Aabb box = E->AxisAlignedBoundingBoxUnscaled(true, false);
    // The margin is added in the element's own units before projection, so in perspective its size
    // on screen changes with the viewing distance.
    const Vec3f lo = box.min - Vec3f{distance, distance, distance}, hi = box.max + Vec3f{distance, distance, distance};
    const Mat4f vp = ViewProjection(rci);
    std::vector<Vec4f> corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the corner: i = 5 takes hi.x, lo.y and hi.z.
        const Vec3f c{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        corners.push_back(Project(E->LocalToAbsolute(c), vp));
    }
    return ConvexHull(std::move(corners));
}

void TMarkFactory::Initialize(TElement* elm, TKastroMark* amark, const Vec3f& aStartPoint, float distance,
                              TbaseRender* rci)
{
    if (!amark)
        return;
    // The anchor is stored even when the end cannot be worked out; without an element or an owner
    // the end is reset to zero.
    amark->SetStartV(aStartPoint);
    TKastroObject* owner = amark->MarkOwner();
    if (!elm || !owner) {
        amark->SetEndV({});
        return;
    }
    const Mat4f vp = ViewProjection(rci);
    const Aabb box = elm->AxisAlignedBoundingBoxUnscaled(true, false);
    const Vec4f C = Project(elm->LocalToAbsolute(box.Center()), vp);
    // The anchor is in the mark owner's frame and the box centre in the element's, so each goes
    // through its own object before they are compared on screen.
    const Vec4f S = Project(owner->LocalToAbsolute(aStartPoint), vp);
    Vec4f end = S;
    // Without a direction from the centre the label stays on its anchor.
    if (Distance2D(C, S) > 1e-6f) {
        const std::vector<Vec4f> hull = ScreenOutline(elm, distance, rci);
        float best = 1000;
        for (size_t i = 1; i < hull.size(); ++i) {
            // A crossing beyond the edge is pulled back to the edge's nearer end, so the candidate
            // lies on the outline. The one closest to the anchor wins, on whichever side of the
            // centre it falls; with no outline the end stays at the anchor.
            const Vec4f crossing = NearestOnEdge(hull[i - 1], hull[i], LineIntersection2D(C, S, hull[i - 1], hull[i]));
            if (const float d = Distance2D(crossing, S); d < best) {
                best = d;
                end = crossing;
            }
        }
    }
    // The end takes the anchor's depth instead of the edge's, so the label does not jump towards
    // or away from the viewer.
    end.z = S.z;
    amark->SetEndV(owner->AbsoluteToLocal(Unproject(end, vp)));
}

void TMarkFactory::MoveMark(TElement* E, TKastroMark* amark, float distance, const Vec3f& delta, TbaseRender* rci)
{
    if (!amark || !amark->MarkOwner())
        return;
    TKastroObject* owner = amark->MarkOwner();
    if (Length(gDragPoint) == 0)
        gDragPoint = amark->EndV();
    // The step is added to the free point, not to the label's stuck end. Two steps of 0.02 on
    // screen away from an edge reach 0.04, past the 0.031 limit, and the label comes loose;
    // counted from the stuck end, each step would be pulled back.
    gDragPoint = gDragPoint + delta;
    const Mat4f vp = ViewProjection(rci);
    Vec4f P = Project(owner->LocalToAbsolute(gDragPoint), vp);
    const std::vector<Vec4f> hull = ScreenOutline(E, distance, rci);
    // Starting from the limit means that an edge at that distance or farther is ignored, and the
    // label then stays at the free point.
    float best = kStickDistance;
    Vec4f stuck = P;
    for (size_t i = 1; i < hull.size(); ++i) {
        const Vec4f q = NearestOnEdge(hull[i - 1], hull[i], P);
        if (const float d = Distance2D(q, P); d < best) {
            best = d;
            stuck = Vec4f{q.x, q.y, P.z, 1};
        }
    }
    amark->SetEndV(owner->AbsoluteToLocal(Unproject(stuck, vp)));
}

void TMarkFactory::SetStartPoint(const Vec3f& aPoint)
{
    // Call this before a new drag, or MoveMark goes on from where the last one ended. A zero
    // vector makes the next MoveMark start from the mark's present end.
    gDragPoint = aPoint;
}

void TMarkFactory::RenderCVH(TElement* E, float distance, TbaseRender* rci)
{
    const std::vector<Vec4f> hull = ScreenOutline(E, distance, rci);
    if (hull.empty())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glColor4f(0.9922f, 0.9922f, 0.5882f, 1.0f);
    glLineWidth(3);
    const Mat4f vp = ViewProjection(rci);
    glBegin(GL_LINE_LOOP);
    for (const Vec4f& p : hull) {
        // The outline is turned back into absolute coordinates, so the matrices loaded in GL must
        // be those of the same view for it to land where it was computed.
        const Vec3f w = Unproject(p, vp);
        glVertex3f(w.x, w.y, w.z);
    }
    glEnd();
    glPopAttrib();
    glLineWidth(1);
}

namespace {

TTextureFont& LabelFont()
{
    static std::unique_ptr<TTextureFont> font;
    const std::string file = SystemFolder + "eurofont.tga";
    if (!font)
        font = CreateTextureFont(file);
    // Picture and glyph size are set again on each call, so a change made to the shared font by a
    // caller does not last.
    font->SetPicture(file);
    font->Xs = font->Ys = kGlyph;
    return *font;
}

void DrawMark(TbaseRender* rci, int renderMode, TKastroObject& object, int& counter)
{
    TKastroMark* mark = MarkOf(object);
    if (!mark)
        return;
    // The counter starts at 1000, so the first mark gets number 1. Objects without a mark have
    // returned already and leave no gap.
    const int number = counter - 999;
    // The text is rebuilt at each drawing, so the numbers follow the current order and visibility
    // of the objects.
    mark->SetText(object.GetParentMarkText() + std::to_string(number));
    const bool picking = rci && rci->GLStates.isPicking;
    const Mat4f toEye = object.AbsoluteMatrix() * (rci ? rci->ViewMatrix : Mat4f::Identity());
    const Vec3f anchor = TransformPoint(mark->StartV(), toEye), end = TransformPoint(mark->EndV(), toEye);
    if (picking && rci)
        rci->AddPickOject(&object);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The points are already in eye space, so the modelview must be the identity; the frame's
    // offsets in x and y then keep the label facing the viewer.
    glLoadIdentity();
    // The leader stops 0.05 short of the label's centre, on the anchor's side.
    const Vec3f K = end + Normalized(anchor - end) * 0.05f;
    const std::string& text = mark->Text();
    // The frame is sized from the character count: three characters give 1.3 * 0.05 * 3 = 0.195
    // wide and 0.065 high.
    const float w = 1.3f * kGlyph * float(text.size()), h = 1.3f * kGlyph;
    if (renderMode == GL_FEEDBACK)
        glPassThrough(5);
    glBegin(GL_LINES);
    glVertex3f(anchor.x, anchor.y, anchor.z);
    glVertex3f(K.x, K.y, K.z);
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (const Vec3f& p : MakeRoundedRectPointsPct(w, h, 10))
        glVertex3f(end.x + p.x, end.y + p.y, end.z);
    glEnd();
    TTextureFont& font = LabelFont();
    // Feedback mode returns vertices and tokens, not texture images, so the text is replaced by a
    // point at the label's centre and a token with the mark's number.
    if (renderMode == GL_FEEDBACK) {
        glPassThrough(1);
        glBegin(GL_POINTS);
        glVertex3f(end.x, end.y, end.z);
        glEnd();
        glPassThrough(float(number));
        glPassThrough(0);
    } else {
        font.PrepareToDraw(picking);
        font.Write(picking, text, end.x, kGlyph / 2 - end.y + 0.01f, end.z, 3);
        // Texturing goes off again so that the next mark's lines are drawn in plain colour.
        glDisable(GL_TEXTURE_2D);
    }
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    ++counter;
}

} // namespace

void DrawElementMarks(TbaseRender* rci, int renderMode, TElement* element)
{
    if (!element || !element->Visible())
        return;
    if (element->TipElementa == CAparat && !SceneDrawSwitches().ShowAppliances)
        return;
    int counter = 1000;
    // The saved groups cover the blend function and polygon mode changed below as well as the
    // switches, line and colour state.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    const bool picking = rci && rci->GLStates.isPicking;
    // While picking, no colour is set here, so the lines take whatever colour is current.
    if (picking) {
        glDisable(GL_BLEND);
        glDisable(GL_LINE_SMOOTH);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glColor4f(0, 0, 0, 0.8f);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glLineWidth(3);
    // Boards come first, then child elements, with one running counter: two marked boards and one
    // marked child get 1, 2 and 3.
    for (int i = 0; i < element->ChildDaska().Count(); ++i)
        if (TKastroObject* board = element->ChildDaska().Item(i); board->Visible())
            DrawMark(rci, renderMode, *board, counter);
    for (int i = 0; i < element->ElmList().Count(); ++i)
        if (TKastroObject* child = element->ElmList().Item(i); child->Visible())
            DrawMark(rci, renderMode, *child, counter);
    glPopAttrib();
    // Comes after the pop on purpose of order: the width ends at 1 whatever it was before the
    // call.
    glLineWidth(1);
}

} // namespace kastro
