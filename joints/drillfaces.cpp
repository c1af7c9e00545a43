#include "joints/drillfaces.h"

#include "foundation/defaultdata.h"
#include "joints/drilllists.h"
#include "joints/grupalist.h"
#include "joints/holemodel.h"
#include "joints/kastro3dmodel.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/tockesystem.h"
#include "render/originmarkers.h"

#include <cmath>

namespace kastro {
namespace {

// Crossing-number test: an edge counts when the point's y lies in the half-open
// span of its end y values and the edge's x at that y is right of the point.
bool InsidePolygon(const TXAYA& polygon, float x, float y)
{
    const std::size_t n = polygon.xa.size();
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const float yi = polygon.ya[i], yj = polygon.ya[j];
        if ((yi <= y && y < yj) || (yj <= y && y < yi)) {
            const float xi = polygon.xa[i], xj = polygon.xa[j];
            if (xi + (y - yi) / (yj - yi) * (xj - xi) > x)
                inside = !inside;
        }
    }
    return n >= 3 && inside;
}

void AddPolygon(TDrillRec& rec, const std::vector<Vec3f>& points)
{
    TXAYA polygon;
    polygon.xa.reserve(points.size());
    polygon.ya.reserve(points.size());
    for (const Vec3f& p : points) {
        const Vec3f local = TransformDirection(p - rec.origin, rec.mat);
        polygon.xa.push_back(local.x);
        polygon.ya.push_back(local.y);
    }
    rec.curvepoints.push_back(std::move(polygon));
}

// Whether the board's curves outline its faces in this run.
bool UsesCurves(Tdaska& board, int face)
{
    return face < 2 && board.TockeIRupe().Mode() != RTSurface && ProgramDefaults.DefProjekt.IzbaciRupeIzvanDaske;
}

} // namespace

bool IsPointOnFace(const TDrillRec& rec, Tdaska& /*board*/, int /*face*/, Vec4f& point)
{
    if (!rec.usable || rec.curvepoints.empty())
        return false;
    const Vec3f local = TransformDirection(point.xyz() - rec.origin, rec.mat);
    if (!IsFinite(local) || !InsidePolygon(rec.curvepoints.front(), local.x, local.y))
        return false;
    if (rec.curves)
        for (std::size_t i = 1; i < rec.curvepoints.size(); ++i)
            if (InsidePolygon(rec.curvepoints[i], local.x, local.y))
                return false;
    point = {local.x, local.y, local.z, 0};
    return true;
}

TBoardFaces::TBoardFaces(TElement& element)
{
    element.CollectDaske(fBoards);
    DaskaDrillData.resize(fBoards.size());
    fGroups.resize(fBoards.size());
}

const TDrillRec& TBoardFaces::Face(std::size_t board, int face)
{
    return Record(board, face);
}

TDrillRec& TBoardFaces::Record(std::size_t board, int face)
{
    TDrillRec& rec = DaskaDrillData[board][std::size_t(face)];
    if (!rec.done) {
        FillPlane(rec, *fBoards[board], face);
        rec.done = true;
    }
    return rec;
}

bool TBoardFaces::OnFace(std::size_t board, int face, Vec4f& point)
{
    TDrillRec& rec = Record(board, face);
    if (rec.usable && !rec.outlined) {
        FillOutline(rec, *fBoards[board], face);
        rec.outlined = true;
    }
    return IsPointOnFace(rec, *fBoards[board], face, point);
}

TGrupaList& TBoardFaces::Groups(std::size_t board)
{
    if (!fGroups[board])
        fGroups[board] = &ListaRupa(*fBoards[board]);
    return *fGroups[board];
}

void TBoardFaces::FillPlane(TDrillRec& rec, Tdaska& board, int face) const
{
    // A board lying "Gore" or without size has no faces to hit.
    if (board.Smjer() == Gore || !(board.Visina() > 0 && board.Sirina() > 0 && board.GetDebljina() > 0))
        return;
    rec.origin = board.getSidePoint(face, 0);
    rec.right = board.getSideRight(face);
    rec.up = board.getSideUp(face);
    rec.normal = board.getSideDirrection(face);
    rec.usable = IsFinite(rec.origin) && IsFinite(rec.right) && IsFinite(rec.up) && IsFinite(rec.normal) &&
                 Length(rec.normal) >= 0.5f;
}

void TBoardFaces::FillOutline(TDrillRec& rec, Tdaska& board, int face) const
{
    Mat4f frame = Mat4f::Identity();
    frame[0] = {rec.right.x, rec.right.y, rec.right.z, 0};
    frame[1] = {rec.up.x, rec.up.y, rec.up.z, 0};
    frame[2] = {rec.normal.x, rec.normal.y, rec.normal.z, 0};
    rec.mat = Inverted(frame);
    std::vector<Vec3f> corners;
    for (int i = 0; i < 4; ++i)
        corners.push_back(board.getSidePoint(face, i));
    if (UsesCurves(board, face)) {
        const std::vector<TAffineVectorList> curves = board.TockeIRupe().getWorldCurveList();
        for (const TAffineVectorList& curve : curves)
            AddPolygon(rec, curve);
        // A board without an outline curve is its rectangle.
        rec.curves = !rec.curvepoints.empty() && rec.curvepoints.front().xa.size() >= 3;
        if (rec.curves)
            return;
        rec.curvepoints.clear();
    }
    AddPolygon(rec, corners);
}

void CollectSingleDrill(TPositonObject& object, std::vector<TSingleDrill*>& list)
{
    // An object's own drill lists come before its children's drills. The list is made
    // when first needed, so its place among the scene children differs between a
    // project as built and the same project read back; its drills' order must not.
    const auto* owner = dynamic_cast<const TKastroObject*>(&object);
    auto* own = dynamic_cast<TDrillListCollection*>(owner ? owner->ExistingDrillListCollection() : nullptr);
    if (own)
        own->CollectSingleDrill(&list);
    TChildrenList& children = object.Children();
    for (std::size_t i = 0; i < children.Count(); ++i) {
        TFileWorker* item = children.getChild(i);
        if (item == own)
            continue;
        // Boards and elements, most of the tree, hold drills only through their
        // children: one passing test sends them on.
        if (auto* modelObject = dynamic_cast<TKastroObject*>(item)) {
            CollectSingleDrill(*modelObject, list);
            continue;
        }
        auto* child = dynamic_cast<TPositonObject*>(item);
        if (!child)
            continue;
        // The holders of drills are origin objects.
        auto* origin = dynamic_cast<TOriginRenderingObject*>(child);
        if (auto* collection = dynamic_cast<TDrillListCollection*>(origin))
            collection->CollectSingleDrill(&list);
        else if (auto* model = dynamic_cast<TKastro3DModel*>(origin))
            model->CollectSingleDrill(&list);
        else if (auto* sided = dynamic_cast<TSidedKastro3DModel*>(origin))
            sided->CollectSingleDrill(&list);
        // Hole groups hold holes, never drills; a leaf holds nothing.
        else if (child->Children().Count() > 0 && !dynamic_cast<TGrupaList*>(child))
            CollectSingleDrill(*child, list);
    }
}

} // namespace kastro
