// libFuzzer target for what joints read from files users pass around: the text of a
// macro file (.KMK), a link record, a joint record and a joint's XML element, read
// into a small cabinet. Any input must load, or be refused with the records' number
// error, without harm; whatever loaded must write again, copy and be deleted. The
// first byte picks the reader.
#include "foundation/textfile.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/element.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    for (int i = 0; i < 3; ++i)
        Tdaska::CreateDaska(&element, 100.0 * i, 0, 0, 720, 560, 18);
    Tspoj* joint = new Tspoj(&element);
    Tlink* link = new Tlink(&element);
    try {
        switch (data[0] % 4) {
        case 0:
            joint->Makro1().LoadMakro(SplitLines(text));
            break;
        case 1:
            link->SetKastroLoadString(text);
            break;
        case 2:
            joint->SetKastroLoadString(text);
            break;
        default: {
            pugi::xml_document doc;
            if (doc.load_buffer(text.data(), text.size()))
                for (pugi::xml_node node : doc.children())
                    joint->ReadFromXMLDATA(node);
            break;
        }
        }
    } catch (const std::invalid_argument&) {
    }
    std::vector<std::string> lines;
    joint->Makro1().GetMakroSaveString(lines);
    link->GetKastroSaveString();
    pugi::xml_document out;
    joint->SaveToXMLDATA(out.append_child("SPOJ"));
    Tspoj* again = new Tspoj(&element);
    again->SetKastroLoadString(joint->GetKastroSaveString(false));
    TElement copy;
    copy.Initialize(0, 0, 0, 720, 600, 560, 18);
    ElementLinkHolder(copy).Kopiraj(&copy, ElementLinkHolder(element));
    ElementLinkHolder(element).CalcGlobalVar();
    ElementLinkHolder(element).KillList();
    return 0;
}
