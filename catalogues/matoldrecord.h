#pragma once
// One material of the older binary group file "MatDat.Q9X", as its four record
// layouts hold it.

#include "catalogues/materijal.h"

#include <array>
#include <cstdint>
#include <string>

namespace kastro {

struct TMatOldData {
    struct TPriceSlot {
        float debljina = 0;
        double cijena = 0;
        std::string sifra;
        float sirina = 0, duzina = 0;
    };
    std::string Naziv, PicFile;
    std::int32_t TexX = 0, TexY = 0, TexZ = 0;
    std::uint8_t Tip = 0;
    std::int32_t Mv = 0, Ms = 0;
    bool God = false;
    TMatPropObj MatProp;
    std::array<TPriceSlot, 20> Slots;
    std::int32_t TipIzracuna = 0;
    bool Refleksija = false;
    std::int32_t Tiprefleksije = 0, TipBlendanja = 0;
    std::string NormalMap;
};

} // namespace kastro
