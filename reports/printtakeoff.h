#pragma once
// Copies of a board take-off for a print, and the take-off options of the program
// defaults (ignore part name, element name, code and note) set for one take-off: the
// whole default record comes back when the scope ends, also when the take-off throws.

#include "foundation/defaultdata.h"

#include <memory>

namespace kastro {

class TUtrosak;

// A copy of the take-off; with the settings' option to optimise only the selected
// materials on and `honourSelection`, without the material lists not selected.
std::unique_ptr<TUtrosak> PrintTakeOffCopy(const TUtrosak& source, bool honourSelection);

class TTakeOffOptionsScope {
public:
    TTakeOffOptionsScope(bool ignoreName, bool ignoreElementName, bool ignoreCode, bool ignoreNote)
        : fSaved(ProgramDefaults)
    {
        TDefProjekt& options = ProgramDefaults.DefProjekt;
        options.ZanemariIme = ignoreName;
        options.ZanemariImeE = ignoreElementName;
        options.ZanemariSifru = ignoreCode;
        options.ZanemariPrimjedbu = ignoreNote;
    }
    ~TTakeOffOptionsScope() { ProgramDefaults = fSaved; }
    TTakeOffOptionsScope(const TTakeOffOptionsScope&) = delete;
    TTakeOffOptionsScope& operator=(const TTakeOffOptionsScope&) = delete;

private:
    Tdefaultdata fSaved;
};

} // namespace kastro
