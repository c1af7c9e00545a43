#pragma once
// Pictures and render materials the program folder ships beside its catalogues: a
// drawn picture of every hardware item (Katalog/, named by the item's code) and one
// render material per board decor (System/Media/Lux/Lbm2/, with a preview sphere).

#include <string>

namespace kastro {
class TPotrosniData;
}

namespace kastro::shipped {

// Draws each item's picture into "<programFolder>/Katalog/" and names it as the
// item's main picture; call before the catalogue is written.
void AddHardwarePictures(TPotrosniData& catalogue, const std::string& programFolder);

// Writes "<programFolder>/System/Media/Lux/Lbm2/" (a .lbm2 file per decor and its
// preview picture in previews/).
void WriteRenderMaterials(const std::string& programFolder);

} // namespace kastro::shipped
