/*
 * Loads the cost-row templates and lends the standard one to the model through a service hook.
 */
#include "shell/costrowtemplatemanager.h"

#include "foundation/costrowtemplates.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "model/modelservices.h"

namespace kastro {

std::unique_ptr<TPredlozak> CostRowTemplates;

void LoadCostRowTemplates()
{
    CostRowTemplates = std::make_unique<TPredlozak>(TVarToKalk::Class());
    CostRowTemplates->LoadFile(FindPathNoCase(SystemFolder, "DefaultKC.fvk"));
    // New elements start their cost rows from the standard template.
    ModelServices().StandardCostRows = []() -> const TVarHandAbstract* {
        // The pointer is read on each call, so a reload is followed and a missing manager gives
        // null.
        return CostRowTemplates ? CostRowTemplates->Standard() : nullptr;
    };
}

void FreeCostRowTemplates()
{
    // Unhooked before the templates it serves are freed.
    ModelServices().StandardCostRows = nullptr;
    CostRowTemplates.reset();
}

} // namespace kastro
