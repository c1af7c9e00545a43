// The rebuild of a board curve's output list: straight, Bezier and arc parts and
// rounded corners expanded into short straight pieces.
#include "model/curvegeometry.h"
#include "model/curveoutputpool.h"
#include "model/rubnetocke.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

Vec3f Turn(Vec3f v, double degrees)
{
    // Turns in the x-y plane and leaves z alone: {0, R, 0} turned by 90 degrees becomes {-R, 0,
    // 0}.
    const double c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return {float(v.x * c - v.y * s), float(v.x * s + v.y * c), v.z};
}

} // namespace

void TrubneTocke::AddOutputVector(Vec3f v)
{
    // A point already seen in this build is left out, so FvectorList can be shorter than
    // ListaTocaka and their indexes need not agree.
    if (fOutput->SeenVectors.Insert(v))
        FvectorList.push_back(v);
}

std::size_t TrubneTocke::OutputPointBound() const
{
    std::size_t bound = 0;
    for (const auto& P : Mainlist) {
        // Must follow what MakeOutList emits: a piece of 8 segments has 9 points, and a rounded
        // corner before it brings 9 more, 18 in all. An open curve's last point is counted as
        // well, so the result is an upper limit.
        const std::size_t run = P->AStyle() == RLine ? 2 : std::size_t(std::max(P->Segments(), 1)) + 1;
        bound += P->AStyle() != Rarc && P->TangentMode() == TaRadius ? 2 * run : run;
    }
    return bound;
}

void TCurveOutputPool::Grow(std::size_t count)
{
    if (count <= fCapacity)
        return;
    // Room is added as a new block and existing blocks stay where they are, because ListaTocaka
    // holds pointers to their points. With a capacity of 10, a request for 12 adds a block of 10.
    TBlock* last = &fFirst;
    while (last->next)
        last = last->next.get();
    if (last->points) {
        last->next = std::make_unique<TBlock>();
        last = last->next.get();
    }
    // At least doubling, so that a curve growing step by step keeps few blocks.
    // Output points have no parent: each is made as TTocka() would make it.
    last->count = std::max(count - fCapacity, fCapacity);
    last->points = std::make_unique<TTocka[]>(last->count);
    fCapacity += last->count;
}

TTocka& TCurveOutputPool::Point(std::size_t index)
{
    TBlock* block = &fFirst;
    // The index must be below the capacity. With two blocks of 10, index 13 is point 3 of the
    // second.
    while (index >= block->count) {
        index -= block->count;
        block = block->next.get();
    }
    return block->points[index];
}

TTocka& TrubneTocke::NewOutputPoint(const TTocka& P)
{
    // The bound made room for every point; the growth only guards a wrong bound.
    // Only a build appends, to the list it cleared first: the list's length is the
    // number of pool points handed out so far.
    if (ListaTocaka.size() == fOutput->Capacity())
        fOutput->Grow(fOutput->Capacity() + 1);
    TTocka& point = fOutput->Point(ListaTocaka.size());
    point.MakeOutputCopy(P);
    point.s = P.s + 1;
    ListaTocaka.push_back(&point);
    return point;
}

void TrubneTocke::AddOutputPoint(const TTocka& P, Vec3f v, bool clamp)
{
    TTocka& point = NewOutputPoint(P);
    point.SetOrgCoord(v);
    // Clamping comes before the coordinate is read back, so both lists describe the same clamped
    // point.
    if (clamp)
        ClampToBoard(point);
    AddOutputVector(point.GetOrg());
}

void TrubneTocke::BuildBezierSegment(const TTocka& P, Vec3f start, Vec3f C1, Vec3f C2, Vec3f end, int segs)
{
    // Both ends are included, so segs must be at least 1. With one segment only start and end come
    // out and the handles have no effect, which is how straight parts pass through here.
    for (int i = 0; i <= segs; ++i) {
        const float t = float(i) / float(segs), u = 1 - t;
        const Vec3f v = start * (u * u * u) + C1 * (3 * t * u * u) + C2 * (3 * t * t * u) + end * (t * t * t);
        AddOutputPoint(P, v, true);
    }
}

void TrubneTocke::BuildArcSegment(const TTocka& P, const TTocka& N, int segs)
{
    const Vec3f Pa = P.GetOrg(), Pb = N.GetOrg();
    const double L = std::hypot(double(Pb.x - Pa.x), double(Pb.y - Pa.y));
    const double h = L / 2, R = P.ArcRadius();
    if (R < h || R <= 0) {
        // Too small a radius for the chord: a straight part.
        for (const TTocka* end : {&P, &N}) {
            TTocka& point = NewOutputPoint(*end);
            point.s = P.s + 1;
            AddOutputVector(point.GetOrg());
        }
        return;
    }
    // The chord's angle from the y axis, negative when it runs towards larger x, so that turning
    // {0, L, 0} by a0 gives the chord itself.
    double a0 = L == 0 ? 0 : std::acos(std::clamp((Pb.y - Pa.y) / L, -1.0, 1.0)) / kDeg;
    if (Pa.x < Pb.x)
        a0 = -a0;
    // The angle the chord spans at the centre, and e the angle between chord and radius at its
    // end. A chord of 1 with radius 1 gives 60 for both; theta / 2 + e is 90 degrees.
    const double theta = 2 * std::asin(std::min(h / R, 1.0)) / kDeg;
    const double e = std::acos(std::min(h / R, 1.0)) / kDeg;
    // ARplus takes the short way round, otherwise the rest of the circle is swept backwards to the
    // same end. With theta 60 and 6 segments the step is 10 or -50 degrees.
    double step = (P.ArcStyle() == ARplus ? theta : theta - 360) / segs;
    double a1 = a0 + e, a2 = a0 - e - theta;
    if (P.ArcCentar()) {
        a1 = a0 - e;
        a2 = a0 + e + theta;
        step = -step;
    }
    // The centre seen from Pa lies at angle a1; a2 is the opposite direction, from the centre back
    // to Pa, where the sweep begins. ArcCentar mirrors both to the other side of the chord.
    const Vec3f C = Pa + Turn({0, float(R), 0}, a1);
    Vec3f v = Turn({0, float(R), float(P.depth)}, a2);
    const double dz = (Pa.z - Pb.z) / segs;
    for (int i = 0; i <= segs; ++i) {
        if (i > 0)
            v = Turn(v, step);
        TTocka& point = NewOutputPoint(i < segs ? P : N);
        point.s = P.s + 1;
        // The end points keep the coordinates of P and N, so rounding in the repeated turns cannot
        // open a gap there. Between them the depth changes evenly.
        if (i > 0 && i < segs) {
            point.x = C.y + v.y;
            point.z = C.x + v.x;
            point.depth = P.depth - i * dz;
        }
        ClampToBoard(point);
        AddOutputVector(point.GetOrg());
    }
}

void TrubneTocke::BildOutList()
{
    fOutListOwed = false;
    MakeOutList();
    NotifyChange();
}

void TrubneTocke::InvalidateOutList()
{
    // Only marks the list as owed, so several changes in a row can share one build; listeners are
    // told at once.
    if (FMode != RTDisable)
        fOutListOwed = true;
    NotifyChange();
}

void TrubneTocke::MakeOwedOutList() const
{
    // Readers are const; the list they see is derived state of this curve.
    auto* self = const_cast<TrubneTocke*>(this);
    // No notification here: InvalidateOutList sent it when the list became owed.
    self->fOutListOwed = false;
    self->MakeOutList();
}

void TrubneTocke::MakeOutList()
{
    if (FMode != RTDisable) {
        FvectorList.clear();
        if (fOutput)
            fOutput->SeenVectors.Clear();
        else
            fOutput = std::make_unique<TCurveOutputPool>();
        // Without main points there is no output either.
        SegmentList.clear();
        // Clears the pointers only; the pool keeps its points, and this build writes over them
        // from index 0.
        ListaTocaka.clear();
        if (!Mainlist.empty()) {
            const std::size_t bound = OutputPointBound();
            fOutput->Grow(bound);
            ListaTocaka.reserve(bound);
            FvectorList.reserve(bound);
            const int count = Count();
            // Four points make 3 pieces when open and 4 when closed, the last running back to
            // point 0 through i % count.
            const int n = Fotvorena ? count - 1 : count;
            SegmentList.reserve(std::size_t(std::max(n, 0)));
            TTocka* P = Mainlist[0].get();
            for (int i = 1; i <= n; ++i) {
                TTocka* N = Mainlist[size_t(i % count)].get();
                const int segs = P->AStyle() == RLine ? 1 : std::max(P->Segments(), 1);
                const int first = int(ListaTocaka.size());
                if (P->AStyle() == Rarc) {
                    BuildArcSegment(*P, *N, segs);
                } else {
                    Vec3f start = P->GetOrg();
                    const Vec3f prevHandle = P->PrevControlpoint().FCoord, nextHandle = P->NextControlpoint().FCoord;
                    if (P->TangentMode() == TaRadius) {
                        const float d = PointDistance(prevHandle, start) * 1000.0f;
                        const Vec3f C1 = InterpolatePoint(prevHandle, start, 0.56f * d);
                        const Vec3f C2 = InterpolatePoint(nextHandle, start, 0.56f * d);
                        BuildBezierSegment(*P, prevHandle, C1, C2, nextHandle, segs);
                        // The corner ended at the next handle, so the piece that follows starts
                        // there.
                        start = nextHandle;
                    }
                    // A rounded next point begins its corner at its previous handle, so this piece
                    // stops there.
                    const Vec3f end = N->TangentMode() == TaRadius ? N->PrevControlpoint().FCoord : N->GetOrg();
                    BuildBezierSegment(*P, start, nextHandle, N->PrevControlpoint().FCoord, end, segs);
                }
                // A segment covers its leading corner as well: a straight part after a rounded
                // corner counts 2 + 2 points.
                SegmentList.emplace_back(this, first, int(ListaTocaka.size()) - first);
                P = N;
            }
        }
    }
}

} // namespace kastro
