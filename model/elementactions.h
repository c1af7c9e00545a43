#pragma once
// Element-tree routines of the program's helper set (several are also reached by
// scripts): path texts of objects, drawer parts, deleting joints, running an element's
// event, the counts of machined boards and placing a child element centred.

#include <string>

namespace kastro {

class TElement;
class TKastroObject;
class Tdaska;

// The object's ancestors down to the object, joined by the delimiter: tip 0 by name,
// tip 1 by expanded code, tip 2 one "Parent" per ancestor (the object left out); any
// other tip only the delimiters.
std::string GetDaskaNamePath(const TKastroObject* object, const std::string& delimiter, int tip);

// A drawer (LA), or a door element (VRE) whose parent is a drawer part.
bool IsDrawerPart(const TElement* element);

// Deletes every joint between the two objects from both their link lists; true when
// one was deleted.
bool ObrisiSpoj(TKastroObject* first, TKastroObject* second);

// Runs the element's event of that number (above 0).
void RunElementEvent(TElement* element, int eventNumber);

// Visible boards with hole groups, a CNC curve or a second program (and so on down the
// visible child elements).
int CountMachinedBoards(const TElement& element);
// Visible boards with hole groups.
int CountDrilledBoards(const TElement& element);
// Usable boards with a CNC curve (down the usable child elements).
int CountCncCurveBoards(const TElement& element);

// How much the edge band on side 0 to 3 shortens the board before banding
// (millimetres; see EdgeBandReduction): 0 without a band marked on that side.
float GetEdgeBandReduction(int side, const Tdaska& board);

// Adds the child to the parent with the variable WTH=1, centred in width and depth
// with its top 38 mm above the parent's; turned 45 degrees in a corner element of
// corner type 0. Returns false.
bool AddCenteredChildElement(TElement* parent, TElement* child);

} // namespace kastro
