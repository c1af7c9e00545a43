/*
 * Finds which boards lie against a face and places points relative to those contacts. Candidates
 * come from the cabinet's root, BuildTouchList runs FacingTouch on them and stores the hits, and
 * an iterator then selects the record that TranslateToCurrent works from. Distance limits, divider
 * mode and the complete calculation flag are read while the list is built, so they have to be set
 * before BuildTouchList. Records stay in the base face's frame, and results for other faces are
 * turned through world axes.
 */
#include "joints/daskaplaneswork.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/elementhelpers.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// Normals count as opposite within this much of -1.
constexpr float kFacingTolerance = 0.0005f;
// A common rectangle whose far corner lies this close to the base corner is no touch.
constexpr float kMinOverlap = 0.01f;

void TakeFaceFrame(TTouchPlaneInfo& info, TKastroObject& object, int face)
{
    info.obj = &object;
    info.Plane = face;
    info.Dir = object.getSideDirrection(face);
    info.Right = object.getSideRight(face);
    info.Up = object.getSideUp(face);
    info.Matrix = object.getSideMatrix(face);
}

void TakeCorners(TTouchPlaneInfo& info, TKastroObject& object, int face, const Vec3f& origin, const Mat4f& toBase)
{
    // Subtracting the origin before the turn puts corner 0 of the base face at zero.
    for (int i = 0; i < 4; ++i)
        info.XyPoints[std::size_t(i)] = TransformPoint(object.getSidePoint(face, i) - origin, toBase);
}

TMinMaxPoints BoundsOf(const Tplainsquare& points)
{
    // The box starts inside out, so the first corner replaces both limits. The z values stay 0.
    TMinMaxPoints box{{999999, 999999, 0}, {-999999, -999999, 0}};
    for (const Vec3f& p : points) {
        box.MinPos.x = std::min(box.MinPos.x, p.x);
        box.MinPos.y = std::min(box.MinPos.y, p.y);
        box.MaxPos.x = std::max(box.MaxPos.x, p.x);
        box.MaxPos.y = std::max(box.MaxPos.y, p.y);
    }
    return box;
}

bool IsSideEdge(int face) { return face == 2 || face == 3; }

// Angles of the two faces in degrees: the touch face's up vector against the base
// face's, a quarter turn for the long edges.
void SetAngles(TPlaneTouch& touch)
{
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float cosine = std::clamp(Dot(touch.Touch.Up, touch.Base.Up), -1.0f, 1.0f);
    const float a = RadToDeg(std::acos(cosine));
    // The 90 taken off for a base side edge returns with Base.angle in the last line. With base
    // face 2, touch face 0 and a = 90, this gives 0 and the end result is 90.
    touch.Touch.angle = IsSideEdge(touch.Base.Plane) ? a - 90 : a;
    if (IsSideEdge(touch.Touch.Plane))
        touch.Touch.angle += 90;
    touch.Base.angle = IsSideEdge(touch.Base.Plane) ? 90 : 0;
    touch.Touch.angle += touch.Base.angle;
}

void Shift(Vec3f& point, const Vec3f& by) { point = point - by; }

} // namespace

TDaskaPlanesWork::TDaskaPlanesWork(TElement* aElement)
    : felement(aElement)
{
    if (aElement)
        CollectCandidates(*aElement);
}

TDaskaPlanesWork::~TDaskaPlanesWork() = default;

void TDaskaPlanesWork::SetElement(TElement* aElement)
{
    felement = aElement;
    fiterator = 0;
    flist.clear();
    fTouchArray.clear();
    if (aElement)
        CollectCandidates(*aElement);
}

void TDaskaPlanesWork::CollectCandidates(TElement& element)
{
    // The usable boards of each cabinet before its child cabinets, from the root down.
    auto collect = [this](auto& self, const TElement& cabinet) -> void {
        for (int i = 0; i < cabinet.ChildDaska().Count(); ++i)
            if (Tdaska* board = cabinet.ChildDaska().GetDaska(i); board && board->GetCanBeUsed())
                flist.push_back(board);
        for (int i = 0; i < cabinet.ElmList().Count(); ++i)
            if (const TElement* child = cabinet.ElmList().GetElement(i))
                self(self, *child);
    };
    if (TElement* root = GetRootElement(&element))
        collect(collect, *root);
}

void TDaskaPlanesWork::BuildTouchList(TKastroObject* aObj, int SideIndex, TKastroObject* TouchDaska)
{
    if (!aObj || SideIndex < 0 || SideIndex > 5)
        return;
    if (fDevider && SideIndex > 1)
        return;
    if (TouchDaska)
        flist.assign(1, TouchDaska);
    for (TKastroObject* candidate : flist) {
        if (!candidate || candidate == aObj)
            continue;
        if (fDevider) {
            // An object passed as TouchDaska need not be a board, hence the checked cast.
            const auto* board = dynamic_cast<const Tdaska*>(candidate);
            if (!board || !board->Devider)
                continue;
        }
        TPlaneTouch touch;
        // A rejected candidate can leave the record half filled, so it is stored on success only.
        if (FacingTouch(*aObj, SideIndex, *candidate, touch))
            fTouchArray.push_back(touch);
    }
    if (fDevider)
        ConvertToSplit();
}

// Yields at most one touch per candidate: among its faces that look towards the base face within
// the distance limits, the one with the smallest absolute gap.
bool TDaskaPlanesWork::FacingTouch(TKastroObject& aObj, int SideIndex, TKastroObject& candidate,
                                   TPlaneTouch& touch) const
{
    const Vec3f baseNormal = aObj.getSideDirrection(SideIndex);
    const Vec3f corner = aObj.getSidePoint(SideIndex, 0);
    float best = 9999999.0f;
    int face = -1;
    for (int p = 0; p < 6; ++p) {
        const Vec3f normal = candidate.getSideDirrection(p);
        // Opposite unit normals have a dot product of -1, so the sum is near 0. The tolerance lets
        // through a tilt of about 1.8 degrees.
        if (std::abs(Dot(baseNormal, normal) + 1) >= kFacingTolerance)
            continue;
        // The gap runs along the candidate's outward normal and is negative once the base corner
        // lies behind that face. For a face at x = 100 looking towards +x and the default limits
        // of -1 and 1, a corner at 100.5 gives 0.5 and passes, while one at 98 gives -2 and fails.
        const float d = Dot(corner - candidate.getSidePoint(p, 2), normal);
        if (std::abs(d) < std::abs(best) && d >= FminDistance && d <= fMaxDistance) {
            best = d;
            face = p;
        }
    }
    if (face < 0)
        return false;
    touch.distance = best;

    TakeFaceFrame(touch.Base, aObj, SideIndex);
    TakeFaceFrame(touch.Touch, candidate, face);
    const Mat4f toBase = AffineInverted(touch.Base.Matrix);
    TakeCorners(touch.Base, aObj, SideIndex, corner, toBase);
    TakeCorners(touch.Touch, candidate, face, corner, toBase);
    if (FcompleteCalculation) {
        // Base corner 0 is the origin here, so this is the negated position of touch corner 0.
        // XyPoints are not shifted later, unlike the rectangles.
        touch.Offset = touch.Base.XyPoints[0] - touch.Touch.XyPoints[0];
        SetAngles(touch);
    }

    touch.Base.MinMax = BoundsOf(touch.Base.XyPoints);
    touch.Touch.MinMax = BoundsOf(touch.Touch.XyPoints);
    TMinMaxPoints& common = touch.Intersect;
    // The larger of the lower limits and the smaller of the upper ones bound the common part.
    // Rectangles that are apart or share just an edge fail the strict comparisons below.
    common.MinPos = {std::max(touch.Base.MinMax.MinPos.x, touch.Touch.MinMax.MinPos.x),
                     std::max(touch.Base.MinMax.MinPos.y, touch.Touch.MinMax.MinPos.y), 0};
    common.MaxPos = {std::min(touch.Base.MinMax.MaxPos.x, touch.Touch.MinMax.MaxPos.x),
                     std::min(touch.Base.MinMax.MaxPos.y, touch.Touch.MinMax.MaxPos.y), 0};
    const bool overlap = std::abs(common.MaxPos.x) > kMinOverlap && std::abs(common.MaxPos.y) > kMinOverlap &&
                         common.MinPos.x < common.MaxPos.x && common.MinPos.y < common.MaxPos.y;
    if (!overlap)
        return false;
    if (FcompleteCalculation) {
        // Copied before the loop, because common.MinPos is itself shifted to zero there. With base
        // x 0..600 and touch x 100..700 the common part is 100..600: the offset becomes 100, the
        // common part 0..500 and the base rectangle -100..500.
        touch.PreklopOffset = {common.MinPos.x, common.MinPos.y, 0};
        for (Vec3f* point : {&touch.Base.MinMax.MinPos, &touch.Base.MinMax.MaxPos, &touch.Touch.MinMax.MinPos,
                             &touch.Touch.MinMax.MaxPos, &common.MinPos, &common.MaxPos})
            Shift(*point, touch.PreklopOffset);
    }
    return true;
}

// The pointer leads into fTouchArray, so it must not be kept across BuildTouchList, ConvertToSplit
// or SetElement.
PPlaneTouch TDaskaPlanesWork::CurrentTouch() const
{
    return HaxNext() && fiterator >= 0 ? &fTouchArray[std::size_t(fiterator)] : nullptr;
}

void TDaskaPlanesWork::SetCurrentIterator(int value)
{
    if (value >= 0 && value < int(fTouchArray.size()))
        fiterator = value;
}

// Adds the position of the common rectangle to the point, then expresses the sum in the asked
// face's axes. Faces 2 and 3 get x and y swapped.
Vec3f TDaskaPlanesWork::TranslateToCurrent(const Vec3f& aVector, int aPlane, bool aMain) const
{
    const Vec3f v{aVector.x, aVector.y, 0};
    const PPlaneTouch t = CurrentTouch();
    if (!t)
        return v;
    const TTouchPlaneInfo& own = aMain ? t->Base : t->Touch;
    const bool sideEdge = IsSideEdge(aPlane);

    Vec3f d = t->PreklopOffset, e = t->Offset;
    if (aPlane != own.Plane && own.obj && aPlane >= 0 && aPlane < 6) {
        // Base-frame offsets turned into the frame of the asked face.
        const Mat4f toFace = AffineInverted(own.obj->getSideMatrix(aPlane));
        // The depth between the two faces is removed before the turn, as it could otherwise end up
        // in x or y of the asked face.
        e.z = 0;
        d = TransformDirection(TransformDirection(d, t->Base.Matrix), toFace);
        e = TransformDirection(TransformDirection(e, t->Base.Matrix), toFace);
        d.z = 0;
    }
    // For point (5, 7) and offset (100, 20), a side edge gets (27, 105) and another face (105,
    // 27).
    if (aMain)
        return sideEdge ? Vec3f{v.y + d.y, v.x + d.x, 0} : Vec3f{v.x + d.x, v.y + d.y, 0};

    Vec3f r;
    if (t->Touch.Plane == aPlane) {
        // Adding Offset moves the origin from base corner 0 to touch corner 0. The sum is still in
        // base axes, so it goes through world axes into those of the touching face.
        const Vec3f world = TransformDirection(v + t->PreklopOffset + t->Offset, t->Base.Matrix);
        r = TransformDirection(world, AffineInverted(t->Touch.Matrix));
    } else {
        r = v + d + e;
    }
    if (sideEdge)
        std::swap(r.x, r.y);
    return r;
}

} // namespace kastro
