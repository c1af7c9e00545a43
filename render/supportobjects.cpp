/*
 * Draws helper shapes with fixed-function OpenGL and client-side vertex arrays, and turns clicks
 * on them into changes of direction. A drawing shape checks visibility, sets the GL state it needs
 * through a shared helper or inline, draws its own vertices and then hands the renderer down to
 * its children. Lighting, blending and line width are not restored afterwards, so a shape has to
 * set what it relies on. Clicks arrive through SetSel, which calls OnGlSelect; the arrows and
 * quads use that to negate directions or the snap side. After the points of a directed segment
 * change, UpdateArrowPos must run before its arrows fit again.
 */
#include "render/supportobjects.h"

#include "render/renderer.h"

#include <cmath>

namespace kastro {

namespace {

// A child that is not a TrenderingObject is skipped together with everything below it, since the
// descent happens only inside Render. Count is read again on each pass.
void RenderChildObjects(TPositonObject& parent, TbaseRender* rci)
{
    for (size_t i = 0; i < parent.Children().Count(); ++i)
        if (auto* child = dynamic_cast<TrenderingObject*>(parent.getChild(i)))
            child->Render(rci);
}

void TexturesOff(TGLStateCache& states)
{
    states.DisableTextureUnit(1, GL_TEXTURE_2D);
    states.DisableTextureUnit(0, GL_TEXTURE_2D);
}

// Unlit, untextured; in a pick pass no colour and a pick registration, otherwise
// translucent in the given colour.
void BeginAuxiliary(TbaseRender& rci, TBasicRenderingObject& object, const Vec4f& color, float pickLineWidth)
{
    glDisable(GL_LIGHTING);
    TexturesOff(rci.GLStates);
    if (rci.GLStates.isPicking) {
        glDisable(GL_BLEND);
        // The width matters only to shapes made of lines; filled triangles ignore it.
        glLineWidth(pickLineWidth);
        // Registration happens here because callers issue their geometry after this function
        // returns.
        if (object.Pickable())
            rci.AddPickOject(&object);
        return;
    }
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1);
    // Passing the address of x relies on the four floats of Vec4f lying next to each other.
    glColor4fv(&color.x);
}

// Arrays left enabled by earlier drawing would be read along with the vertices through stale
// pointers. The texture coordinate switch applies to the unit chosen by glClientActiveTexture,
// here unit 0 alone.
void VertexArrayOnly()
{
    glDisableClientState(GL_NORMAL_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
}

template <size_t NV, size_t NI>
void DrawTable(const std::array<Vec3f, NV>& vertices, const std::array<std::uint32_t, NI>& indices)
{
    VertexArrayOnly();
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glDrawElements(GL_TRIANGLES, GLsizei(NI), GL_UNSIGNED_INT, indices.data());
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Returns a reference, not a copy, so the result is good only as long as the object lives.
const Vec4f& ColorOrMouseOver(const TSupportObject& object)
{
    return object.IsMOuseOver() ? SupportColor::MouseOver : object.Color;
}

Vec4f WithAlpha(Vec4f c, float alpha)
{
    c.w = alpha;
    return c;
}

// A closed circle of 40 segments in the XZ plane (41 points).
TAffineVectorList MakeCirclePoints(float radius)
{
    TAffineVectorList pts;
    // Index 0 gives (0, 0, radius), index 10 gives (radius, 0, 0), and index 40 comes back to the
    // start, apart from rounding.
    for (int i = 0; i <= 40; ++i) {
        const float a = float(i) * 2 * kPi / 40;
        pts.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
    }
    return pts;
}

// Closest point of segment a-b to p.
Vec3f ClosestOnSegment(Vec3f a, Vec3f b, Vec3f p)
{
    const Vec3f ab = b - a;
    const float len2 = Dot(ab, ab);
    if (len2 == 0)
        return a;  // a piece of zero length is its start point
    // Clamping keeps the result on the segment: for a = (0,0,0), b = (10,0,0) and p = (12,0,3), t
    // is 120 / 100 = 1.2, cut to 1, so the answer is b.
    const float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

} // namespace

void TSupportObject::SetSel(bool value)
{
    TrenderingObject::SetSel(value);
    // The object passes itself as the sender, which TDoubleArrow::ArrowClick compares with its
    // arrows to tell which one was hit.
    if (OnGlSelect)
        OnGlSelect(this);
}

void TRenderContainer::Render(TbaseRender* rci)
{
    if (Visible() && RenderChildren)
        RenderChildObjects(*this, rci);
}

// ---- point line

TPointLineObject::TPointLineObject(TFileWorker* aowner) : TSupportObject(aowner)
{
    farray = {Vec3f{0, 0, 0}, Vec3f{1, 0, 0}};
    Color = SupportColor::PointLine;
    // Render takes its colours from this pair and not from Color. GL blends between the two ends,
    // so alpha runs from 1 at the origin to 0.1 at the point.
    fcolorarray = {SupportColor::PointLine, WithAlpha(SupportColor::PointLine, 0.1f)};
}

void TPointLineObject::SetPoint(const Vec3f& absolute)
{
    // The conversion uses the transformation in force now; the stored end is local, so it moves
    // along if the object is moved later.
    Vec3f local = AbsoluteToLocal(absolute);
    local.y = 0;
    farray[1] = local;
}

namespace {

// The count is in points, two for each line.
void DrawColoredLines(const Vec3f* points, const Vec4f* colors, int count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, colors);
    glVertexPointer(3, GL_FLOAT, 0, points);
    glDrawArrays(GL_LINES, 0, count);
    // VertexArrayOnly does not switch the colour array off, so left enabled it would override
    // glColor4fv in the shapes drawn next.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void BeginColoredLines(TbaseRender& rci)
{
    glDisable(GL_LIGHTING);
    TexturesOff(rci.GLStates);
    glEnable(GL_BLEND);
    glEnable(GL_COLOR_MATERIAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1);
}

} // namespace

void TPointLineObject::Render(TbaseRender* rci)
{
    if (!Visible() || !rci || rci->GLStates.isPicking)
        return;
    TSupportObject::Render(rci);
    BeginColoredLines(*rci);
    DrawColoredLines(farray.data(), fcolorarray.data(), 2);
}

// ---- disc

TCircleFlatObject::TCircleFlatObject(TFileWorker* aowner) : TSupportObject(aowner)
{
    SetRadius(1);
    Color = WithAlpha(SupportColor::FrontBackSwitch, 0.7f);
}

void TCircleFlatObject::SetRadius(float value)
{
    fradius = value;
    pts = MakeCirclePoints(value);
}

void TCircleFlatObject::Render(TbaseRender* rci)
{
    if (!Visible() || !rci)
        return;
    TSupportObject::Render(rci);
    // Dividing by the scene scale cancels the camera's scaling: at scale 0.05 the factor is 2, and
    // 2 * 0.05 is again 0.1 per unit of radius. Without a camera the scale counts as 1. The source
    // points in pts stay unscaled, so the factor does not build up from frame to frame.
    const float sceneScale = rci->Camera ? rci->Camera->SceneScale() : 1;
    renderPts.clear();
    for (const Vec3f& p : pts)
        renderPts.push_back(p * (0.1f / sceneScale));
    // Over the scene, and left so until depth testing is switched on again.
    rci->GLStates.Disable(stDepthTest);
    BeginAuxiliary(*rci, *this, ColorOrMouseOver(*this), 3);
    glDisable(GL_CULL_FACE);
    VertexArrayOnly();
    glVertexPointer(3, GL_FLOAT, 0, renderPts.data());
    // The fan starts from a rim point, not the centre; that still fills the disc because a circle
    // is convex.
    glDrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(renderPts.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
    if (RenderChildren)
        RenderChildObjects(*this, rci);
}

// ---- cross

void TXYZCrossObject::SetVisibleAxis(bool x, bool y, bool z)
{
    static constexpr Vec4f kAxisColors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    fVisibleAxis = {x, y, z};
    // Visible axes are packed from the front: for x and z, slots 0-1 hold X, slots 2-3 hold Z, and
    // fCNT ends at 4. Slots past fCNT may keep old values, but Render does not draw them. Until
    // this method has been called fCNT is 0 and the cross shows no lines.
    fCNT = 0;
    for (int a = 0; a < 3; ++a) {
        if (!fVisibleAxis[size_t(a)])
            continue;
        Vec3f from{}, to{};
        from[a] = -10000;
        to[a] = 10000;
        farray[size_t(fCNT)] = from;
        farray[size_t(fCNT + 1)] = to;
        fcolorarray[size_t(fCNT)] = fcolorarray[size_t(fCNT + 1)] = kAxisColors[a];
        fCNT += 2;
    }
}

void TXYZCrossObject::Show(const Vec3f& aposition)
{
    SetVisible(true);
    SetPoint(aposition);
}

void TXYZCrossObject::Render(TbaseRender* rci)
{
    if (!Visible() || !rci || rci->GLStates.isPicking)
        return;
    TSupportObject::Render(rci);
    BeginColoredLines(*rci);
    glDisableClientState(GL_NORMAL_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (fCNT > 0)
        DrawColoredLines(farray.data(), fcolorarray.data(), fCNT);
}

// ---- selection square

TSelectionSquare::TSelectionSquare(TFileWorker* aOwner) : TSupportObject(aOwner)
{
    Color = WithAlpha(SupportColor::SquareFill, 0.2f);
    SetPickable(false);
}

// Puts the object midway between the two absolute corners, since Render builds the square around
// the local origin. Corners (0,0,0) and (10,0,4) give the centre (5,0,2).
void TSelectionSquare::Recenter()
{
    SetAbsoluteAffinePosition(fStartPoint + (fendpoint - fStartPoint) * 0.5f);
}

void TSelectionSquare::SetStartPoint(const Vec3f& value)
{
    fStartPoint = value;
    Recenter();
}

void TSelectionSquare::SetSize(const Vec3f& value)
{
    fsize = value;
    Recenter();
}

void TSelectionSquare::SetCornerAbsoluteAffine(const Vec3f& value)
{
    // The end corner must be stored first, because SetSize recentres from it. The size is a
    // difference of two local points, so the object's rotation and scale count but its current
    // position cancels out.
    fendpoint = value;
    SetSize(AbsoluteToLocal(value) - AbsoluteToLocal(fStartPoint));
}

void TSelectionSquare::ShowAbsolute(const Vec3f& apos)
{
    fsize = {};
    fendpoint = apos;  // a square of no size ends where it starts
    SetVisible(true);
    SetAbsolutePosition({apos.x, apos.y, apos.z, 1});
    // Comes last: the local origin is now at apos, and the Recenter inside needs the end point
    // already set, or the square would jump towards the previous corner.
    SetStartPoint(LocalToAbsolute(Vec3f{}));
}

// Sorts each axis on its own, so the drag may go in any direction: corners (5,0,1) and (2,0,7)
// give (2,0,1) and (5,0,7). The result is in absolute coordinates and does not depend on fsize.
void TSelectionSquare::GetExtent(Vec3f& aMin, Vec3f& aMax) const
{
    for (int k = 0; k < 3; ++k) {
        aMin[k] = std::min(fStartPoint[k], fendpoint[k]);
        aMax[k] = std::max(fStartPoint[k], fendpoint[k]);
    }
}

void TSelectionSquare::Render(TbaseRender* rci)
{
    if (!Visible() || !rci)
        return;
    TSupportObject::Render(rci);
    for (size_t i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            CP[i][k] = SelectionSquareCorners[i][k] * fsize[k];
    // A drag backwards makes a size component negative, which mirrors the corners and can reverse
    // the winding; with culling on, the fill could vanish.
    glDisable(GL_CULL_FACE);
    BeginAuxiliary(*rci, *this, Color, 3);
    VertexArrayOnly();
    glVertexPointer(3, GL_FLOAT, 0, CP.data());
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, FlatQuadIndices.data());
    if (!rci->GLStates.isPicking && ShowBorder) {
        static constexpr std::uint32_t kLoop[4] = {0, 1, 2, 3};
        glColor4fv(&BorderColor.x);
        glLineWidth(BorderThickness);
        // The outline reuses the vertex pointer set for the fill, so that array has to stay
        // enabled until after this call.
        glDrawElements(GL_LINE_LOOP, 4, GL_UNSIGNED_INT, kLoop);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    if (RenderChildren)
        RenderChildObjects(*this, rci);
}

// ---- flat shapes

namespace {

template <size_t NV, size_t NI>
void DrawFlat(TSupportObject& object, TbaseRender* rci, const std::array<Vec3f, NV>& vertices,
              const std::array<std::uint32_t, NI>& indices, bool cullThroughCache)
{
    if (!object.Visible() || !rci)
        return;
    // The qualified name bypasses virtual dispatch. A plain object.Render would reach the derived
    // Render, which calls this function again without end.
    object.TSupportObject::Render(rci);
    // Flat shapes have to show from both sides, so culling goes off either way: through GLStates
    // for the arrow, by a direct GL call for the quad and the cube.
    if (cullThroughCache)
        rci->GLStates.Disable(stCullFace);
    else
        glDisable(GL_CULL_FACE);
    BeginAuxiliary(*rci, object, ColorOrMouseOver(object), 3);
    DrawTable(vertices, indices);
    if (object.RenderChildren)
        RenderChildObjects(object, rci);
}

} // namespace

void TArrowFlatObject::Render(TbaseRender* rci)
{
    DrawFlat(*this, rci, FlatArrowVertices, FlatArrowIndices, true);
}

void TCetverokutObject::Render(TbaseRender* rci)
{
    DrawFlat(*this, rci, FlatQuadVertices, FlatQuadIndices, false);
}

TSimpleCube::TSimpleCube(TFileWorker* aOwner) : TSupportObject(aOwner)
{
    Color = WithAlpha(SupportColor::SimpleCube, 0.5f);
}

void TSimpleCube::Render(TbaseRender* rci)
{
    DrawFlat(*this, rci, UnitCubeVertices, UnitCubeIndices, false);
}

// ---- front/back switch

TFrontBackElementSnap::TFrontBackElementSnap(TFileWorker* aowner) : TDirectionalObject(aowner)
{
    // The sender is ignored, so the three quads act as one button.
    auto click = [this](TFileWorker*) { SetSnapTo(-fSnapTo); };
    fContainer = new TRenderContainer(this);
    AddChild(fContainer);
    auto makeQuad = [&](TPositonObject& parent, Vec3f scale, float x, const Vec4f& color) {
        auto* quad = new TCetverokutObject(this);
        quad->OnGlSelect = click;
        quad->Scale().SetDirectVector({scale.x, scale.y, scale.z, 1});
        quad->Position().SetX(x);
        quad->Color = color;
        parent.AddChild(quad);
        quad->TransformationChanged();
        return quad;
    };
    // The quads span -1 to 1 before scaling, so the body covers x from -0.5 to 0.8 and the front
    // quad adjoins it from -0.8 to -0.5.
    fBody = makeQuad(*this, {0.65f, 1, 1}, 0.15f, SupportColor::Segment);
    fFront = makeQuad(*this, {0.15f, 1, 1}, -0.65f, SupportColor::FaceArrow);
    fContainer->Direction().SetDirectVector({0, 0, float(fSnapTo), 0});
    fContainer->TransformationChanged();
    // The line sits in the container, at x from 0.8 to 1. Turning the container's direction from
    // +Z to -Z swings it to the opposite end, -1 to -0.8, while the other two quads stay put.
    fLine = makeQuad(*fContainer, {0.1f, 1, 1.5f}, 0.9f, SupportColor::SwitchLine);
}

void TFrontBackElementSnap::SetSnapTo(int value)
{
    fSnapTo = value;
    fContainer->Direction().SetDirectVector({0, 0, float(value), 0});
    fContainer->TransformationChanged();
}

void TFrontBackElementSnap::Render(TbaseRender* rci)
{
    if (Visible() && RenderChildren)
        RenderChildObjects(*this, rci);
}

// ---- arrows

TDoubleArrow::TDoubleArrow(TFileWorker* aOwner) : TrenderingObject(aOwner)
{
    auto click = [this](TFileWorker* sender) { ArrowClick(sender); };
    DirrectionArrow = new TArrowFlatObject(this);
    DirrectionArrow->Color = SupportColor::Segment;
    AddChild(DirrectionArrow);
    DirrectionArrow->Direction().SetDirectVector({0, 0, -1, 0});
    DirrectionArrow->SetName("DirArrow");
    DirrectionArrow->OnGlSelect = click;

    // The face arrow and the switch are children of the direction arrow, so their positions and
    // directions below are in its frame and they turn with it.
    FaceArrow = new TArrowFlatObject(DirrectionArrow);
    FaceArrow->Position().SetVektor({0, 0.001f, -0.5f});
    FaceArrow->Scale().SetDirectVector({0.5f, 0.5f, 0.5f, 1});
    FaceArrow->Direction().SetDirectVector({-1, 0, 0, 0});
    FaceArrow->Color = SupportColor::FaceArrow;
    FaceArrow->OnGlSelect = click;
    FaceArrow->SetName("FaceArrow");
    DirrectionArrow->AddChild(FaceArrow);
    DirrectionArrow->Position().SetZ(-0.1f);

    ElementFrontBackSnap = new TFrontBackElementSnap(DirrectionArrow);
    // At half scale the longest quad of the switch reaches 0.75 either way, so it covers z from
    // -2.55 to -1.05, just behind the shaft's end at -1.
    ElementFrontBackSnap->Position().SetVektor({0, 0.001f, -1.8f});
    ElementFrontBackSnap->Scale().SetDirectVector({0.5f, 0.5f, 0.5f, 1});
    ElementFrontBackSnap->Direction().SetDirectVector({0, 0, 1, 0});
    ElementFrontBackSnap->OnGlSelect = click;
    ElementFrontBackSnap->Color = SupportColor::FrontBackSwitch;
    DirrectionArrow->AddChild(ElementFrontBackSnap);
    ElementFrontBackSnap->SetName("ElmFrontBack");
    for (TPositonObject* o : {static_cast<TPositonObject*>(DirrectionArrow), static_cast<TPositonObject*>(FaceArrow),
                              static_cast<TPositonObject*>(ElementFrontBackSnap)})
        o->TransformationChanged();
}

// Clicking the direction arrow turns its children with it, so they are negated as well to cancel
// that turn and keep facing the same way in the scene. Clicking the face arrow flips only the
// facing and does not fire OnChangeDirection. The switch as sender matches neither branch; its
// quads handle their own clicks.
void TDoubleArrow::ArrowClick(TFileWorker* sender)
{
    auto negate = [](TPositonObject* o) {
        const Vec4f d = o->Direction().AsVector();
        o->Direction().SetDirectVector({-d.x, -d.y, -d.z, d.w});
        o->TransformationChanged();
    };
    if (sender == DirrectionArrow) {
        negate(DirrectionArrow);
        negate(FaceArrow);
        negate(ElementFrontBackSnap);
        if (OnChangeDirection)
            OnChangeDirection(DirrectionArrow);
    } else if (sender == FaceArrow) {
        negate(FaceArrow);
        negate(ElementFrontBackSnap);
    }
}

void TDoubleArrow::Render(TbaseRender* rci)
{
    if (!Visible() || !rci)
        return;
    rci->GLStates.Disable(stDepthTest);
    if (RenderChildren)
        RenderChildObjects(*this, rci);
    // Switches depth testing on unconditionally, whatever it was before the call.
    rci->GLStates.Enable(stDepthTest);
}

// ---- segments

TRenderingSegment::TRenderingSegment(TFileWorker* aOwner) : TrenderingObject(aOwner) {}

// With no points both outputs stay as the caller left them; a single point is returned as both.
void TRenderingSegment::getStartAndEnd(Vec3f& V0, Vec3f& V1) const
{
    if (fSegment.empty())
        return;
    V0 = fSegment.front();
    V1 = fSegment.back();
}

// Works in local units. With points (0,0,0), (4,0,0), (4,0,4) and a local mouse position of
// (5,9,2), y is dropped, the first piece is about 2.24 away and the second 1, so the result is 1
// at (4,0,2). On a tie the earlier piece wins. With fewer than two points aPoint is not written.
double TRenderingSegment::MinDistance(const Vec3f& MousePOs, Vec3f& aPoint)
{
    Vec3f p = AbsoluteToLocal(MousePOs);
    p.y = 0;
    double best = 3.4e38;
    for (size_t i = 0; i + 1 < fSegment.size(); ++i) {
        const Vec3f c = ClosestOnSegment(fSegment[i], fSegment[i + 1], p);
        const double d = Length(p - c);
        if (d < best) {
            best = d;
            aPoint = c;
        }
    }
    return best;
}

void TRenderingSegment::Render(TbaseRender* rci)
{
    if (!Visible() || !rci)
        return;
    TrenderingObject::Render(rci);
    glDisable(GL_LIGHTING);
    TexturesOff(rci->GLStates);
    if (rci->GLStates.isPicking) {
        glDisable(GL_BLEND);
        // Wider than the visible line, which makes it easier to hit.
        glLineWidth(6);
        if (Pickable())
            rci->AddPickOject(this);
    } else {
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_COLOR_MATERIAL);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Mouse-over takes precedence over selection.
        if (IsMOuseOver()) {
            glLineWidth(1);
            glColor4fv(&SupportColor::MouseOver.x);
        } else if (Selected()) {
            glLineWidth(2);
            glColor4fv(&SupportColor::SelectedSegment.x);
        } else {
            glLineWidth(1);
            glColor4fv(&Color.x);
        }
    }
    VertexArrayOnly();
    glVertexPointer(3, GL_FLOAT, 0, fSegment.data());
    glDrawArrays(GL_LINE_STRIP, 0, GLsizei(fSegment.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
    if (RenderChildren)
        RenderChildObjects(*this, rci);
}

TDirectedSegment::TDirectedSegment(TFileWorker* aOwner) : TRenderingSegment(aOwner)
{
    fArrows = new TDoubleArrow(this);
    // A click on the direction arrow also swaps the end that counts as the start, so
    // getPlacePosition and getEndPosition trade results. SetPlaceDirrection turns the arrow
    // without touching fStartPoint.
    fArrows->OnChangeDirection = [this](TFileWorker*) { fStartPoint = fStartPoint == spFirst ? spLast : spFirst; };
    // Needs fArrows to exist already, since SetScale writes through it.
    SetScale(200);
    AddChild(fArrows);
    fArrows->SetVisible(false);
}

void TDirectedSegment::SetScale(float value)
{
    fScale = value;
    fArrows->Scale().SetDirectVector({value, value, value, 1});
    fArrows->TransformationChanged();
}

void TDirectedSegment::UpdateArrowPos()
{
    const auto& s = Segment();
    fArrows->SetVisible(s.size() > 1);
    if (s.size() < 2)
        return;
    const Vec3f F = s.front(), L = s.back();
    // Points from the last point to the first. The direction arrow starts out along local -Z, so
    // until clicked it points from first to last, away from the spFirst end.
    const Vec3f d = Normalized(F - L);
    fArrows->Direction().SetDirectVector({d.x, d.y, d.z, 0});
    fArrows->TransformationChanged();
    // The offset is in the arrows' scaled units, hence the division: a length of 4000 at scale 200
    // gives 4000 * 0.5 / 200 = 10. The -1 shifts the arrow sideways by one such unit.
    fArrows->SetArrowOffset({-1, 0, Length(F - L) * 0.5f / fArrows->Scale().Z()});
}

void TDirectedSegment::Render(TbaseRender* rci)
{
    // Overwritten on each draw before the base class reads it, so a value set from outside does
    // not last.
    RenderChildren = Selected();
    TRenderingSegment::Render(rci);
}

// The segment must hold at least one point here and in getEndPosition.
Vec3f TDirectedSegment::getPlacePosition()
{
    return LocalToAbsolute(fStartPoint == spFirst ? Segment().front() : Segment().back());
}

Vec3f TDirectedSegment::getEndPosition()
{
    return LocalToAbsolute(fStartPoint == spFirst ? Segment().back() : Segment().front());
}

// Goes two owners up and gives null if either step has another type; the setters below then do
// nothing and GetY returns 0. They move that outer object, not the segment itself.
TPositonObject* TDirectedSegment::OwnerOwner() const
{
    auto* owner = dynamic_cast<TOwnedOnChangePersistent*>(Owner());
    return owner ? dynamic_cast<TPositonObject*>(owner->Owner()) : nullptr;
}

void TDirectedSegment::SetLocalPosition(const Vec3f& apos)
{
    if (TPositonObject* o = OwnerOwner())
        o->Position().SetVektor(apos);
}

void TDirectedSegment::SetY(float value)
{
    if (TPositonObject* o = OwnerOwner())
        o->Position().SetY(value);
}

float TDirectedSegment::GetY()
{
    TPositonObject* o = OwnerOwner();
    return o ? o->Position().Y() : 0;
}

} // namespace kastro
