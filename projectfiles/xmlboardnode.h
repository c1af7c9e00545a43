#pragma once
// The board node of the XML generation: AD for a board of an element, RU for a
// handle board of another board; the board list reader of DASKE and RUCKE nodes.

#include <functional>

namespace pugi {
class xml_node;
}

namespace kastro {

class TKastroObject;
class TObradaRuba;
class Tdaska;

void WriteBoardNode(pugi::xml_node node, Tdaska& board);
// The board made from the node's attributes under an element (AD) or a board (RU),
// its children read; none when it cannot be made.
Tdaska* ReadBoardNode(const pugi::xml_node& node, TKastroObject& owner);
// AD boards of an element, RU handle boards and ERU handle elements of a board, in
// document order; other owners read nothing.
void ReadBoardList(const pugi::xml_node& node, TKastroObject& owner);

// The edge processing a board holds, reached through the subsystem that attaches it
// to boards. Until one is registered the definitions' names and ids read are kept
// with the board's records and written back as they were.
using TBoardEdgeProcessing = std::function<TObradaRuba*(Tdaska&)>;
TBoardEdgeProcessing& BoardEdgeProcessing();

} // namespace kastro
