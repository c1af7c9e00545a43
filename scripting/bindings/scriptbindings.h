#pragma once
// The registration steps of the model's script bindings, each with the number of
// its slot in the host's compile or run table; the host fills its tables from them
// and runs the variable binder before every run.

#include <vector>

namespace kastro::script {
class Machine;
class Registry;
} // namespace kastro::script

namespace kastro {

struct TScriptBindingStep {
    int number;
    void (*step)(script::Registry& registry);
};

const std::vector<TScriptBindingStep>& ModelScriptCompileSteps();
const std::vector<TScriptBindingStep>& ModelScriptRunSteps();

// Binds the program-wide objects the steps declare as variables (WConfig,
// Defaultdata, MinMaxObj).
void BindModelScriptVariables(script::Machine& machine);

} // namespace kastro
