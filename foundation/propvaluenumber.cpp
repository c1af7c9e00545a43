/*
 * Turns a stored value into a double by testing its held type at compile time; CurrencyValue and
 * DateValue are structs, so they give nothing.
 */
#include "foundation/propvaluenumber.h"

#include <type_traits>
#include <variant>

namespace kastro {

std::optional<double> PropValueNumber(const PropValue& value)
{
    return std::visit(
        [](const auto& v) -> std::optional<double> {
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>)
                return double(v);
            else
                return std::nullopt;
        },
        value);
}

} // namespace kastro
