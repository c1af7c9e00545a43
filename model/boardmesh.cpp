// A board's mesh: built at the next draw after a change, from its outline and
// inner curves extruded by the thickness, with band edges from the edge-band
// action; round legs and handles are plain cylinders and rods; boards in surface
// mode take the surface their curves make.

#include "construction/edgegeometry/sidelines.h"
#include "model/boarddrawkinds.h"
#include "model/curveaction.h"
#include "model/curvesurfaces.h"
#include "model/daska.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/rubnetocke.h"
#include "model/scenedrawswitches.h"
#include "model/tockesystem.h"
#include "foundation/outlineinfo.h"
#include "render/curvemeshing.h"
#include "render/meshtesselator.h"

#include <algorithm>

namespace kastro {

namespace {

constexpr unsigned kWhite = 0xFFFFFF;

// Unit vector along which the board is extruded; orientations without a case here, such as Horiz,
// extrude along y.
Vec3f ThicknessAxis(TSmjerDaske smjer)
{
    switch (smjer) {
    case VertBok: return {1, 0, 0};
    case VertFront: return {0, 0, 1};
    default: return {0, 1, 0};
    }
}

// Texture axes (u, v): the v axis follows the board's length.
void TextureAxes(TSmjerDaske smjer, int& u, int& v)
{
    switch (smjer) {
    case VertBok: u = 2; v = 1; break;
    case VertFront: u = 0; v = 1; break;
    case Horiz: u = 2; v = 0; break;
    default: u = 1; v = 1; break;
    }
}

TAffineVectorList Moved(TAffineVectorList list, Vec3f by)
{
    for (Vec3f& p : list)
        p = p + by;
    return list;
}

// The outline's point list ends on its first point again; loops close themselves.
TAffineVectorList OpenLoop(TAffineVectorList list)
{
    // Only an exact repeat of the first point is dropped, and the size test keeps a lone point,
    // which would equal itself. A rectangle stored as 5 points comes out as 4, the number
    // BuildGeometry tests for its short path.
    if (list.size() > 1 && Length(list.front() - list.back()) == 0)
        list.pop_back();
    return list;
}

TAffineVectorList Closed(TAffineVectorList list)
{
    if (list.size() > 1 && Length(list.front() - list.back()) != 0)
        list.push_back(list.front());
    return list;
}

// Collects contours with a zero normal and the texture point (0, 1), each in its
// own order or reversed.
class ContourSet {
public:
    // Lists of fewer than three points enclose no area and are dropped. The list is taken by
    // value, so reversing it leaves the caller's order alone.
    void Add(TAffineVectorList points, bool reversed)
    {
        if (points.size() < 3)
            return;
        if (reversed)
            std::reverse(points.begin(), points.end());
        TKontura& k = *list_.NewKontura();
        k.Normals().assign(points.size(), Vec3f{});
        k.TexCoord().assign(points.size(), TTexPoint{0, 1});
        k.SetPoints(points);
    }
    void Tessellate(TImaterialMesh& mesh) const
    {
        if (list_.Count() > 0)
            TMeshTesselator(list_, mesh).Prepare(true);
    }

private:
    TKonturaList list_;
};

// A wall of quads from the inner curve's points at 0 to the same points moved by the
// thickness.
void AddSideWall(TMaterialProxyMesh& mesh, const TAffineVectorList& points, Vec3f depth)
{
    const TAffineVectorList ring = Closed(points);
    // The start index is taken before the points go in, so the quads stay right in a mesh that
    // already holds other walls. With start 0 and 4 open points the ring has n = 5, the moved copy
    // begins at 5, and the first quad is 0, 1, 6, 5; four quads result, the last one closing the
    // ring.
    const int start = int(mesh.Points().size()), n = int(ring.size());
    mesh.Points().insert(mesh.Points().end(), ring.begin(), ring.end());
    const TAffineVectorList back = Moved(ring, depth);
    mesh.Points().insert(mesh.Points().end(), back.begin(), back.end());
    TsmoothGroup& quads = *mesh.SmoothGroupList().NewSmoothGroup();
    quads.FaceType = GL_QUADS;
    for (int i = 0; i + 1 < n; ++i)
        quads.Indice().insert(quads.Indice().end(), {start + i, start + i + 1, start + n + i + 1, start + n + i});
}

void AddExtrudedLines(TRenderableLines& lines, const TAffineVectorList& points, Vec3f depth)
{
    lines.AddEdge(points, true);
    lines.AddEdgeAndConnectToLast(Moved(points, depth), true);
}

TSurfaceSettings SurfaceSettings(const TtockeSystem& system, const TOutlineInfo& style, TSmjerDaske smjer)
{
    TSurfaceSettings s;
    s.sideType = system.SideType();
    s.speenSeg = system.SpeenSeg();
    s.basePoint = system.BasePoint();
    s.speenStart = system.SpeenStart();
    s.speenEnd = system.SpeenEnd();
    s.pathAction = system.PathAction();
    s.closeOpen = system.CloseOpen();
    s.smjer = smjer;
    s.showPovrsinske = style.ShowPovrsinske();
    s.showAllSurfaceLines = style.ShowAllSurfaceLines();
    return s;
}

std::vector<TSurfaceCurve> SurfaceCurves(const TtockeSystem& system)
{
    std::vector<TSurfaceCurve> curves;
    for (int i = 0; i < system.CurveCount(); ++i) {
        const TBaseCurve& c = *system.Curve(i);
        curves.push_back({c.GetOrgVectorlist(false, false), c.GetOrgVectorlist(true, false), c.Otvorena()});
    }
    return curves;
}

} // namespace

const TOutlineInfo& Tdaska::OutlineStyle()
{
    // A board's own outline style counts only when it is marked for use; otherwise the shared
    // default applies.
    const TOutlineInfo& own = TockeIRupe().OutlineInfo();
    return own.UseThis() ? own : DefaultOutlineInfo();
}

// Only raises the flag; the rebuild happens in the next UpdateMesh, so several changes in a row
// cost one build.
void Tdaska::GeometryChanged()
{
    SetNeedOperations(NeedOperations() | noNewGeometry);
}

TKastroMesh& Tdaska::RenderableMesh()
{
    // The mesh is created on first use. It starts empty, so both the geometry and the texture
    // flags are raised to make the next UpdateMesh fill it.
    if (!fRenderableMesh) {
        fRenderableMesh = std::make_shared<TKastroMesh>(this);
        SetNeedOperations(NeedOperations() | noNewGeometry | noNewTexCoord);
    }
    return *fRenderableMesh;
}

void Tdaska::ApplyMaterialIndices()
{
    TMaterialProxy& proxy = RenderableMesh().Mesh().MaterialProxy();
    const TSceneDrawSwitches& scene = SceneDrawSwitches();
    // Slot 0 is the face and slots 1 to 4 are the sides. Legs and handles take the handle material
    // even when transparent, and transparency in turn overrides the board's own material.
    const int face = (FtipDaske == kLegType || FtipDaske == kHandleType) ? scene.HandleMaterial
                     : FProzirno                                        ? scene.TransparentMaterial
                                                                        : Ftexindex;
    proxy.setMaterialIndex(0, face);
    for (int side = 0; side < 4; ++side) {
        const TDuzni* band = Potrosni() ? Potrosni()->GetTraka(side) : nullptr;
        // A side shows its band only if the band exists, is switched on for that side and the
        // board is not transparent; otherwise it takes the face material in white.
        const bool banded = band && band->Fstranice[size_t(side)] && !FProzirno;
        proxy.setMaterialIndex(1 + side, banded ? band->Index() : face);
        std::optional<unsigned> colour;
        if (banded)
            if (const auto& bandColour = ModelServices().BandColour)
                colour = bandColour(*band);
        proxy.setColor(1 + side, colour.value_or(kWhite));
    }
}

void Tdaska::BuildGeometry()
{
    ++fGeometryBuilds;
    TKastroMesh& kastroMesh = RenderableMesh();
    TMaterialProxyMesh& mesh = kastroMesh.Mesh();
    TRenderableLines& lines = kastroMesh.Lines();
    const TSmjerDaske smjer = Fsmjer;
    mesh.SetBumpDimension(float(Visina()), float(Sirina()));
    ApplyMaterialIndices();

    if (FtipDaske == kLegType || FtipDaske == kHandleType) {
        mesh.Clear();
        lines.Clear();
        // Sizes are divided by 1000 for the mesh, and the leg's width by 2000 to halve it into a
        // radius: a width of 50 gives 0.025. A handle without a parent board gets a thickness of
        // 0.
        if (FtipDaske == kLegType)
            MakeCylinderMesh(kastroMesh, float(Sirina() / 2000), float(Visina() / 1000));
        else
            MakeRodMesh(kastroMesh, float(Visina() / 1000), Parentdaska ? float(Parentdaska->GetDebljina() / 1000) : 0);
        // This clears every pending flag, so UpdateMesh skips its own texture steps afterwards;
        // the lines below set the material and texture here instead.
        SetNeedOperations(0);
        mesh.MaterialProxy().setMaterialIndex(0, SceneDrawSwitches().HandleMaterial);
        mesh.RecalcTexture(false);
        mesh.Changed = true;
        return;
    }

    mesh.Clear();
    lines.Clear();
    TtockeSystem& system = TockeIRupe();
    TrubneTocke& outline = *system.GetRubne();
    const float thickness = float(GetDebljina() / 1000);
    const Vec3f depth = ThicknessAxis(smjer) * thickness;
    const bool vertical = smjer == VertBok || smjer == VertFront;
    const bool horiz = smjer == Horiz;

    const TOutlineInfo& style = OutlineStyle();
    if (system.Mode() == RTSurface) {
        FillMeshSurface(SurfaceCurves(system), SurfaceSettings(system, style, smjer), kastroMesh);
        const TSideType side = system.SideType();
        // For the other side types walls are added here: one for each outline band, asked for by
        // the even numbers 0, 2, 4 and 6, and one for each inner curve.
        if (side != TSOpen && side != TsSpeen && side != TSPath && side != TSFree) {
            for (int i = 0; i < 4; ++i) {
                const TAffineVectorList band = outline.GetTockeTrake(std::uint8_t(2 * i), smjer);
                if (band.size() > 1)
                    AddSideWall(mesh, band, depth);
            }
            // CurveCount includes the outline, while GetRupa counts the inner curves from 0, hence
            // one step fewer.
            for (int i = 0; i < system.CurveCount() - 1; ++i)
                AddSideWall(mesh, system.GetRupa(i)->GetVectorlist(smjer), depth);
        }
    } else {
        const TAffineVectorList points = OpenLoop(outline.GetVectorlist(smjer));
        TkantAction kant(&outline);
        kant.Execute(-1, thickness);
        ContourSet front, back;
        // A four-point outline with no inner curves takes both faces straight from the edge
        // action's side lines and does not consult the outline's curve action.
        if (points.size() == 4 && system.CurveCount() == 1) {
            TAffineVectorList frontLine = kant.SideLines().GetFront();
            // The front is reversed here and again by Add for a lying board, which restores its
            // order while the back is reversed. For a vertical board only this first reversal
            // takes effect. Either way exactly one of the two lines is turned.
            std::reverse(frontLine.begin(), frontLine.end());
            front.Add(frontLine, horiz);
            back.Add(kant.SideLines().GetBack(), horiz);
            front.Tessellate(mesh);
            back.Tessellate(mesh);
            kant.BuildFaceMesh(mesh, false);
        } else {
            TCurveAction* action = outline.CurveAction();
            if (action) {
                // The outline's action runs with -1 and those of the inner curves with 1; Execute
                // has to come before its arrays and faces are read.
                action->Execute(-1, thickness);
                action->BuildFaceMesh(mesh, false);
                if (action->FirstArray())
                    front.Add(*action->FirstArray(), horiz);
                if (action->LastArray())
                    back.Add(*action->LastArray(), vertical);
            } else {
                front.Add(kant.SideLines().GetFront(), vertical);
                back.Add(kant.SideLines().GetBack(), horiz);
            }
            for (int i = 0; i < system.CurveCount() - 1; ++i) {
                TBaseCurve& inner = *system.GetRupa(i);
                const TAffineVectorList innerPoints = inner.GetVectorlist(smjer);
                if (TCurveAction* innerAction = inner.CurveAction()) {
                    innerAction->Execute(1, thickness);
                    innerAction->BuildFaceMesh(mesh, false);
                    // An end that closes itself adds no contour to that face; the other end is
                    // judged separately.
                    if (innerAction->FirstArray() && !innerAction->IsFirstSelfClose())
                        front.Add(*innerAction->FirstArray(), vertical);
                    if (innerAction->LastArray() && !innerAction->IsLastSelfClose())
                        back.Add(*innerAction->LastArray(), horiz);
                } else {
                    // Without an action the inner curve is extruded straight: its points go to the
                    // front, the same points moved by the thickness go to the back, and a plain
                    // wall joins them.
                    front.Add(innerPoints, horiz);
                    back.Add(Moved(innerPoints, depth), vertical);
                    AddSideWall(mesh, innerPoints, depth);
                }
                if (style.ShowUnutarnje())
                    AddExtrudedLines(lines, innerPoints, depth);
            }
            // Tessellation waits until the inner contours have joined the outline in the same
            // sets, since each face is made from all its contours together.
            front.Tessellate(mesh);
            back.Tessellate(mesh);
            // A curve action has already built the outline's edge faces above, so the edge-band
            // action adds its own only when there is none.
            if (!action)
                kant.BuildFaceMesh(mesh, false);
        }
        AddExtrudedLines(lines, points, depth);
    }
    // Only the geometry flag is cleared; a pending texture flag must survive for UpdateMesh to act
    // on.
    SetNeedOperations(NeedOperations() & ~noNewGeometry);
    int u = 0, v = 1;
    TextureAxes(smjer, u, v);
    mesh.CalcTexCoord(u, v, RotiranGod);
    mesh.Changed = true;
    lines.Changed = true;
}

void Tdaska::UpdateMesh()
{
    // Fetched before the flags are read, because creating the mesh raises them.
    TKastroMesh& mesh = RenderableMesh();
    if (NeedOperations() & noNewGeometry)
        BuildGeometry();
    // The flags are read afresh here since BuildGeometry may have cleared them. The full
    // recalculation already takes the grain rotation into account, so a pending rotation is not
    // applied on top of it.
    if (NeedOperations() & noNewTexCoord) {
        ApplyMaterialIndices();
        mesh.Mesh().RecalcTexture(RotiranGod);
    } else if (NeedOperations() & noRotateTex) {
        mesh.Mesh().RotateTexture();
    }
    SetNeedOperations(NeedOperations() & ~(noNewTexCoord | noRotateTex));
}

void Tdaska::BoardBoundingBox(Vec3f& min, Vec3f& max) const
{
    // The factor halves the size and divides it by 1000. A z size of 500 gives a half size of
    // 0.25, so the box runs from 0 to 0.5 for a front-facing board and from -0.5 to 0 for the
    // others; x and y start at 0.
    const Vec3f size = const_cast<Tdaska*>(this)->GetXYZSizeVector() * 0.0005f;
    const Vec3f centre{size.x, size.y, Fsmjer == VertFront ? size.z : -size.z};
    min = centre - size;
    max = centre + size;
}

} // namespace kastro
