#pragma once
// The quick element insert without its window: which carcass kind and which
// program-defaults record a choice makes on the current wall row, and showing and
// storing the three sizes of that record.

namespace kastro {

struct TdefElm;
struct Tdefaultdata;

// The window's three kinds, in the order of its choice list.
enum class TQuickChoice { Kutni = 0, Zidni = 1, Gotovi = 2 };

struct TQuickSizes {
    int Visina = 0, Sirina = 0, Dubina = 0;
};

struct TQuickKind {
    int CarcassType = 0;         // 2 standing, 3 standing corner, 4 wall, 5 wall corner; 0 ready-made
    TdefElm* Record = nullptr;   // the defaults record of that kind; none for ready-made
};

// The kind on the wall row: upper rows (odd codes) hang, every other code stands.
TQuickKind QuickKind(TQuickChoice choice, int wallCode, Tdefaultdata& defaults);

// The record's sizes, rounded, when the row is a wall row or free placing and the
// choice has a record; false (sizes untouched) otherwise.
bool ShowQuickSizes(TQuickChoice choice, int wallCode, const Tdefaultdata& defaults, TQuickSizes& sizes);
// The sizes into the same record, under the same condition.
bool StoreQuickSizes(TQuickChoice choice, int wallCode, const TQuickSizes& sizes, Tdefaultdata& defaults);

// The choice that stays after a click: free placing allows only "Zidni", and
// "Gotovi" needs ready-made elements to choose from.
TQuickChoice QuickChoiceAfterClick(TQuickChoice clicked, int wallCode, bool readyListEmpty);

} // namespace kastro
