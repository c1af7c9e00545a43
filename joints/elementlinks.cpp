/*
 * Writes an element's links into its project node and makes them again from such a node. The saver
 * tells joints from other links by their class, and the reader chooses the class to create by the
 * child's name.
 */
#include "joints/elementlinks.h"

#include "joints/link.h"
#include "joints/spoj.h"
#include "model/element.h"

#include <pugixml.hpp>

#include <cstring>

namespace kastro {

void SaveElementLinks(TElement& element, pugi::xml_node elementNode)
{
    TlinkList* held = FindElementLinkHolder(element);
    if (!held || held->Count() == 0)
        return;
    pugi::xml_node elinks = elementNode.append_child("ELINKS");
    elinks.append_attribute("COUNT") = held->Count();
    for (int i = 0; i < held->Count(); ++i) {
        const Tlink* link = held->GetLink(i);
        // Joints must be picked out here, or they would be stored as plain link records and come
        // back as Tlink objects.
        if (const auto* joint = dynamic_cast<const Tspoj*>(link))
            joint->SaveToXMLDATA(elinks.append_child("SPOJ"));
        else
            elinks.append_child("OLDLINK").append_attribute("DATA") = link->GetKastroSaveString().c_str();
    }
}

void ReadElementLinks(TElement& element, pugi::xml_node elinks)
{
    for (pugi::xml_node child : elinks.children()) {
        const char* name = child.name();
        const pugi::xml_attribute data = child.attribute("DATA");
        // LINK is only read; the saver above writes joints as SPOJ. The new object's pointer is
        // not kept here, so the element given to the constructor is the way to it.
        if (std::strcmp(name, "LINK") == 0 && data)
            (new Tspoj(&element))->SetKastroLoadString(data.value());
        else if (std::strcmp(name, "SPOJ") == 0)
            (new Tspoj(&element))->ReadFromXMLDATA(child);
        else if (std::strcmp(name, "OLDLINK") == 0 && data)
            (new Tlink(&element))->SetKastroLoadString(data.value());
    }
}

} // namespace kastro
