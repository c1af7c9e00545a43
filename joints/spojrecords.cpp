// A joint as a project-text record and as an XML element.
#include "foundation/stringlist.h"
#include "joints/makro.h"
#include "joints/spoj.h"

#include <pugixml.hpp>

namespace kastro {
namespace {

// Any number other than MkBiesse reads as MkKastro, so a record with an unknown type still gives a
// valid enum value.
TMakroType TypeOf(int value)
{
    return value == MkBiesse ? MkBiesse : MkKastro;
}

} // namespace

std::string Tspoj::GetKastroSaveString(bool solo) const
{
    std::vector<std::string> items;
    // A solo record leaves the object ids out, so it carries only the type and macros and can be
    // read into a joint of other objects.
    if (!solo) {
        items.push_back("SPJOB1=" + std::to_string(Get1ObjId(First())));
        items.push_back("SPJOB2=" + std::to_string(Get1ObjId(Second())));
    }
    items.push_back("SPJTIP=" + std::to_string(int(FMakrotype)));
    items.push_back("MAKRO1=" + Fmakro1->GetKastroSaveString());
    items.push_back("MAKRO2=" + Fmakro2->GetKastroSaveString());
    return (solo ? "" : "\"0\",\"MAK\",") + JoinCommaText(items);
}

void Tspoj::SetKastroLoadString(const std::string& s)
{
    // Items may come in any order and are told apart by name. ReadObjectItem gets each one first
    // and takes those that belong to the link; a name that matches nothing is passed over.
    for (const std::string& item : SplitCommaText(s)) {
        const std::string name = NameOfLine(item);
        const std::string value = ValueOfLine(item);
        if (ReadObjectItem(name, value))
            continue;
        // The type is set directly and not through SetMakroType, which would clear a macro already
        // read from an earlier item.
        if (name == "SPJTIP")
            FMakrotype = TypeOf(RecordNumber(name, value));
        else if (name == "MAKRO1")
            Fmakro1->SetKastroLoadString(value);
        else if (name == "MAKRO2")
            Fmakro2->SetKastroLoadString(value);
    }
}

void Tspoj::SaveToXMLDATA(pugi::xml_node node) const
{
    node.append_attribute("O1") = Get1ObjId(First());
    node.append_attribute("O2") = Get1ObjId(Second());
    node.append_attribute("SP") = int(FMakrotype);
    Fmakro1->SaveToXMLDATA(node.append_child("M1"));
    Fmakro2->SaveToXMLDATA(node.append_child("M2"));
}

void Tspoj::ReadFromXMLDATA(pugi::xml_node node)
{
    // An absent attribute keeps the present value. The ids are only stored at this point.
    if (const pugi::xml_attribute o1 = node.attribute("O1"))
        Findexi = o1.as_int();
    if (const pugi::xml_attribute o2 = node.attribute("O2"))
        findexm = o2.as_int();
    if (const pugi::xml_attribute sp = node.attribute("SP"))
        FMakrotype = TypeOf(sp.as_int());
    // Turns the ids into objects, so it has to follow the reading of both O1 and O2.
    ResolveObjects();
    for (pugi::xml_node m1 : node.children("M1"))
        Fmakro1->ReadFromXMLDATA(m1);
    for (pugi::xml_node m2 : node.children("M2"))
        Fmakro2->ReadFromXMLDATA(m2);
}

} // namespace kastro
