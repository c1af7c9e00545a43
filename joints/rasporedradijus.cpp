/*
 * Places holes along an arc of a given radius, from a start angle up to an end angle. Rasporedi
 * evaluates the five formulas, has AngularStep turn the chosen kind of spacing into degrees and
 * then turns one point step by step, reusing the holes the group already has. The setters lay out
 * again on a change, while loading and Kopiraj only store the formulas and the kind. Text and XML
 * reading share ReadField through two tables of names in the same order.
 */
#include "foundation/useralerts.h"
#include "joints/holegroup.h"
#include "joints/holerecords.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"

#include <cmath>
#include <numbers>

namespace kastro {
namespace {

constexpr int MaxRadiusHoles = 1000;
// The five formulas, then the kind of spacing.
const char* const RadiusEntryKeys[6] = {"RASRAD", "RASSTA", "RASEDA", "RASRAZ", "RASBRR", "RASTRAZ"};
// Same slots as RadiusEntryKeys: 0 to 4 are indexes into fFormulas and 5 is the kind of spacing.
const char* const RadiusChildNames[6] = {"RAD", "STK", "ENK", "RAZ", "BRR", "TRAZ"};

// The angle between two holes: by count, as the chord in mm, or as an angle.
double AngularStep(TTipRazmaka kind, double r, double a0, double a1, double s, double n)
{
    // For TRang the given value is already the step in degrees and is used as it is.
    double t = s;
    if (kind == TRdc) {
        // n counts the steps, not the holes: 0 to 90 degrees with n = 3 gives 30, and the loop
        // places holes at 0, 30, 60 and 90. A count of 0 is taken as 1 to avoid the division by
        // zero.
        t = std::fabs(a0 - a1) / (n == 0 ? 1 : n);
    } else if (kind == TRmm) {
        // The cosine rule gives the angle under a chord s: with r = 100 and s = 100 it is
        // acos(0.5), so 60 degrees. A chord longer than the radius takes a full turn.
        t = r <= 0 || s > r ? 360 : std::fabs(std::acos((2 * r * r - s * s) / (2 * r * r)) * 180 / std::numbers::pi);
    }
    // The loop in Rasporedi advances by this value, so a zero, negative or NaN step would never
    // bring it to the end angle. With 360 an arc shorter than a full turn gets one hole.
    return std::isfinite(t) && t > 0 ? t : 360;
}

} // namespace

double TRasporedRadijus::GetByIndex(int index) const
{
    if (index < 0 || index > 4)
        return 0;
    const double value = ParseFormula(fFormulas[size_t(index)]);
    // The count is rounded to a whole number, so a formula giving 2.6 counts as 3.
    return index == 4 ? std::nearbyint(value) : value;
}

void TRasporedRadijus::SetFormula(int index, const std::string& value)
{
    if (index < 0 || index > 4 || fFormulas[size_t(index)] == value)
        return;
    fFormulas[size_t(index)] = value;
    Rasporedi();
}

void TRasporedRadijus::SetTipRazmaka(TTipRazmaka value)
{
    if (value != FtipRazmaka) {
        FtipRazmaka = value;
        Rasporedi();
    }
}

void TRasporedRadijus::Rasporedi()
{
    const double r = GetByIndex(0), a0 = GetByIndex(1), a1 = GetByIndex(2), s = GetByIndex(3), n = GetByIndex(4);
    const double t = AngularStep(FtipRazmaka, r, a0, a1, s, n);
    // Angle 0 lies on the Y axis at distance r, and the point is first turned to the start angle.
    double x = 0, y = r;
    TurnPoint(a0, x, y);
    int k = 0;
    // The end angle is included. If it is smaller than the start angle the loop does not run, k
    // stays 0 and TrimHoles gets 0.
    for (double g = a0; g <= a1; g += t) {
        TBrupa* hole = k < Parent->GetCount() ? Parent->GetRupa(k) : Parent->NewRupa();
        // The point already stands at a0 for the first hole; each later hole turns it on by one
        // step from the previous place.
        if (k > 0)
            TurnPoint(t, x, y);
        hole->SetX(float(x));
        hole->SetY(float(y));
        hole->SetZ(Parent->Fdubina);
        if (++k > MaxRadiusHoles) {
            ShowMessage("Previše rupa  >1000 !!!");
            return;
        }
    }
    // Drops the holes left over from an earlier layout that had more of them.
    TrimHoles(k);
    Traspored::Rasporedi();
}

void TRasporedRadijus::Kopiraj(const Traspored& source)
{
    Traspored::Kopiraj(source);
    if (const auto* arc = dynamic_cast<const TRasporedRadijus*>(&source)) {
        fFormulas = arc->fFormulas;
        FtipRazmaka = arc->FtipRazmaka;
    }
}

std::string TRasporedRadijus::GetKastroSaveString() const
{
    std::string text = BaseEntries(true, false);
    // The count goes out ahead of the other formulas; reading goes by key, so the place makes no
    // difference to it.
    AddEntry(text, "RASBRR", fFormulas[4]);
    for (int i = 0; i < 4; ++i)
        AddEntry(text, RadiusEntryKeys[i], fFormulas[size_t(i)]);
    AddEntry(text, RadiusEntryKeys[5], std::to_string(int(FtipRazmaka)));
    return text;
}

bool TRasporedRadijus::ReadField(const char* const* names, std::string_view name, std::string_view value)
{
    for (int i = 0; i < 5; ++i)
        if (name == names[i]) {
            fFormulas[size_t(i)] = value;
            return true;
        }
    if (name != names[5])
        return false;
    // A number outside the known kinds keeps the present one, but the name still counts as read
    // and does not go on to the base class.
    if (const int kind = EntryInt(value); kind >= TRdc && kind <= TRang)
        FtipRazmaka = TTipRazmaka(kind);
    return true;
}

void TRasporedRadijus::SetKastroLoadString(const std::string& text)
{
    ForEachEntry(text, [&](const std::string& key, const std::string& value) {
        if (!ReadField(RadiusEntryKeys, key, value))
            ReadBaseEntry(key, value);
    });
}

void TRasporedRadijus::SaveToXML(pugi::xml_node node) const
{
    pugi::xml_node ras = NewXmlNode(node);
    // ReadField does not know this name, so on loading it goes to ReadBaseChild.
    AddTextChild(ras, "PRO", std::to_string(TipProlaza));
    AddTextChild(ras, "BRR", fFormulas[4]);
    for (int i = 0; i < 4; ++i)
        AddTextChild(ras, RadiusChildNames[i], fFormulas[size_t(i)]);
    AddTextChild(ras, RadiusChildNames[5], std::to_string(int(FtipRazmaka)));
}

void TRasporedRadijus::LoadXmlRaspored(pugi::xml_node node)
{
    ForEachChildText(node, [&](std::string_view name, std::string_view value) {
        if (!ReadField(RadiusChildNames, name, value))
            ReadBaseChild(name, value);
    });
}

} // namespace kastro
