#pragma once
// The two handle position calculators: frontal and recessed handles on the front
// face, and profiles mounted on an edge. A handle whose position belongs to the
// other family is placed at the converted position without storing it.

#include "construction/carcass/handletypes.h"

namespace kastro {

class TRuckicaNaFronti;
class TRuckicaSetup;

class TFrontalnaHelper {
public:
    // result's z is the base the handle's turned depth is added to.
    static Vec3f CalcPosition(const Vec3f& FrontaSize, const TRuckicaNaFronti& FrontaData,
                              TRuckicaSetup& RuckicaSetup, const Vec3f& result = {});
    static TSetOtvaranjaFronte GetMogucaOtvaranja(const TRuckicaNaFronti& FrontaData);
    static void SetPolozajFromIndex(std::uint8_t aindex, TRuckicaNaFronti& FrontaData);
    // The frontal position 0..8 for a handle position of either family.
    static std::uint8_t FrontalPosition(std::uint8_t position, TotvaranjeFronte opening);
};

class TnasadnaHelper {
public:
    static Vec3f CalcPosition(const Vec3f& FrontaSize, const TRuckicaNaFronti& FrontaData,
                              TRuckicaSetup& RuckicaSetup);
    static TSetOtvaranjaFronte GetMogucaOtvaranja(const TRuckicaNaFronti& FrontaData);
    // aindex is the edge 0..3.
    static void SetPolozajFromIndex(std::uint8_t aindex, TRuckicaNaFronti& FrontaData);
    static void SetClientRect(TRuckicaSetup& RuData, const Vec3f& RV, std::uint8_t fPolozaj);
    // The edge 0..3 for a handle position of either family.
    static std::uint8_t EdgeOf(std::uint8_t position);
};

} // namespace kastro
