// libFuzzer target for the hole-group readers: the text record of a group, a line of
// a board's hole file (variables or a group) and the XML record of a group, read into
// the hole-group list of a board. Any input must load or be ignored without harm, and
// whatever loaded must lay out, measure and write again. The first byte picks the
// reader.
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "model/daska.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::unique_ptr<Tdaska> board(Tdaska::CreateDaska(nullptr, 0, 0, 0, 720, 600, 18));
    TGrupaList& list = ListaRupa(*board);
    switch (data[0] % 3) {
    case 0:
        list.SetLoadGrupaString(text);
        break;
    case 1:
        list.SetLoadKastroString(text, data[0] & 4);
        break;
    default: {
        pugi::xml_document doc;
        if (doc.load_buffer(text.data(), text.size()))
            for (pugi::xml_node node : doc.children())
                list.LoadXmlGrupa(node);
        break;
    }
    }
    list.PoraviReaspored();
    list.CountBrojRupa();
    for (int i = 0; i < list.GetCount(); ++i) {
        TgrupaRupa& group = *list.GetGrupa(i);
        group.GetCoordVec();
        for (int h = 0; h < group.GetCount(); ++h)
            group.GetCoordRupaFromIndex(h);
        pugi::xml_document out;
        group.SaveToXML(out.append_child("GRUPA14"));
    }
    list.GetKastroString();
    return 0;
}
