/*
 * Reads the items that the fast path in the header does not take, so "A=B=C" yields the name A and
 * the value "B=C".
 */
#include "model/curvetextline.h"

namespace kastro {

bool CurveLineFields::ReadGeneralField(TCurveTextKey& key, std::string_view& value)
{
    std::string_view item;
    // Next creates fGeneral before it first calls this method.
    if (!fGeneral->Next(item))
        return false;
    const std::size_t sign = item.find('=');
    key = sign == std::string_view::npos ? TCurveTextKey::None : FindCurveTextKey(item.substr(0, sign));
    value = sign == std::string_view::npos ? std::string_view() : item.substr(sign + 1);
    return true;
}

} // namespace kastro
