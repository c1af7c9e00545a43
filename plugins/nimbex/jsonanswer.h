#pragma once
// A storage answer as JSON; throws when it is none.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace kastro::nimbex {

inline nlohmann::json ParseAnswer(const std::string& body)
{
    nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object())
        throw std::runtime_error("Unreadable answer of the storage");
    return answer;
}

} // namespace kastro::nimbex
