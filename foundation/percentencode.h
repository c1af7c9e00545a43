#pragma once
// Percent-encoding of addresses and of the trash's path entries.

#include <string>
#include <string_view>

namespace kastro {

// Letters, digits, "-_.~" and the characters in keep stay; every other byte becomes
// "%" and two upper-case hexadecimal digits.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

} // namespace kastro
