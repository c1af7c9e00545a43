#pragma once
// The names a joint macro's formulas reach outside the macro: the other side's
// macro (MAKRO2.), the joint's boards (OBJ1., OBJ2.) and their output variables,
// variables of other joints (GETVAR.), the current touch of the joint's touch list
// (AUTOST, MAXX ... YDELTA), the offset between the boards (DELTAX ...), and the
// variables of the joint, of the element's joints and of the element.

#include <string>

namespace kastro {

class TMakro;

// Every name answers a number; Found tells whether something knew it.
double GetJointOutVarValue(TMakro& makro, const std::string& name, bool& Found);

} // namespace kastro
