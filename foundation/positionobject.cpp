/*
 * Keeps an object's place in a tree of objects as position, direction, up and scale vectors, and
 * derives its matrices from them on demand. A change to a vector ends in TransformationChanged,
 * which marks the local matrix and the absolute matrices of the whole subtree as stale; the next
 * read rebuilds them, asking the parents first. Vectors are rows multiplied from the left, so an
 * absolute matrix is local times parent. The angles in FRotation are a second description of the
 * orientation: the matrix is built from FUp and FDirection, and angles reach it only through
 * RotationAnglesChanged.
 */
#include "foundation/positionobject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace kastro {

namespace {

Vec4f Scaled(const Vec4f& v, float s)
{
    return v * s;
}

Vec4f Unit(const Vec4f& v)
{
    const Vec3f n = Normalized(v.xyz());
    return {n.x, n.y, n.z, 0};
}

// An angle from atan2, carried into the other half when the first sign is negative.
float HalfCorrected(float r, float first, float second)
{
    // AngleOf yields only -90 to 90, so the other half turn is restored from the signs: r = 30
    // with both negative becomes 150, r = -30 with a positive second becomes -150.
    if (first < 0)
        return second < 0 ? 180 - r : -180 - r;
    return r;
}

float AngleOf(float along, float a, float b)
{
    // The square root is not negative, which keeps the result between -90 and 90 degrees. The sign
    // is reversed: a vector rising by 30 degrees gives -30.
    return -RadToDeg(std::atan2(along, std::sqrt(a * a + b * b)));
}

Mat4f RotationX(float a)
{
    const float c = std::cos(a), s = std::sin(a);
    Mat4f m = Mat4f::Identity();
    // Each row is the image of one axis, because vectors multiply from the left: Y goes to (0, c,
    // s).
    m[1] = {0, c, s, 0};
    m[2] = {0, -s, c, 0};
    return m;
}

Mat4f RotationY(float a)
{
    const float c = std::cos(a), s = std::sin(a);
    Mat4f m = Mat4f::Identity();
    m[0] = {c, 0, -s, 0};
    m[2] = {s, 0, c, 0};
    return m;
}

Mat4f RotationZ(float a)
{
    const float c = std::cos(a), s = std::sin(a);
    Mat4f m = Mat4f::Identity();
    m[0] = {c, s, 0, 0};
    m[1] = {-s, c, 0, 0};
    return m;
}

} // namespace

TPositonObject::TPositonObject(TFileWorker* aowner)
    : THidableObject(aowner), FPosition(this), FRotation(this), FDirection(this), Fchildren(this, TPartOfOwner{})
{
    // The fourth component is 1 for a point, which translation moves, and 0 for directions and
    // scale. With these defaults the local matrix is the identity.
    FPosition.Initialize(0, 0, 0, 1);
    FDirection.Initialize(0, 0, 1, 0);
    FUp.Initialize(0, 1, 0, 0);
    FScale.Initialize(1, 1, 1, 0);
}

void TPositonObject::TWatchedVector::ChangeRaised()
{
    TXYZObject::ChangeRaised();
    // Lets the owner react to a changed component, after the vector's own handling has run.
    fOwner->VectorChanged(this);
}

TPositonObject::~TPositonObject()
{
    // Freeing each child from its parent's destructor would nest one destructor per
    // level, and a deep chain would overflow the stack. The owned descendants are
    // taken out of their lists first and freed one at a time, deepest first.
    std::vector<TFileWorker*> descendants;
    std::vector<TPositonObject*> owners{this};
    while (!owners.empty()) {
        TPositonObject* owner = owners.back();
        owners.pop_back();
        TChildrenList& list = owner->Fchildren;
        if (!list.OwnsChildren())
            continue;
        const auto entries = list.List();
        std::vector<TFileWorker*> children(entries.begin(), entries.end());
        // Removes repeated entries, since a child listed twice would be deleted twice. The order
        // is by address, so siblings are not freed in list order.
        std::sort(children.begin(), children.end());
        children.erase(std::unique(children.begin(), children.end()), children.end());
        // Ownership is switched off around Clear so that the children survive leaving the list;
        // the loop at the end deletes them.
        list.SetOwnsChildren(false);
        list.Clear();
        list.SetOwnsChildren(true);
        for (TFileWorker* child : children) {
            descendants.push_back(child);
            if (auto* positioned = KindCast<TPositonObject>(child))
                owners.push_back(positioned);
        }
    }
    // A descendant may free another one it holds a claim on (a drill frees the hole
    // group it made on a board of the same tree). What is freed that way is not freed
    // again, and the objects it owned forget it before they go.
    struct FreedWatch : TCFreeNotification {
        std::unordered_set<const void*> freed;
        void FreeNotify(TCFreeNotification* object) override { freed.insert(object); }
    } watch;
    // The watch must be on every notifying descendant before the first delete, because any delete
    // may free another one still waiting in the list.
    for (TFileWorker* child : descendants)
        if (auto* notifying = KindCast<TCFreeNotification>(child))
            notifying->AddNotification(&watch);
    // Owners are entered before their children, so going backwards frees a child before its owner.
    for (auto it = descendants.rbegin(); it != descendants.rend(); ++it) {
        if (watch.freed.contains(*it))
            continue;
        auto* notifying = KindCast<TCFreeNotification>(*it);
        if (notifying && !watch.freed.empty()) {
            const auto registered = notifying->notifyList();
            // Walks a copy, because RemoveNotification alters the registrations being walked.
            const std::vector<TCFreeNotification*> entries(registered.begin(), registered.end());
            for (TCFreeNotification* entry : entries)
                if (watch.freed.contains(entry))
                    notifying->RemoveNotification(entry);
        }
        delete *it;
    }
}

void TPositonObject::Assign(const TFileWorker& Source)
{
    THidableObject::Assign(Source);
    // A source of another kind passes on only what the base class copies. Parent and children are
    // not taken over here.
    if (const auto* s = dynamic_cast<const TPositonObject*>(&Source)) {
        FPosition.Assign(s->FPosition);
        FRotation.Assign(s->FRotation);
        FUp.Assign(s->FUp);
        FDirection.Assign(s->FDirection);
        FScale.Assign(s->FScale);
    }
}

bool TPositonObject::GetCanBeUsed() const
{
    // Availability is passed down the tree: one hidden ancestor makes everything below it
    // unusable.
    return Visible() && (!FParent || FParent->CanBeUsed());
}

// ---------------------------------------------------------------- children

std::size_t TPositonObject::AddChild(TPositonObject* aChild)
{
    const std::size_t index = Fchildren.Add(aChild);
    // The list entry and the back pointer are separate: SetParent alone does not enter the child
    // in any list. aChild is dereferenced, so it must not be null.
    aChild->SetParent(this);
    return index;
}

TPositonObject* TPositonObject::getChild(std::size_t index) const
{
    return KindCast<TPositonObject>(Fchildren.getChild(index));
}

void TPositonObject::SetParent(TPositonObject* Value)
{
    FParent = Value;
    // The cached absolute matrices were made in the old parent's frame.
    InvalidateAbsoluteMatrices();
}

// ---------------------------------------------------------------- vectors and moves

Vec4f TPositonObject::LeftVector() const
{
    // With the default Up (0,1,0) and Direction (0,0,1) this is (1,0,0), the X row of the matrix.
    // RightVector is its opposite, so a positive Slide then goes toward -X.
    return Cross(FUp.AsVector(), FDirection.AsVector());
}

Vec4f TPositonObject::RightVector() const
{
    return Cross(FDirection.AsVector(), FUp.AsVector());
}

void TPositonObject::Move(float ADistance)
{
    FPosition.AddScaledVector(ADistance, FDirection.AsVector());
}

void TPositonObject::Lift(float ADistance)
{
    FPosition.AddScaledVector(ADistance, FUp.AsVector());
    TransformationChanged();
}

void TPositonObject::Slide(float ADistance)
{
    FPosition.AddScaledVector(ADistance, RightVector());
    TransformationChanged();
}

void TPositonObject::VectorChanged(TFileWorker* sender)
{
    if (sender == &FDirection) {
        // Keep Direction a unit vector and Up perpendicular to it.
        Vec4f d = FDirection.AsVector();
        // A zero vector has no direction to normalize, so +Z stands in.
        if (Length(d.xyz()) == 0)
            d = {0, 0, 1, 0};
        d = Unit(d);
        // Must be the direct setter: one that raised a change would enter this method again
        // without end.
        FDirection.SetDirectVector(d);
        const Vec4f up = FUp.AsVector();
        Vec4f right = Cross(d, up);
        // Direction and Up are parallel here, so their cross product gives no usable right vector,
        // and Z or else X takes Direction's place. For both at (0,1,0), right becomes (-1,0,0) and
        // the new Up (0,0,-1).
        if (Length(right.xyz()) < 1e-5f) {
            right = Cross(Vec4f{0, 0, 1, 0}, up);
            if (Length(right.xyz()) < 1e-5f)
                right = Cross(Vec4f{1, 0, 0, 0}, up);
        }
        const Vec4f newUp = Unit(Cross(right, d));
        FUp.SetDirectVector({newUp.x, newUp.y, newUp.z, up.w});
    }
    TransformationChanged();
}

void TPositonObject::Pitch(float angle)
{
    // The axis is taken before either vector turns, since it is computed from both. Turning both
    // about this one axis keeps them perpendicular, and normalizing stops rounding errors from
    // building up over many calls.
    const Vec3f axis = RightVector().xyz();
    FUp.Rotate(axis, -DegToRad(angle));
    FUp.Normalize();
    FDirection.Rotate(axis, -DegToRad(angle));
    FDirection.Normalize();
    const Vec4f d = FDirection.AsVector();
    FRotation.SetX(HalfCorrected(AngleOf(d.y, d.x, d.z), d.x, d.y));
    TransformationChanged();
}

void TPositonObject::Turn(float angle)
{
    // A copy of the axis is needed, because FUp itself is rewritten before FDirection is turned
    // about it.
    const Vec3f axis = FUp.Vektor();
    FUp.Rotate(axis, DegToRad(angle));
    FUp.Normalize();
    FDirection.Rotate(axis, DegToRad(angle));
    FDirection.Normalize();
    const Vec4f d = FDirection.AsVector();
    FRotation.SetY(HalfCorrected(AngleOf(d.x, d.y, d.z), d.x, d.y));
    TransformationChanged();
}

void TPositonObject::Roll(float angle)
{
    const Vec3f axis = FDirection.Vektor();
    FUp.Rotate(axis, DegToRad(angle));
    FUp.Normalize();
    FDirection.Rotate(axis, DegToRad(angle));
    FDirection.Normalize();
    // Read after the turn, because the roll angle is measured on the new right vector's rise.
    const Vec4f r = RightVector();
    FRotation.SetZ(HalfCorrected(AngleOf(r.y, r.x, r.z), r.x, r.y));
    TransformationChanged();
}

void TPositonObject::SetAngle(int index, float value)
{
    if (FRotation.Coord(index) == value)
        return;
    Vec4f r = FRotation.AsVector();
    // One changed angle rebuilds the whole orientation from all three, replacing whatever FUp and
    // FDirection held.
    r[index] = value;
    FRotation.SetDirectVector(r);
    RotationAnglesChanged();
}

void TPositonObject::RotationAnglesChanged()
{
    const Vec4f a = FRotation.AsVector();
    // With row vectors the leftmost factor acts first: Z, then X, then Y. Angles (0, 90, 0) take
    // the direction (0,0,1) to (1,0,0).
    const Mat4f m = RotationZ(DegToRad(a.z)) * (RotationX(DegToRad(a.x)) * RotationY(DegToRad(a.y)));
    // Up goes in first, because a change of FDirection makes VectorChanged realign the stored Up;
    // an old Up there would give a different roll.
    FUp.SetDirectVector(Unit(Vec4f{0, 1, 0, 0} * m));
    FDirection.SetAsVector(Vec4f{0, 0, 1, 0} * m);
    FDirection.Normalize();
    TransformationChanged();
}

void TPositonObject::MoveObjectAround(TPositonObject* anObject, float pitchDelta, float turnDelta)
{
    if (!anObject)
        return;
    const Vec3f own = AbsoluteAffinePosition();
    // The offset from anObject to this object; its length is the orbit radius and stays the same.
    // Only the position changes here, not the orientation.
    const Vec3f T = own - anObject->AbsoluteAffinePosition();
    const float dist = Length(T);
    const Vec3f up = AbsoluteAffineUp();
    Vec3f n = Normalized(T);
    Vec3f right = Cross(up, n);
    // When the offset is parallel to Up, the cross product vanishes and a fixed X axis serves
    // instead.
    right = Length(right) < 0.001f ? Vec3f{1, 0, 0} : Normalized(right);
    constexpr float kMargin = 0.025f;
    // p is the angle between Up and the offset. The margin of 0.025 radians keeps the orbit off
    // both poles, where the right axis is undefined.
    const float p = std::clamp(std::acos(std::clamp(Dot(up, n), -1.0f, 1.0f)) + DegToRad(pitchDelta), kMargin,
                               kPi - kMargin);
    // Tilting Up by p about right gives the new offset's direction, which is then turned about Up.
    Vec4f rotated = RotatedAboutAxis({up.x, up.y, up.z, 0}, right, -p);
    rotated = RotatedAboutAxis(rotated, up, -DegToRad(turnDelta));
    n = rotated.xyz() * dist;
    // Equals anObject's position plus the new offset. It is absolute, so it is converted below
    // when there is a parent.
    const Vec3f target = own + (n - T);
    Vec4f position{target.x, target.y, target.z, 1};
    if (FParent)
        position = FParent->AbsoluteToLocal(position);
    FPosition.SetAsVector(position);
}

// ---------------------------------------------------------------- matrices

void TPositonObject::RebuildMatrix()
{
    const Vec4f scale = FScale.AsVector();
    Mat4f m;
    m[0] = Scaled(LeftVector(), scale.x);
    m[1] = Scaled(FUp.AsVector(), scale.y);
    m[2] = Scaled(FDirection.AsVector(), scale.z);
    m[3] = FPosition.AsVector();
    // Until the first build there is no previous matrix to compare with: the flag is set.
    const bool stale = (FChanges & ocTransformation) ||
                       std::memcmp(FLocalMatrix.value.data(), m.data(), sizeof(float) * 16) != 0;
    FLocalMatrix.value = m;
    FChanges &= ~ocTransformation;
    // A new local matrix makes the absolute matrices of the whole subtree stale.
    if (stale)
        InvalidateAbsoluteMatrices();
}

void TPositonObject::TransformationChanged()
{
    // Further changes before the next rebuild are absorbed, so a series of them calls Change once.
    if (FChanges & ocTransformation)
        return;
    FChanges |= ocTransformation;
    InvalidateAbsoluteMatrices();
    Change();
}

void TPositonObject::InvalidateAbsoluteMatrices()
{
    constexpr TObjectChanges both = ocAbsoluteMatrix | ocInvAbsoluteMatrix;
    // Stopping here relies on a rule: if both flags are set, the descendants' matrices are stale
    // too. It holds because refreshing a child's matrix refreshes one of its parent's first.
    if ((FChanges & both) == both)
        return;
    FChanges |= both;
    for (TFileWorker* c : Fchildren.List())
        if (auto* child = KindCast<TPositonObject>(c))
            child->InvalidateAbsoluteMatrices();
}

const Mat4f& TPositonObject::Matrix()
{
    RebuildMatrix();
    return FLocalMatrix.value;
}

const Mat4f& TPositonObject::AbsoluteMatrixAsAddress()
{
    if (!(FChanges & ocAbsoluteMatrix))
        return FAbsoluteMatrix.value;
    RebuildMatrix();
    const Mat4f& local = FLocalMatrix.value;
    FAbsoluteMatrix.value = FParent ? local * FParent->AbsoluteMatrixAsAddress() : local;
    // The flag is cleared last, because RebuildMatrix may set it again. A new absolute matrix
    // makes the stored inverse outdated.
    FChanges = static_cast<TObjectChanges>((FChanges & ~ocAbsoluteMatrix) | ocInvAbsoluteMatrix);
    return FAbsoluteMatrix.value;
}

const Mat4f& TPositonObject::InvAbsoluteMatrixAsAddress()
{
    if (!(FChanges & ocInvAbsoluteMatrix))
        return FInvAbsoluteMatrix.value;
    const Vec4f s = FScale.AsVector();
    // With unit scale the inverse is built from the parent's: the inverse of local times parent is
    // parent inverse times local inverse. Any other scale takes the general inversion of the
    // absolute matrix.
    if (s.x == 1 && s.y == 1 && s.z == 1 && s.w == 0) {
        RebuildMatrix();
        const Mat4f localInverse = AffineInverted(FLocalMatrix.value);
        FInvAbsoluteMatrix.value = FParent ? FParent->InvAbsoluteMatrixAsAddress() * localInverse : localInverse;
    } else {
        FInvAbsoluteMatrix.value = Inverted(AbsoluteMatrixAsAddress());
    }
    FChanges &= ~ocInvAbsoluteMatrix;
    return FInvAbsoluteMatrix.value;
}

void TPositonObject::SetAbsoluteMatrix(const Mat4f& value)
{
    // Solves absolute = local times parent for the local matrix.
    SetLocalMatrix(FParent ? value * FParent->InvAbsoluteMatrixAsAddress() : value);
}

void TPositonObject::SetLocalMatrix(const Mat4f& m)
{
    FLocalMatrix.value = m;
    // Splits the matrix back into vectors: row lengths become the scale and unit rows the axes, so
    // rows (2,0,0), (0,3,0), (0,0,1) give scale (2,3,1). The left row supplies only its length, as
    // RebuildMatrix recomputes its direction from Up and Direction; m should therefore have
    // perpendicular, unmirrored axes.
    FDirection.SetDirectVector(Unit(m[2]));
    FUp.SetDirectVector(Unit(m[1]));
    FScale.SetDirectVector({Length(m[0].xyz()), Length(m[1].xyz()), Length(m[2].xyz()), 0});
    FPosition.SetDirectVector(m[3]);
    TransformationChanged();
}

Vec4f TPositonObject::AbsoluteAxis(int row)
{
    // Normalizing removes the scale, including that of the parents. Rows 0 to 2 are the axes; row
    // 3 is the position.
    return Unit(AbsoluteMatrixAsAddress()[row]);
}

Vec4f TPositonObject::FromParentFrame(const Vec4f& v)
{
    // Converts an absolute vector into the parent's frame, where the stored vectors live; without
    // a parent the two frames are the same.
    return FParent ? FParent->AbsoluteToLocal(v) : v;
}

void TPositonObject::SetAbsolutePosition(const Vec4f& v)
{
    FPosition.SetAsVector(FromParentFrame(v));
}

void TPositonObject::SetAbsoluteDirection(const Vec4f& v)
{
    FDirection.SetAsVector(FromParentFrame(v));
}

void TPositonObject::SetAbsoluteUp(const Vec4f& v)
{
    FUp.SetAsVector(FromParentFrame(v));
    // Has no further effect when the transformation is already marked as changed.
    TransformationChanged();
}

} // namespace kastro
