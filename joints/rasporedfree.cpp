/*
 * Lays out holes that each have their own position, turned together by one angle. FNx and FNy keep
 * the unturned position and Rasporedi derives Fx and Fy from them, so running it again does not
 * add up the turn. The angle exists as a number and as a formula text, and GetNumAngle picks one
 * by how the group was made. Loading only stores values; Rasporedi has to run afterwards to place
 * the holes.
 */
#include "joints/holegroup.h"
#include "joints/holerecords.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"

namespace kastro {

bool ReadHoleEntry(TgrupaRupa& group, TBrupa*& last, const std::string& key, const std::string& value)
{
    if (key == "RASRUFI") {
        last = group.NewRupa();
        last->FUseParent = UpSelf;
        last->SetFI(EntryNumber(value));
        return true;
    }
    if (!key.starts_with("RASRU"))
        return false;
    // Hole entries before the first RASRUFI have no hole to set; they are taken and dropped.
    if (!last)
        return true;
    if (key == "RASRUDU")
        last->SetZ(float(EntryNumber(value)));
    else if (key == "RASRUNX")
        last->FNx = float(EntryNumber(value));
    else if (key == "RASRUNY")
        last->FNy = float(EntryNumber(value));
    else if (key == "RASRUUP") {
        // A mode out of range is ignored and the hole keeps the one it has.
        if (const int mode = EntryInt(value); mode >= UpSelf && mode <= UPAlat)
            last->FUseParent = TUseParent(mode);
    } else if (key == "RASRUTLTR")
        last->fTiltRoll = float(EntryNumber(value));
    else
        return false;
    return true;
}

double TrasporedFree::GetNumAngle() const
{
    if (!ByHand())
        return fNumAngle;
    // The default angle needs no formula evaluation.
    if (fangle.empty() || fangle == "0")
        return 0;
    return ParseFormula(fangle);
}

void TrasporedFree::SetAngle(const std::string& value)
{
    // Unchanged text skips the layout, so after a change to a variable used in the formula
    // Rasporedi must be called directly.
    if (value == fangle)
        return;
    fangle = value;
    Rasporedi();
}

void TrasporedFree::SetNumAngle(float value)
{
    fNumAngle = value;
    // The text follows the number so that GetNumAngle finds the new angle whichever of the two it
    // reads.
    fangle = SingleText(value);
}

void TrasporedFree::Rasporedi()
{
    const double a = GetNumAngle();
    // Unlike the base method, this needs a group. With an angle of 90, a hole at (0, 10) lands at
    // (10, 0).
    for (int i = 0; i < Parent->GetCount(); ++i) {
        TBrupa* hole = Parent->GetRupa(i);
        double x = hole->FNx, y = hole->FNy;
        if (a != 0)
            TurnPoint(a, x, y);
        hole->Fx = float(x);
        hole->Fy = float(y);
    }
    // Comes last so that the group updates with the new positions.
    Traspored::Rasporedi();
}

void TrasporedFree::Kopiraj(const Traspored& source)
{
    Traspored::Kopiraj(source);
    // A source of another kind leaves the angle as it was.
    if (const auto* free = dynamic_cast<const TrasporedFree*>(&source)) {
        fNumAngle = free->fNumAngle;
        fangle = free->fangle;
    }
}

std::string TrasporedFree::GetKastroSaveString() const
{
    std::string text = BaseEntries(true, false);
    AddEntry(text, "RASANG", fangle);
    return text;
}

void TrasporedFree::SetKastroLoadString(const std::string& text)
{
    // Carries the current hole from entry to entry, so the order of the text decides which hole a
    // value belongs to.
    TBrupa* last = nullptr;
    ForEachEntry(text, [&](const std::string& key, const std::string& value) {
        if (key == "RASANG")
            fangle = value;
        else if (!ReadHoleEntry(*Parent, last, key, value))
            ReadBaseEntry(key, value);
    });
}

void TrasporedFree::SaveToXML(pugi::xml_node node) const
{
    pugi::xml_node ras = NewXmlNode(node);
    AddTextChild(ras, "PRO", std::to_string(TipProlaza));
    AddTextChild(ras, "ANG", fangle);
}

void TrasporedFree::LoadXmlRaspored(pugi::xml_node node)
{
    ForEachChildText(node, [&](std::string_view name, std::string_view value) {
        if (name == "ANG")
            fangle = value;
        else
            ReadBaseChild(name, value);
    });
}

// The text is negated as text: "10+5" becomes "-10+5".
std::string NegatedAngleText(const std::string& angle, int osa)
{
    const std::string bare = angle.starts_with('-') ? angle.substr(1) : angle;
    // Mirroring twice restores a simple angle: "30" becomes "-30", then "30" again.
    if (osa == 0)
        return angle.starts_with('-') ? bare : "-" + angle;
    return osa == 1 ? bare + "+180" : angle;
}

void TrasporedFree::MirrorAngle(int osa)
{
    // Going through SetAngle lays the holes out again when the text changed; an axis other than 0
    // or 1 changes nothing.
    SetAngle(NegatedAngleText(fangle, osa));
}

} // namespace kastro
