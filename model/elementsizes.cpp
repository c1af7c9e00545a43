// Element sizes bound to limits, steps or allowed lists; positions, angles, the wall,
// offsets and the leg height.

#include "model/elementsizes.h"

#include "foundation/messagetexts.h"
#include "foundation/numberlists.h"
#include "foundation/parsednumberlist.h"
#include "foundation/textnumbers.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "foundation/varmultinames.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/treegeometry.h"

#include <algorithm>
#include <cmath>

namespace kastro {

std::uint32_t ElementChangeFlags = 0;

namespace {

// Size indexes of this file: 0 height, 1 width, 2 depth (the order of the error
// numbers); the allowed-size lists are kept per axis 0 width, 1 height, 2 depth.
enum SizeKind { skHeight, skWidth, skDepth };
constexpr int ListOf[] = {1, 0, 2};

// A min or max of 0 means no such limit when rounding. With stepOn false, the allowed list takes
// the place of all three numbers.
struct SizeRule {
    double min, max, step;
    bool stepOn, lock;
};

SizeRule RuleOf(const TElement& e, int kind)
{
    switch (kind) {
    case skHeight: return {double(e.MinVisina), double(e.MaxVisina), double(e.KorakV), e.VKorakOn, e.LockV};
    case skWidth: return {double(e.MinSirina), double(e.MaxSirina), double(e.KorakS), e.SKorakOn, e.LockS};
    default: return {double(e.MinDubina), double(e.MaxDubina), double(e.KorakD), e.DKorakOn, e.LockD};
    }
}

const std::string& MinMessage(int kind) { return kind == skHeight ? EMIN_V : kind == skWidth ? EMIN_S : EMIN_D; }
const std::string& MaxMessage(int kind) { return kind == skHeight ? EMAX_V : kind == skWidth ? EMAX_S : EMAX_D; }
const std::string& StepMessage(int kind)
{
    return kind == skHeight ? EKORAK_V : kind == skWidth ? EKORAK_S : EKORAK_D;
}

} // namespace

// Creates the lists on first use. Code that only wants to look should go through SizeList, which
// returns nullptr instead.
TXyzLimiter& TElement::LimitDimenzije()
{
    if (!fLimitDimenzije)
        fLimitDimenzije = std::make_shared<TXyzLimiter>();
    return *fLimitDimenzije;
}

TDimensionSteps TElement::DimensionSteps(int dimension)
{
    // The typed lists are kept as widths, heights, depths.
    constexpr int kAxisOf[4] = {0, 1, 0, 2};
    TDimensionSteps steps;
    switch (dimension) {
    case 1: steps = {MinVisina, MaxVisina, KorakV, VKorakOn, {}}; break;
    case 2: steps = {MinSirina, MaxSirina, KorakS, SKorakOn, {}}; break;
    default: steps = {MinDubina, MaxDubina, KorakD, DKorakOn, {}}; break;
    }
    steps.Explicit = LimitDimenzije().getLimiter(kAxisOf[std::clamp(dimension, 1, 3)]).DataString();
    return steps;
}

TParsedNumberList* TElement::SizeList(int axis)
{
    // Most elements never set a list: rounding and limits must not make three of them.
    return fLimitDimenzije ? &fLimitDimenzije->getLimiter(axis) : nullptr;
}

// The rectangle is rebuilt from the present sizes on each call, and the returned reference shows
// the values of the latest call.
const TelementClientRect& TElement::ElementClientRect()
{
    ResetClientRect();
    return felementClientRect;
}

void TElement::ResetClientRect()
{
    felementClientRect = {{}, {float(Sirina()), float(Visina()), float(Dubina())}};
}

// Only the list changes here; the present height is not fitted to it until the next size is set.
void TElement::SetVString(const std::string& value)
{
    LimitDimenzije().getLimiter(1).SetDataString(value);
}

void TElement::SetSString(const std::string& value)
{
    LimitDimenzije().getLimiter(0).SetDataString(value);
}

void TElement::SetDString(const std::string& value)
{
    LimitDimenzije().getLimiter(2).SetDataString(value);
}

bool TElement::SizeLocked(int kind) const
{
    return !Editable || Locked || RuleOf(*this, kind).lock;
}

// Changes the value in place: to the step grid when stepping is on, else to the closest entry of
// an active list. With stepping on but no step, or with both limits 0, the value passes unchanged.
void TElement::RoundSize(int kind, double& value)
{
    const SizeRule rule = RuleOf(*this, kind);
    TParsedNumberList* list = SizeList(ListOf[kind]);
    if (rule.step > 0 && (rule.min != 0 || rule.max != 0) && rule.stepOn) {
        // The grid starts at the minimum, not at 0: with min 300 and step 50, 430 gives 2.6,
        // rounds to 3 and becomes 450.
        const double n = std::nearbyint(float((value - rule.min) / rule.step));
        double c = n * rule.step + rule.min;
        // Numbers 7, 8 and 9 stand for a rounded height, width and depth. This branch only records
        // the number, while the list branch also shows the message at once.
        if (std::fabs(c - value) > 0.001 && JaviPorukuOZaokruzenojDimenziji)
            FerrorNum = 7 + kind;
        if (rule.min != 0 && c < rule.min)
            c = rule.min;
        // The limit wins over the grid: with min 300, step 50 and max 430, the value 430 rounds to
        // 450 and comes back to 430, which is no multiple of the step.
        if (rule.max != 0 && c > rule.max)
            c = rule.max;
        value = c;
    } else if (!rule.stepOn && list && list->isActive()) {
        const double allowed = list->FindClosest(value);
        if (std::fabs(allowed - value) > 0.001 && JaviPorukuOZaokruzenojDimenziji) {
            FerrorNum = 7 + kind;
            ShowLastErrorMsg();
        }
        // The list entry is itself rounded to a whole number, so an entry of 450.4 gives 450.
        value = std::round(allowed);
    }
}

void TElement::SetSize(int kind, double value)
{
    if (SizeLocked(kind))
        return;
    RoundSize(kind, value);
    // The old size must be taken before the new value is stored, because UpdateAnchored passes on
    // the difference: a width going from 600 to 650 gives the boards and children a delta of 50 in
    // x.
    fOldSize = GetDimVector();
    (kind == skHeight ? FFvisina : kind == skWidth ? FFsirina : FFdubina) = value;
    TransformChanged();
    UpdateAnchored();
}

void TElement::SetFvisina(double value) { SetSize(skHeight, value); }
void TElement::SetFsirina(double value) { SetSize(skWidth, value); }
void TElement::SetFdubina(double value) { SetSize(skDepth, value); }

namespace {

// The public setters' range check; false (error recorded) when the value is refused.
bool InRange(TElement& e, int kind, double value)
{
    const SizeRule rule = RuleOf(e, kind);
    // Without stepping no value is refused here; an active list corrects it later in RoundSize.
    if (!rule.stepOn)
        return true;
    // Errors 1 to 3 mean too small and 4 to 6 too large, in the order height, width, depth. A
    // minimum of 0 still refuses negative values, whereas a maximum of 0 sets no limit.
    if (value < rule.min)
        e.FerrorNum = 1 + kind;
    else if (rule.max != 0 && value > rule.max)
        e.FerrorNum = 4 + kind;
    else
        return true;
    return false;
}

// The element's own subtree comes first, then the parent, which gets the element as caller and so
// does not calculate it a second time. Only an element without a parent raises the size flag.
void AfterSizeChange(TElement& e)
{
    e.RecalcFormula(nullptr);
    if (TKastroObject* parent = e.ParentObject())
        parent->RecalcFormula(&e);
    else
        ElementChangeFlags |= ecfSize;
    e.SetChanged(true);
}

} // namespace

void TElement::SetVisina(double value)
{
    if (!InRange(*this, skHeight, value) || SizeLocked(skHeight))
        return;
    SetFvisina(value);
    // A worktop element's height is the thickness of its worktop boards.
    if (TipElementa == RP) {
        // This runs before AfterSizeChange so that the recalculation meets the new thickness. It
        // reads Visina() and not the argument, since rounding may have changed the value.
        for (int i = 0; i < ChildDaska().Count(); ++i) {
            auto* board = static_cast<Tdaska*>(ChildDaska().Item(i));
            if (board->TipDaske() == 4 && board->Smjer() == Horiz)
                board->SetDebljina(Visina());
        }
    }
    AfterSizeChange(*this);
}

void TElement::SetSirina(double value)
{
    if (!InRange(*this, skWidth, value) || SizeLocked(skWidth))
        return;
    SetFsirina(value);
    AfterSizeChange(*this);
}

void TElement::SetDubina(double value)
{
    if (!InRange(*this, skDepth, value) || SizeLocked(skDepth))
        return;
    SetFdubina(value);
    AfterSizeChange(*this);
}

// Tells which width a value would lead to, without storing it or holding it to the limits. A step
// of 1 or less is not applied; with stepping off, an active list gives its closest entry.
double TElement::IzracunajNovuSirinu(double value)
{
    if (KorakS <= 1 || !SKorakOn) {
        TParsedNumberList* list = SizeList(0);
        return !SKorakOn && list && list->isActive() ? list->FindClosest(value) : value;
    }
    return std::nearbyint((value - MinSirina) / KorakS) * KorakS + MinSirina;
}

double TElement::GetMinAxis(int axis)
{
    // The axis order is width, height, depth, while the rules are kept by height, width, depth, so
    // the number must be translated before RuleOf; SizeList takes the axis as it is.
    const int kind = axis == 0 ? skWidth : axis == 1 ? skHeight : skDepth;
    const SizeRule rule = RuleOf(*this, kind);
    if (rule.stepOn)
        return rule.min;
    TParsedNumberList* list = SizeList(axis);
    return list ? list->GetMinimim() : 0;
}

double TElement::GetMaxAxis(int axis)
{
    const int kind = axis == 0 ? skWidth : axis == 1 ? skHeight : skDepth;
    const SizeRule rule = RuleOf(*this, kind);
    if (rule.stepOn)
        return rule.max;
    TParsedNumberList* list = SizeList(axis);
    return list ? list->GetMaximum() : 0;
}

// A default of 0 means there is no standard size, so nothing counts as changed. Any index other
// than width and depth is treated as height.
bool TElement::GetIsChanged(int index)
{
    if (index == skWidth)
        return DefSirina != 0 && Sirina() != DefSirina;
    if (index == skDepth)
        return DefDubina != 0 && Dubina() != DefDubina;
    if (DefVisina == 0)
        return false;
    double standard = DefVisina;
    // The legs can count towards the standard height: a default of 720 with legs of 150 makes 870
    // the unchanged height.
    if (PribrojiV_NStandardu)
        standard += GetVarValueSelf(GetNogiceVarName(Varijable()));
    return Visina() != standard;
}

std::string TElement::GetLastError()
{
    if (FerrorNum == 0)
        return {};
    // The error number holds both the size and the kind of error: 8 gives 7 % 3 = 1, the width,
    // and being above 6 it picks the step message.
    const int kind = (FerrorNum - 1) % 3;
    const SizeRule rule = RuleOf(*this, kind);
    std::string limits;
    if (rule.stepOn) {
        limits = "\n" + TranslateText("Min") + ": " + FormatNumber(rule.min) + "  " + TranslateText("Max") + ": " +
                 FormatNumber(rule.max) + "  " + TranslateText("Korak") + ": " + FormatNumber(rule.step);
    } else if (TParsedNumberList* list = SizeList(ListOf[kind]); list && list->isActive()) {
        limits = "\n" + list->DataString();
    }
    limits += "\n" + getNamePath("/", 0);
    const std::string& message = FerrorNum <= 3 ? MinMessage(kind) : FerrorNum <= 6 ? MaxMessage(kind) : StepMessage(kind);
    // Reading the error clears it, so a second call returns an empty text.
    FerrorNum = 0;
    return message + limits;
}

void TElement::ShowLastErrorMsg()
{
    if (FerrorNum != 0) {
        const std::string header = Naziv();
        ShowWarningAlert(GetLastError(), header);
    }
}

void TElement::SetPosition(double& field, double value)
{
    // The position lock binds only top elements; a child can still be moved within its parent.
    if ((LockPos && !Parent()) || value == field)
        return;
    StorePosition(field, value);
    ElementChangeFlags |= ecfPlacement;
    if (TKastroObject* parent = ParentObject())
        parent->RecalcFormula(this);
    SetChanged(true);
}

void TElement::SetXPos(double value)
{
    SetPosition(FXpos, value);
}

void TElement::SetYPos(double value)
{
    SetPosition(FyPos, value);
}

void TElement::SetZPos(double value)
{
    SetPosition(FzPos, value);
}

// Moves all three axes in one go, so the parent is recalculated once and not once per axis. The
// scene position is updated here because the fields are written directly.
void TElement::MoveDelta(const Vec3f& aVector)
{
    if (LockPos && !Parent())
        return;
    FXpos += aVector.x;
    FyPos += aVector.y;
    FzPos += aVector.z;
    UpdateScenePosition();
    TransformChanged();
    ElementChangeFlags |= ecfPlacement;
    if (TKastroObject* parent = ParentObject())
        parent->RecalcFormula(this);
    SetChanged(true);
}

void TElement::SetKut(int index, double value)
{
    if (index == 0 && value != FXKut) {
        FXKut = value;
        SetPitchAngle(float(value));
    } else if (index == 1) {
        // FKut keeps the angle relative to the wall, and only the scene gets the sum: 0 on a wall
        // turned by 90 gives 90. Unlike the other two angles, an equal value is applied again.
        FKut = value;
        SetTurnAngle(float(Parent() ? value : value + GetKutZida(*this)));
    } else if (index == 2 && value != Fzkut) {
        Fzkut = value;
        SetRollAngle(float(value));
    } else {
        return;
    }
    SetChanged(true);
    TransformChanged();
    if (Changed())
        ElementChangeFlags |= ecfPlacement;
}

void TElement::SetZidIndex(int value)
{
    // The index is stored before the wall angle is asked for, and FKut stays as it was, so the
    // element keeps its angle relative to the new wall.
    ZidIndex = value;
    SetTurnAngle(float(Parent() ? FKut : GetKutZida(*this) + FKut));
    TransformChanged();
}

void TElement::SetOfset(int index, double value)
{
    if (index != 0 && index != 1)
        return;
    float& field = index == 0 ? SirinaOfset : DubinaOfset;
    // Compared as float because the field is one: a double such as 0.1 would never equal its
    // stored float and would realign the row each time.
    if (field == float(value))
        return;
    field = float(value);
    // The row the element stands in lines up again.
    if (ParentHolder)
        ParentHolder->ElementChg();
}

void TElement::SetInternaVisinaNogica(double value)
{
    if (value == InternaVisinaNogica)
        return;
    // The change is rounded but the stored leg height is not: going from 100 to 150.4 stores 150.4
    // and gives a delta of 50.
    const double delta = std::round(value - InternaVisinaNogica);
    InternaVisinaNogica = value;
    // An element standing at height 0 grows or shrinks with its legs; one above it is moved
    // instead by the last step, apart from three element types.
    if (PromjeniVisinu && YPos() == 0) {
        const std::string name = GetNogiceVarName(Varijable());
        std::string stored;
        bool isVar = false;
        Varijable().GetVarValueAsString(name, stored, isVar);
        // A text that is no number throws, and the empty handler then leaves the variable alone
        // while the height change below still goes ahead.
        try {
            // Only a plain, non-negative number follows; a formula stays as written.
            if (isVar && StrToFloatAnySeparator(stored) >= 0)
                Varijable().SetVarValue(name, float(value));
        } catch (const std::invalid_argument&) {
        }
        fOldSize = GetDimVector();
        // The delta is added directly, so the limits, rounding and locks of SetSize do not apply
        // here.
        FFvisina += delta;
        TransformChanged();
        const TRecalcSwitch on(true);
        RecalcFormula(nullptr);
    }
    if (PromjeniY && YPos() > 0 && TipElementa != PC && TipElementa != PK && TipElementa != Ekolona)
        SetYPos(YPos() + delta);
}

// Relies on fOldSize having been set just before the size field was written; a stale value would
// shift the boards and children by the wrong amount.
void TElement::UpdateAnchored()
{
    const Vec3f delta = GetDimVector() - fOldSize;
    for (int i = 0; i < ChildDaska().Count(); ++i)
        ChildDaska().Item(i)->DoChangeSize(delta);
    for (int i = 0; i < ElmList().Count(); ++i)
        ElmList().Item(i)->DoChangeSize(delta);
}

} // namespace kastro
