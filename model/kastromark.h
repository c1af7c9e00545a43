#pragma once
// What the model reads of an object's label; the drawing subsystem's label class
// implements it and is made through the model's services.

#include <string>
#include <string_view>

namespace kastro {

class IKastroMark {
public:
    virtual ~IKastroMark() = default;
    virtual std::string Text() const = 0;
    // Takes over another label's content (a copied object's label).
    virtual void Kopiraj(const IKastroMark& source) = 0;
    // No kind, no text, both points at the origin: project files leave it out.
    virtual bool isDefault() const { return Text().empty(); }
    // The label's stored record as text, and reading it back (an empty text
    // changes nothing).
    virtual std::string RecordText() { return {}; }
    virtual void LoadRecordText(std::string_view text) {}
};

} // namespace kastro
