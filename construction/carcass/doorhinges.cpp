#include "construction/carcass/doorhinges.h"

#include "construction/carcass/carcasswords.h"
#include "construction/carcass/fronts.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "model/daska.h"
#include "model/elementhelpers.h"

#include <filesystem>
#include <vector>

namespace kastro {

namespace {

// The shipped joint macros of hinges: a door's cup borings with their hinges, the
// side's plate borings with their plates, and the corner door's wide-angle hinge.
constexpr const char* kHingeMacro = "Sarka.KMK";
constexpr const char* kPlateMacro = "SarkaBok.KMK";
constexpr const char* kCornerHingeMacro = "SarkaKutna.KMK";

bool MacroExists(const char* name)
{
    return std::filesystem::is_regular_file(FindPathNoCase(ProgramFolder + "Makro/", name));
}

// The boards the hinge cups go into: a framed door's stile on the hinged side, else
// every board of the door.
std::vector<Tdaska*> HingedBoards(TfrontaElement& door, bool right)
{
    const std::string& stile = PartName(right ? VNDESNA_LETVICA : VNLIJEVA_LETVICA);
    std::vector<Tdaska*> boards;
    for (int b = 0; b < door.ChildDaska().Count(); ++b)
        if (Tdaska* board = door.ChildDaska().GetDaska(b)) {
            if (board->Naziv() == stile)
                return {board};
            boards.push_back(board);
        }
    return boards;
}

} // namespace

TDoorSides OuterSides(const TElement& cabinet)
{
    Tdaska *left = nullptr, *right = nullptr;
    for (int i = 0; i < cabinet.ChildDaska().Count(); ++i) {
        Tdaska* board = cabinet.ChildDaska().GetDaska(i);
        if (!board || board->Smjer() != VertBok)
            continue;
        if (!left || board->XPos() < left->XPos())
            left = board;
        if (!right || board->XPos() > right->XPos())
            right = board;
    }
    return {left, right};
}

void HangDoor(TElement& cabinet, TfrontaElement& door, const TDoorSides& sides)
{
    const int opening = door.GetOtvaranje();
    if (opening != otvLijevo && opening != otvDesno)
        return;
    const TElement* root = GetRootElement(&cabinet);
    const bool corner = root && root->TipElementa == PK;
    const char* hinge = corner ? kCornerHingeMacro : kHingeMacro;
    if (!MacroExists(hinge))
        return;
    for (Tdaska* board : HingedBoards(door, opening == otvDesno))
        door.MakeSpoj(board, nullptr, hinge, "");
    TKastroObject* side = opening == otvDesno ? sides.Right : sides.Left;
    if (!corner && side && dynamic_cast<Tdaska*>(side) && MacroExists(kPlateMacro))
        cabinet.MakeSpoj(side, &door, kPlateMacro, "");
}

} // namespace kastro
