/*
 * Lays out one saw cut as two holes: the first carries the cut body from the start point to the
 * end point, the second holds the end point and stays hidden. The values are kept as formula text
 * and evaluated each time a number is asked for. A setter that really changes a value runs
 * Rasporedi at once, while the readers and Kopiraj only store fields and do not call it
 * themselves. Text and XML loading share ReadField and differ only in the table of names they hand
 * to it.
 */
#include "joints/holegroup.h"
#include "joints/holerecords.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "render/cutprimitives.h"

#include <cmath>
#include <numbers>

namespace kastro {
namespace {

// The seven formulas, then side, mode and the automatic flag.
const char* const SawEntryKeys[10] = {"RASSTARTX", "RASSTARTY", "RASENX", "RASENY", "RASSIR",
                                   "RASDUB",    "RASOFS",    "RASSTR", "RASMOD", "RASAUT"};
// Slot for slot the same order as SawEntryKeys, because ReadField turns the position of a name
// into the field it fills. Moving a name in one table alone would load values into the wrong
// field.
const char* const SawChildNames[10] = {"STX", "STY", "ENX", "ENY", "SIR", "DUB", "OFS", "STR", "PMO", "AUT"};

} // namespace

double TrasporedPila::GetByIndex(int index) const
{
    // Slots 0 to 3 are start X, start Y, end X and end Y, 4 is the width and 5 the depth. An index
    // outside 0 to 6 gives 0.
    return index >= 0 && index <= 6 ? ParseFormula(fFormulas[size_t(index)]) : 0;
}

void TrasporedPila::SetByIndex(int index, const std::string& value)
{
    // The comparison is on text, so replacing "10" with "5+5" lays out again although the number
    // is the same.
    if (index < 0 || index > 6 || fFormulas[size_t(index)] == value)
        return;
    fFormulas[size_t(index)] = value;
    Rasporedi();
}

void TrasporedPila::SetStrana(int value)
{
    if (value != Fstrana) {
        Fstrana = value;
        Rasporedi();
    }
}

void TrasporedPila::SetMode(int value)
{
    if (value != FMode) {
        FMode = value;
        Rasporedi();
    }
}

float TrasporedPila::GetAngle()
{
    const double dx = GetByIndex(2) - GetByIndex(0), dy = GetByIndex(3) - GetByIndex(1);
    const double length = std::hypot(dx, dy);
    // Two equal points would divide 0 by 0, so they take g = 0 and the result is 90.
    double g = length > 0 ? std::acos(dx / length) * 180 / std::numbers::pi : 0;
    // acos covers only 0 to 180, so a cut running towards negative Y is mirrored into the other
    // half turn.
    if (dy < 0)
        g = 360 - g;
    // Turns the angle from the X axis into one measured from the Y axis. A cut from (0,0) to
    // (0,100) has g = 90 and gives 0; one to (100,0) gives 90; one to (0,-100) has g = 270 and
    // gives -180.
    return float(90 - g);
}

void TrasporedPila::Rasporedi()
{
    TrimHoles(0);
    TBrupa* start = Parent->NewRupa();
    TBrupa* end = Parent->NewRupa();
    start->FUseParent = end->FUseParent = UpSelf;
    Parent->SetPXF("");
    Parent->SetPYF("");
    // Each formula is evaluated once here, so the holes and the cut body work with the same
    // numbers.
    const double sx = GetByIndex(0), sy = GetByIndex(1), ex = GetByIndex(2), ey = GetByIndex(3);
    const double width = GetByIndex(4), depth = GetByIndex(5);
    start->Fx = float(sx);
    start->Fy = float(sy);
    end->Fx = float(ex);
    end->Fy = float(ey);
    start->FDubina = end->FDubina = float(depth);
    TGlPila& cut = start->MakePila();
    // The cut body takes thousandths of the hole units: an X of 1500 on the hole becomes 1.5 here.
    cut.SetStartPoint({float(sx / 1000), float(sy / 1000), 0});
    cut.SetEndPoint({float(ex / 1000), float(ey / 1000), 0});
    cut.SetWidth(float(width / 1000));
    cut.SetDepth(float(depth / 1000));
    // Fstrana can come from loaded text without a range check, so it is tested before the cast.
    // Any other value leaves the offset that the new cut already has.
    if (Fstrana >= 0 && Fstrana <= 2)
        cut.SetCutOffset(TCutOffset(Fstrana));
    end->SetVisible(false);
    Traspored::Rasporedi();
}

void TrasporedPila::Kopiraj(const Traspored& source)
{
    Traspored::Kopiraj(source);
    // A source of another kind passes on only what the base class copies, and the saw fields here
    // stay as they were.
    if (const auto* saw = dynamic_cast<const TrasporedPila*>(&source)) {
        fFormulas = saw->fFormulas;
        Fstrana = saw->Fstrana;
        FMode = saw->FMode;
        Fautomatic = saw->Fautomatic;
        Fnormala = saw->Fnormala;
    }
}

std::string TrasporedPila::GetKastroSaveString() const
{
    std::string text = BaseEntries(false, false);
    for (int i = 0; i < 7; ++i)
        AddEntry(text, SawEntryKeys[i], fFormulas[size_t(i)]);
    AddEntry(text, SawEntryKeys[7], std::to_string(Fstrana));
    AddEntry(text, SawEntryKeys[8], std::to_string(FMode));
    AddEntry(text, SawEntryKeys[9], Fautomatic ? "1" : "0");
    return text;
}

bool TrasporedPila::ReadField(const char* const* names, std::string_view name, std::string_view value)
{
    // The result tells the caller whether the name was one of ours; on false it tries the next
    // reader.
    for (int i = 0; i < 7; ++i)
        if (name == names[i]) {
            fFormulas[size_t(i)] = value;
            return true;
        }
    if (name == names[7])
        Fstrana = EntryInt(value);
    else if (name == names[8])
        FMode = EntryInt(value);
    else if (name == names[9])
        Fautomatic = value == "1" || value == "true";
    else
        return false;
    return true;
}

void TrasporedPila::SetKastroLoadString(const std::string& text)
{
    // Declared outside the lambda so that the hole being read is remembered from one entry to the
    // next.
    TBrupa* last = nullptr;
    ForEachEntry(text, [&](const std::string& key, const std::string& value) {
        // The order matters: the saw's own keys are tried first, then those of the holes, and only
        // what both refuse reaches the base class.
        if (!ReadField(SawEntryKeys, key, value) && !ReadHoleEntry(*Parent, last, key, value))
            ReadBaseEntry(key, value);
    });
}

void TrasporedPila::SaveToXML(pugi::xml_node node) const
{
    pugi::xml_node ras = NewXmlNode(node);
    for (int i = 0; i < 7; ++i)
        AddTextChild(ras, SawChildNames[i], fFormulas[size_t(i)]);
    AddTextChild(ras, SawChildNames[7], std::to_string(Fstrana));
    AddTextChild(ras, SawChildNames[8], std::to_string(FMode));
    // Written as a word here but as 1 or 0 in the text form, which is why ReadField accepts both
    // "1" and "true".
    AddTextChild(ras, SawChildNames[9], Fautomatic ? "true" : "false");
}

void TrasporedPila::LoadXmlRaspored(pugi::xml_node node)
{
    ForEachChildText(node, [&](std::string_view name, std::string_view value) {
        if (!ReadField(SawChildNames, name, value))
            ReadBaseChild(name, value);
    });
}

} // namespace kastro
