// The legs of a carcass on legs: four under a straight carcass, five under a corner
// one (the front right leg is split between the two arms).

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/carcasswords.h"
#include "foundation/defaultdata.h"
#include "foundation/nametables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/hardwareroles.h"

namespace kastro {

namespace {

constexpr TBoardKind kLeg{5, VertBok, -1, PoNogica};

Tdaska* AddLeg(PartNameKey position, double x, double z, const std::string& xFormula, const std::string& zFormula)
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    const std::string name = DefaultPartNames[VNNOGICA] + "_" + DefaultPartNames[position];
    Tdaska* leg = AddBoard(*p.Element, name, kLeg, x, 0, z, p.BaseHeight, ProgramDefaults.DefNogice.deb, 18);
    SetFormulas(*leg, {{fiX, xFormula}, {fiZ, zFormula}, {fiH, DefaultPartNames[VNPOD] + ".y"}});
    return leg;
}

} // namespace

void CreateCarcassLegs()
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    const TdefNog& legs = ProgramDefaults.DefNogice;
    const TSizeWords w = SizeWords();
    const double L = legs.L, R = legs.D, P = legs.P, Z = legs.Z, A = GetBackAllowance();
    const double W = p.W, D = p.D;
    const std::string left = ValueText(L), right = w.S + "-" + ValueText(R), front = "0-" + ValueText(P);
    // The rear legs stand the back allowance and the rear inset in front of the rear.
    const std::string rear = "0-" + (p.IsCorner() ? w.S : w.D) + "+" + ValueText(A + Z);

    AddLeg(VNPL, L, -P, left, front);
    if (p.IsCorner()) {
        Tdaska* frontRight = AddLeg(VNPD1, W - R, -P, right, w.Arms + "-" + w.S + "-" + ValueText(P));
        frontRight->SetXPos(W - R);
        frontRight->SetZPos(D - W - P);
        Tdaska* armEnd = AddLeg(VNPD2, L, -(D - Z - A), w.Arms + "-" + left, "0-" + left);
        armEnd->SetXPos(D - L);
        armEnd->SetZPos(-L);
        AddLeg(VNZL, L, A + Z - D, left, rear)->SetZPos(A + Z - W);
        AddLeg(VNZD, W - R, A + Z - D, right, rear)->SetZPos(A + Z - W);
    } else {
        AddLeg(VNPD, W - R, -P, right, front);
        AddLeg(VNZL, L, A + Z - D, left, rear);
        AddLeg(VNZD, W - R, A + Z - D, right, rear);
    }
}

} // namespace kastro
