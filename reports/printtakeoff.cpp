#include "costing/takeoff.h"
#include "foundation/settings.h"
#include "reports/printtakeoff.h"

namespace kastro {

std::unique_ptr<TUtrosak> PrintTakeOffCopy(const TUtrosak& source, bool honourSelection)
{
    auto copy = std::make_unique<TUtrosak>(source.fUseQuantity);
    copy->Kopija(source);
    // The copy's lists stand in the source's order; their selection is the source's.
    if (honourSelection && WConfig && WConfig->OptSamoOdabrani)
        for (int i = source.Count() - 1; i >= 0; --i)
            if (!source.ListaPovrsina(i)->Selected)
                copy->RemovePVL(copy->ListaPovrsina(i));
    return copy;
}

} // namespace kastro
