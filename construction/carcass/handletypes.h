#pragma once
// The vocabulary of fronts and handles: how a front opens, the handle kinds and
// orientations, the edges a mounted profile sits on, and the small records a front
// and a handle keep about each other.
//
// Handle positions are bytes 0..12: 0..8 the 3 x 3 grid of the front face, column by
// column from the left and within a column from the bottom (column = p / 3,
// row = p % 3); 9..12 the edges of a mounted profile (9 + TTipPolozajNasadna).

#include "construction/carcass/boolbits.h"
#include "foundation/vectormath.h"

#include <array>
#include <cstdint>

namespace kastro {

// How a front opens.
enum TotvaranjeFronte : std::uint8_t { otvLijevo, otvDesno, otvGore, otvDolje, otvSlide };
constexpr int OpeningCount = 5;
// Allowed openings: bit n for TotvaranjeFronte n.
constexpr std::uint32_t OpeningBit(TotvaranjeFronte opening) { return 1u << opening; }
constexpr std::uint32_t AllOpenings = 0x1F;

// A set of openings in one byte, bit n for TotvaranjeFronte n.
using TSetOtvaranjaFronte = std::uint8_t;

enum TTipRuckice : std::uint8_t {
    trFrontalna, // on the front face
    trNasadna,   // a profile mounted on one edge, as long as that edge
    trUkopna     // recessed into the front face
};
// Display names of the handle kinds, in ordinal order.
inline constexpr const char* NaziviTipovaRuckice[] = {"Frontalna", "Nasadna", "Ukopna"};

enum TorjntacijaRuckice : std::uint8_t { roHorizontal, roVertical };

// The edge a mounted profile sits on; its position is 9 + this.
enum TTipPolozajNasadna : std::uint8_t { pnTop, pnRight, pnBottom, pnLeft };

constexpr std::uint8_t FrontalPositionCount = 9;
constexpr std::uint8_t FirstEdgePosition = 9;
constexpr std::uint8_t LastHandlePosition = 12;
constexpr std::uint32_t AllHandlePositions = 0x1FFF;

constexpr bool IsEdgePosition(std::uint8_t position) { return position >= FirstEdgePosition; }

struct TPolozajRuckiceRec {
    std::uint8_t ZadnjiFrontalniPolozaj = 0; // last frontal position 0..8
    std::uint8_t ZadnjiNasadnaPolozaj = 0;   // last profile edge 0..3
};

struct TDozvoleFronte {
    TBoolBits fDozvoljenaOtvaranja{OpeningBit(otvLijevo) | OpeningBit(otvDesno)};
    // Handle positions follow the opening.
    bool fPolozajiRuckicePremaOtvaranju = true;
};

// What a mounted profile takes from its front: the shift of the free area's origin
// and the reduction of its size.
struct TFrontClientRect {
    Vec3f position;
    Vec3f size;
};

// The "turned" flags of the frontal positions, indexed by orientation * 5 + opening.
using TRotacijaPoOtvaranjuZaOrjentacijuRuckice = std::array<TBoolBits, 2 * OpeningCount>;

} // namespace kastro
