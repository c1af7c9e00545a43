#pragma once
// Part codes: a finer classification of boards than their board kind (0 to 255),
// used by the selection, paint and material windows to filter boards.

#include <bitset>
#include <cstdint>

namespace kastro {

using Ttexset = std::bitset<256>;

// What decides a board's part codes.
struct TPartCodeSource {
    std::uint8_t BoardKind = 0;  // TipDaske
    std::uint8_t Smjer = 0;      // orientation; 2 is horizontal
    std::uint8_t FrontType = 0;  // TipFronte
    bool InDrawer = false;       // its element is a drawer (element kind LA)
    bool InDrawerDoor = false;   // its element is a door element (VRE) whose parent is a drawer
};

// Empties the set and puts in the board's part codes: carcass 1 (with 3, or 4 in a
// drawer); front 2 (with 5, or 6 in a drawer or a drawer's door element), or 11 for
// front type 8; shelf 7 (horizontal) or 8; worktop 9; plinth 10; kinds 8 to 18 give
// 12 to 22; user kinds 100 to 255 their own number.
void GetBoardTypeSet(const TPartCodeSource& board, Ttexset& set);

// The main part code of a board kind (0 when it has none).
std::uint8_t MapPartTypeToCode(std::uint8_t boardKind);
// The board kind of a part code (0 for the carcass codes and codes without a kind).
std::uint8_t GetPartKindOfType(std::uint8_t partCode);

} // namespace kastro
