/*
 * Each reader finds the name the element uses for a variable, then reads the value under that
 * name. A variable the element lacks gives 0, so callers cannot tell it from a stored 0.
 */
#include "construction/addervalues.h"

#include "foundation/variables.h"
#include "foundation/varmultinames.h"
#include "model/element.h"

namespace kastro {

namespace {

double ValueOf(TElement& element, const std::string& name)
{
    double value = 0;
    bool found = false;
    element.Varijable().GetVarValue(name, value, found);
    return found ? value : 0;
}

} // namespace

double RpsValue(TElement& element)
{
    return ValueOf(element, GetRpsVarName(element.Varijable()));
}

double BokoviValue(TElement& element)
{
    // The first name present decides, even when its value is 0; later names are then not tried.
    for (const std::string& name : GetBokoviVarNames())
        if (element.Varijable().IsVar(name))
            return ValueOf(element, name);
    return 0;
}

double BoklValue(TElement& element)
{
    return ValueOf(element, GetBoklVarName(element.Varijable()));
}

double BokrValue(TElement& element)
{
    return ValueOf(element, GetBokrVarName(element.Varijable()));
}

double CoklaValue(TElement& element)
{
    return ValueOf(element, GetCoklaVarName(element.Varijable()));
}

double LegHeightValue(TElement& element)
{
    return ValueOf(element, GetNogiceVarName(element.Varijable()));
}

} // namespace kastro
