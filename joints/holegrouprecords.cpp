// The text record and the XML record of a hole group.
#include "joints/holegroup.h"

#include "foundation/stringlist.h"
#include "joints/holerecords.h"
#include "joints/holes.h"
#include "joints/raspored.h"

#include <pugixml.hpp>

namespace kastro {

std::string TgrupaRupa::GetKastroSaveString(bool solo) const
{
    if (GetCount() == 0)
        return {};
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
    if (FCreator == crMacro) {
        AddEntry(text, "RASFXP", SingleText(Fx));
        AddEntry(text, "RASFYP", SingleText(Fy));
    }
    AddEntry(text, "RASCRE", std::to_string(FCreator));
    if (FRaspored) {
        text += FRaspored->GetKastroSaveString();
        if (FRaspored->Tip == rtFree)
            for (int i = 0; i < GetCount(); ++i)
                text += GetRupa(i)->GetKastroSaveString();
    }
    return text;
}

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
            SetName(value);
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
    if (mode == items.size())
        return;
    SetRasporedTip(EntryInt(ValueOfLine(items[mode])));
    if (!FRaspored)
        return;
    items.erase(items.begin(), items.begin() + std::ptrdiff_t(mode));
    FRaspored->SetKastroLoadString(JoinCommaText(items));
    FRaspored->Rasporedi();
}

void TgrupaRupa::SaveToXML(pugi::xml_node node) const
{
    if (GetCount() == 0)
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

void TgrupaRupa::LoadXmlGrupa(pugi::xml_node node)
{
    for (const pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        const char* value = attribute.value();
        if (name == "RXP")
            SetPXF(value);
        else if (name == "RYP")
            SetPYF(value);
        else if (name == "RPL")
            SetPlane(EntryInt(value));
        else if (name == "RNA")
            SetName(value);
        else if (name == "RFI")
            SetFi(float(EntryNumber(value)));
        else if (name == "RDU")
            Fdubina = float(EntryNumber(value));
        else if (name == "RAA")
            FdrillAngle = float(EntryNumber(value));
        else if (name == "RZA")
            FZA = float(EntryNumber(value));
        else if (name == "RFX")
            Fx = float(EntryNumber(value));
        else if (name == "RFY")
            Fy = float(EntryNumber(value));
        else if (name == "RTLTR")
            fTiltRoll = float(EntryNumber(value));
        else if (name == "RCR")
            FCreator = EntryInt(value);
    }
    for (const pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "RAS") {
            const pugi::xml_attribute mode = child.attribute("MODE");
            if (!mode)
                continue;
            SetRasporedTip(EntryInt(mode.value()));
            if (FRaspored) {
                FRaspored->LoadXmlRaspored(child);
                FRaspored->Rasporedi();
            }
        } else if (name == "RUPA") {
            NewRupa()->LoadXmlRupa(child);
        }
    }
}

} // namespace kastro
