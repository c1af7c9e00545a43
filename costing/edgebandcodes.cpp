/*
 * Builds the edge-band texts of a piece by walking its four slots in one fixed order. The lists
 * and the numbers both follow that order, so changing it changes the printed codes.
 * GetEdgeBandCodes puts the columns together from the list and pattern functions, and a pattern
 * gets its digits from GetEdgeBandNumber.
 */
#include "costing/edgebandcodes.h"

#include "costing/takeoff.h"

#include <vector>

namespace kastro {

namespace {

constexpr int kVisitOrder[kBandSlots] = {2, 3, 0, 1};

bool KindCounts(std::int32_t bandKind, int kind)
{
    // Kind 1 also takes in kind 2 and above, while kind 0 stands alone.
    return kind == 0 ? bandKind == 0 : bandKind >= kind;
}

} // namespace

std::string GetEdgeBandList(const Tpovrsina& piece, int kind)
{
    const TPodaciPovrsine& d = piece.Bdata();
    std::string list;
    for (int k = 0; k < kBandSlots; ++k) {
        const std::size_t slot = std::size_t(kVisitOrder[k]);
        if (d.TrakaNaziv[slot].empty() || !KindCounts(d.TrTip[slot], kind))
            continue;
        bool seen = false;
        // Bands are compared by TrakaNaziv, although the text printed is TrNaz.
        for (int before = 0; before < k; ++before)
            seen = seen || d.TrakaNaziv[std::size_t(kVisitOrder[before])] == d.TrakaNaziv[slot];
        if (seen)
            continue;
        const std::string& name = d.TrNaz[slot];
        if (kind == 0)
            list += name + " ";
        else
            list += "\"" + name + "\"" + (slot == 1 ? "" : ",");
    }
    return list;
}

int GetEdgeBandNumber(const Tpovrsina& piece, int slot, int kind)
{
    const TPodaciPovrsine& d = piece.Bdata();
    std::vector<std::string_view> names;
    // With band A in slots 2 and 3, B in slot 0 and slot 1 empty, all of one kind, A is number 1
    // and B number 2. The patterns are then "11" for pair 0 and "20" for pair 1.
    for (int s : kVisitOrder) {
        const std::size_t at = std::size_t(s);
        if (d.TrTip[at] != kind || d.TrakaNaziv[at].empty())
            continue;
        const std::string_view name = d.TrakaNaziv[at];
        bool listed = false;
        for (std::string_view n : names)
            listed = listed || n == name;
        if (!listed)
            names.push_back(name);
    }
    const std::string_view own = d.TrakaNaziv[std::size_t(slot)];
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == own)
            return int(i) + 1;
    return 0;
}

std::string GetEdgeBandPattern(const Tpovrsina* piece, int kind, int pair)
{
    if (!piece || !piece->DaData)
        return "00";
    const TPodaciPovrsine& d = piece->Bdata();
    std::string pattern;
    for (int slot : pair == 1 ? std::array{0, 1} : std::array{2, 3}) {
        const std::size_t s = std::size_t(slot);
        pattern += d.TrTip[s] != kind || d.TrNaz[s].empty() ? std::string("0")
                                                            : std::to_string(GetEdgeBandNumber(*piece, slot, kind));
    }
    return pattern;
}

std::array<std::string, 6> GetEdgeBandCodes(const Tpovrsina& piece)
{
    std::array<std::string, 6> codes;
    codes[0] = GetEdgeBandList(piece, 0);
    if (!codes[0].empty()) {
        codes[1] = GetEdgeBandPattern(&piece, 0, 0);
        codes[2] = GetEdgeBandPattern(&piece, 0, 1);
    }
    codes[3] = GetEdgeBandList(piece, 1);
    if (!codes[3].empty()) {
        // Kind 1 stands before the slash and kind 2 after it, each numbered within its own kind: A
        // of kind 1 in slot 2 and B of kind 2 in slot 3 give "10/01".
        codes[4] = GetEdgeBandPattern(&piece, 1, 0) + "/" + GetEdgeBandPattern(&piece, 2, 0);
        codes[5] = GetEdgeBandPattern(&piece, 1, 1) + "/" + GetEdgeBandPattern(&piece, 2, 1);
    }
    return codes;
}

} // namespace kastro
