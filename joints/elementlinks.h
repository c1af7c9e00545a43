#pragma once
// The links an element holds, as the element node of a project file stores them: a
// node ELINKS with COUNT and one child per link (SPOJ for a joint, OLDLINK with the
// link record for any other link).

namespace pugi {
class xml_node;
}

namespace kastro {

class TElement;

// Appends ELINKS to the element's node when the element holds links.
void SaveElementLinks(TElement& element, pugi::xml_node elementNode);
// Creates the links of an ELINKS node under the element: LINK (a joint record in
// DATA), SPOJ (a joint element) and OLDLINK (a link record in DATA); other children
// and those without DATA are skipped. A record number that cannot be read raises
// std::invalid_argument.
void ReadElementLinks(TElement& element, pugi::xml_node elinks);

} // namespace kastro
