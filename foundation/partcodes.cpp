/*
 * Translates between board kinds and part codes in both directions. Only the set version looks at
 * orientation, front type and drawer placement; the two single lookups go by number alone. A kind
 * that has a main code comes back unchanged through both, so the offset of 4 must match in all
 * three functions.
 */
#include "foundation/partcodes.h"

namespace kastro {

namespace {
constexpr std::uint8_t kHorizontal = 2, kSeparateFront = 8;
}

void GetBoardTypeSet(const TPartCodeSource& board, Ttexset& set)
{
    set.reset();
    const std::uint8_t kind = board.BoardKind;
    switch (kind) {
    case 0:
        set.set(1);
        set.set(board.InDrawer ? 4 : 3);
        break;
    case 1:
        // This front gets 11 alone, without 2, so a filter on 2 does not match it.
        if (board.FrontType == kSeparateFront) {
            set.set(11);
        } else {
            set.set(2);
            set.set(board.InDrawer || board.InDrawerDoor ? 6 : 5);
        }
        break;
    case 2:
        set.set(board.Smjer == kHorizontal ? 7 : 8);
        break;
    case 3:
        set.set(10);
        break;
    case 4:
        set.set(9);
        break;
    default:
        // Kinds 5 to 7 and 19 to 99 leave the set empty.
        if (kind >= 8 && kind <= 18)
            set.set(kind + 4);
        else if (kind >= 100)
            set.set(kind);
        break;
    }
}

std::uint8_t MapPartTypeToCode(std::uint8_t boardKind)
{
    static const std::uint8_t firstKinds[] = {1, 2, 7, 10, 9};
    if (boardKind <= 4)
        return firstKinds[boardKind];
    if (boardKind >= 8 && boardKind <= 18)
        return boardKind + 4;
    if (boardKind >= 100)
        return boardKind;
    return 0;
}

std::uint8_t GetPartKindOfType(std::uint8_t partCode)
{
    switch (partCode) {
    case 2:
    case 5:
    case 6:
    case 11:
        return 1;
    case 7:
    case 8:
        return 2;
    case 9:
        return 4;
    case 10:
        return 3;
    default:
        if (partCode >= 12 && partCode <= 22)
            return partCode - 4;
        if (partCode >= 100)
            return partCode;
        // Also the kind of a carcass, so the result alone cannot tell code 1 from an unknown code.
        return 0;
    }
}

} // namespace kastro
