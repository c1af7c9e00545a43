#pragma once
// The walk over the XML parts of spreadsheets: a reader parses its part and hands each
// child of the document element to its HandleNode, which compares node names exactly,
// prefixes included, and passes over what it does not know with its subtree.

#include <pugixml.hpp>

#include <string>

namespace kastro {

class TXMLReader {
public:
    virtual ~TXMLReader() = default;
    // Throws std::runtime_error when the part does not parse.
    void Read(const std::string& content);
    void Walk(const pugi::xml_node& node)
    {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                HandleNode(child);
    }

protected:
    virtual void HandleNode(const pugi::xml_node& node) = 0;
};

// The element's text when it holds only text (and none for an empty element).
bool OnlyText(const pugi::xml_node& node, std::string& text);

} // namespace kastro
