/*
 * Builds a whole carcass element of one of four kinds from the program defaults. CreateCarcass
 * resets the shared CarcassBuildParams, loads the defaults for the kind, creates the element and
 * lets the corner or standard builder fill it while recalculation is off. Formulas are evaluated
 * once afterwards. Since the parameters are one global object, only one build can be under way at
 * a time.
 */
#include "construction/carcass/carcassbuilder.h"

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/log.h"
#include "model/element.h"
#include "model/hardwareroles.h"
#include "model/recalcqueue.h"

#include <memory>
#include <string>

namespace kastro {

TCarcassBuildParams CarcassBuildParams;

bool TCarcassBuildParams::IsCorner() const
{
    return Kind == PK || Kind == VK;
}

bool TCarcassBuildParams::IsStanding() const
{
    return Kind == PC || Kind == PK;
}

namespace {

// Returns a reference into the program defaults, so writing through it changes them. Any kind
// other than the first three gets the wall corner defaults, so callers check the range first.
TdefElm& KindDefaults(int kind)
{
    Tdefaultdata& d = ProgramDefaults;
    switch (kind) {
    case PC: return d.PodniKO;
    case PK: return d.PodniKU;
    case VC: return d.ViseciKO;
    default: return d.ViseciKU;
    }
}

// Boards are created with formulas that name boards made after them: nothing is
// evaluated until the build is over, and recalculation is on again afterwards
// whatever happens on the way.
class TRecalcOffWhileBuilding {
public:
    TRecalcOffWhileBuilding() { RecalcEnabled = false; }
    ~TRecalcOffWhileBuilding() { RecalcEnabled = true; }
    TRecalcOffWhileBuilding(const TRecalcOffWhileBuilding&) = delete;
    TRecalcOffWhileBuilding& operator=(const TRecalcOffWhileBuilding&) = delete;
};

} // namespace

void LoadCarcassDefaults()
{
    TCarcassBuildParams& p = CarcassBuildParams;
    Tdefaultdata& d = ProgramDefaults;
    const TdefElm& kind = KindDefaults(p.Kind);
    p.H = kind.vis;
    p.W = kind.sir;
    p.D = kind.dub;
    p.N = kind.N;
    p.U = kind.U;
    p.C = kind.C;
    const bool standing = p.IsStanding();
    // For standing carcasses U takes precedence over N, and with neither the base height is 0.
    // Wall carcasses consider only U.
    if (standing)
        p.BaseHeight = p.U ? d.DefUrPO.vis : p.N ? float(d.DefNogice.vis) : 0.0f;
    else
        p.BaseHeight = p.U ? d.DefUrVI.vis : 0.0f;
    p.RecessDepth = standing ? d.DefUrPO.dub : d.DefUrVI.dub;
    p.T = d.DefOstalo.debda;
    const TDefLedja& back = standing ? d.DefLedja : d.DefLedjaViseci;
    p.BackType = back.tip;
    if (p.BackType < 0 || p.BackType > 3) {
        LogWarning("Carcass back type " + std::to_string(p.BackType) + " is not one of 0 to 3; built without a back");
        p.BackType = 3;
    }
    p.BackThickness = back.deb;
    p.BackGroove = back.ure;
    p.BackInset = back.uvu;
    d.DefGornja.tip = 1;
}

float GetBackAllowance()
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    switch (p.BackType) {
    // Type 0 takes only the thickness, types 1 and 2 also the inset: thickness 8 and inset 10 give
    // 18. Type 3 has no back and takes nothing.
    case 0: return p.BackThickness;
    case 1:
    case 2: return p.BackThickness + p.BackInset;
    default: return 0;
    }
}

TElement* CreateCarcass(int kind, int topOption)
{
    if (kind < PC || kind > VK) {
        LogWarning("No carcass of kind " + std::to_string(kind) + ": the carcass kinds are 2 to 5");
        return nullptr;
    }
    TCarcassBuildParams& p = CarcassBuildParams;
    // Declared outside the block so that it outlives the recalculation guard, and owned here so
    // that an exception during the build frees the element.
    std::unique_ptr<TElement> element;
    {
        TRecalcOffWhileBuilding recalcOff;
        // Clears what the previous build left. Kind must be set again before LoadCarcassDefaults,
        // which chooses the defaults by it.
        p = {};
        p.Kind = kind;
        p.TopOption = topOption;
        LoadCarcassDefaults();
        const double y = p.IsStanding() ? 0.0 : double(ProgramDefaults.DefOstalo.visvis);
        element = std::make_unique<TElement>();
        // A corner carcass is square in plan; its arm depth is the variable "BOKOVI".
        element->Initialize(0, y, 0, p.H, p.W, p.IsCorner() ? p.W : p.D, 18);
        p.Element = element.get();
        element->SetTipElementa(TTipElementa(kind));
        GiveDefaultHardware(element.get(), nullptr, PoElement);
        if (p.IsCorner())
            CreateCornerCarcass();
        else
            CreateStandardCarcass(kind);
    }
    // Runs after the block has closed, because the guard's destructor turns recalculation back on.
    element->RecalcFormula(nullptr);
    if (ActiveWall == kFreePlacementWall) {
        element->SetXPos(RoundHalfEven(ProgramDefaults.defSobaDim.sir / 2));
        element->SetZPos(RoundHalfEven(ProgramDefaults.defSobaDim.duz / 2));
    }
    // Ownership passes to the caller.
    return element.release();
}

TElement* CreateCarcassWithSizes(int kind, float height, float width, float depth, int topOption)
{
    // An invalid kind goes straight on to be logged and answered with null; otherwise KindDefaults
    // would pick the wall corner entry and its sizes would be overwritten.
    if (kind < PC || kind > VK)
        return CreateCarcass(kind, topOption);
    // The sizes reach the build through the program defaults and stay there, so a later
    // CreateCarcass of this kind starts from them.
    TdefElm& defaults = KindDefaults(kind);
    defaults.vis = height;
    defaults.sir = width;
    defaults.dub = depth;
    return CreateCarcass(kind, topOption);
}

} // namespace kastro
