#pragma once
// The kinds of board material and the ways a material's quantity is counted.

#include <cstdint>

namespace kastro {

// Stored as one byte; 8 to 27 are twenty kinds the user names.
enum TTipmaterijala : std::uint8_t {
    Iveral, RadnaPloha, Zid, Metal, Staklo, Plastika, Fronte,
    Postforming,  // running-metre rows must match the width exactly
    CMA1, CMA2, CMA3, CMA4, CMA5, CMA6, CMA7, CMA8, CMA9, CMA10,
    CMA11, CMA12, CMA13, CMA14, CMA15, CMA16, CMA17, CMA18, CMA19, CMA20
};

// How a material's quantity is counted (its TipIzracuna); any other value has no
// fitting price row.
enum TTipIzracuna : std::uint32_t {
    tiKvadratniMetri = 0,
    tiKubniMetri = 1,
    tiDuzniMetri = 2,
    tiKomadi = 3,
};

} // namespace kastro
