/*
 * Keeps a curve point, its two control points and its formulas consistent while they are edited,
 * copied or recalculated. Formula texts are evaluated with the curve system's running parser or a
 * temporary one, and the result becomes a coordinate or the arc radius. Moves and evaluated
 * coordinates carry the control points along through MoveBoth; SetOrgCoord does not. Property
 * setters, SetByIndex and control point drags rebuild the parent curve themselves, while Move,
 * DirectMove, EvaluateFormula and recalcParser leave that to the caller. A point without a parent
 * can be used, but has nothing to rebuild.
 */
#include "model/tocka.h"

#include "foundation/expressionparser.h"
#include "foundation/settings.h"
#include "foundation/textcase.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/curvegeometry.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {

namespace {

bool FormulaDebugOn()
{
    return WConfig && WConfig->Formuladebug;
}

} // namespace

namespace {

// Places `other` on the line from `moved` through the point, beyond it, at the
// given distance from the point.
void MirrorHandle(Vec3f point, Vec3f moved, Vec3f& other, float distance)
{
    // With the point at X 0, the moved handle at X -3 and a distance of 2, the direction is +1 and
    // the other handle lands at X 2. A handle lying on the point gives no direction, so the other
    // one stays where it is.
    const Vec3f away = Normalized(point - moved);
    if (Length(away) > 0)
        other = point + away * distance;
}

} // namespace

void DragHandle(TTocka& owner, TControlpoint& moved, Vec3f target)
{
    const Vec3f P = owner.GetOrg();
    // The handles are told apart by address, so moved must be one of this owner's own control
    // points, not a copy.
    TControlpoint& other = &owner.NextControlpoint() == &moved ? owner.PrevControlpoint() : owner.NextControlpoint();
    if (owner.TangentMode() == TaRadius) {
        // Both handles are scaled by one ratio, which keeps their directions and their proportion.
        // With the point at 1, handles at 1.1 and 0.7 and a ratio of 2, they go to 1.2 and 0.4.
        const float ratio = RadiusHandleRatio(P, moved.FCoord, target);
        const Vec3f scaled = P + (moved.FCoord - P) * ratio;
        // A handle that fell onto the point would lose its direction, and no later ratio could
        // bring it out again.
        if (!(scaled.x == P.x && scaled.y == P.y)) {  // not onto the point in the board's plane
            other.FCoord = P + (other.FCoord - P) * ratio;
            moved.FCoord = scaled;
        }
    } else {
        moved.FCoord = target;
    }
    // The moved handle already has its new position here, which the equal mode needs for its
    // distance. The distance is worked out before MirrorHandle overwrites the other handle.
    if (owner.TangentMode() == TaTangentNotEqual)
        MirrorHandle(P, moved.FCoord, other.FCoord, PointDistance(P, other.FCoord));
    else if (owner.TangentMode() == TaTangentEqual)
        MirrorHandle(P, moved.FCoord, other.FCoord, PointDistance(P, moved.FCoord));
}

// ---------------------------------------------------------------- control point

void TControlpoint::Move(Vec3f adelta)
{
    DragHandle(*fOwner, *this, FCoord + adelta);
    fOwner->Rebuild();
}

// ---------------------------------------------------------------- point

TTocka::TTocka(TrubneTocke* aparent)
    : fParent(aparent)
{
}

TTocka::~TTocka() = default;

// The parent is not copied, so a copy stays with its own curve or with none.
void TTocka::Kopiraj(const TTocka& source, bool all)
{
    x = source.x;
    z = source.z;
    depth = source.depth;
    s = source.s;
    fstyle = source.fstyle;
    FArcRadius = source.FArcRadius;
    FarcStyle = source.FarcStyle;
    FarcCentar = source.FarcCentar;
    if (!all)
        return;
    FSegments = source.FSegments;
    FTangentMode = source.FTangentMode;
    // Only the coordinates are taken. Copying the whole control point would leave its owner
    // pointing at the source point.
    fPrev.FCoord = source.fPrev.FCoord;
    fNext.FCoord = source.fNext.FCoord;
    CalcLength = source.CalcLength;
    if (!source.fFormulas)
        fFormulas.reset();
    else if (fFormulas)
        *fFormulas = *source.fFormulas;
    else
        fFormulas = std::make_unique<std::array<std::string, 4>>(*source.fFormulas);
}

void TTocka::MakeOutputCopy(const TTocka& source)
{
    // What Kopiraj leaves out goes back to a new point's values.
    static const TTocka defaults;
    // Whatever Kopiraj copies only with all set must be reset below. A field added there but not
    // here would keep the old value of a reused output point.
    Kopiraj(source, false);
    FSegments = defaults.FSegments;
    FTangentMode = defaults.FTangentMode;
    fPrev.FCoord = defaults.fPrev.FCoord;
    fNext.FCoord = defaults.fNext.FCoord;
    CalcLength = defaults.CalcLength;
    fFormulas.reset();
}

bool TTocka::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TTocka*>(Obj);
    if (!o || o->fstyle != fstyle)
        return false;
    // Coordinates are metres, so the tolerance of 0.00001 is a hundredth of a millimetre.
    if (std::fabs(x - o->x) > 0.00001 || std::fabs(depth - o->depth) > 0.00001 || z != o->z || s != o->s)
        return false;
    // Settings that the style does not use are ignored: two straight points with different arc
    // radii are still equal.
    switch (fstyle) {
    case Rcurve: return FSegments == o->FSegments && FTangentMode == o->FTangentMode;
    case Rarc:
        return FSegments == o->FSegments && FarcStyle == o->FarcStyle && FArcRadius == o->FArcRadius &&
               FarcCentar == o->FarcCentar;
    default: return true;
    }
}

template <class T>
void TTocka::SetAndRebuild(T& field, T value)
{
    // Setting the value a field already has costs no rebuild of the curve.
    if (field == value)
        return;
    field = value;
    Rebuild();
}

void TTocka::SetSegments(int value) { SetAndRebuild(FSegments, value); }
void TTocka::SetAStyle(TALineStyle value) { SetAndRebuild(fstyle, value); }
void TTocka::SetArcStyle(TarcStyle value) { SetAndRebuild(FarcStyle, value); }
void TTocka::SetArcRadius(float value) { SetAndRebuild(FArcRadius, value); }
void TTocka::SetArcCentar(bool value) { SetAndRebuild(FarcCentar, value); }

void TTocka::SetTangentMode(TtangentMode value)
{
    if (FTangentMode == value)
        return;
    FTangentMode = value;
    const Vec3f P = GetOrg();
    // The previous handle stays and the next one is turned to lie opposite it. With distances of
    // 0.1 and 0.3, the next handle keeps 0.3 in the unequal mode and takes 0.1 in the equal mode.
    if (value == TaTangentNotEqual)
        MirrorHandle(P, fPrev.FCoord, fNext.FCoord, PointDistance(P, fNext.FCoord));
    else if (value == TaTangentEqual)
        MirrorHandle(P, fPrev.FCoord, fNext.FCoord, PointDistance(P, fPrev.FCoord));
    Rebuild();
}

bool TTocka::ResolvePointVariable(const std::string& name, double& value) const
{
    const Tdaska* board = fParent ? fParent->ParentDaska : nullptr;
    const std::string upper = UpperUtf8(name);
    // B and L, in either case, are the board's own height and width and win over curve system
    // variables of the same name. Without a board they are looked up like any other name.
    if (board && upper == "B") {
        value = board->Visina();
        return true;
    }
    if (board && upper == "L") {
        value = board->Sirina();
        return true;
    }
    TtockeSystem* system = fParent ? fParent->Parent() : nullptr;
    if (!system)
        return false;
    bool found = false;
    system->Varijable().GetVarValue(name, value, found);
    return found;
}

double TTocka::EvaluatePointFormula(const std::string& text) const
{
    TtockeSystem* system = fParent ? fParent->Parent() : nullptr;
    // A parser already running in the curve system is used in place of setting up a new one for
    // each formula. Both ways turn millimetres into metres, so a formula of 600 gives 0.6.
    if (system && system->ParserRunning())
        return system->UseParser(text) / 1000.0;
    TExpressionParser parser;
    parser.Optimize = true;
    if (fParent) {
        parser.OnGetVar = [this](TExpressionParser&, const std::string& name, double& value, bool& found) {
            found = ResolvePointVariable(name, value);
        };
    }
    double value = 0;
    bool failed = false;
    try {
        const int index = parser.AddExpression(text);
        // A negative index means the text was not accepted. This and any exception count as
        // failure, which gives 0, with a message only when formula debugging is on.
        failed = index < 0;
        if (!failed)
            value = parser.GetResults(index);
    } catch (...) {
        failed = true;
    }
    if (failed) {
        if (FormulaDebugOn())
            ShowMessage("Greška u formuli 1 !!!\n" + text);
        return 0;
    }
    return std::isfinite(value) ? value / 1000.0 : 0;
}

void TTocka::EvaluateFormula(int index)
{
    const std::string& text = Formula(index);
    if (text.empty())
        return;
    const double value = EvaluatePointFormula(text);
    // The radius has no position, so the control points stay where they are.
    if (index == 3) {
        FArcRadius = float(value);
        return;
    }
    // The shift is taken from the stored coordinates, so it includes their rounding to single
    // precision. If x goes from 0.5 to 0.6, both control points move by 0.1 along org Y.
    const Vec3f before = GetOrg();
    (index == 0 ? x : index == 1 ? z : depth) = value;
    MoveBoth(GetOrg() - before);
}

void TTocka::SetByIndex(int index, const std::string& text)
{
    if (index < 0 || index > 3 || Formula(index) == text)
        return;
    SetFormulaText(index, text);
    // Removing a formula leaves the coordinate at its last value, so there is nothing to rebuild.
    if (text.empty())
        return;
    EvaluateFormula(index);
    Rebuild();
}

// The index is not checked here and must be 0 to 3. Clearing a formula on a point that never had
// one allocates nothing.
void TTocka::SetFormulaText(int index, std::string text)
{
    if (!fFormulas) {
        if (text.empty())
            return;
        fFormulas = std::make_unique<std::array<std::string, 4>>();
    }
    (*fFormulas)[size_t(index)] = std::move(text);
}

void TTocka::recalcParser()
{
    for (int i = 0; i < 4; ++i)
        EvaluateFormula(i);
}

// The control points stay behind, so a caller that wants them to follow has to move them itself.
void TTocka::SetOrgCoord(Vec3f v)
{
    z = v.x;
    x = v.y;
    depth = v.z;
}

Vec3d TTocka::GetCoord(const TFileWorker* Owner, double tmpz, int smjer) const
{
    // With tmpz 0.018, smjer -1 and depth 0.005 the thickness coordinate is 0.013. The orientation
    // then decides which axis it goes to, and an owner that is not a board is treated as
    // VertFront.
    const double d = tmpz + smjer * depth;
    const auto* board = dynamic_cast<const Tdaska*>(Owner);
    switch (board ? board->Smjer() : VertFront) {
    case VertBok: return {d, x, -z};
    case VertFront: return {z, x, d};
    case Horiz: return {x, d, -z};
    default: return {};
    }
}

// Depth is always added here, as in the other overload with smjer 1.
Vec3f TTocka::GetCoord(TSmjerDaske smjerDaske, double tmpz) const
{
    const double d = tmpz + depth;
    switch (smjerDaske) {
    case VertBok: return {float(d), float(x), float(-z)};
    case VertFront: return {float(z), float(x), float(d)};
    case Horiz: return {float(x), float(d), float(-z)};
    default: return {};
    }
}

void TTocka::MoveBoth(Vec3f delta)
{
    fPrev.FCoord = fPrev.FCoord + delta;
    fNext.FCoord = fNext.FCoord + delta;
}

void TTocka::Move(Vec3f NewPos, int Plane, bool provjera)
{
    const Vec3f before = GetOrg();
    // A coordinate with a formula is not moved, since the formula determines it. Plane counts org
    // coordinates, so 1 holds x and 0 holds z.
    if (XF().empty() && Plane != 1)
        x = NewPos.y;
    if (YF().empty() && Plane != 0)
        z = NewPos.x;
    if (ZF().empty() && Plane != 2)
        depth = NewPos.z;
    // Clamping comes before the shift is measured, so the control points follow the real movement:
    // a point at 0.5 sent to 0.7 but clamped to 0.6 takes them along by 0.1.
    if (provjera && fParent)
        fParent->ClampToBoard(*this);
    MoveBoth(GetOrg() - before);
}

void TTocka::DeltaMove(Vec3f adelta, bool Update, bool provjera)
{
    if (XF().empty())
        x += adelta.y;
    if (YF().empty())
        z += adelta.x;
    if (ZF().empty())
        depth += adelta.z;
    if (provjera && fParent)
        fParent->ClampToBoard(*this);
    MoveBoth(adelta);
    // A caller that moves several points can pass Update as false and rebuild the curve once at
    // the end.
    if (Update && fParent) {
        fParent->BildOutList();
        fParent->UpdateCentar();
    }
}

// Moves even coordinates that have a formula, without clamping or rebuilding. The next evaluation
// of such a formula puts its coordinate back.
void TTocka::DirectMove(Vec3f adelta)
{
    z += adelta.x;
    x += adelta.y;
    depth += adelta.z;
    MoveBoth(adelta);
}

void TTocka::MoveControlpoints(float rx, float rz, float rd)
{
    // The values are in org order: rx shifts along the point's z and rz along its x.
    MoveBoth({rx, rz, rd});
}

void TTocka::Rebuild()
{
    if (fParent)
        fParent->BildOutList();
}

TSegment* TTocka::MojSegment() const
{
    if (!fParent)
        return nullptr;
    // Main points and segments share their numbering, so a point's index is also that of its
    // segment.
    const int index = fParent->IndexOfMain(this);
    return index < 0 ? nullptr : fParent->GetSegment(index);
}

} // namespace kastro
