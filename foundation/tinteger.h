#pragma once
// A boxed 32-bit integer, so that whole numbers can ride as the objects of text-list
// lines (for example the number of each element id kind).

#include <cstdint>

namespace kastro {

class Tinteger {
public:
    explicit Tinteger(int32_t Avalue)
        : value(Avalue)
    {
    }
    int32_t value;
};

} // namespace kastro
