#include "shell/costrowtemplatemanager.h"

#include "foundation/costrowtemplates.h"
#include "foundation/folders.h"
#include "foundation/paths.h"

namespace kastro {

std::unique_ptr<TPredlozak> CostRowTemplates;

void LoadCostRowTemplates()
{
    CostRowTemplates = std::make_unique<TPredlozak>(TVarToKalk::Class());
    CostRowTemplates->LoadFile(FindPathNoCase(SystemFolder, "DefaultKC.fvk"));
}

void FreeCostRowTemplates()
{
    CostRowTemplates.reset();
}

} // namespace kastro
