#include "shell/ui/constructionservices.h"

#include "construction/adderservices.h"
#include "construction/openingservices.h"
#include "construction/ui/drawerpreview.h"
#include "joints/link.h"
#include "model/catalogues.h"
#include "model/daska.h"
#include "shell/activeproject.h"
#include "shell/ui/drawerpreviewview.h"
#include "shell/ui/form2.h"

#include <algorithm>
#include <cmath>

namespace kastro {
namespace {

// A row serves a board when its thickness, rounded to whole millimetres (halves to
// even), is the board's thickness cut to whole millimetres.
bool RowHasThickness(const TCijenaIDimenzija& row, double thickness)
{
    return std::nearbyint(row.debljina) == std::floor(thickness);
}

// The row whose sheet takes a part of that length and width, by the material's
// calculation type: the first that holds it (by area or volume; turned when the
// material has no grain), the one wide enough with the least to spare (running
// metres), or the one of exactly that size (pieces); -1 when none does.
int BestFittingRow(const TMatTex& material, double thickness, double length, double width)
{
    int best = -1;
    double bestExcess = 9999999;
    for (int i = 0; i < int(material.CijeneIDimenzije.size()); ++i) {
        const TCijenaIDimenzija& row = material.CijeneIDimenzije[std::size_t(i)];
        if (!RowHasThickness(row, thickness))
            continue;
        const double W = row.PlocaW, H = row.PlocaH;
        switch (material.TipIzracuna) {
        case 0:
        case 1:
            if ((length <= H && width <= W) || (!material.God && width <= H && length <= W))
                return i;
            break;
        case 2:
            if ((material.Tip == Postforming ? W == width : W >= width) && W - width < bestExcess) {
                best = i;
                bestExcess = W - width;
            }
            break;
        case 3:
            if (W == width && H == length)
                return i;
            break;
        default: return -1;
        }
    }
    return best;
}

// The sheet length of the row that takes the whole accessory (its width runs along
// the sheet, its depth across). When no row takes it, the longest sheet of the
// board's thickness is what a piece can be; 0 (no limit) without a material or a
// row of that thickness.
double LongestMaterialPiece(const Tdaska& board, double width, double depth)
{
    const TMatTex* material = Materijali().GetMatTex(board.TexIndex());
    if (!material)
        return 0;
    const double thickness = board.GetDebljina();
    if (const int row = BestFittingRow(*material, thickness, width, depth); row >= 0)
        return material->GetPlocaH(row);
    double longest = 0;
    for (const TCijenaIDimenzija& row : material->CijeneIDimenzije)
        if (RowHasThickness(row, thickness))
            longest = std::max(longest, row.PlocaH);
    return longest;
}

std::optional<TRoomExtent> ActiveRoom()
{
    auto* window = dynamic_cast<TForm2*>(ActiveProjectWindow);
    if (!window)
        return std::nullopt;
    const Tsoba& room = window->Scene().Soba;
    // In single precision, as the room stores its metres: 3.6 m gives 3600 mm exactly.
    return TRoomExtent{room.Fduzina * 1000.0f, room.FWidth * 1000.0f};
}

} // namespace

void RegisterConstructionServices()
{
    OpeningServices().KillBoardLinks = [](Tdaska& board) {
        if (TlinkList* links = FindObjectLinkList(board))
            links->KillList();
    };
    AdderServices().ActiveRoom = ActiveRoom;
    AdderServices().LongestMaterialPiece = LongestMaterialPiece;
    DrawerPreviewFactory() = MakeDrawerPreviewView;
}

} // namespace kastro
