#pragma once
// What the model reads of an object's label; the drawing subsystem's label class
// implements it and is made through the model's services.

#include <string>

namespace kastro {

class IKastroMark {
public:
    virtual ~IKastroMark() = default;
    virtual std::string Text() const = 0;
    // Takes over another label's content (a copied object's label).
    virtual void Kopiraj(const IKastroMark& source) = 0;
};

} // namespace kastro
