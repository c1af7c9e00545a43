#pragma once
// What the model reads of an object's label; the drawing subsystem's label class
// implements it and is made through the model's services.

#include <string>

namespace kastro {

class IKastroMark {
public:
    virtual ~IKastroMark() = default;
    virtual std::string Text() const = 0;
};

} // namespace kastro
