#pragma once
// The board decors the program ships: their groups, identities, sheet sizes, price
// rows and looks, and the writing of the material catalogue (group files and texture
// pictures) into a program folder.

#include "shippedtextures.h"

#include "catalogues/materialkinds.h"

#include <string>
#include <vector>

namespace kastro::shipped {

struct ThicknessPrice {
    float thickness; // mm
    float price;     // per m2
    float width = 0, length = 0; // the row's own size, 0: the sheet's
};

struct ShippedDecor {
    const char* group;
    const char* uid;
    const char* name;
    const char* fullName;
    const char* code;    // the order code's stem
    const char* picture; // in the group folder
    TextureLook look;
    TTipmaterijala kind = Iveral;
    bool grain = false;
    int sheetLength = 2800, sheetWidth = 2070;
    std::vector<ThicknessPrice> rows;
    // Edge bands of this decor are sold (matching bands in the hardware catalogue).
    bool banded = true;
    bool gloss = false;
    float alpha = 1;
};

// Groups in display order.
const std::vector<std::string>& ShippedMaterialGroups();
const std::vector<ShippedDecor>& ShippedDecors();

// Writes "<programFolder>/ElmTex/<group>/MatDat.MXC" and the texture pictures.
void WriteMaterialCatalogue(const std::string& programFolder);

} // namespace kastro::shipped
