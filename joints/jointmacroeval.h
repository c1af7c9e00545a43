#pragma once
// Turns the sections of one joint macro into machining and hardware on the two
// boards of its joint. The geometry evaluation makes hole groups, line borings, saw
// cuts, grooves and pockets, sets edge processing and runs nested macros; the pass
// evaluation adds hardware and runs the nested macros of one pass (0 the main joint
// run, 1 the pre-pass). Everything made is marked with its maker so that the next
// run removes exactly that: hole groups carry creator 1 and the section holder that
// made them, hardware pieces creator 1 (pass 0) or 2 (pass 1).

#include <string>

namespace kastro {

class TKastroObject;
class TMakro;
class Tdaska;
class Tsection;
class TsectionHolder;

// The text of a key of the section; empty when the section has no such line.
std::string GetSectionVarText(const Tsection& section, const std::string& name);
// The key's value through the prepared parser of the section's holder (prepared for
// the call when no evaluation runs): the macro's variables and formulas, the
// section's own lines, then what the section answers (menu choices, the joint);
// rounded to three decimals. The default for a missing or empty key; 0 for an
// expression that yields no number and for a section outside any holder.
float GetSectionVarValue(Tsection& section, const std::string& name, float fallback = 0);
// The same rounded to a whole number, halves to the even neighbour.
int GetSectionVarInt(Tsection& section, const std::string& name, int fallback = 0);

// Evaluates the geometry sections of `sections` (the macro's own list, or the list of
// a macro nested in it) for `board` and its `partner` (none, or an object that may
// not be a board). `jointMacro` is the macro whose [JOINT] section and joint are in
// force; the joint's current touch, when there is one, places the operations.
void EvaluateJointMacro(TMakro& jointMacro, TsectionHolder& sections, Tdaska& board, TKastroObject* partner);

// Evaluates the hardware sections and nested macros of `sections` whose pass ("RT")
// is `pass`, for `object` (a board or cabinet) and its partner.
void EvaluateMacroPass(TsectionHolder& sections, TKastroObject& object, TKastroObject* partner, int pass);

} // namespace kastro
