/*
 * Parses a part into a tree that lives only while Read runs, so a handler has to copy out what it
 * keeps from the nodes it gets.
 */
#include "costing/oxxmlreader.h"

#include <stdexcept>

namespace kastro {

void TXMLReader::Read(const std::string& content)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(content.data(), content.size());
    if (!result)
        throw std::runtime_error(std::string("XML: ") + result.description() + " at offset " +
                                 std::to_string(result.offset));
    Walk(document.document_element());
}

bool OnlyText(const pugi::xml_node& node, std::string& text)
{
    text.clear();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // A child element ends the search with the earlier text left in text.
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata)
            return false;
        text += child.value();
    }
    return true;
}

} // namespace kastro
