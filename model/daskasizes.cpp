// A board's position, sizes and thickness with what follows a change: the element
// recalculates, the curves and hole groups follow, and the material is checked.
#include "foundation/defaultdata.h"
#include "model/boardmaterials.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/tockesystem.h"


namespace kastro {

// The collision check comes second so that it sees the recalculated element. A board without an
// element does neither.
void Tdaska::AskElementToRecalculate()
{
    if (TElement* element = ParentElement()) {
        element->RecalcFormula(this);
        if (const auto& check = ModelServices().CollisionCheck)
            check(*element);
    }
}

void Tdaska::RecalcHandles()
{
    for (int i = 0; i < fRuckeList.Count(); ++i)
        fRuckeList.Item(i)->RecalcFormula(this);
}

void Tdaska::RelayoutHoleGroups()
{
    if (const auto& relayout = ModelServices().RelayoutHoleGroups)
        relayout(*this);
}

// A board with effects keeps its curves unscaled. SetVisina and SetSirina pass 0 for the side they
// do not change.
void Tdaska::ResizeCurves(double ratioV, double ratioS)
{
    if (fEfekti.empty())
        fTockeIRupe->Resize(float(ratioV), float(ratioS));
}

void Tdaska::SetXPos(double value)
{
    // Returning on an equal value keeps a recalculation that writes the same position back from
    // starting another one. The Y and Z setters do the same.
    if (value == FXpos)
        return;
    TKastroObject::SetXPos(value);
    SetChanged(true);
    AskElementToRecalculate();
}

void Tdaska::SetYPos(double value)
{
    if (value == FyPos)
        return;
    TKastroObject::SetYPos(value);
    SetChanged(true);
    AskElementToRecalculate();
}

void Tdaska::SetZPos(double value)
{
    if (value == FzPos)
        return;
    TKastroObject::SetZPos(value);
    SetChanged(true);
    AskElementToRecalculate();
}

// Writes all three fields before one recalculation, where the three setters would start up to
// three. The collision check is not run here.
void Tdaska::MoveDelta(const Vec3f& aVector)
{
    FXpos += aVector.x;
    FyPos += aVector.y;
    FzPos += aVector.z;
    UpdateScenePosition();
    TransformChanged();
    SetChanged(true);
    if (TElement* element = ParentElement())
        element->RecalcFormula(this);
}

// The bare size change: it only flags new geometry, with no recalculation or checks, so
// ApplyFormulaResults can use it during a recalculation. SetVisina adds the consequences.
void Tdaska::SetFvisina(double value)
{
    TKastroObject::SetFvisina(value);
    fNeedOperations |= noNewGeometry;
}

void Tdaska::SetFsirina(double value)
{
    TKastroObject::SetFsirina(value);
    fNeedOperations |= noNewGeometry;
}

// The full height change. The curves are scaled before the element recalculates, and the material
// check comes last, when handles and hole groups already match the new size. Zero, negative and
// unchanged values are ignored.
void Tdaska::SetVisina(double value)
{
    if (value <= 0 || value == FFvisina)
        return;
    Oldvisina = FFvisina;
    SetFvisina(value);
    SetChanged(true);
    // A height going from 600 to 900 scales by 1.5; from 0 there is no ratio, so the curves stay.
    if (Oldvisina != 0)
        ResizeCurves(value / Oldvisina, 0);
    AskElementToRecalculate();
    RecalcHandles();
    RelayoutHoleGroups();
    RunMaterialCheck();
}

void Tdaska::SetSirina(double value)
{
    if (value <= 0 || value == FFsirina)
        return;
    OldSirina = FFsirina;
    SetFsirina(value);
    SetChanged(true);
    if (OldSirina != 0)
        ResizeCurves(0, value / OldSirina);
    AskElementToRecalculate();
    RecalcHandles();
    RelayoutHoleGroups();
    RunMaterialCheck();
}

void Tdaska::SetDubina(double value)
{
    SetDebljina(value);
    // Set here as well because SetDebljina returns early on an equal value without flagging
    // anything.
    fNeedOperations |= noNewGeometry;
}

// An enabled produced thickness takes precedence over the stored field, so this can differ from
// Fdebljina until SetDebljina copies it over.
double Tdaska::GetDebljina() const
{
    if (fCncSetupDaske && fCncSetupDaske->ImafProizvedenaDebljina()) {
        const TProizvedenaDebljina* produced = fCncSetupDaske->ProizvedenaDebljina();
        if (produced->Enabled())
            return produced->GetDebljina();
    }
    return Fdebljina;
}

// While a produced thickness is enabled the argument is ignored and the produced value is stored,
// whatever the caller asks for.
void Tdaska::SetDebljina(double value)
{
    const bool produced = fCncSetupDaske && fCncSetupDaske->ImafProizvedenaDebljina() &&
                          fCncSetupDaske->ProizvedenaDebljina()->Enabled();
    if (produced)
        value = fCncSetupDaske->ProizvedenaDebljina()->GetDebljina();
    if (value == Fdebljina)
        return;
    if (!MaterialCheckExempt() && !Fkopiranje) {
        const TBoardMaterials& catalogue = BoardMaterials();
        // The material may correct a requested thickness, but not a produced one. The edge bands
        // are then checked against the corrected value, before it is stored.
        if (!produced && catalogue.CheckThicknessAgainstMaterial)
            value = catalogue.CheckThicknessAgainstMaterial(*this, value);
        if (catalogue.CheckEdgeBandsForThickness)
            catalogue.CheckEdgeBandsForThickness(*this, value);
    }
    // Stored before the element is touched, so a call that comes back with the same thickness ends
    // at the equality test above.
    Fdebljina = value;
    // A worktop's element is as high as its worktop board is thick.
    if (TElement* element = ParentElement();
        element && FtipDaske == 4 && Fsmjer == Horiz && element->TipElementa == RP && element->Visina() != value)
        element->SetVisina(value);
    SetChanged(true);
    fNeedOperations |= noNewGeometry;
    AskElementToRecalculate();
    RelayoutHoleGroups();
}

// Turns a resize in world axes into board sizes and position. Height, width and position values
// that have a formula are skipped, as the formula determines them; thickness is changed
// regardless.
void Tdaska::DoChangeSize(const Vec3f& delta)
{
    const auto [move, grow] = SplitSizeChange(delta);
    // (width, length, thickness) of the board from the world axes.
    static constexpr std::array<std::array<int, 3>, 3> axes = {{{2, 1, 0}, {0, 1, 2}, {2, 0, 1}}};
    // The direction picks a row of the table, and there are only three rows. In row 1, {0, 1, 2},
    // width comes from x, length from y and thickness from z.
    if (Fsmjer > Horiz)
        return;
    const auto& axis = axes[Fsmjer];
    const float width = grow[axis[0]], length = grow[axis[1]], thickness = grow[axis[2]];
    if (length != 0 && FormulaField(fiH).empty())
        SetVisina(FFvisina + length);
    if (width != 0 && FormulaField(fiS).empty())
        SetSirina(FFsirina + width);
    if (thickness != 0)
        SetDebljina(Fdebljina + thickness);
    if (move.y != 0 && FormulaField(fiY).empty())
        SetYPos(FyPos + move.y);
    if (move.x != 0 && FormulaField(fiX).empty())
        SetXPos(FXpos + move.x);
    // Z runs against the drag axis, so a move of 5 lowers it by 5. A front board growing from 18
    // to 20 is shifted by a further 2.
    if (FormulaField(fiZ).empty()) {
        if (move.z != 0)
            SetZPos(FzPos - move.z);
        if (Fsmjer == VertFront && thickness != 0)
            SetZPos(FzPos - thickness);
    }
}

// Parameters 0 and 1 stand for the two sizes in the board's plane. The direction decides which of
// the element's locks governs each, and a set lock makes that size read-only.
bool Tdaska::IsEditable(int param) const
{
    const TElement* element = ParentElement();
    if (!element || element->Locked || !element->Editable || (param != 0 && param != 1))
        return false;
    switch (Fsmjer) {
    case VertBok: return param == 0 ? !element->LockD : !element->LockV;
    case VertFront: return param == 0 ? !element->LockS : !element->LockV;
    case Horiz: return param == 0 ? !element->LockD : !element->LockS;
    default: return false;
    }
}

namespace {

// A size below the defaults' minimum is raised to their value when that is in use.
float RaisedToMinimum(double size)
{
    // Applies only if the raised size exceeds the minimum. With a minimum of 50 and a raised size
    // of 70, a 40 becomes 70, while 50 stays 50 because the comparison is strict.
    const TnadmjeraDasaka& oversize = ProgramDefaults.NadmjeraDaske;
    if (oversize.Koristi && oversize.MinimalnaDimenzija > 0 && oversize.PovecajNa > oversize.MinimalnaDimenzija &&
        size < oversize.MinimalnaDimenzija)
        return float(oversize.PovecajNa);
    return float(size);
}

} // namespace

float Tdaska::GetCutWidth() const
{
    // The board's own oversize replaces the defaults' rule; the minimum is then not applied.
    // GetCutLength follows the same order with the Y oversize.
    if (fCncSetupDaske && fCncSetupDaske->Oversize().Enabled())
        return float(FFsirina) + fCncSetupDaske->Oversize().OversizeX();
    return RaisedToMinimum(FFsirina);
}

float Tdaska::GetCutLength() const
{
    if (fCncSetupDaske && fCncSetupDaske->Oversize().Enabled())
        return float(FFvisina) + fCncSetupDaske->Oversize().OversizeY();
    return RaisedToMinimum(FFvisina);
}

// Creates the set-up on first use, so a mere query should test for its presence first, or it
// leaves an empty set-up behind.
TCncSetupDaske& Tdaska::CncSetupDaske()
{
    if (!fCncSetupDaske)
        fCncSetupDaske = std::make_unique<TCncSetupDaske>(this);
    return *fCncSetupDaske;
}

void Tdaska::SetCncSetupDaske(const TCncSetupDaske* value)
{
    // Copies into the board's own set-up, so the caller keeps its object. Null removes the set-up,
    // and with it any split list it holds.
    if (value)
        CncSetupDaske().Kopiraj(*value);
    else
        fCncSetupDaske.reset();
}

bool Tdaska::NestingDoNotDrill() const
{
    // Reads the pointer directly so that asking does not create a set-up.
    return fCncSetupDaske && fCncSetupDaske->NestingDoNotDrill;
}

void Tdaska::SetRupaFromImp(std::vector<Vec3f> data)
{
    rdata = std::move(data);
    SetChanged(true);
}

} // namespace kastro
