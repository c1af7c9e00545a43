/*
 * Finds a spot for a newly added element. With an earlier element of its kind, top or low, Place
 * sets it beside that neighbour: FindWall gives the direction, GetPlaceSide the side and angle,
 * PlaceOnSide the position. Blocked then tests the spot against other elements and the room, and
 * on failure the opposite direction is tried, then the middle of the room. With no neighbour the
 * element goes to the active wall.
 */
#include "drafting/walls/smartplace.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/plangeometry.h"
#include "foundation/pointhelpers.h"
#include "foundation/settings.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/projectservices.h"
#include "model/treegeometry.h"
#include "model/walllist.h"

#include <cmath>

namespace kastro {

namespace {

float RoundToCentimm(double v)
{
    return float(std::round(v * 100) / 100);
}

bool IsCornerCabinet(const TElement& e)
{
    return e.TipElementa == PK || e.TipElementa == VK;
}

// Kinds that keep the position and angle they come with.
bool KeepsItsPlace(int tip)
{
    return (tip >= 6 && tip <= 12) || tip == 14 || (tip >= 16 && tip <= 24);
}

// Front-left, front-right, back-left, back-right of the element at that angle about
// its position.
TPlanCorners FootprintOf(const TElement& e, double angle)
{
    TPlanCorners c;
    GetPlanCorners(c, float(e.ZPos()), float(e.XPos()), float(angle), float(e.Dubina()), float(e.Sirina()),
                   float(e.ZPos()), float(e.XPos()));
    return c;
}

// Switches collision blocking on and puts the setting back however the placement ends.
class TBlockingOn {
public:
    TBlockingOn() : saved_(WConfig && WConfig->BlockCollision)
    {
        if (WConfig)
            WConfig->BlockCollision = true;
    }
    ~TBlockingOn()
    {
        if (WConfig)
            WConfig->BlockCollision = saved_;
    }
    // A copy would put the setting back a second time when it ends.
    TBlockingOn(const TBlockingOn&) = delete;
    TBlockingOn& operator=(const TBlockingOn&) = delete;

private:
    bool saved_;
};

} // namespace

// The back edge tells the wall: if it runs along x, PrD when the back has the smaller z, else NaD;
// if along z, LID when the back has the smaller x, else DeD.
TEnaZidu& TSmartPlace::FindWall(const TElement& R) const
{
    const TListaZidova& walls = Fparent.ListaZidova();
    const TPlanCorners c = FootprintOf(R, R.Kut() + GetKutZida(R));
    const Vec3f fl = c[0], bl = c[2], br = c[3];
    if (std::fabs(br.x - bl.x) > std::fabs(br.z - bl.z))
        return bl.z < fl.z ? walls.PrD() : walls.NaD();
    return bl.x < fl.x ? walls.LID() : walls.DeD();
}

// Besides choosing the side it may set N's angle, which is relative to R until PlaceOnSide adds
// R's, so it must run first. For example a plain R, Asmjer 1 and a corner N with TipKutnog 0 give
// 270 degrees and side 1.
int TSmartPlace::GetPlaceSide(const TElement& R, TElement& N) const
{
    const bool minus = Asmjer == -1;
    const int start = minus ? 0 : 1;
    const auto turn = [&N](int side, double kut) {
        N.SetKut(1, kut);
        return side;
    };
    if (IsCornerCabinet(R)) {
        if (R.TipKutnog == 0 || R.TipKutnog == 1 || (R.TipKutnog == 2 && R.SmjerKutnog == 0))
            return minus ? turn(3, 90) : R.TipKutnog == 2 ? turn(1, 0) : 1;
        if (R.TipKutnog == 2 && R.SmjerKutnog == 1)
            return minus ? turn(0, 0) : turn(2, 270);
        return start;
    }
    if (IsCornerCabinet(N)) {
        if (N.TipKutnog == 0 || N.TipKutnog == 1 || (N.TipKutnog == 2 && N.SmjerKutnog == 0))
            return minus ? turn(0, 0) : turn(1, 270);
        if (N.TipKutnog == 2 && N.SmjerKutnog == 1)
            return minus ? turn(0, 90) : turn(1, 0);
    }
    return start;
}

void TSmartPlace::PlaceOnSide(const TElement& R, TElement& N, int side) const
{
    if (KeepsItsPlace(N.TipElementa))
        return;
    const TPlanCorners E = FootprintOf(R, R.Kut() + GetKutZida(R));
    TPlanCorners Q = E;
    // Takes R's own angle out so that the offsets can be worked out along x and z; the result is
    // turned back below.
    RotatePlanCorners(Q, E[0].z, E[0].x, float(-R.Kut()));
    const TPlanCorners C = FootprintOf(N, N.Kut());
    const Vec3f &qfl = Q[0], &qbl = Q[2], &qbr = Q[3];
    const Vec3f &cfl = C[0], &cfr = C[1], &cbl = C[2];
    const float efx = E[0].x, efz = E[0].z;
    float dX = 0, dZ = 0;
    switch (side) {
    case 0:
        dX = qbl.x - (cfr.x - cfl.x) - efx;
        dZ = (cfl.z - cbl.z) + qbr.z + (cfl.z - cfr.z) - efz;
        break;
    case 1:
        // Right of R with the backs level. With both angles 0, R at x 1000, z 560, 600 wide and
        // 560 deep, and N 300 deep: dX is 600 and dZ is 300 + 0 - 560 = -260, so N lands at x
        // 1600, z 300.
        dX = qbr.x - efx;
        dZ = (cfl.z - cbl.z) + qbr.z - efz;
        break;
    case 2:
        dX = qbr.x - (cbl.x - cfl.x) - efx;
        dZ = (cfl.z - cbl.z) + qbr.z + (qfl.z - qbl.z) - efz;
        break;
    default:
        dX = (cfl.x - cbl.x) + qbl.x - efx;
        dZ = (cfl.z - cbl.z) + qbr.z + (cfl.z - cfr.z) + (qfl.z - qbl.z) - efz;
        break;
    }
    Vec3f d;
    RotateVectorAboutAxis({dX, 0, dZ}, 1, d, R.Kut());
    N.SetXPos(RoundToCentimm(efx + d.x));
    N.SetZPos(RoundToCentimm(efz + d.z));
    N.SetKut(1, N.Kut() + R.Kut());
}

bool TSmartPlace::IsOut(const TElement& N) const
{
    TPlanBox box;
    GetPlacedBoxCorners(box, float(N.Kut()), float(N.Dubina()), float(N.Visina()), float(N.Sirina()),
                        float(N.ZPos()), float(N.YPos()), float(N.XPos()));
    // Keeps rounding noise such as -0.000004 from counting as outside.
    const auto zeroed = [](float v) { return std::fabs(v) < 0.00001f ? 0.0f : v; };
    const TListaZidova& walls = Fparent.ListaZidova();
    return zeroed(box.MinX) < 0 || zeroed(box.MinZ) < 0 || box.MaxX > walls.RoomWidth() ||
           box.MaxZ > walls.RoomDepth();
}

bool TSmartPlace::Blocked(TElement& N) const
{
    IMoveAndSnap* snap = Fparent.MoveAndSnap();
    bool collides = false;
    if (snap) {
        // InCollision tells of the latest test, so the test for N has to come first.
        snap->RedoCollisionTest(&N);
        collides = snap->InCollision();
    }
    return collides || IsOut(N);
}

void TSmartPlace::PlaceOnSellWall(TElement& N) const
{
    const int code = ActiveWall;
    if (code == kFreePlacementWall) {
        N.SetXPos(std::round(ProgramDefaults.defSobaDim.sir / 2));
        N.SetZPos(std::round(ProgramDefaults.defSobaDim.duz / 2));
        return;
    }
    const TEnaZidu* row = Fparent.ListaZidova().GetSelWall(code);
    if (!row)
        return;
    double x = row->Fx, z = row->Fz;
    // Two successive wall codes share one case, since the difference is halved in whole numbers: 2
    // and 3 both give 1.
    switch ((code - kFirstWallCode) / 2) {
    case 0: z += N.Dubina(); break;
    case 1: z += N.Sirina(); x += N.Dubina(); break;
    case 2: z -= N.Dubina(); x += N.Sirina(); break;
    default: x -= N.Dubina(); break;
    }
    N.SetXPos(x);
    N.SetZPos(z);
    N.SetKut(1, row->Fkut);
}

void TSmartPlace::Place(TElement& e)
{
    // A freely placed element turns by its own angle alone.
    e.SetZidIndex(kFreePlacementWall);
    const TElement* R = (e.TipElementa == VC || e.TipElementa == VK) ? Fparent.LastTop() : Fparent.LastLow();
    if (!R) {
        PlaceOnSellWall(e);
        return;
    }
    Asmjer = FindWall(*R).Fsmjer;
    PlaceOnSide(*R, e, GetPlaceSide(*R, e));
    const TBlockingOn blocking;
    if (!Blocked(e))
        return;
    // PlaceOnSide has added R's angle, so without this reset the second try could add it twice.
    e.SetKut(1, 0);
    Asmjer = -Asmjer;
    PlaceOnSide(*R, e, GetPlaceSide(*R, e));
    if (!Blocked(e))
        return;
    // This last spot is taken without a test.
    const TListaZidova& walls = Fparent.ListaZidova();
    e.SetXPos(walls.RoomWidth() / 2);
    e.SetZPos(walls.RoomDepth() / 2);
    e.SetKut(1, 0);
}

} // namespace kastro
