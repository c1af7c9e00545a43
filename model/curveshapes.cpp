// Default shapes of free board curves: circle, triangle and rectangle around a point.
#include "model/daska.h"
#include "model/rubnetocke.h"

namespace kastro {

namespace {

// A corner of a shape with the positions of the handles before and after it.
struct ShapePoint {
    Vec3f at, prev, next;
};

} // namespace

// The common last step of the shapes, to be called once all points and handles are in place,
// because the output is built here.
void TrubneTocke::FinishShape(const char* name)
{
    FMode = RTCurve;
    BildOutList();
    Changed();
    SetName(name);
}

void TrubneTocke::MakeCircle(Vec3f first, float aRadius)
{
    FCentarMode = TcAuto;
    FCentar = first;
    // The radius is in millimetres. Four cubic quarters look round when the handles are about 0.55
    // of the radius long: a radius of 100 gives r = 0.1 and handles of 0.056.
    const float r = aRadius / 1000, k = 0.56f * r, cX = first.x, cY = first.y, Z = first.z;
    const ShapePoint shape[] = {
        {{cX, cY - r, Z}, {cX + k, cY - r, Z}, {cX - k, cY - r, Z}},
        {{cX - r, cY, Z}, {cX - r, cY - k, Z}, {cX - r, cY + k, Z}},
        {{cX, cY + r, Z}, {cX - k, cY + r, Z}, {cX + k, cY + r, Z}},
        {{cX + r, cY, Z}, {cX + r, cY + k, Z}, {cX + r, cY - k, Z}},
    };
    for (const ShapePoint& s : shape) {
        auto p = std::make_unique<TTocka>(this);
        p->SetOrgCoord(s.at);
        p->PrevControlpoint().FCoord = s.prev;
        p->NextControlpoint().FCoord = s.next;
        p->SetAStyle(Rcurve);
        Mainlist.push_back(std::move(p));
    }
    UpdateCentar();
    Rotate(2, -45);
    FinishShape("Line");
}

void TrubneTocke::MakeTriangle(Vec3f first)
{
    // The corners reach 0.01 m from the given point on both axes, so the triangle is 20 mm wide
    // and 20 mm high.
    const float cX = first.x, cY = first.y;
    const std::vector<Vec3f> corners = {{cX, cY - 0.01f, 0}, {cX - 0.01f, cY + 0.01f, 0}, {cX + 0.01f, cY + 0.01f, 0}};
    AddStraightShape(first, corners);
}

void TrubneTocke::MakeKocka(Vec3f first, float W, float H)
{
    // Dividing by 2000 halves the size and turns millimetres into metres: a W of 800 gives 0.4 to
    // either side.
    const float cX = first.x, cY = first.y, w = W / 2000, h = H / 2000;
    const std::vector<Vec3f> corners = {{cX - w, cY - h, 0}, {cX - w, cY + h, 0}, {cX + w, cY + h, 0}, {cX + w, cY - h, 0}};
    AddStraightShape(first, corners);
}

void TrubneTocke::SetStraightPoints(const TAffineVectorList& list)
{
    // The selection is dropped first, because clearing Mainlist destroys the point it refers to.
    FselTocka = nullptr;
    SelSegment = -1;
    Mainlist.clear();
    for (const Vec3f& v : list) {
        auto p = std::make_unique<TTocka>(this);
        p->SetOrgCoord(v);
        Mainlist.push_back(std::move(p));
    }
    StraightenControlPoints(MainPointers());
    Changed();
    BildOutList();
}

TTocka& TrubneTocke::AppendLoadedPoint()
{
    // Room for a board's rectangle, the commonest curve, at once.
    if (Mainlist.empty())
        Mainlist.reserve(4);
    // The point belongs to the curve, and the returned reference stays good when Mainlist grows.
    // The output is not rebuilt here.
    Mainlist.push_back(std::make_unique<TTocka>(this));
    return *Mainlist.back();
}

void TrubneTocke::AddStraightShape(Vec3f first, const std::vector<Vec3f>& corners)
{
    FCentarMode = TcAuto;
    FCentar = first;
    for (const Vec3f& c : corners) {
        auto p = std::make_unique<TTocka>(this);
        p->SetOrgCoord(c);
        Mainlist.push_back(std::move(p));
    }
    UpdateCentar();
    // The handles are straightened only when all corners are in, because the call takes the whole
    // point list.
    StraightenControlPoints(MainPointers());
    FinishShape("Line");
}

} // namespace kastro
