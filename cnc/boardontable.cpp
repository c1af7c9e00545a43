// Turning a writer's board copy onto the machine table: nesting margins, swaps,
// mirrors, the zero corner and the table number; curves as millimetre point lists,
// pocket outlines and the saw cuts' run-outs.

#include "cnc/predlozak.h"

#include "construction/edgegeometry/edgecontouroffset.h"
#include "construction/edgegeometry/polylineoffset.h"
#include "foundation/defaultdata.h"
#include "cnc/nclog.h"
#include "foundation/textnumbers.h"
#include "foundation/planeoutlines.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/cncmillinfo.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementactions.h"
#include "model/elementhelpers.h"
#include "model/tockesystem.h"
#include "model/treegeometry.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kastro {
namespace {

// Calls f for each group in list order and does nothing for a board without a hole list. There is
// no early exit; a search has to keep its own found flag.
template <class F>
void ForEachGroup(Tdaska& board, F&& f)
{
    if (TGrupaList* holes = FindListaRupa(board))
        for (int g = 0; g < holes->GetCount(); ++g)
            f(*holes->GetGrupa(g));
}

// The Tip tag is checked before the unchecked cast. Null means the group is no saw cut, which
// callers use as their test.
TrasporedPila* SawOf(const TgrupaRupa& group)
{
    Traspored* layout = group.Raspored();
    return layout && layout->Tip == rtPila ? static_cast<TrasporedPila*>(layout) : nullptr;
}

TrasporedPocket* PocketOf(const TgrupaRupa& group)
{
    Traspored* layout = group.Raspored();
    return layout && layout->Tip == rtPocket ? static_cast<TrasporedPocket*>(layout) : nullptr;
}

// Curves other than TrubneTocke give no points, so loops over the result pass them by.
std::vector<TTocka*> EdgePoints(TBaseCurve& curve)
{
    auto* points = dynamic_cast<TrubneTocke*>(&curve);
    return points ? points->WalkedPoints() : std::vector<TTocka*>{};
}

void SwapDirectionXY(TBrupa& hole)
{
    Vec4f d = hole.Direction().DirectVector();
    std::swap(d.x, d.y);
    hole.Direction().SetDirectVector(d);
}

// Faces 2..5 as a swap of X and Y takes them: 2 <-> 5, 3 <-> 4.
int SwappedFace(int face)
{
    switch (face) {
    case 2: return 5;
    case 5: return 2;
    case 3: return 4;
    case 4: return 3;
    default: return face;
    }
}

// Mirroring X (axis 0) exchanges faces 4 and 5, as 9 - 4 = 5; mirroring Y (axis 1) exchanges 2 and
// 3, as 5 - 2 = 3. Faces 0 and 1 stay.
int MirroredFace(int face, int axis)
{
    if (axis == 1 && (face == 2 || face == 3))
        return 5 - face;
    if (axis == 0 && (face == 4 || face == 5))
        return 9 - face;
    return face;
}

// Whether a mirror in the axis moves a hole's coordinate on the face.
bool MirrorsOnFace(int face, int axis)
{
    // Faces 4 and 5 keep their X in an X mirror and faces 2 and 3 their Y in a Y mirror; there the
    // change of face does the mirroring.
    return axis == 0 ? face <= 3 : face <= 1 || face == 4 || face == 5;
}

// Ends and depth come in millimetres and are stored in metres: an end at 1200 becomes 1.2, a depth
// of 8 becomes a z of 0.008 on both points.
std::unique_ptr<TBaseCurve> TwoPointCurve(Vec3f a, Vec3f b, const TrasporedPila& pila, TcncToolCompenzation c)
{
    auto curve = std::make_unique<TrubneTocke>();
    const float depth = float(pila.GetByIndex(5));
    curve->SetOtvorenaDirect(true); // a cut line, never closed back to its start
    curve->SetStraightPoints({{a.x / 1000, a.y / 1000, depth / 1000}, {b.x / 1000, b.y / 1000, depth / 1000}});
    curve->MillInfo().Tool = std::to_string(pila.fMilingTool);
    curve->MillInfo().CncToolCompensation = c;
    return curve;
}

} // namespace

// The outer curve comes first, then the inner ones without null entries. Empty when the board has
// no curves.
std::vector<TBaseCurve*> TCcnPredlozak::CopyCurves()
{
    TtockeSystem& curves = FDaska->TockeIRupe();
    std::vector<TBaseCurve*> out;
    if (curves.CurveCount() == 0)
        return out;
    out.reserve(std::size_t(curves.CurveCount()));
    out.push_back(curves.GetRubne());
    for (int k = 0; k < curves.Count(); ++k)
        if (TBaseCurve* curve = curves.GetRupa(k))
            out.push_back(curve);
    return out;
}

// Runs the outline through OffsetEdgeContour with each edge's own margin, in millimetres, and
// writes the result back in metres. The new points are made from scratch, so edge numbers are
// carried over by position. An empty offset result leaves the old outline standing.
void TCcnPredlozak::OffsetOutlineByMargins()
{
    TtockeSystem& curves = FDaska->TockeIRupe();
    auto* outline = curves.CurveCount() > 0 ? dynamic_cast<TrubneTocke*>(curves.GetRubne()) : nullptr;
    if (!outline || outline->WalkedPoints().empty())
        return;
    // Done before the margin test, so double points go even when no margin is set.
    outline->RemoveDoublePoints();
    if (XFre == 0 && YFre == 0 && XfreT == 0 && YFreT == 0)
        return;
    // Edge numbers come in pairs per side: 0 and 1 take XFre, 2 and 3 YFreT, 4 and 5 XfreT, 6 and
    // 7 YFre. Any other number gets no margin.
    const auto marginOf = [this](int s) {
        switch (s) {
        case 0:
        case 1: return XFre;
        case 2:
        case 3: return YFreT;
        case 4:
        case 5: return XfreT;
        case 6:
        case 7: return YFre;
        default: return 0.0f;
        }
    };
    std::vector<Todata> contour;
    for (const TTocka* p : outline->WalkedPoints())
        contour.push_back({p->GetOrg1(), marginOf(p->s), p->s});
    const TAffineVectorList result = OffsetEdgeContour(contour, 1, XFre, YFre);
    if (result.empty())
        return;
    // Each new point takes the edge number of the nearest old point moved by the shift.
    std::vector<int> edges;
    edges.reserve(result.size());
    for (const Vec3f& v : result) {
        float best = std::numeric_limits<float>::max();
        int edge = 0;
        for (const Todata& d : contour) {
            // With a shift of (2, 3) the old point (0, 0) is compared as (2, 3). On equal
            // distances the earlier point wins, as only a smaller one replaces it.
            const float dx = d.cord.x + XFre - v.x, dy = d.cord.y + YFre - v.y;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                edge = d.s;
            }
        }
        edges.push_back(edge);
    }
    TAffineVectorList metres;
    metres.reserve(result.size());
    for (const Vec3f& v : result)
        metres.push_back({v.x / 1000, v.y / 1000, 0});
    outline->SetStraightPoints(metres);
    // Points and edge numbers are matched by index, so the main points must still be in the order
    // just set.
    const std::vector<TTocka*> mains = outline->MainPointers();
    for (std::size_t i = 0; i < mains.size() && i < edges.size(); ++i)
        mains[i]->s = edges[i];
    outline->BildOutList();
}

// Must run before any swap or mirror, as those use the sizes and positions set here. Without
// nesting the margins are zero and SizeX and SizeY keep the values they had. With a cut width of
// 596 and margins of 2 on both sides, SizeX becomes 600.
void TCcnPredlozak::PrepareVectors()
{
    XFre = YFre = XfreT = YFreT = 0;
    if (Nesting) {
        YFre = GetEdgeBandReduction(0, *FDaska);
        XFre = GetEdgeBandReduction(2, *FDaska);
        YFreT = GetEdgeBandReduction(1, *FDaska);
        XfreT = GetEdgeBandReduction(3, *FDaska);
        SizeX = FDaska->GetCutWidth() + XFre + XfreT;
        SizeY = FDaska->GetCutLength() + YFre + YFreT;
    }
    OffsetOutlineByMargins();
    ForEachGroup(*FDaska, [this](TgrupaRupa& group) {
        // The origin is added to the holes below, so they must be relative to the group at that
        // point.
        group.Update();
        const int face = group.Plane();
        const float px = group.GetByIndex(0), py = group.GetByIndex(1);
        // A margin shifts only coordinates that lie along it. With XFre 2, a group at x 100 on
        // face 0 starts from 102, on face 4 still from 100; faces 2 and 3 leave out YFre in the
        // same way.
        const float gx = face >= 4 ? px : px + XFre;
        const float gy = face == 2 || face == 3 ? py : py + YFre;
        if (TrasporedPila* saw = SawOf(group); saw && group.GetCount() >= 2) {
            TBrupa& start = *group.GetRupa(0);
            TBrupa& end = *group.GetRupa(1);
            // A saw cut's two ends are set outright from the layout's values 0 to 3, not added to
            // as the holes are.
            start.Fx = float(saw->GetByIndex(0)) + gx;
            start.Fy = float(saw->GetByIndex(1)) + gy;
            end.Fx = float(saw->GetByIndex(2)) + gx;
            end.Fy = float(saw->GetByIndex(3)) + gy;
            // The normal is the cut's direction turned a quarter clockwise: a cut along (1, 0)
            // gets (0, -1). DoSwapXY and MirrorHoles keep it up to date afterwards.
            const Vec3f u = Normalized(Vec3f{end.Fx - start.Fx, end.Fy - start.Fy, 0});
            saw->Fnormala = {u.y, -u.x, 0};
        } else {
            for (int h = 0; h < group.GetCount(); ++h) {
                TBrupa& hole = *group.GetRupa(h);
                hole.Fx += gx;
                hole.Fy += gy;
            }
        }
        // Comes after the holes have moved, so the rectangle is calculated from their final
        // places.
        if (TrasporedPocket* pocket = PocketOf(group))
            pocket->CalcPocketRect();
    });
}

// Margins first, then the swap, then the mirror, which needs the swapped sizes. The returned board
// is the writer's own copy, changed in place.
Tdaska& TCcnPredlozak::PrepareDaska(int MirrorOs, bool aswap)
{
    PrepareVectors();
    if (aswap != FDaska->RotiranGod)
        DoSwapXY();
    // Swapping X and Y reverses handedness just as one mirror does. So when the board has to be
    // turned over, a swap has already done it and no mirror follows; when it must not be, the swap
    // is undone by a mirror. Without a swap, only a board to be turned over is mirrored.
    const bool test = FDaska->Smjer() == Horiz ? Strane.test(0) : Strane.test(1) && !Strane.test(0);
    if (test != IsSWapXY)
        DoMirror(MirrorOs);
    return *FDaska;
}

// Exchanges X and Y of everything the writer reads: sizes, marker, curves, faces, holes, saw
// normals and pockets. All of it must change together, and IsSWapXY records it; a second call
// brings the first state back.
void TCcnPredlozak::DoSwapXY()
{
    std::swap(SizeX, SizeY);
    std::swap(PolozajNule.Nula.X, PolozajNule.Nula.Y);
    std::swap(PolozajNule.Kraj.X, PolozajNule.Kraj.Y);
    for (TBaseCurve* curve : CopyCurves()) {
        for (TTocka* p : EdgePoints(*curve)) {
            // In these points z runs along the board's X and x along its Y, as MirrorCurves shows
            // too.
            const double x = p->x;
            p->x = double(p->z);
            p->z = x;
        }
        for (Vec3f& v : curve->VectorList())
            std::swap(v.x, v.y);
    }
    ForEachGroup(*FDaska, [](TgrupaRupa& group) {
        group.Fplane = SwappedFace(group.Fplane);
        for (int h = 0; h < group.GetCount(); ++h) {
            TBrupa& hole = *group.GetRupa(h);
            std::swap(hole.Fx, hole.Fy);
            SwapDirectionXY(hole);
        }
        if (TrasporedPila* saw = SawOf(group))
            std::swap(saw->Fnormala[0], saw->Fnormala[1]);
        if (TrasporedPocket* pocket = PocketOf(group)) {
            // A long side at 30 degrees lies at 60 after the swap; with length and width exchanged
            // that is the same rectangle at -30.
            TPocketRect& rect = pocket->EditPocketRect();
            std::swap(rect.Length, rect.Width);
            rect.Angle = -rect.Angle;
        }
    });
    IsSWapXY = !IsSWapXY;
}

// The marker holds whole millimetres while the sizes are fractional, hence the rounding: with size
// 600.4 a marker at 100 goes to 500.
void TCcnPredlozak::MirrorMarker(int axis)
{
    const float size = axis == 0 ? SizeX : SizeY;
    for (TPredanjaLinija::TPoint* p : {&PolozajNule.Nula, &PolozajNule.Kraj}) {
        int& c = axis == 0 ? p->X : p->Y;
        c = int(std::lround(size - c));
    }
}

// The points are in metres, so the size is converted first: on a 600 mm board a z of 0.1 becomes
// 0.5.
void TCcnPredlozak::MirrorCurves(int axis)
{
    const double size = (axis == 0 ? SizeX : SizeY) / 1000.0;
    for (TBaseCurve* curve : CopyCurves())
        for (TTocka* p : EdgePoints(*curve)) {
            if (axis == 0)
                p->z = size - p->z;
            else
                p->x = size - p->x;
        }
}

// Can run before or after the faces are mirrored, because the two faces of an exchanged pair are
// treated alike by MirrorsOnFace.
void TCcnPredlozak::MirrorHolePositions(int axis)
{
    ForEachGroup(*FDaska, [this, axis](TgrupaRupa& group) {
        if (!MirrorsOnFace(group.Fplane, axis))
            return;
        for (int h = 0; h < group.GetCount(); ++h) {
            TBrupa& hole = *group.GetRupa(h);
            if (axis == 0)
                hole.Fx = SizeX - hole.Fx;
            else
                hole.Fy = SizeY - hole.Fy;
        }
    });
}

// Mirrors everything about the holes: face, saw direction, pocket angle, drilling direction and
// finally the positions. Curves and marker are left to DoMirror.
void TCcnPredlozak::MirrorHoles(int axis)
{
    ForEachGroup(*FDaska, [axis](TgrupaRupa& group) {
        group.Fplane = MirroredFace(group.Fplane, axis);
        if (TrasporedPila* saw = SawOf(group); saw && group.GetCount() >= 2) {
            TBrupa& start = *group.GetRupa(0);
            TBrupa& end = *group.GetRupa(1);
            // Exchanging the ends keeps the cut's running direction. On a width of 600, a cut from
            // 100 to 500 becomes 500 to 100 here and 100 to 500 again once the positions are
            // mirrored in X.
            std::swap(start.Fx, end.Fx);
            std::swap(start.Fy, end.Fy);
            saw->Fnormala[std::size_t(axis)] = -saw->Fnormala[std::size_t(axis)];
        }
        if (TrasporedPocket* pocket = PocketOf(group)) {
            double& angle = pocket->EditPocketRect().Angle;
            angle = axis == 0 ? -angle : 180 - angle;
        }
        for (int h = 0; h < group.GetCount(); ++h) {
            TXYZObject& direction = group.GetRupa(h)->Direction();
            Vec4f d = direction.DirectVector();
            // The z part turns along with the mirrored axis, so two mirrors, one in each axis,
            // reverse x and y but give z back.
            d[axis] = -d[axis];
            d.z = -d.z;
            direction.SetDirectVector(d);
        }
    });
    MirrorHolePositions(axis);
}

// The flags count mirrors as on or off, so mirroring twice in one axis clears the flag again.
void TCcnPredlozak::DoMirror(int axis)
{
    MirrorMarker(axis);
    MirrorCurves(axis);
    MirrorHoles(axis);
    if (axis == 0)
        IsMirorX = !IsMirorX;
    else
        IsMirorY = !IsMirorY;
}

// Only counts coordinates from the opposite end. Unlike DoMirror it leaves faces, directions, saw
// normals, pocket angles and the mirror flags alone.
void TCcnPredlozak::Originchange(int xy)
{
    MirrorCurves(xy);
    MirrorHolePositions(xy);
    MirrorMarker(xy);
}

// Two mirrors make a half turn without reversing handedness: on a 600 by 400 board (100, 50) goes
// to (500, 350).
void TCcnPredlozak::RotirajSveZa180()
{
    DoMirror(0);
    DoMirror(1);
}

// The half turn wins when both settings are on. The quarter turn is a swap and then a mirror in
// the new Y: on a 600 by 400 board (100, 50) becomes (50, 100) and then (50, 500), so the order of
// the two calls matters.
void TCcnPredlozak::TurnAsBoardSetUp()
{
    if (!FDaska->HasCncSetupDaske())
        return;
    const TCncSetupDaske& setup = FDaska->CncSetupDaske();
    if (setup.Rotirana180) {
        RotirajSveZa180();
    } else if (setup.Rotirana) {
        DoSwapXY();
        DoMirror(1);
    }
}

// Turns only the holes by half; curves, marker and the mirror flags do not follow.
void TCcnPredlozak::MirrorHolesXY()
{
    MirrorHoles(0);
    MirrorHoles(1);
}

// Counts the entries of groups on faces 0 and 1, among them the points of saw cuts and pockets.
// The third count stays 0.
std::array<int, 3> TCcnPredlozak::CountMainFaceHoles() const
{
    std::array<int, 3> counts{};
    ForEachGroup(*FDaska, [&counts](TgrupaRupa& group) {
        if (group.Plane() <= 1)
            counts[std::size_t(group.Plane())] += group.GetCount();
    });
    return counts;
}

// A preferred face without holes gives way to the other when that one has some: counts of 0 and 4
// under ntsZERO give 1. Under ntsMOREHOLES a tie goes to face 0.
int TCcnPredlozak::GetNestingTopPlane()
{
    const std::array<int, 3> h = CountMainFaceHoles();
    switch (FDaska->CncSetupDaske().NestingTopSide) {
    case ntsZERO: return h[0] > 0 ? 0 : h[1] > 0 ? 1 : 0;
    case ntsONE: return h[1] > 0 ? 1 : 0;
    case ntsMOREHOLES: return h[0] < h[1] ? 1 : 0;
    }
    return 0;
}

// Picks the table by where the board lies in its root element. Its position is brought into
// project coordinates and compared with the middle of the width, height and depth; without a root
// element the middle is 0.
void TCcnPredlozak::SetMasterStol(int)
{
    Vec3f p{float(FDaska->XPos()), float(FDaska->YPos()), float(FDaska->ZPos())};
    GetProjectCoord(FDaska->ParentObject(), p, false);
    float W = 0, H = 0, D = 0;
    if (const TElement* top = GetRootElement(FDaska.get())) {
        W = float(top->Sirina());
        H = float(top->Visina());
        D = float(top->Dubina());
    }
    // Bits 4, 2 and 1 stand for x, y and z at or past the middle. The listed octants are those
    // with an even number of set bits, so crossing one middle plane changes the side. With width
    // 800, height 700 and depth 560, the point (780, 0, -10) gives 4 + 0 + 1 = 5, and a horizontal
    // board goes to fHOR0.
    const int octant = 4 * (p.x - W / 2 >= 0) + 2 * (p.y - H / 2 >= 0) + (p.z + D / 2 >= 0);
    const bool side = octant == 0 || octant == 3 || octant == 5 || octant == 6;
    switch (FDaska->Smjer()) {
    case Horiz: MasterStol = side ? fHOR0 : fHOR1; break;
    case VertBok: MasterStol = side ? fVERT0 : fVERT1; break;
    case VertFront:
        MasterStol = side ? fVERT1 : fVERT0;
        // For these two front types the table is fixed and the octant no longer counts.
        if (FDaska->TipDaske() == 1 && FDaska->GetTipFronte() == 1)
            MasterStol = fVERT0;
        else if (FDaska->TipDaske() == 1 && FDaska->GetTipFronte() == 2)
            MasterStol = fVERT1;
        break;
    // Leaves MasterStol as it was.
    case Gore: break;
    }
}

namespace {

// A saw cut that is not milled, with its two ends rounded to whole millimetres equal
// in one coordinate.
bool HasSawCutAlong(Tdaska& board, bool sameX)
{
    bool found = false;
    ForEachGroup(board, [&](TgrupaRupa& group) {
        const TrasporedPila* saw = SawOf(group);
        // ForEachGroup cannot be stopped, so once a cut is found the remaining groups return here
        // and cannot overwrite the result.
        if (found || !saw || saw->fConvertToMiling != 0 || group.GetCount() < 2)
            return;
        const TBrupa& a = *group.GetRupa(0);
        const TBrupa& b = *group.GetRupa(1);
        // Ends at 99.6 and 100.4 both round to 100 and count as equal; 100.4 and 100.6 do not.
        found = sameX ? std::lround(a.Fx) == std::lround(b.Fx) : std::lround(a.Fy) == std::lround(b.Fy);
    });
    return found;
}

} // namespace

// Equal X at both ends means that the cut runs along Y.
bool TCcnPredlozak::HasSawCutAlongY()
{
    return HasSawCutAlong(*FDaska, true);
}

bool TCcnPredlozak::HasSawCutAlongX()
{
    return HasSawCutAlong(*FDaska, false);
}

// Gives the curve in millimetres, closed, offset by the tool if asked, and with milling depths in
// z. The curve itself changes when an offset is made, since its compensation is then set to
// centre.
TAffineVectorList TCcnPredlozak::GetVectorList(TBaseCurve& Tr)
{
    TAffineVectorList list = Tr.GetOrgVectorlist(false, true);
    for (Vec3f& v : list)
        v = v * 1000.0f;
    if (list.empty())
        return list;
    // A closed curve gets its first point again at the end unless the last one is already within
    // 0.1 mm of it.
    if (!Tr.Otvorena() && Length(list.back() - list.front()) > 0.1f)
        list.push_back(list.front());
    // Kept from before the offset, whose points are not relied on for their z; after an offset all
    // points get the depth of the first.
    const float depthBefore = list.front().z;
    bool offset = false;
    if (CalculateToolOffset && Tr.MillSettings().CncToolCompensation != ctcCenter) {
        const double d = getToolDiameter(Tr);
        if (d > 0) {
            // The path moves by half the tool diameter, 5 mm for a tool of 10, to the side given
            // by the factor's sign.
            DoCurveOffset(list, CompensationFactor(Tr.MillSettings().CncToolCompensation) * d / 2);
            // The offset is now in the points, so a compensation left on the curve would be
            // applied a second time.
            Tr.MillInfo().CncToolCompensation = ctcCenter;
            offset = true;
        }
    }
    const TcncMillInfo& mill = Tr.MillSettings();
    for (Vec3f& v : list)
        v.z = float(mill.getMillDepth(offset ? depthBefore : v.z));
    return list;
}

void TCcnPredlozak::DoCurveOffset(TAffineVectorList& Curve, double Offset)
{
    // The qualifier is needed because the member of the same name hides the free function. Corners
    // are mitred.
    kastro::DoCurveOffset(Curve, float(Offset), jtMiter);
}

// Builds the outline around the origin, turns it, swaps it and only then moves it to the pocket's
// centre. The angle belongs to the unswapped layout, so turning precedes the swap; the centre was
// already swapped by DoSwapXY, so it is added last. Empty for a group that is no pocket or has no
// centre hole.
TAffineVectorList TCcnPredlozak::CalcPocketVectors(TgrupaRupa& tg)
{
    const TrasporedPocket* pocket = PocketOf(tg);
    if (!pocket || tg.GetCount() == 0)
        return {};
    TAffineVectorList list = MakeRoundedRectPoints(float(pocket->GetNumWidth()), float(pocket->GetNumLength()),
                                                   float(pocket->GetNum(TrasporedPocket::fCornerrad)));
    if (const double angle = pocket->GetNumAngle(); angle != 0) {
        const double a = angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
        for (Vec3f& v : list)
            v = {float(v.x * c - v.y * s), float(v.x * s + v.y * c), v.z};
    }
    if (IsSWapXY)
        for (Vec3f& v : list)
            v = {v.y, v.x, 0};
    const TBrupa& centre = *tg.GetRupa(0);
    for (Vec3f& v : list) {
        v.x += centre.Fx;
        v.y += centre.Fy;
    }
    return list;
}

// Applies only when the defaults ask for a single nesting tool. Curves get it as their own tool,
// pockets as the temporary tool of their layout; other groups are left as they are.
void TCcnPredlozak::AllCurveUseNestingTool()
{
    if (!ProgramDefaults.defCNC.NestingToolOnly)
        return;
    for (TBaseCurve* curve : CopyCurves())
        curve->MillInfo().Tool = ProgramDefaults.defCNC.NestingAlat;
    ForEachGroup(*FDaska, [](TgrupaRupa& group) {
        if (PocketOf(group))
            group.Raspored()->TmpNestingTool = ProgramDefaults.defCNC.NestingAlat;
    });
}

// Half the length a round blade opens at the surface when it is sunk to the given depth. With R
// 100 and depth 20 it is the root of 100² - 80² = 3600, so 60. Being negated, the test also
// catches a depth that is not a number.
float BladeHalfChord(double R, double depth, const std::string& who)
{
    if (!(depth >= 0 && depth <= 2 * R)) {
        NcLog(who + ": a saw blade of radius " + FormatNumber(R) + " cannot cut " + FormatNumber(depth) +
              " deep; the cut is not shortened");
        return 0;
    }
    return float(std::sqrt(R * R - (R - depth) * (R - depth)));
}

// Mode 1 takes the blade's half chord and mode 2 the fixed start offset. Mode 0, any other mode
// and a radius of 0 give no run-out.
float SawCutRunOut(double R, double startOffset, int mode, double depth, const std::string& who)
{
    if (R == 0 || mode == 0)
        return 0;
    if (mode == 2)
        return float(startOffset);
    return mode == 1 ? BladeHalfChord(R, depth, who) : 0;
}

float TCcnPredlozak::SawRunOut(int mode, double depth) const
{
    return SawCutRunOut(Fradiuspile, FpocniPrije, mode, depth, fOrgDaska->getNamePath("/", 0));
}

float TCcnPredlozak::BladeRunOut(double R, double depth) const
{
    return BladeHalfChord(R, depth, fOrgDaska->getNamePath("/", 0));
}

// Draws both ends in by r: 0 to 100 with r 10 becomes 10 to 90. r must stay below half the length,
// or the ends pass each other. Segments of almost no length are left alone, as they have no
// direction to divide out.
void TCcnPredlozak::ShortenSegment(Vec3f& start, Vec3f& end, float r)
{
    const Vec3f d = end - start;
    const float length = Length(d);
    if (length < 0.00001f)
        return;
    const Vec3f u = d * (1 / length);
    start = start + u * r;
    end = end - u * r;
}

// Value 5 of the layout is the cutting depth, the same one TwoPointCurve stores.
void TCcnPredlozak::ShortenSawCut(Vec3f& start, Vec3f& end, const TrasporedPila& pila) const
{
    ShortenSegment(start, end, SawRunOut(pila.Mode(), pila.GetByIndex(5)));
}

std::unique_ptr<TBaseCurve> TCcnPredlozak::SawToMillCurve(Vec3f start, Vec3f end, const TrasporedPila& pila) const
{
    return TwoPointCurve(start, end, pila, ctcCenter);
}

// Null for a group that is no saw cut or lacks one of its ends. Strana 1 compensates to the right,
// 2 to the left and any other to the centre. The sign of s decides only which end the curve starts
// from; the compensation stays the same.
std::unique_ptr<TBaseCurve> TCcnPredlozak::SawToMillCurveSided(const TgrupaRupa& group) const
{
    const TrasporedPila* pila = SawOf(group);
    if (!pila || group.GetCount() < 2)
        return nullptr;
    const Vec3f p1{group.GetRupa(0)->Fx, group.GetRupa(0)->Fy, 0};
    const Vec3f p2{group.GetRupa(1)->Fx, group.GetRupa(1)->Fy, 0};
    const float cx = SizeX / 2, cy = SizeY / 2;
    const float s = (cx * p1.y - p1.x * cy) + (p1.x * p2.y - p2.x * p1.y);
    const TcncToolCompenzation c = pila->Strana() == 1 ? ctcRight : pila->Strana() == 2 ? ctcLeft : ctcCenter;
    return s > 0 ? TwoPointCurve(p1, p2, *pila, c) : TwoPointCurve(p2, p1, *pila, c);
}

} // namespace kastro
