#pragma once
// What the model and the project files use of an object's dimension system; the
// drawing subsystem's class implements it and is made through the model's services.

#include <string>
#include <string_view>

namespace kastro {

class TbaseRender;

class IKotaSystem {
public:
    virtual ~IKotaSystem() = default;
    virtual int RowCount() const = 0;
    // The project text: one line of system keys, then one line per row, each
    // line starting with the level and the owner mark.
    virtual std::string GetKastroSaveString(int lvl) = 0;
    // One stored line without its level and owner mark.
    virtual void SetLoadKastroString(std::string_view line) = 0;
    // Takes over another system's rows and binds them to this owner's objects at
    // the same places; the owner's objects exist already.
    virtual void CopyFrom(IKotaSystem& source) = 0;
    // Draws the dimension lines of view number + 1 (all for 0).
    virtual void DrawKoteElementa(int view, TbaseRender* rci) = 0;
};

} // namespace kastro
