#pragma once
// The edge-band columns of part-list exports: the distinct bands of a piece and, per
// pair of sides, which band (by its number in the list) is on each side.

#include <array>
#include <string>

namespace kastro {

class Tpovrsina;

// The bands of slots 2, 3, 0, 1 whose kind is 0 (kind 0) or at least kind; kind 0
// lists each short name and a blank, higher kinds each quoted and comma-separated.
std::string GetEdgeBandList(const Tpovrsina& piece, int kind);
// The 1-based number of the slot's band among the distinct bands of exactly that kind.
int GetEdgeBandNumber(const Tpovrsina& piece, int slot, int kind);
// Pair 0 slots 2 and 3, pair 1 slots 0 and 1: per slot its band number, or "0".
std::string GetEdgeBandPattern(const Tpovrsina* piece, int kind, int pair);
// The kind-0 list with its two patterns, and the list of the higher kinds with the
// patterns of kinds 1 and 2 per pair; a pattern pair stays empty without its list.
std::array<std::string, 6> GetEdgeBandCodes(const Tpovrsina& piece);

} // namespace kastro
