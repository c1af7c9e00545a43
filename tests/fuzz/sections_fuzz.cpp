// libFuzzer target for the joint-macro section readers: a section list's project
// text, one section's text item and the sections as XML. Any input must load or be
// ignored without harm, and whatever loaded must answer its names, derive its joint
// fields and menus, copy itself and write again. The first byte picks the reader.
#include "foundation/stringlist.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace kastro;

void Exercise(TsectionHolder& holder)
{
    bool found = false;
    for (int i = 0; i < holder.Count() && i < 8; ++i) {
        Tsection& section = *holder.Section(i);
        const Tvarijable& lines = section.Varijable();
        if (lines.Count() > 0)
            holder.FindVarValue(NameOfLine(lines[0]), found);
        if (auto* joint = dynamic_cast<TSectionJoint*>(&section)) {
            joint->SetSpecialVariables();
            joint->ToggleSide(i % 6);
        }
        if (auto* menu = dynamic_cast<TSectionMenu*>(&section)) {
            menu->GetMenuVarList();
            menu->SetMenuResult(i);
        }
    }
    const auto copy = holder.CreateFromself(static_cast<TMakro*>(nullptr));
    copy->GetKastroSaveString();
    pugi::xml_document doc;
    holder.SaveToXMLDATA(doc.append_child("M1"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    TsectionHolder holder(static_cast<TMakro*>(nullptr));
    switch (data[0] % 3) {
    case 0:
        holder.SetKastroLoadString(text);
        break;
    case 1:
        holder.Add(NewSection(TSectionType((data[0] >> 2) % kSectionTypeCount), &holder))->SetKastroLoadString(text);
        break;
    default: {
        pugi::xml_document doc;
        if (doc.load_buffer(text.data(), text.size()))
            for (pugi::xml_node node : doc.children())
                holder.ReadFromXMLDATA(node);
        break;
    }
    }
    Exercise(holder);
    return 0;
}
