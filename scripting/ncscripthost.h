#pragma once
// The script host of the script-driven G-code generator: compiles the user's
// G-code script and calls its "MakeGCode" with the generator, which scripts see
// with its published properties, its program lines and the collector's drillings.

namespace kastro::script {
class Registry;
}

namespace kastro {

// Gives the generator its script host (start-up).
void RegisterNcScriptHost();
// The NC classes and records the generator's scripts see.
void RegisterNcGeneratorClasses(script::Registry& r);

} // namespace kastro
