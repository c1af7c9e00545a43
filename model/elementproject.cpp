// An element's place in its project: the project that holds it, its position in its
// wall's row, and the cost rows the project's costing reads.

#include "catalogues/dodatnaprodaja.h"
#include "foundation/costrowtemplates.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/walllist.h"

namespace kastro {

int TElement::GetIndexOnWall() const
{
    return ParentHolder ? ParentHolder->ListaZidova().GetIndexOnWall(this) : -1;
}

TVarToKalk& TElement::FormuleToKalk()
{
    if (!fFormuleToKalk)
        // Names the rows do not define are the element's own.
        fFormuleToKalk = std::make_unique<TVarToKalk>(
            this, [this](const std::string& name, bool& found) { return GetOutVarValue(name, found); });
    return *fFormuleToKalk;
}

void TElement::CopyFormuleToKalk(const TElement& source)
{
    if (source.fFormuleToKalk)
        FormuleToKalk().Kopiraj(*source.fFormuleToKalk);
    else
        fFormuleToKalk.reset();
}

TdodatnaProdaja& TElement::DodatnaProdaja()
{
    if (!fDodatnaProdaja)
        fDodatnaProdaja = std::make_unique<TdodatnaProdaja>();
    return *fDodatnaProdaja;
}

void TElement::CopyDodatnaProdaja(const TElement& source)
{
    fDodatnaProdaja.reset();
    if (source.fDodatnaProdaja)
        DodatnaProdaja().kopiraj(*source.fDodatnaProdaja);
}

} // namespace kastro
