#pragma once
// Picking a hardware article by its code: the filter window over the catalogue's
// piece items, kept on top, with only its accept and cancel buttons below the list.

#include <string>

namespace kastro {

class TPotrosniSearchForm {
public:
    // True with the chosen article's code and the quantity 1; false, an empty code
    // and 0 when the user cancels or accepts without a chosen row.
    static bool OdaberiPotrosniPoSifri(std::string& code, double& quantity);
};

} // namespace kastro
