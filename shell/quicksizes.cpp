/*
 * Maps a choice and a wall row to a carcass kind and to one of four size records in the program
 * defaults, then copies sizes between that record and whole-number edit values. Showing and
 * storing pick the record through the same helper, so what is confirmed goes back where the shown
 * sizes came from.
 */
#include "shell/quicksizes.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"

#include <cmath>

namespace kastro {

namespace {

bool IsQuickRow(int wallCode)
{
    // Both ends are included, so free placing counts as a row here.
    return wallCode >= kFirstWallCode && wallCode <= kFreePlacementWall;
}

// The record's member shown and stored on a wall row; none for ready-made elements
// and outside the rows.
TdefElm Tdefaultdata::*QuickRecord(TQuickChoice choice, int wallCode)
{
    if (!IsQuickRow(wallCode) || choice == TQuickChoice::Gotovi)
        return nullptr;
    const bool hangs = IsUpperWallRow(wallCode);
    if (choice == TQuickChoice::Kutni)
        return hangs ? &Tdefaultdata::ViseciKU : &Tdefaultdata::PodniKU;
    // A pointer to member, not to a record, lets the same lookup serve the const defaults of
    // showing and the writable ones of storing.
    return hangs ? &Tdefaultdata::ViseciKO : &Tdefaultdata::PodniKO;
}

} // namespace

TQuickKind QuickKind(TQuickChoice choice, int wallCode, Tdefaultdata& defaults)
{
    // The row range is not tested here, so a code outside the rows still yields a kind.
    const bool hangs = IsUpperWallRow(wallCode);
    switch (choice) {
    case TQuickChoice::Kutni: return hangs ? TQuickKind{5, &defaults.ViseciKU} : TQuickKind{3, &defaults.PodniKU};
    case TQuickChoice::Zidni: return hangs ? TQuickKind{4, &defaults.ViseciKO} : TQuickKind{2, &defaults.PodniKO};
    case TQuickChoice::Gotovi: break;
    }
    return {};
}

bool ShowQuickSizes(TQuickChoice choice, int wallCode, const Tdefaultdata& defaults, TQuickSizes& sizes)
{
    const auto member = QuickRecord(choice, wallCode);
    if (!member)
        return false;
    const TdefElm& record = defaults.*member;
    // Halves round away from zero: 719.5 shows as 720, and confirming it then stores 720.
    sizes = {static_cast<int>(std::lround(record.vis)), static_cast<int>(std::lround(record.sir)),
             static_cast<int>(std::lround(record.dub))};
    return true;
}

bool StoreQuickSizes(TQuickChoice choice, int wallCode, const TQuickSizes& sizes, Tdefaultdata& defaults)
{
    const auto member = QuickRecord(choice, wallCode);
    if (!member)
        return false;
    TdefElm& record = defaults.*member;
    record.vis = static_cast<float>(sizes.Visina);
    record.sir = static_cast<float>(sizes.Sirina);
    record.dub = static_cast<float>(sizes.Dubina);
    return true;
}

TQuickChoice QuickChoiceAfterClick(TQuickChoice clicked, int wallCode, bool readyListEmpty)
{
    // Free placing overrides the click whatever it was, even a corner carcass.
    if (wallCode == kFreePlacementWall || (clicked == TQuickChoice::Gotovi && readyListEmpty))
        return TQuickChoice::Zidni;
    return clicked;
}

} // namespace kastro
