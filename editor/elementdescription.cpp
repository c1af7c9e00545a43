/*
 * Expands the element's Opis pattern through ExpandCodeTemplate and returns the resulting text.
 */
#include "editor/elementdescription.h"

#include "model/codetemplate.h"
#include "model/element.h"

namespace kastro {

std::string ElementDescription(const TElement& element)
{
    return ExpandCodeTemplate(element, element.Opis);
}

} // namespace kastro
