/*
 * Supplies the lookup tables that keep a handle's position in step with its front's opening.
 * Opening changes are listed as exceptions and laid over a table that starts out keeping each
 * position, while the other tables are written out directly. Rows are indexed by enum ordinals, so
 * reordering the openings or edges would shift their meaning without an error.
 */
#include "construction/carcass/handletables.h"

namespace kastro {
namespace {

// The positions are indexed by the old position. From otvDesno to otvGore, entries 0..8 hold 3 and
// entries 9..12 hold 11, so a handle stays in its own family.
struct OpeningChangeRow {
    TotvaranjeFronte from, to;
    THandlePositionRow positions;
};

// Every pair not listed here (equal openings, and every change from a sliding
// front) keeps the position.
constexpr OpeningChangeRow OpeningChanges[] = {
    {otvLijevo, otvDesno, {0, 1, 2, 3, 4, 5, 0, 1, 2, 9, 12, 11, 12}},
    {otvLijevo, otvGore, {3, 3, 3, 3, 3, 3, 3, 3, 3, 11, 11, 11, 11}},
    {otvLijevo, otvDolje, {5, 5, 5, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9}},
    {otvLijevo, otvSlide, {4, 4, 4, 3, 4, 5, 4, 4, 4, 9, 9, 11, 11}},
    {otvDesno, otvLijevo, {6, 7, 8, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10}},
    {otvDesno, otvGore, {3, 3, 3, 3, 3, 3, 3, 3, 3, 11, 11, 11, 11}},
    {otvDesno, otvDolje, {5, 5, 5, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9}},
    {otvDesno, otvSlide, {4, 4, 4, 3, 4, 5, 4, 4, 4, 9, 9, 11, 11}},
    {otvGore, otvLijevo, {6, 7, 8, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10}},
    {otvGore, otvDesno, {0, 1, 2, 3, 4, 5, 0, 1, 2, 9, 12, 11, 12}},
    {otvGore, otvDolje, {2, 2, 2, 5, 5, 5, 8, 8, 8, 9, 9, 9, 9}},
    {otvGore, otvSlide, {4, 4, 4, 3, 4, 5, 4, 4, 4, 9, 9, 11, 11}},
    {otvDolje, otvLijevo, {6, 7, 8, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10}},
    {otvDolje, otvDesno, {0, 1, 2, 3, 4, 5, 0, 1, 2, 9, 12, 11, 12}},
    {otvDolje, otvGore, {0, 0, 0, 3, 3, 3, 6, 6, 6, 11, 11, 11, 11}},
    {otvDolje, otvSlide, {4, 4, 4, 3, 4, 5, 4, 4, 4, 9, 9, 11, 11}},
};

constexpr auto BuildOpeningChanges()
{
    // Each row starts as the identity 0..12 and the listed pairs then replace it, so the two loops
    // cannot be swapped.
    std::array<std::array<THandlePositionRow, OpeningCount>, OpeningCount> table{};
    for (auto& from : table)
        for (auto& row : from)
            for (std::size_t p = 0; p < row.size(); ++p)
                row[p] = std::uint8_t(p);
    for (const auto& change : OpeningChanges)
        table[change.from][change.to] = change.positions;
    return table;
}

constexpr TSetOtvaranjaFronte Set(std::initializer_list<TotvaranjeFronte> openings)
{
    // For example, otvDesno with otvSlide gives binary 10010.
    TSetOtvaranjaFronte set = 0;
    for (TotvaranjeFronte o : openings)
        set |= TSetOtvaranjaFronte(OpeningBit(o));
    return set;
}

} // namespace

const std::array<std::array<THandlePositionRow, OpeningCount>, OpeningCount> PromjenaPolozaja = BuildOpeningChanges();

// For otvGore, 0x0849 has bits 0, 3, 6 and 11 set: the bottom grid row and the bottom edge.
const std::array<TBoolBits, OpeningCount> PolozajiPoOtvaranju = {
    TBoolBits{0x0FE8}, TBoolBits{0x1A2F}, TBoolBits{0x0849}, TBoolBits{0x0324}, TBoolBits{0x0ABA}};

// The conversion loses detail: 0, 3 and 6 all become 11, and the way back depends on the opening.
const std::array<std::uint8_t, FrontalPositionCount> FrontalnaUNasadnu = {11, 12, 9, 11, 9, 9, 11, 10, 9};

// Position 10 under otvLijevo is entry 1 and becomes 7, the middle of the right column.
const std::array<std::array<std::uint8_t, 4>, OpeningCount> NasadnaUFrontalnu = {{
    {8, 7, 6, 0},
    {2, 1, 0, 1},
    {3, 3, 3, 3},
    {5, 5, 5, 5},
    {4, 4, 4, 4},
}};

// The left column suits otvDesno alone and the right column otvLijevo alone.
const std::array<TSetOtvaranjaFronte, FrontalPositionCount> OtvaranjaZaFrontalnu = {
    Set({otvDesno}), Set({otvDesno}), Set({otvDesno}),
    Set({otvLijevo, otvDesno, otvGore}), Set({otvSlide}), Set({otvLijevo, otvDesno, otvDolje}),
    Set({otvLijevo}), Set({otvLijevo}), Set({otvLijevo})};

const std::array<TSetOtvaranjaFronte, 4> OtvaranjaZaNasadnu = {
    Set({otvLijevo, otvDesno, otvDolje, otvSlide}), Set({otvDesno, otvSlide}),
    Set({otvLijevo, otvDesno, otvGore, otvSlide}), Set({otvLijevo, otvSlide})};

} // namespace kastro
