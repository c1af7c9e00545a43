#pragma once
// What a pick pass can register and hit: a scene object, or one face of a mesh whose
// faces are picked one by one.

#include <string>

namespace kastro {

class TPickTarget {
public:
    virtual ~TPickTarget() = default;
    // The name hits are sorted by.
    virtual std::string PickName() const = 0;
};

} // namespace kastro
