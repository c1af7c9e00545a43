#pragma once
// Records only element nodes of the XML generation carry: the material replacement
// tables (LIZAMA), the allowed-size lists (ESLIM), the costing formulas (EFVK) and
// the script menu (SCMENU).

namespace pugi {
class xml_node;
}

namespace kastro {

class TElement;

// LIZAMA with one TBLDATA per table, only when the element has tables.
void WriteReplacementTablesNode(pugi::xml_node parent, const TElement& element);
// Appends a table per TBLDATA child; the tables the element has stay.
void ReadReplacementTablesNode(const pugi::xml_node& node, TElement& element);

// ESLIM with the limiter's record text, only when a list holds a text.
void WriteSizeLimiterNode(pugi::xml_node parent, TElement& element);
// The limiter reads the text; an empty one changes nothing.
void ReadSizeLimiter(TElement& element, const char* text);

// EFVK with EVARK0, EVARK1 ... per line and the formulas' own variables (FVKVAR),
// only when there are lines.
void WriteCostingFormulasNode(pugi::xml_node parent, const TElement& element);
// Replaces the lines by the non-empty EVARK values; FVKVAR fills the variables.
void ReadCostingFormulasNode(const pugi::xml_node& node, TElement& element);

// SCMENU with one SCDATA (MI caption, SCF script) per entry, in order, when the menu
// has entries or the file the element came from held the node.
void WriteScriptMenuNode(pugi::xml_node parent, TElement& element);
// Appends an entry per SCDATA whose caption and script are both given.
void ReadScriptMenuNode(const pugi::xml_node& node, TElement& element);

} // namespace kastro
