#pragma once
// What every script sees beside the registered classes, added after them: the
// routines Writeln, PrgFolder, ElementFolder, ScriptFolder and LoadParentedElement
// and the variables Application, E, Dummy, ElmList, ElmHolder, WConfig, CurrentUser,
// Defaultdata, MinMaxObj and RunShift. A variable whose type no step declared is
// dropped, as the compiler drops every declaration naming an unknown type.

namespace kastro::script {
class Registry;
}

namespace kastro {

void RegisterHostAdditions(script::Registry& registry);

} // namespace kastro
