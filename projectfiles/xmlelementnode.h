#pragma once
// The element node of the XML generation: ELEMENT for a top element, ELM for a child
// element inside ELMLIST, ERU for an element serving as a handle of a board.

#include <string>

namespace pugi {
class xml_node;
}

namespace kastro {

class TElement;
class TKastroObject;

// Level: 0 for ELEMENT and ERU nodes, the parent's level plus 1 for ELM nodes.
void WriteElementNode(pugi::xml_node node, TElement& element, int level);
// The element of the node under the parent (an element for ELM, a board for ERU; it
// then owns it) or without one (the caller owns it unless insert puts it into the
// current project). None when the node is skipped: its 3D model cannot be found.
TElement* ReadElementNode(const pugi::xml_node& node, TKastroObject* parent, bool insert);

// The file of a model an element names, inside the Modeli folder of the program;
// empty for a name that climbs out of it or is absolute, or a file that is not there.
std::string ModelFileOf(const std::string& importName);

} // namespace kastro
