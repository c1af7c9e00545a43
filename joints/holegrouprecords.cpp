// The text record and the XML record of a hole group.
#include "joints/holegroup.h"

#include "foundation/stringlist.h"
#include "foundation/texthelpers.h"
#include "joints/holerecords.h"
#include "joints/holes.h"
#include "joints/raspored.h"

#include <pugixml.hpp>

namespace kastro {
namespace {

// One attribute of a group's element. Every name starts with "R"; the letter after it
// picks the field and the rest is checked whole, so no name is measured or compared
// against the whole list.
void ReadGroupAttribute(TgrupaRupa& group, const char* name, const char* value)
{
    if (name[0] != 'R')
        return;
    // For the one-letter name "R" this points just past the terminator. That is harmless, because
    // name[1] is then 0, the switch takes its default branch and rest is not read.
    const char* rest = name + 2;
    const auto number = [value] { return float(EntryNumber(value)); };
    switch (name[1]) {
    case 'X':
        if (TextIs(rest, "P"))
            group.SetPXF(value);
        break;
    case 'Y':
        if (TextIs(rest, "P"))
            group.SetPYF(value);
        break;
    // For "RPL" the switch sees 'P' and rest is "L". A new attribute needs a case here that agrees
    // with the name SaveToXML writes; a name that matches no case is ignored.
    case 'P':
        if (TextIs(rest, "L"))
            group.SetPlane(EntryInt(value));
        break;
    case 'N':
        // A stored name was made by the setter before it was saved (or given whole);
        // putting it through the setter again would cut its digits ("Grupa0" -> "Grupa").
        if (TextIs(rest, "A"))
            group.SetDirectName(value);
        break;
    case 'F':
        if (TextIs(rest, "I"))
            group.SetFi(number());
        else if (TextIs(rest, "X"))
            group.Fx = number();
        else if (TextIs(rest, "Y"))
            group.Fy = number();
        break;
    case 'D':
        if (TextIs(rest, "U"))
            group.Fdubina = number();
        break;
    // From here on the values go straight into the fields, so loading them triggers nothing that a
    // setter might do.
    case 'A':
        if (TextIs(rest, "A"))
            group.FdrillAngle = number();
        break;
    case 'Z':
        if (TextIs(rest, "A"))
            group.FZA = number();
        break;
    case 'T':
        if (TextIs(rest, "LTR"))
            group.fTiltRoll = number();
        break;
    case 'C':
        if (TextIs(rest, "R"))
            group.FCreator = EntryInt(value);
        break;
    default: break;
    }
}

} // namespace

// Any layout is enough for a hand-made group, a free one without holes included. A macro or
// calculator group with a layout but no holes leaves no record.
bool TgrupaRupa::HasRecord() const
{
    return GetCount() > 0 || (FRaspored && FCreator == crHand);
}

std::string TgrupaRupa::GetKastroSaveString(bool solo) const
{
    if (!HasRecord())
        return {};
    // A record that is not solo begins with two extra quoted items, before the group's own
    // entries.
    std::string text = solo ? "" : "\"0\",\"H\",";
    AddEntry(text, "RASXPO", FPXF);
    AddEntry(text, "RASYPO", FPYF);
    AddEntry(text, "RASPLA", std::to_string(Fplane));
    AddEntry(text, "RASNAM", Name());
    AddEntry(text, "RASFI", SingleText(FFi));
    AddEntry(text, "RASDUB", SingleText(Fdubina));
    AddEntry(text, "RASAA", SingleText(FdrillAngle));
    AddEntry(text, "RASZA", SingleText(FZA));
    AddEntry(text, "RASTLTR", SingleText(fTiltRoll));
    // Only a macro group records its numeric position. Where these entries are absent, the loader
    // leaves Fx and Fy as they were.
    if (FCreator == crMacro) {
        AddEntry(text, "RASFXP", SingleText(Fx));
        AddEntry(text, "RASFYP", SingleText(Fy));
    }
    AddEntry(text, "RASCRE", std::to_string(FCreator));
    if (FRaspored) {
        // The layout's text has to follow all the group's entries: the loader stops reading group
        // entries at RASMODE and hands the rest to the layout. Only a free layout's holes are
        // written one by one; for the other kinds the record holds just the layout, which is run
        // again on load.
        text += FRaspored->GetKastroSaveString();
        if (FRaspored->Tip == rtFree)
            for (int i = 0; i < GetCount(); ++i)
                text += GetRupa(i)->GetKastroSaveString();
    }
    return text;
}

// Splits the record at RASMODE: the items before it are the group's, and RASMODE with everything
// after it is the layout's. Unknown keys are skipped, and a field whose key is absent keeps its
// present value.
void TgrupaRupa::SetKastroLoadString(const std::string& text)
{
    std::vector<std::string> items = SplitCommaText(text);
    std::size_t mode = 0;
    for (; mode < items.size(); ++mode) {
        const std::string key = NameOfLine(items[mode]), value = ValueOfLine(items[mode]);
        if (key == "RASMODE")
            break;
        if (key == "RASXPO")
            FPXF = value;
        else if (key == "RASYPO")
            FPYF = value;
        else if (key == "RASPLA")
            SetPlane(EntryInt(value));
        else if (key == "RASNAM")
            SetDirectName(value); // as stored, like the XML record's name
        else if (key == "RASFI")
            FFi = float(EntryNumber(value));
        else if (key == "RASDUB")
            Fdubina = float(EntryNumber(value));
        else if (key == "RASAA")
            FdrillAngle = float(EntryNumber(value));
        else if (key == "RASZA")
            FZA = float(EntryNumber(value));
        else if (key == "RASFXP")
            Fx = float(EntryNumber(value));
        else if (key == "RASFYP")
            Fy = float(EntryNumber(value));
        else if (key == "RASTLTR")
            fTiltRoll = float(EntryNumber(value));
        else if (key == "RASCRE")
            FCreator = EntryInt(value);
    }
    // Without a RASMODE entry the group keeps the layout it already has.
    if (mode == items.size())
        return;
    // A RASMODE value that is no whole number reads as 0, which selects the free layout.
    SetRasporedTip(EntryInt(ValueOfLine(items[mode])));
    if (!FRaspored)
        return;
    // With RASMODE at index 11, items 0 to 10 are dropped and the layout's text starts with its
    // own RASMODE entry. For a free layout that text also carries the hole entries.
    items.erase(items.begin(), items.begin() + std::ptrdiff_t(mode));
    FRaspored->SetKastroLoadString(JoinCommaText(items));
    FRaspored->Rasporedi();
}

// Writes the attributes onto the caller's node and lets the layout and the holes add to the same
// node. The layout comes before the holes, so that a load in document order has the layout in
// place when it makes them.
void TgrupaRupa::SaveToXML(pugi::xml_node node) const
{
    if (!HasRecord())
        return;
    const auto attribute = [&node](const char* name, const std::string& value) {
        node.append_attribute(name).set_value(value.c_str());
    };
    attribute("RXP", FPXF);
    attribute("RYP", FPYF);
    attribute("RPL", std::to_string(Fplane));
    attribute("RNA", Name());
    attribute("RFI", SingleText(FFi));
    attribute("RDU", SingleText(Fdubina));
    attribute("RAA", SingleText(FdrillAngle));
    attribute("RZA", SingleText(FZA));
    attribute("RTLTR", SingleText(fTiltRoll));
    if (FCreator == crMacro) {
        attribute("RFX", SingleText(Fx));
        attribute("RFY", SingleText(Fy));
    }
    attribute("RCR", std::to_string(FCreator));
    if (FRaspored) {
        FRaspored->SaveToXML(node);
        if (FRaspored->Tip == rtFree)
            for (int i = 0; i < GetCount(); ++i)
                GetRupa(i)->SaveToXML(node);
    }
}

// Reads all attributes before any child, so plane, diameter and creator are set by the time a
// layout runs. Unlike the text record, where the layout receives the hole entries, the holes are
// made here, one for each RUPA element.
void TgrupaRupa::LoadXmlGrupa(pugi::xml_node node)
{
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        ReadGroupAttribute(*this, attribute.name(), attribute.value());
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        const char* name = child.name();
        if (TextIs(name, "RAS")) {
            const pugi::xml_attribute mode = child.attribute("MODE");
            // A RAS element without MODE is passed over, and the group's present layout stays.
            if (!mode)
                continue;
            SetRasporedTip(EntryInt(mode.value()));
            if (FRaspored) {
                FRaspored->LoadXmlRaspored(child);
                FRaspored->Rasporedi();
            }
        } else if (TextIs(name, "RUPA")) {
            // The hole's constructor looks at the group's layout to decide whether it needs a
            // pocket solid, so the RAS element has to be handled before this point.
            NewRupa()->LoadXmlRupa(child);
        }
    }
}

} // namespace kastro
