/*
 * Works out where a handle stands on a front, how it is turned and which openings its position
 * permits. Ordinary handles use a grid of three columns and three rows, mounted profiles one of
 * four edges, and a position of the other family is converted through the tables first. Both
 * CalcPosition methods expect aSize to be filled in and write the rotation angle back into the
 * setup; the one for profiles also writes the area taken and the new width.
 */
#include "construction/carcass/handlehelpers.h"

#include "construction/carcass/handleplacement.h"
#include "construction/carcass/handlesetup.h"
#include "construction/carcass/handletables.h"

#include <cmath>

namespace kastro {
namespace {

// v turned about z by a quarter-turn angle (0, 90, 180, -90), exactly.
Vec3f Turned(const Vec3f& v, float angle)
{
    // Swapping components avoids the rounding of sine and cosine. The exact comparisons hold
    // because the angles come from the literals in this code.
    if (angle == 90)
        return {-v.y, v.x, v.z};
    if (angle == 180)
        return {-v.x, -v.y, v.z};
    if (angle == -90)
        return {v.y, -v.x, v.z};
    return v;
}

struct FrontalTurn {
    float angle, fx, fy;
};

// How a frontal handle turns, and which factors of its turned size bring its outline
// to the same side of the anchor as its position lies on the front.
FrontalTurn FrontalTurnOf(TorjntacijaRuckice orientation, bool turned, int c, int r)
{
    const float hc = c / 2.0f, hr = r / 2.0f;
    // A turned size can be negative, which is why there are two forms of factor. In column 0 at 90
    // degrees fx is -1 and a handle 20 high has a turned x of -20, so the origin moves 20 right
    // and the outline lies to the right of the anchor.
    if (orientation == roVertical)
        return turned ? FrontalTurn{-90, -hc, hr - 1} : FrontalTurn{90, hc - 1, -hr};
    return turned ? FrontalTurn{180, hc - 1, hr - 1} : FrontalTurn{0, -hc, -hr};
}

// The profile's turn on the top, right, bottom and left edge.
constexpr float EdgeAngles[4] = {0, -90, 180, 90};

// The handle position attached to the front, or the front's last one of the family.
std::uint8_t CurrentPosition(const TRuckicaNaFronti& front, bool edge)
{
    // The attached position may belong to either family; the callers convert it. The last edge is
    // stored as a bare number from the top, so the offset is added to make it a position.
    if (const TRuckicaSetup* setup = front.RuckicaSetup())
        return setup->GetPolozaj();
    const TPolozajRuckiceRec& last = front.ZadnjiPolozajRuckice();
    return edge ? std::uint8_t(FirstEdgePosition + last.ZadnjiNasadnaPolozaj) : last.ZadnjiFrontalniPolozaj;
}

} // namespace

std::uint8_t TFrontalnaHelper::FrontalPosition(std::uint8_t position, TotvaranjeFronte opening)
{
    if (!IsEdgePosition(position))
        return position;
    return NasadnaUFrontalnu[opening % OpeningCount][(position - FirstEdgePosition) % 4];
}

Vec3f TFrontalnaHelper::CalcPosition(const Vec3f& FrontaSize, const TRuckicaNaFronti& FrontaData,
                                     TRuckicaSetup& RuckicaSetup, const Vec3f& result)
{
    const std::uint8_t p = FrontalPosition(RuckicaSetup.GetPolozaj(), FrontaData.OtvaranjeFronte());
    const int c = p / 3, r = p % 3;
    const Vec3f& odmak = FrontaData.Odmak();
    // The offset counts inwards from the sides: on a width of 400 with offset 50, columns 0, 1 and
    // 2 give 50, 200 and 350.
    const float x = FrontaSize.x * c / 2 + (1 - c) * odmak.x;
    float y = FrontaSize.y * r / 2 + (1 - r) * odmak.y;
    // A non-zero middle offset is an absolute height from the lower edge, not a shift from the
    // centre; zero means the centre.
    if (r == 1 && FrontaData.MiddleYOffset() != 0)
        y = FrontaData.MiddleYOffset();

    const bool turned = RuckicaSetup.getRotacijeAsBoolean(FrontaData.OrjntacijaRuckice(), FrontaData.OtvaranjeFronte(), p);
    const FrontalTurn turn = FrontalTurnOf(FrontaData.OrjntacijaRuckice(), turned, c, r);
    RuckicaSetup.fRotationAngle = turn.angle;
    const Vec3f size = Turned(RuckicaSetup.aSize, turn.angle);
    return {x + turn.fx * size.x, y + turn.fy * size.y, result.z + size.z};
}

TSetOtvaranjaFronte TFrontalnaHelper::GetMogucaOtvaranja(const TRuckicaNaFronti& FrontaData)
{
    return OtvaranjaZaFrontalnu[FrontalPosition(CurrentPosition(FrontaData, false), FrontaData.OtvaranjeFronte())];
}

void TFrontalnaHelper::SetPolozajFromIndex(std::uint8_t aindex, TRuckicaNaFronti& FrontaData)
{
    FrontaData.FPolozajRuckice.ZadnjiFrontalniPolozaj = aindex;
}

std::uint8_t TnasadnaHelper::EdgeOf(std::uint8_t position)
{
    // The table yields edge positions, not bare edge numbers, so the subtraction below fits both
    // cases.
    if (!IsEdgePosition(position))
        position = FrontalnaUNasadnu[position % FrontalPositionCount];
    return std::uint8_t((position - FirstEdgePosition) % 4);
}

Vec3f TnasadnaHelper::CalcPosition(const Vec3f& FrontaSize, const TRuckicaNaFronti&, TRuckicaSetup& RuckicaSetup)
{
    const std::uint8_t e = EdgeOf(RuckicaSetup.GetPolozaj());
    const float angle = EdgeAngles[e];
    RuckicaSetup.fRotationAngle = angle;
    const Vec3f rv = Turned(RuckicaSetup.aSize, angle);
    const float W = FrontaSize.x, H = FrontaSize.y;
    // The origins allow for the turned size so that the profile stays inside the front. On 400 by
    // 700, a right profile of 700 by 20 turns to (20, -700) and starts at (380, 700), running down
    // to 0.
    const Vec3f origins[4] = {{0, H - rv.y, 0}, {W - rv.x, H, 0}, {W, -rv.y, 0}, {-rv.x, 0, 0}};
    SetClientRect(RuckicaSetup, rv, e);
    RuckicaSetup.SetNewNasadnaSirina(e == pnTop || e == pnBottom ? W : H);
    return origins[e];
}

TSetOtvaranjaFronte TnasadnaHelper::GetMogucaOtvaranja(const TRuckicaNaFronti& FrontaData)
{
    return OtvaranjaZaNasadnu[EdgeOf(CurrentPosition(FrontaData, true))];
}

void TnasadnaHelper::SetPolozajFromIndex(std::uint8_t aindex, TRuckicaNaFronti& FrontaData)
{
    FrontaData.FPolozajRuckice.ZadnjiNasadnaPolozaj = aindex;
}

void TnasadnaHelper::SetClientRect(TRuckicaSetup& RuData, const Vec3f& RV, std::uint8_t fPolozaj)
{
    TFrontClientRect rect;
    // Turned sizes may be negative, while the area taken is a positive amount. Bottom and left
    // profiles also move the origin of the free area; top and right ones do not.
    const float ax = std::fabs(RV.x), ay = std::fabs(RV.y);
    switch (fPolozaj) {
    case pnTop: rect.size = {0, ay, 0}; break;
    case pnRight: rect.size = {ax, 0, 0}; break;
    case pnBottom: rect.position = {0, ay, 0}; rect.size = {0, ay, 0}; break;
    case pnLeft: rect.position = {ax, 0, 0}; rect.size = {ax, 0, 0}; break;
    default: break;
    }
    RuData.FrontaClientRect = rect;
}

} // namespace kastro
