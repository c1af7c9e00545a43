// The entities of a drawing and their DXF texts.

#include "cnc/dxfsave.h"

#include "cnc/numberforms.h"
#include "foundation/numformat.h"

#include <algorithm>

namespace kastro {
namespace {

// The general format of arcs and texts: 10 significant digits with at least 5
// exponent digits (points, radii and thicknesses take the programs' G7).
std::string G10(float v)
{
    // The Single is widened before formatting, so its rounding shows at 10 digits: 0.1 comes out
    // as 0.1000000015.
    return FloatGeneral(double(v), 10, 5);
}

void Widen(Vec3f& max, Vec3f& min, Vec3f p)
{
    // Both bounds are tested for each point, so a box that starts inverted (min above max) takes
    // its first point as both corners.
    for (int k = 0; k < 3; ++k) {
        max[k] = std::max(max[k], p[k]);
        min[k] = std::min(min[k], p[k]);
    }
}

bool AnyNonZero(Vec3f v)
{
    return v.x != 0 || v.y != 0 || v.z != 0;
}

void Extrusion(std::string& out, const TdxfBase& entity, Vec3f extrude)
{
    // A zero vector gives no direction, so the three groups are left out; a polyline whose extrude
    // was never set therefore writes none.
    if (entity.Mode2D || !AnyNonZero(extrude))
        return;
    DxfGroup(out, 210, G7(extrude.x));
    DxfGroup(out, 220, G7(extrude.y));
    DxfGroup(out, 230, G7(extrude.z));
}

void SeqEnd(std::string& out, const TdxfBase& polyline)
{
    DxfGroup(out, 0, "SEQEND");
    // This draws on the drawing's handle counter, so it must run after the vertices have taken
    // theirs to keep the handles in file order.
    DxfGroup(out, 5, polyline.List().Parent.NextHandle());
    DxfGroup(out, 8, "0");
}

} // namespace

// Mode2D is copied here once; changing it on the drawing later does not reach entities that
// already exist.
TdxfBase::TdxfBase(TdxfEntities& list, TdxfBase* parentEntity, const std::string& layerName)
    : Aparent(parentEntity), Mode2D(list.Parent.Mode2D), list_(&list)
{
    // No layer goes without a name: an entity named none (a polyline's vertex) takes
    // its polyline's layer, else "0", the layer it is written on.
    std::string name = layerName.empty() && parentEntity ? EntityLayerName(*parentEntity) : layerName;
    // A layer not yet in the drawing is made at this point, so merely creating an entity can add a
    // line to the layer table.
    Layer = &LayerByName(list, name.empty() ? "0" : name);
    // The layer keeps a plain pointer, and the header walks these pointers to find the extents. An
    // entity must therefore not be destroyed while its layer is still going to be measured.
    Layer->add_entity_to_layer(this);
}

std::string EntityLayerName(const TdxfBase& entity)
{
    // The entity's own layer wins; the climb to the parent ends at a top-level entity, which has
    // none.
    if (entity.Layer)
        return entity.Layer->layer_name;
    return entity.Aparent ? EntityLayerName(*entity.Aparent) : std::string();
}

TdxfVertex::TdxfVertex(TdxfEntities& list, TdxfBase* polyline, Vec3f point, const std::string& layerName)
    : TdxfBase(list, polyline, layerName), Apoint(point)
{
}

std::string TdxfVertex::GetSaveString(int index) const
{
    std::string out;
    DxfGroup(out, 0, "VERTEX");
    DxfGroup(out, 5, DxfHandle(index));
    DxfGroup(out, 8, EntityLayerName(*this));
    DxfGroup(out, 10, G7(Apoint.x));
    DxfGroup(out, 20, G7(Apoint.y));
    DxfGroup(out, 30, G7(Apoint.z));
    // A plain vertex has no group 42, even if its Aradius was set; Atype alone decides.
    if (Atype == DpArc)
        DxfGroup(out, 42, G7(Aradius));
    return out;
}

void TdxfVertex::extents(Vec3f& max, Vec3f& min) const
{
    Widen(max, min, Apoint);
}

TDxfPolyline::TDxfPolyline(TdxfEntities& list, const std::string& layerName) : TdxfBase(list, nullptr, layerName) {}

TdxfVertex& TDxfPolyline::NewVertex(Vec3f point, const std::string& layerName)
{
    // The vertex belongs to this polyline and not to the drawing's entity list, so it is written
    // only through the polyline. It is held by pointer, so the returned reference stays valid
    // while VertList grows.
    return *VertList.emplace_back(std::make_unique<TdxfVertex>(List(), this, point, layerName));
}

TdxfVertex& TDxfPolyline::NewArc(Vec3f point, const std::string& layerName, float radius)
{
    // The vertex starts out plain and is then turned into an arc, so its layer and ownership
    // follow the same path as any other vertex.
    TdxfVertex& vertex = NewVertex(point, layerName);
    vertex.Atype = DpArc;
    vertex.Aradius = radius;
    return vertex;
}

void TDxfPolyline::extents(Vec3f& max, Vec3f& min) const
{
    for (const auto& vertex : VertList)
        vertex->extents(max, min);
}

std::string TDxfPolyline::GetSaveString(int index) const
{
    return UseLwPoly ? LwPolylineText(index) : PolylineText(index);
}

std::string TDxfPolyline::PolylineText(int index) const
{
    std::string out;
    DxfGroup(out, 0, "POLYLINE");
    DxfGroup(out, 5, DxfHandle(index));
    DxfGroup(out, 8, EntityLayerName(*this));
    DxfGroup(out, 62, std::to_string(color));
    DxfGroup(out, 66, "1");
    DxfGroup(out, 10, "0");
    DxfGroup(out, 20, "0");
    // The stored depth goes out negated: -18 is written as thickness 18. Zero means no thickness
    // group at all.
    if (depth != 0)
        DxfGroup(out, 39, G7(-depth));
    DxfGroup(out, 70, Closed ? std::to_string(Gr70) : "0");
    // Handles run on through the parts: a polyline given 1 with three vertices gives them 2, 3 and
    // 4 and its SEQEND 5, so the next entity gets 6.
    for (const auto& vertex : VertList)
        out += vertex->GetSaveString(List().Parent.NextHandleNumber());
    SeqEnd(out, *this);
    return out;
}

std::string TDxfPolyline::LwPolylineText(int index) const
{
    std::string out;
    DxfGroup(out, 0, "LWPOLYLINE");
    DxfGroup(out, 5, DxfHandle(index));
    DxfGroup(out, 8, EntityLayerName(*this));
    DxfGroup(out, 62, std::to_string(color));
    DxfGroup(out, 6, "Continuous");
    DxfGroup(out, 70, std::to_string(Gr70));
    DxfGroup(out, 90, std::to_string(VertList.size()));
    if (depth != 0)
        DxfGroup(out, 39, G7(-depth));
    // Here the vertices are bare coordinate groups inside the entity, without handles or layers of
    // their own. Their number must match group 90, so both come from VertList.
    for (const auto& vertex : VertList) {
        DxfGroup(out, 10, G7(vertex->Apoint.x));
        DxfGroup(out, 20, G7(vertex->Apoint.y));
        DxfGroup(out, 30, G7(vertex->Apoint.z));
        if (vertex->Atype == DpArc)
            DxfGroup(out, 42, G7(vertex->Aradius));
    }
    Extrusion(out, *this, extrude);
    SeqEnd(out, *this);
    return out;
}

TDxfLine::TDxfLine(TdxfEntities& list, Vec3f start, Vec3f end, const std::string& layerName)
    : TdxfBase(list, nullptr, layerName), StartP(start), EndP(end)
{
}

std::string TDxfLine::GetSaveString(int index) const
{
    std::string out;
    DxfGroup(out, 0, "LINE");
    DxfGroup(out, 5, DxfHandle(index));
    DxfGroup(out, 8, EntityLayerName(*this));
    DxfGroup(out, 62, std::to_string(color));
    DxfGroup(out, 39, G7(-depth));
    DxfGroup(out, 10, G7(StartP.x));
    DxfGroup(out, 20, G7(StartP.y));
    // Z is written as 0 at both ends whatever the points hold, though extents still counts their
    // real Z.
    DxfGroup(out, 30, "0");
    DxfGroup(out, 11, G7(EndP.x));
    DxfGroup(out, 21, G7(EndP.y));
    DxfGroup(out, 31, "0");
    // The extrusion is fixed along +Z and does not go through Extrusion, so Mode2D does not
    // suppress it.
    DxfGroup(out, 210, "0");
    DxfGroup(out, 220, "0");
    DxfGroup(out, 230, "1");
    return out;
}

void TDxfLine::extents(Vec3f& max, Vec3f& min) const
{
    Widen(max, min, StartP);
    Widen(max, min, EndP);
}

// A circle does not override extents, so neither its centre nor its radius widens the drawing's
// box.
TDxfCircle::TDxfCircle(TdxfEntities& list, Vec3f centre, Vec3f extrusion, const std::string& layerName, float depth,
                       float radius)
    : TdxfBase(list, nullptr, layerName), Centar(centre), extrude(extrusion), Depth(depth), radius(radius)
{
}

std::string TDxfCircle::GetSaveString(int index) const
{
    std::string out;
    DxfGroup(out, 0, "CIRCLE");
    DxfGroup(out, 5, DxfHandle(index));
    DxfGroup(out, 8, EntityLayerName(*this));
    DxfGroup(out, 62, std::to_string(color));
    DxfGroup(out, 39, G7(-Depth));
    DxfGroup(out, 10, G7(Centar.x));
    DxfGroup(out, 20, G7(Centar.y));
    DxfGroup(out, 30, G7(Centar.z));
    DxfGroup(out, 40, G7(radius));
    // Left out in Mode2D or for a zero vector; the centre is written with its own Z in either
    // case.
    Extrusion(out, *this, extrude);
    return out;
}

// The end angle comes before the start angle in the parameters; swapping two floats compiles
// silently and gives the complementary arc.
TDxfArc::TDxfArc(TdxfEntities& list, Vec3f centre, const std::string& layerName, float endAngle, float startAngle,
                 float radius)
    : TdxfBase(list, nullptr, layerName), Acentar(centre), r(radius), skt(startAngle), enk(endAngle)
{
}

std::string TDxfArc::GetSaveString(int index) const
{
    std::string out;
    DxfGroup(out, 0, "ARC");
    DxfGroup(out, 5, DxfHandle(index));
    DxfGroup(out, 8, EntityLayerName(*this));
    DxfGroup(out, 10, G10(Acentar.x));
    DxfGroup(out, 20, G10(Acentar.y));
    DxfGroup(out, 30, G10(Acentar.z));
    DxfGroup(out, 40, G10(r));
    // The angles go out unconverted, and DXF reads them in degrees, start in group 50 and end in
    // 51.
    DxfGroup(out, 50, G10(skt));
    DxfGroup(out, 51, G10(enk));
    return out;
}

TDxfText::TDxfText(TdxfEntities& list, Vec3f position, const std::string& text, const std::string& layerName)
    : TdxfBase(list, nullptr, layerName), Acentar(position), Ftext(text)
{
}

std::string TDxfText::GetSaveString(int) const
{
    std::string out;
    DxfGroup(out, 0, "TEXT");
    DxfGroup(out, 8, EntityLayerName(*this));
    // Unlike the other entities, a text has its position scaled by 1000 here, and X and Y are also
    // shifted by 10: an X of 0.5 is written as 510. Z is scaled but not shifted.
    DxfGroup(out, 10, G10(Acentar.x * 1000 + 10));
    DxfGroup(out, 20, G10(Acentar.y * 1000 + 10));
    DxfGroup(out, 30, G10(Acentar.z * 1000));
    DxfGroup(out, 40, G10(float(Size)));
    DxfGroup(out, 50, "0");
    DxfGroup(out, 1, Ftext);
    return out;
}

// The base constructor still registers the spline on its layer, making that layer if needed,
// although the entity writes no text and adds nothing to the extents.
TDxf4Spline::TDxf4Spline(TdxfEntities& list, Vec3f start, const std::string& layerName)
    : TdxfBase(list, nullptr, layerName), StartP(start)
{
}

} // namespace kastro
