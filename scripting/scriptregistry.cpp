/*
 * Keeps the tables of registration steps and builds from them the registry that hosts share. The
 * tables are created on first access, with the model, PDF and CNC steps already in place.
 * Replacing a step discards the cached registry, and the next ProgramScriptRegistry call builds
 * another.
 */
#include "scripting/scriptregistry.h"

#include "scripting/engine/registry.h"
#include "scripting/bindings/scriptbindings.h"
#include "scripting/ncbindings.h"
#include "scripting/pdf/pdfbindings.h"
#include "scripting/scripthostadditions.h"

#include <array>
#include <vector>

namespace kastro {

namespace {

struct TScriptStepTables {
    std::array<TScriptRegistrationStep, ScriptCompileStepCount> compile;
    std::array<TScriptRegistrationStep, ScriptRunStepCount> run;
    std::vector<std::function<void(script::Machine&)>> binders;
    // The cached registry; null until first asked for and after a step changed.
    std::shared_ptr<script::Registry> built;

    TScriptStepTables()
    {
        // The model's bindings, the PDF object, and the CNC tools and NC generator
        // classes of this library.
        for (const TScriptBindingStep& step : ModelScriptCompileSteps())
            compile[std::size_t(step.number - 1)] = step.step;
        for (const TScriptBindingStep& step : ModelScriptRunSteps())
            run[std::size_t(step.number - 1)] = step.step;
        // These come after the model's steps and so replace any with the same number. The run side
        // numbers them one higher: the PDF object is compile step 26 but run step 27.
        compile[26 - 1] = DeclarePdfPrinter;
        run[27 - 1] = BindPdfPrinter;
        compile[30 - 1] = DeclareCncTools;
        run[31 - 1] = BindCncTools;
        compile[31 - 1] = DeclareNcGenerators;
        run[32 - 1] = BindNcGenerators;
        binders.push_back(BindModelScriptVariables);
    }
};

TScriptStepTables& Tables()
{
    static TScriptStepTables tables;
    return tables;
}

} // namespace

void SetScriptCompileStep(int number, TScriptRegistrationStep step)
{
    if (number < 1 || number > ScriptCompileStepCount)
        return;
    Tables().compile[std::size_t(number - 1)] = std::move(step);
    // Gives up only the cache's share; hosts holding the old registry keep it alive.
    Tables().built.reset();
}

void SetScriptRunStep(int number, TScriptRegistrationStep step)
{
    if (number < 1 || number > ScriptRunStepCount)
        return;
    Tables().run[std::size_t(number - 1)] = std::move(step);
    Tables().built.reset();
}

void AddScriptVariableBinder(std::function<void(script::Machine&)> binder)
{
    // The cache stays, because binders act on machines and not on the registry.
    Tables().binders.push_back(std::move(binder));
}

void BindProgramScriptVariables(script::Machine& machine)
{
    for (const auto& bind : Tables().binders)
        bind(machine);
}

std::shared_ptr<script::Registry> BuildScriptRegistry()
{
    // The registry starts with the system library: steps 1 to 3 and 12 of both sides.
    auto registry = std::make_shared<script::Registry>();
    // All declarations run before the first binding, so a run step can rely on every class the
    // compile steps declared.
    for (const TScriptRegistrationStep& step : Tables().compile)
        if (step)
            step(*registry);
    for (const TScriptRegistrationStep& step : Tables().run)
        if (step)
            step(*registry);
    // Comes last because its variables name types that the steps declare; an unknown type would
    // get the variable dropped.
    RegisterHostAdditions(*registry);
    return registry;
}

std::shared_ptr<script::Registry> ProgramScriptRegistry()
{
    TScriptStepTables& tables = Tables();
    if (!tables.built)
        tables.built = BuildScriptRegistry();
    return tables.built;
}

} // namespace kastro
