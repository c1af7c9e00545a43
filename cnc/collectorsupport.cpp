/*
 * Turns a board's curves, holes, saw cuts and pockets into calls on an NC collector. Geometry is
 * first moved from board to table coordinates with Offset, and the side faces use the board's size
 * and thickness. WriteCurve handles milling paths, while WriteFaceHoles sends each hole group of a
 * face to drilling, sawing or pocketing by its layout kind. The collector is made on first use by
 * the class that GetNcCollectorClass returns, and its tool list then takes precedence over the
 * writer's own. The free functions at the end offer the same feeding steps to other callers.
 */
#include "cnc/collectorsupport.h"

#include "cnc/inheritablecollector.h"

#include "cnc/cncclass.h"
#include "cnc/pocketpaths.h"
#include "foundation/paths.h"
#include "foundation/planeoutlines.h"
#include "foundation/textcase.h"
#include "joints/holegroup.h"
#include "joints/grupalist.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"

#include <cmath>
#include <utility>

namespace kastro {

namespace {

constexpr int kSawDepth = 5; // the saw layout's depth value

// The outward normal of an edge face; zero for the main faces.
Vec3f OutwardNormal(int face)
{
    // Faces 2 and 3 look along +Y and -Y, faces 4 and 5 along -X and +X; PlaceSideCut and
    // TableHolePoint place the faces to match.
    switch (face) {
    case 2: return {0, 1, 0};
    case 3: return {0, -1, 0};
    case 4: return {-1, 0, 0};
    case 5: return {1, 0, 0};
    default: return {};
    }
}

} // namespace

TCollectorSupport::TCollectorSupport(Tdaska& Ad, TCncMake* Acnc) : TToolSupport(Ad, Acnc) {}

TCollectorSupport::~TCollectorSupport()
{
    // Frees the collector if this object owns it and drops the pointer otherwise.
    SetNcCollector(nullptr);
}

const TCnCClass& TCollectorSupport::CncClass() const
{
    return kastro::CncClass("TCollectorSupport");
}

TNcCollector& TCollectorSupport::GetNcCollector()
{
    if (!fNcCollector) {
        // The pointer leaves its unique_ptr here; from then on SetNcCollector decides by the
        // collector's owner whether to delete it.
        fNcCollector = GetNcCollectorClass()(this, "").release();
        if (!ToolFileName.empty())
            fNcCollector->SetToolFileName(FindPathNoCase(GetToolFolder(), ToolFileName));
    }
    return *fNcCollector;
}

void TCollectorSupport::SetNcCollector(TNcCollector* Value)
{
    // A collector is deleted when it is replaced by a different one and this object is its owner.
    // Setting the same pointer again must not free it, as it stays in use.
    if (fNcCollector && fNcCollector != Value && fNcCollector->Owner() == this)
        delete fNcCollector;
    fNcCollector = Value;
}

void TCollectorSupport::ResetCollector()
{
    // A collector another object made stays that object's to free.
    SetNcCollector(nullptr);
}

TCncAlatList& TCollectorSupport::GetToolTable()
{
    // Asks for the field and not GetNcCollector, so looking up the tool table does not create a
    // collector.
    if (fNcCollector && fNcCollector->ToolList())
        return *fNcCollector->ToolList();
    return TToolSupport::GetToolTable();
}

TNcCollectorClass TCollectorSupport::GetNcCollectorClass()
{
    // A derived writer must supply its collector class before anything calls GetNcCollector.
    throw ENCCollectorException("Abstract GetNcCollectorClass");
}

TAffineVectorList TCollectorSupport::CurveToVectors(TBaseCurve* curve, double toolDiameter)
{
    if (!curve)
        return {};
    TAffineVectorList list = curve->GetOrgVectorlist(false, true);
    // Scales the curve's points by 1000, so 0.6 becomes 600; the tolerance, tool diameter and
    // depths below work on the scaled values.
    for (Vec3f& v : list)
        v = v * 1000.0f;
    if (list.empty())
        return list;
    // A closed curve gets its first point again at the end when the gap exceeds 0.1, so that the
    // last edge is milled too.
    if (!curve->Otvorena() && Length(list.back() - list.front()) > 0.1f)
        list.push_back(list.front());
    // Taken before the offset, because afterwards each point gets its depth from this one value
    // instead of from its own z.
    const float depthBefore = list.front().z;
    bool offset = false;
    const TcncToolCompenzation compensation = curve->MillSettings().CncToolCompensation;
    if (UseToolOffset() && compensation != ctcCenter && toolDiameter > 0) {
        // The shift is the compensation factor times the radius: a factor of 1 and a diameter of 8
        // give 4.
        DoCurveOffset(list, CompensationFactor(compensation) * toolDiameter / 2);
        // The path now carries the offset itself, so the mill info that WriteCurve passes on with
        // it has to say centre.
        curve->MillInfo().CncToolCompensation = ctcCenter;
        offset = true;
    }
    const TcncMillInfo& mill = curve->MillSettings();
    for (Vec3f& v : list)
        v.z = float(mill.getMillDepth(offset ? depthBefore : v.z));
    return list;
}

void TCollectorSupport::WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors)
{
    if (!curve.DoCNC())
        return;
    TNcCollector& nc = GetNcCollector();
    const TcncMillInfo& setUp = curve.MillSettings();
    // With no tool found the diameter passed on is 0, which also switches off the offset in
    // CurveToVectors. The tool's name still goes to AddMill beside the null pointer.
    TAbstractCncTool* tool = GetToolTable().getAlatPoImenu(TrimBlanks(setUp.Tool));
    TAffineVectorList path = vectors ? *vectors : CurveToVectors(&curve, tool ? tool->DIAMeter() : 0);
    if (!vectors) {
        // Draws a copy, so nothing done to the drawn list can reach the path that is machined.
        TAffineVectorList drawn = path;
        DrawVlist(drawn);
    }
    // A path needs two points to hold a move; shorter ones are dropped.
    if (path.size() < 2)
        return;
    for (Vec3f& v : path) {
        v.x += Offset.x;
        v.y += Offset.y;
    }
    // The start can move just on a closed curve. A path supplied by the caller keeps its own
    // start.
    if (!vectors && !curve.Otvorena() && setUp.MillStartType == mstLongest)
        StartAtLongestEdge(&path, false);
    nc.AddMill(std::move(path), vectors != nullptr, tool, setUp.Tool, MainPlane, setUp.tmpLeadInType,
               &curve.MillInfo());
}

Vec3f TCollectorSupport::TableHolePoint(const TBrupa& hole) const
{
    const int face = hole.Grupa()->Plane();
    const float x = hole.Fx, y = hole.Fy;
    const float thickness = float(Debljina());
    switch (face) {
    case 0:
    case 1: return {Offset.x + x, Offset.y + y, 0};
    case 2:
    // Fy is a height on these two faces. With a thickness of 18 and Fy of 5, z is 5 when MainPlane
    // is 1 and 13 otherwise, as the height is then measured from the other side.
    case 3: return {Offset.x + x, Offset.y + (face == 2 ? SizeY : 0), MainPlane == 1 ? y : thickness - y};
    case 4:
    // Here Fx is the height and Fy runs along the edge; face 5 lies at SizeX and face 4 at 0.
    case 5: return {Offset.x + (face == 5 ? SizeX : 0), Offset.y + y, MainPlane == 1 ? x : thickness - x};
    default: return {};
    }
}

void TCollectorSupport::DoDrill(TBrupa& hole)
{
    const TgrupaRupa& group = *hole.Grupa();
    const Vec3f p = TableHolePoint(hole);
    // A group without a layout drills with pass type 0.
    const int passType = group.Raspored() ? group.Raspored()->TipProlaza : 0;
    GetNcCollector().AddDrill(p.x, p.y, hole.GetZ(), p.z, hole.GetFI(), passType, group.Plane());
}

void TCollectorSupport::WriteFaceHoles(int face)
{
    // The negative test comes first because the cast would turn a negative face into a huge index.
    if (face < 0 || !WorkPlanes.test(std::size_t(face)))
        return;
    TGrupaList* groups = FindListaRupa(Daska());
    if (!groups)
        return;
    for (int g = 0; g < groups->GetCount(); ++g) {
        TgrupaRupa& group = *groups->GetGrupa(g);
        if (group.Plane() != face)
            continue;
        // A group without a layout counts as free holes and is drilled hole by hole.
        const int kind = group.Raspored() ? group.Raspored()->Tip : rtFree;
        if (kind == rtPila)
            DoSawGroup(group);
        else if (kind == rtPocket)
            DoSquarePocket(group);
        else
            for (int k = 0; k < group.GetCount(); ++k)
                DoDrill(*group.GetRupa(k));
    }
}

void TCollectorSupport::DoSawGroup(TgrupaRupa& group)
{
    auto cut = TableSawCut(group, Offset);
    if (!cut)
        return;
    TrasporedPila& pila = *cut->Pila;
    TAbstractCncTool* tool = nullptr;
    // The passes have to be worked out before the cut is fed, since FeedSawPasses repeats the cut
    // once for each of them.
    const TAffineVectorList passes = DOKompenzacijaPile(cut->Start, cut->End, tool, pila);
    if (pila.fLamello) {
        // If the table has no tool of that number, the lamello cut is left out.
        if (TAbstractCncTool* blade = GetToolTable().getPoBrojuAlata(pila.fMilingTool))
            DoLamello(cut->Start, cut->End, pila, *blade);
    } else {
        FeedSawPasses(GetNcCollector(), pila, cut->Start, cut->End, passes, pila.GetByIndex(kSawDepth), tool,
                      group.Plane());
    }
}

int TCollectorSupport::PlaceSideCut(Vec3f& vStart, Vec3f& Vend, const TrasporedPila& pila, float runOut) const
{
    // Changes both points in place and returns the face. On a side face the layout's coordinate
    // across the edge becomes the height z, and the line moves inward by the depth. For face 2
    // with SizeY 600, depth 10 and run-out 20, a cut from (100, 5) to (300, 5) becomes (120, 590,
    // 5) to (320, 590, 5).
    const int face = pila.Parent ? pila.Parent->Plane() : 0;
    const float d = float(pila.GetByIndex(kSawDepth));
    switch (face) {
    case 2:
    case 3: {
        const float height = vStart.y;
        vStart.y = Vend.y = face == 2 ? SizeY - d : d;
        vStart.z = Vend.z = height;
        // Both ends shift the same way, along the direction of travel, so the length of the cut is
        // kept.
        const float h = vStart.x > Vend.x ? -runOut : runOut;
        vStart.x += h;
        Vend.x += h;
        break;
    }
    case 4:
    case 5: {
        const float height = vStart.x;
        vStart.x = Vend.x = face == 5 ? SizeX - d : d;
        vStart.z = Vend.z = height;
        const float h = vStart.y > Vend.y ? -runOut : runOut;
        vStart.y += h;
        Vend.y += h;
        break;
    }
    // On the main faces the cut stays where it is at z 0, and the run-out is not used.
    default: vStart.z = Vend.z = 0;
    }
    return face;
}

void TCollectorSupport::DoSawCut(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool* tool)
{
    TNcCollector& nc = GetNcCollector();
    const double dia = tool ? tool->DIAMeter() : 0;
    // The run-out is the tool's radius, or 0 without a tool.
    const int face = PlaceSideCut(vStart, Vend, pila, float(dia / 2));
    nc.AddMill(TAffineVectorList{vStart, Vend}, tool, face, liNone, nullptr);
}

void TCollectorSupport::DoLamello(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool& tool)
{
    TNcCollector& nc = GetNcCollector();
    const double r = tool.DIAMeter() / 2;
    // A blade that cannot reach the depth gets no run-out, with a line in the NC log.
    const float runOut = pila.Mode() == 1 && r != 0 ? BladeRunOut(r, pila.GetByIndex(kSawDepth)) : 0;
    const int face = PlaceSideCut(vStart, Vend, pila, runOut);
    const Vec3f n = OutwardNormal(face);
    const Vec3f safe = n * float(pila.fSafeLameloDistance);
    // The blade comes in from the safe distance outside the edge, cuts along the line and leaves
    // the same way.
    TAffineVectorList path{vStart + safe, vStart, Vend, Vend + safe};
    for (Vec3f& v : path)
        v = v + n * float(r);
    nc.AddMill(std::move(path), &tool, 0, liNone, nullptr);
}

void TCollectorSupport::DoSquarePocket(TgrupaRupa& group)
{
    TNcCollector& nc = GetNcCollector();
    auto* pocket = dynamic_cast<TrasporedPocket*>(group.Raspored());
    if (!pocket || group.GetCount() == 0)
        return;
    // The rectangle has to be calculated before PocketRect is read; the group's first hole gives
    // the pocket's centre.
    pocket->CalcPocketRect();
    const TBrupa& centre = *group.GetRupa(0);
    const TPocketRect& rect = pocket->PocketRect();
    nc.AddSqurePocket(Offset.x + centre.Fx, Offset.y + centre.Fy, 0, group.Dubina(), group.Plane(), rect.Width,
                      rect.Length, pocket->GetNum(TrasporedPocket::fCornerrad), rect.Angle,
                      pocket->GetNum(TrasporedPocket::fXyOverlap), pocket->fMilingTool, pocket->fCutThrough);
}

std::optional<TTableSawCut> TableSawCut(TgrupaRupa& group, Vec3f offset)
{
    auto* pila = dynamic_cast<TrasporedPila*>(group.Raspored());
    // The first two holes are the ends of the cut. Fewer holes, another kind of layout or a length
    // under 0.01 give no cut, and callers must test for that.
    if (!pila || group.GetCount() < 2)
        return std::nullopt;
    const auto tablePoint = [&](int index) {
        const TBrupa& hole = *group.GetRupa(index);
        return Vec3f{offset.x + hole.Fx, offset.y + hole.Fy, 0};
    };
    const TTableSawCut cut{pila, tablePoint(0), tablePoint(1)};
    if (Length(cut.End - cut.Start) < 0.01f)
        return std::nullopt;
    return cut;
}

void FeedSawPasses(TNcCollector& nc, const TrasporedPila& pila, Vec3f start, Vec3f end,
                   const TAffineVectorList& moves, double depth, TAbstractCncTool* tool, int face)
{
    // For milling, the passes are joined into one back-and-forth path with the depth in z; for
    // sawing, the depth is a separate argument and each pass is its own cut.
    if (pila.fConvertToMiling != 0) {
        start.z = end.z = float(depth);
        TAffineVectorList path{start, end};
        AppendBackAndForthPasses(path, start, end, moves);
        nc.AddMill(std::move(path), tool, face, liZigZag, nullptr);
        return;
    }
    nc.AddPila(start, end, depth, tool, face, 0);
    for (const Vec3f& move : moves) {
        // Each move is relative to the pass before it, so two moves of 3 put the cuts at 0, 3 and
        // 6.
        start = start + move;
        end = end + move;
        nc.AddPila(start, end, depth, tool, face, 0);
    }
}

void FeedShapePocket(TNcCollector& nc, TgrupaRupa& group, Vec3f offset, double depth)
{
    auto* pocket = dynamic_cast<TrasporedPocket*>(group.Raspored());
    if (!pocket || group.GetCount() == 0)
        return;
    pocket->CalcPocketRect();
    const TPocketRect& rect = pocket->PocketRect();
    TAffineVectorList outline = MakeRoundedRectangle(10, float(rect.Width), float(rect.Length),
                                                     float(pocket->GetNum(TrasporedPocket::fCornerrad)));
    const float angle = DegToRad(float(-rect.Angle));
    const float c = std::cos(angle), s = std::sin(angle);
    const TBrupa& first = *group.GetRupa(0);
    // Turns the outline about its origin before moving it to the first hole; the other order would
    // swing the pocket away from its place. With an Angle of 90 the point (10, 0) turns to (0,
    // -10).
    for (Vec3f& p : outline)
        p = {p.x * c - p.y * s + offset.x + first.Fx, p.x * s + p.y * c + offset.y + first.Fy, p.z};
    const double overlap = pocket->GetNum(TrasporedPocket::fXyOverlap);
    // Rounds to a whole number; in the default rounding mode halves go to the even one, so 2.5
    // gives 2.
    const int steps = int(std::nearbyint(pocket->GetNum(TrasporedPocket::fStepDepth)));
    const int face = group.Plane();
    // A nesting tool, when set, takes the place of the layout's own milling tool.
    if (!pocket->TmpNestingTool.empty())
        nc.AddShapePocket(std::move(outline), depth, face, overlap, steps, pocket->TmpNestingTool, pocket->fCutThrough);
    else
        nc.AddShapePocket(std::move(outline), depth, face, overlap, steps, pocket->fMilingTool, pocket->fCutThrough);
}

TWriterTwoFaceSteps CollectorTwoFaceSteps(TCollectorSupport& writer, TBasicInheritableCollector& collector)
{
    // The two steps keep references, so the writer and collector must outlive the returned object.
    // The first writes the board and then makes the program from what was collected; the second
    // saves it for the writer's OrgDaska and logs errors after saving if SHOWERROR is set.
    return TWriterTwoFaceSteps(
        writer,
        [&writer, &collector](bool withCurves) {
            writer.WriteBoard(withCurves);
            collector.MakeProgram();
        },
        [&writer, &collector](const std::string& fileName, std::string& error) {
            return collector.SaveBoardProgram(fileName, *writer.OrgDaska(),
                                              writer.SHOWERROR ? TErrorLogStep::AfterSave : TErrorLogStep::None, error);
        });
}

} // namespace kastro
