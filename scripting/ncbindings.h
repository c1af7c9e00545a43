#pragma once
// What NC scripts see: the CNC tools with their enumerations (one step), and the NC
// model records, the collector, the generator handed to "MakeGCode" and the G-code
// constants (the next step).

#include "scripting/engine/value.h"

namespace kastro::script {
class Registry;
}

namespace kastro {

class TGeneral_Generator;

// What a script holds as the generator: the generator and its lines as a string
// list of the script, copied back after the call.
struct TGeneratorScriptView {
    TGeneral_Generator* generator = nullptr;
    script::Value dataList;
};

void DeclareCncTools(script::Registry& r);
void BindCncTools(script::Registry& r);
void DeclareNcGenerators(script::Registry& r);
void BindNcGenerators(script::Registry& r);

} // namespace kastro
