// Moving, stretching, rotating and mirroring a board curve. A coordinate that has
// a formula never moves.
#include "model/rubnetocke.h"
#include "model/daska.h"

#include <array>
#include <cmath>

namespace kastro {

// Tests each point at its shifted place without moving it, so a caller can turn a shift down
// before it has changed anything. An empty list passes.
bool TrubneTocke::AllPass(Vec3f delta) const
{
    for (const auto& p : Mainlist)
        if (!PointInBoard(p->GetOrg() + delta))
            return false;
    return true;
}

// All points shift or none do: the whole curve is tested first, so a refused shift leaves points,
// centre and output list as they were.
void TrubneTocke::MoveLine(Vec3f mv, int plane)
{
    if (!AllPass(mv))
        return;
    for (const auto& p : Mainlist)
        p->Move(p->GetOrg() + mv, plane, true);
    UpdateCentar();
    BildOutList();
}

void TrubneTocke::DeltaMoveLine(Vec3f aDelta)
{
    if (!AllPass(aDelta))
        return;
    for (const auto& p : Mainlist)
        p->DeltaMove(aDelta, false, true);
    UpdateCentar();
    BildOutList();
}

// The same shift as MoveLine but without AllPass, so points may end where PointInBoard would
// refuse them.
void TrubneTocke::PomakniBezProvjere(Vec3f mv, int plane)
{
    for (const auto& p : Mainlist)
        p->Move(p->GetOrg() + mv, plane, false);
    UpdateCentar();
    BildOutList();
}

void TrubneTocke::DeltaDirectMove(Vec3f aDelta)
{
    // The base moves the vector list, made first if owed.
    TBaseCurve::DeltaDirectMove(aDelta);
    // Nothing is rebuilt here, so both lists must get the same delta as the base's vector list or
    // they would drift apart.
    for (const auto& p : Mainlist)
        p->DirectMove(aDelta);
    for (const auto& p : ListaTocaka)
        p->DirectMove(aDelta);
}

void TrubneTocke::Strech(TstrechType sType, Vec3f strength, bool Propor)
{
    Vec3f B{};
    if (sType == TSCentar)
        B = FCentar;
    else if (sType == TsFirstPoint && !Mainlist.empty())
        B = Mainlist[0]->GetOrg();
    UpdateCentar();
    if (Propor)
        strength = ProportionalFactors(strength);
    const auto scaled = [&strength](Vec3f v) { return Vec3f{v.x * strength.x, v.y * strength.y, v.z * strength.z}; };
    for (const auto& p : Mainlist) {
        p->EvaluateFormula(3);
        // One formula among the three is enough to leave the whole point out of the scaling: it is
        // recalculated instead, and its control points are not scaled here.
        if (!p->XF().empty() || !p->YF().empty() || !p->ZF().empty()) {
            p->recalcParser();
            continue;
        }
        const Vec3f before = p->GetOrg();
        // The control points are kept as offsets from the point, taken before Move changes the
        // position they are measured from.
        const Vec3f prevOffset = p->PrevControlpoint().FCoord - before, nextOffset = p->NextControlpoint().FCoord - before;
        p->Move(B + scaled(before - B), -1, true);
        // The position is read back instead of reusing the target, so the control points follow
        // the place the point really took.
        const Vec3f after = p->GetOrg();
        p->PrevControlpoint().FCoord = after + scaled(prevOffset);
        p->NextControlpoint().FCoord = after + scaled(nextOffset);
    }
    BildOutList();
    Changed();
}

// The second argument scales the first component and the first argument the second:
// ResizeList(1.5, 0) stretches by (1, 1.5, 1). A 0 stands for a size that did not change and
// becomes 1. An empty curve gets the default points instead.
void TrubneTocke::ResizeList(float x, float z)
{
    if (Mainlist.empty()) {
        DefaultList();
    } else {
        // Stretching rebuilds the output list.
        Strech(TsNula, {z == 0 ? 1 : z, x == 0 ? 1 : x, 1}, false);
    }
    UpdateCentar();
}

// Accepts only four formula-free straight points in the order (0, 0), (H, 0), (H, W), (0, W), for
// example H = 0.72 and W = 0.4. Sides are compared exactly, so a slightly skewed outline is not
// taken for a rectangle.
bool TrubneTocke::IsPlainRectangle() const
{
    if (Mainlist.size() != 4 || Fotvorena)
        return false;
    for (std::size_t i = 0; i < Mainlist.size(); ++i) {
        const TTocka& p = *Mainlist[i];
        if (p.AStyle() != RLine || p.TangentMode() == TaRadius || p.s != int(2 * i) || p.depth != 0)
            return false;
        for (int formula = 0; formula < 4; ++formula)
            if (!p.Formula(formula).empty())
                return false;
    }
    const TTocka &a = *Mainlist[0], &b = *Mainlist[1], &c = *Mainlist[2], &d = *Mainlist[3];
    return a.x == 0 && a.z == 0 && b.z == 0 && d.x == 0 && c.x == b.x && c.z == d.z && b.x > 0 && d.z > 0;
}

bool TrubneTocke::FitBoardRectangle()
{
    if (!ParentDaska || !IsPlainRectangle())
        return false;
    // Board sizes are millimetres and curve points metres: a height of 720 gives H = 0.72.
    const double H = ParentDaska->Visina() / 1000, W = ParentDaska->Sirina() / 1000;
    // Sizes kept in single precision: a hundredth of a millimetre is the same size.
    constexpr double same = 1e-5;
    if (H <= 0 || W <= 0 || (std::abs(Mainlist[2]->x - H) < same && std::abs(Mainlist[2]->z - W) < same))
        return false;
    RefreshOutList();
    // Corner 0 stays at the origin. Height moves corners 1 and 2, width moves corners 2 and 3, so
    // the shape still satisfies IsPlainRectangle.
    Mainlist[1]->x = Mainlist[2]->x = H;
    Mainlist[2]->z = Mainlist[3]->z = W;
    StraightenControlPoints(MainPointers());
    BildOutList();
    UpdateCentar();
    return true;
}

// Turns points and control points alike about FCentar. The centre must not change during the loop,
// so the callers update it only afterwards.
void TrubneTocke::TurnPoints(const Mat4f& m)
{
    const auto turn = [&](Vec3f v) { return TransformPoint(v - FCentar, m) + FCentar; };
    for (const auto& p : Mainlist) {
        p->SetOrgCoord(turn(p->GetOrg()));
        p->PrevControlpoint().FCoord = turn(p->PrevControlpoint().FCoord);
        p->NextControlpoint().FCoord = turn(p->NextControlpoint().FCoord);
    }
}

void TrubneTocke::Rotate(int Plane, float Kut)
{
    // Other plane numbers name no axis: nothing turns.
    if (Mainlist.empty() || Plane < 0 || Plane > 2)
        return;
    Vec3f axis{};
    axis[Plane] = 1;
    TurnPoints(Mat4f::Rotation(axis, DegToRad(Kut)));
    UpdateCentar();
    BildOutList();
}

// Tries every point with the same formula as TurnPoints before any is written, so a false result
// means that the curve has not turned.
bool TrubneTocke::DeltaRotate(Vec3f angles)
{
    if (Mainlist.empty())
        return false;
    // Row vectors: turned about Z first, then X, then Y.
    const Mat4f m = Mat4f::Rotation({0, 0, 1}, DegToRad(angles.z)) * Mat4f::Rotation({1, 0, 0}, DegToRad(angles.x)) *
                    Mat4f::Rotation({0, 1, 0}, DegToRad(angles.y));
    for (const auto& p : Mainlist)
        if (!PointInBoard(TransformPoint(p->GetOrg() - FCentar, m) + FCentar))
            return false;
    TurnPoints(m);
    UpdateCentar();
    BildOutList();
    return true;
}

// Each non-zero component is the position of a mirror plane on that axis: with 0.5, a coordinate
// of 0.3 becomes 2 * 0.5 - 0.3 = 0.7. A zero component leaves its coordinate alone.
void TrubneTocke::Mirror(Vec3f axis)
{
    const auto mirrored = [&axis](Vec3f v) {
        for (int k = 0; k < 3; ++k)
            if (axis[k] != 0)
                v[k] = 2 * axis[k] - v[k];
        return v;
    };
    for (const auto& p : Mainlist) {
        // Both control points are worked out before Move and stored after it, so that nothing Move
        // does to them can enter the result.
        const Vec3f prev = mirrored(p->PrevControlpoint().FCoord), next = mirrored(p->NextControlpoint().FCoord);
        p->Move(mirrored(p->GetOrg()), -1, false);
        p->PrevControlpoint().FCoord = prev;
        p->NextControlpoint().FCoord = next;
        p->ToggleArcCentar();
    }
    BildOutList();
}

void TrubneTocke::Removeformula()
{
    for (const auto& p : Mainlist)
        for (int k = 0; k < 4; ++k)
            p->SetByIndex(k, "");
}

} // namespace kastro
