/*
 * Places a straight row of holes at equal spacing, starting at the origin of the group and running
 * in one direction. Each of the three values exists as a number and as formula text, and ByHand
 * decides in Evaluate which of the two counts. The setters lay out again on a change, while
 * SetData, Kopiraj and the loaders only store, so a layout has to follow them.
 * KonvertToRasporedFree turns the finished row into a separate group with fixed positions.
 */
#include "foundation/defaultdata.h"
#include "foundation/textnumbers.h"
#include "foundation/useralerts.h"
#include "joints/holegroup.h"
#include "joints/holerecords.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"

#include <cmath>
#include <numbers>

namespace kastro {
namespace {

// The most holes a layout places; a larger count is refused with a message.
constexpr double MaxEveryHoles = 1000;

} // namespace

std::array<double, 3> TRasporedSvakih::Evaluate() const
{
    // The result is in the order angle, spacing, count, the order in which Rasporedi unpacks it
    // and GetByIndex indexes it.
    if (!ByHand())
        return {fNumAngle, fNumSvakih, std::nearbyint(fNumBrojRupa)};
    // Spacing comes before the angle here, so values[0] and values[1] change places in the result.
    const std::string formulas[3] = {FSvakih, FAngle, FBrojRupa};
    double values[3];
    EvaluateAll(formulas, values, 3, false, 7);
    // A setting of 0 decimals is taken as 2, so a spacing of 33.3333 becomes 33.33. Only formula
    // values are rounded this way, not the stored numbers.
    const int decimals = ProgramDefaults.DefProjekt.BrojDecimala != 0 ? ProgramDefaults.DefProjekt.BrojDecimala : 2;
    return {RoundToDecimals(decimals, values[1]), RoundToDecimals(decimals, values[0]), std::nearbyint(values[2])};
}

float TRasporedSvakih::GetAngle()
{
    if (!ByHand())
        return fNumAngle;
    // Evaluates the angle formula alone and does not round it, so it can differ slightly from the
    // angle Evaluate gives.
    double angle = 0;
    EvaluateAll(&FAngle, &angle, 1, false, 7);
    return float(angle);
}

void TRasporedSvakih::Rasporedi()
{
    const auto [a, s, n] = Evaluate();
    // Tested while n is still a double, before it is cast to int. A refused count leaves the holes
    // of the previous layout in place.
    if (n > MaxEveryHoles) {
        // An unbounded count would hang the program making holes.
        ShowMessage("Previše rupa  >1000 !!!");
        return;
    }
    // With a count of 0 or less the existing holes are not touched and only the base step runs.
    if (n > 0) {
        // Surplus holes go first; the loop then reuses those that remain and makes new ones only
        // beyond them.
        TrimHoles(int(n));
        const double rad = a * std::numbers::pi / 180;
        for (int i = 0; i < int(n); ++i) {
            TBrupa* hole = i < Parent->GetCount() ? Parent->GetRupa(i) : Parent->NewRupa();
            hole->fTiltRoll = Parent->fTiltRoll;
            // The first hole has d = 0. With an angle of 90 and a spacing of 32 the third hole has
            // d = 64 and lies at X 64, Y 0; an angle of 0 runs along Y.
            const double d = i * s;
            hole->SetX(float(d * std::sin(rad)));
            hole->SetY(float(d * std::cos(rad)));
            hole->SetZ(Parent->Fdubina);
        }
    }
    Traspored::Rasporedi();
}

double TRasporedSvakih::GetByIndex(int index)
{
    const auto values = Evaluate();
    // Asking for the count can change the group: if the number of holes differs from the evaluated
    // count, the row is laid out again first.
    if (index == 2 && values[2] != Parent->GetCount())
        Rasporedi();
    return index >= 0 && index <= 2 ? values[size_t(index)] : 0;
}

void TRasporedSvakih::SetByIndex(int index, float value)
{
    // Both tables follow the index order of Evaluate. The number and its text are set together, so
    // the value is the same whichever of them ByHand selects.
    float* numbers[3] = {&fNumAngle, &fNumSvakih, &fNumBrojRupa};
    std::string* texts[3] = {&FAngle, &FSvakih, &FBrojRupa};
    if (index < 0 || index > 2 || *numbers[index] == value)
        return;
    *numbers[index] = value;
    *texts[index] = SingleText(value);
    Rasporedi();
}

void TRasporedSvakih::SetAngle(const std::string& value)
{
    if (value != FAngle) {
        FAngle = value;
        Rasporedi();
    }
}

void TRasporedSvakih::SetSvakih(const std::string& value)
{
    if (value != FSvakih) {
        FSvakih = value;
        Rasporedi();
    }
}

void TRasporedSvakih::SetBrojRupa(const std::string& value)
{
    if (value != FBrojRupa) {
        FBrojRupa = value;
        Rasporedi();
    }
}

void TRasporedSvakih::SetData(const std::string& angle, const std::string& spacing, const std::string& count)
{
    // No layout here, so that three values can be replaced without laying out after each one; the
    // caller runs Rasporedi when it needs the holes.
    FAngle = angle;
    FSvakih = spacing;
    FBrojRupa = count;
}

void TRasporedSvakih::Kopiraj(const Traspored& source)
{
    Traspored::Kopiraj(source);
    if (const auto* row = dynamic_cast<const TRasporedSvakih*>(&source)) {
        fNumAngle = row->fNumAngle;
        fNumSvakih = row->fNumSvakih;
        fNumBrojRupa = row->fNumBrojRupa;
        // Goes through SetData and not the single setters, which would each lay out with a half
        // copied set.
        SetData(row->FAngle, row->FSvakih, row->FBrojRupa);
    }
}

std::string TRasporedSvakih::GetKastroSaveString() const
{
    std::string text = BaseEntries(true, true);
    AddEntry(text, "RASBRR", FBrojRupa);
    AddEntry(text, "RASSVK", FSvakih);
    AddEntry(text, "RASANG", FAngle);
    return text;
}

void TRasporedSvakih::SetKastroLoadString(const std::string& text)
{
    // The fields are assigned directly, since a layout after each key would mix new formulas with
    // old ones.
    ForEachEntry(text, [&](const std::string& key, const std::string& value) {
        if (key == "RASBRR")
            FBrojRupa = value;
        else if (key == "RASSVK")
            FSvakih = value;
        else if (key == "RASANG")
            FAngle = value;
        else
            ReadBaseEntry(key, value);
    });
}

void TRasporedSvakih::SaveToXML(pugi::xml_node node) const
{
    pugi::xml_node ras = NewXmlNode(node);
    // This child and the next two are not matched by LoadXmlRaspored itself but handed to
    // ReadBaseChild.
    AddTextChild(ras, "LAMELLO", fLamello ? "1" : "0");
    AddTextChild(ras, "LAMSD", ExtendedText(fSafeLameloDistance));
    AddTextChild(ras, "PRO", std::to_string(TipProlaza));
    AddTextChild(ras, "BRR", FBrojRupa);
    AddTextChild(ras, "SVK", FSvakih);
    AddTextChild(ras, "ANG", FAngle);
}

void TRasporedSvakih::LoadXmlRaspored(pugi::xml_node node)
{
    ForEachChildText(node, [&](std::string_view name, std::string_view value) {
        if (name == "BRR")
            FBrojRupa = value;
        else if (name == "SVK")
            FSvakih = value;
        else if (name == "ANG")
            FAngle = value;
        else
            ReadBaseChild(name, value);
    });
}

void TRasporedSvakih::MirrorAngle(int osa)
{
    // SetAngle lays out again only if the negated text differs from the present one.
    SetAngle(NegatedAngleText(FAngle, osa));
}

std::unique_ptr<TgrupaRupa> TRasporedSvakih::KonvertToRasporedFree()
{
    // Brings the holes up to date with the formulas before their positions are taken.
    Rasporedi();
    auto frozen = std::make_unique<TgrupaRupa>(Parent->Owner());
    frozen->Kopiraj(*Parent);
    frozen->SetRasporedTip(rtFree);
    // The holes are emptied after the change of kind, so the new group ends up with just those
    // made in the loop below.
    frozen->ClearRupe();
    // Taken after SetRasporedTip, because the fields have to go to the layout of the new kind.
    Traspored& free = *frozen->Raspored();
    free.TipProlaza = TipProlaza;
    free.fConvertToMiling = fConvertToMiling;
    free.fMilingTool = fMilingTool;
    for (int i = 0; i < Parent->GetCount(); ++i) {
        TBrupa* hole = frozen->NewRupa();
        hole->Kopiraj(*Parent->GetRupa(i));
        // Writes the copied coordinates back as direct values, so each hole keeps the place the
        // row gave it. The caller owns the returned group.
        hole->SetDirectX(hole->Fx);
        hole->SetDirectY(hole->Fy);
    }
    return frozen;
}

} // namespace kastro
