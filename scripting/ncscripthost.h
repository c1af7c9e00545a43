#pragma once
// The script host of the script-driven G-code generator: compiles the user's
// G-code script and calls its "MakeGCode" with the generator (the classes scripts see
// of it are in ncbindings.h).

namespace kastro {

// Gives the generator its script host (start-up).
void RegisterNcScriptHost();

} // namespace kastro
