#pragma once
// An object's dimension system (EKOTE, DKOTE) and label (EMARK, DMARK) in project
// files: read into the object's own system and label, or kept as they are while the
// drafting subsystem that owns them is not there.

#include <pugixml.hpp>

#include <string_view>
#include <vector>

namespace kastro {

class TKastroObject;

// The DATA lines of a dimension node, each starting with the level and the owner mark.
void ReadDimensionNode(TKastroObject& owner, const pugi::xml_node& node);
// One comma-record line of the older generations, its level and tag included.
void ReadDimensionLine(TKastroObject& owner, const char* nodeName, const std::vector<std::string>& items);
// Written when the object has at least one dimension row.
void WriteDimensionNode(pugi::xml_node parent, TKastroObject& owner, const char* nodeName);
void ReadMarkNode(TKastroObject& owner, const pugi::xml_node& node);
// Written when the object has a label that is not default.
void WriteMarkNode(pugi::xml_node parent, TKastroObject& owner, const char* nodeName);

} // namespace kastro
