#pragma once
// Records that project, element and board nodes of the XML generation share: the
// hardware list, variables lists, drill lists, a board's hole groups, edge effects
// and curves.

#include <string>

namespace pugi {
class xml_node;
}

namespace kastro {

class TKastroObject;
class TbaseObject;
class Tdaska;
class Tpotrosni;
class Tvarijable;

// SELBOX: the record text of the object's selection box. A box in its first state is
// not made for reading or writing it (objects make theirs when first used), which
// keeps loading large projects fast.
void WriteSelectionBoxNode(pugi::xml_node parent, TbaseObject& object);
void ReadSelectionBox(TbaseObject& object, const char* text);

// EDRL of an element, DDRL of a board: the record text of the object's drill-list
// collection when it holds lists, else empty (nothing is written).
std::string DrillListsText(const TKastroObject& object);
// Loads a non-empty text into the object's collection. False when the text is to be
// kept as read and written back unchanged: the program makes no collections, or the
// text gives no drill lists (it is damaged or of another record).
bool ReadDrillLists(TKastroObject& object, const char* text);

// COUNT, one POTITEM per item, then one DEFTRITEM per default edge band (whose flag
// for its own edge is set first).
void WriteHardwareNode(pugi::xml_node node, Tpotrosni& list);
// Items whose catalogue entry cannot be found or made are left out; piece items made
// by the joint pre-pass (creator 3) are not read.
void ReadHardwareNode(const pugi::xml_node& node, Tpotrosni& list);
bool HasHardwareToWrite(const Tpotrosni& list);

// VAR0, VAR1, ... one attribute per line; reading replaces the list's lines.
void WriteVariablesNode(pugi::xml_node node, const Tvarijable& list);
void ReadVariablesNode(const pugi::xml_node& node, Tvarijable& list);

// The board's records as children of its node, each only when it has content:
// RUPE (hand-made hole groups), KRIVULJE (the curve system, only without effects)
// and EFEKTI.
void WriteHoleGroupsNode(pugi::xml_node parent, Tdaska& board);
void ReadHoleGroupsNode(const pugi::xml_node& node, Tdaska& board);
void WriteCurvesNode(pugi::xml_node parent, Tdaska& board);
void ReadCurvesNode(const pugi::xml_node& node, Tdaska& board);
void WriteEffectsNode(pugi::xml_node parent, const Tdaska& board);
void ReadEffectsNode(const pugi::xml_node& node, Tdaska& board);

} // namespace kastro
