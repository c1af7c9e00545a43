#include "shell/ui/constructionservices.h"

#include "catalogues/mattexlist.h"
#include "construction/adderservices.h"
#include "construction/openingservices.h"
#include "construction/ui/drawerpreview.h"
#include "joints/link.h"
#include "model/daska.h"
#include "model/activeproject.h"
#include "shell/ui/drawerpreviewview.h"
#include "shell/ui/form2.h"

#include <algorithm>
#include <cmath>

namespace kastro {
namespace {

// The sheet length of the row that takes the whole accessory (its width runs along
// the sheet, its depth across). When no row takes it, the longest sheet of the
// board's thickness is what a piece can be; 0 (no limit) without a material or a
// row of that thickness.
double LongestMaterialPiece(const Tdaska& board, double width, double depth)
{
    const TMaterijalObj* material = Materijali().GetMatData(board.TexIndex());
    if (!material)
        return 0;
    const float thickness = float(board.GetDebljina());
    if (const int row = material->GetBestFit(float(depth), float(width), thickness); row >= 0)
        return material->GetPlocaH(row);
    // Rows serve the thickness as the best fit reads it: rounded, halves to even.
    double longest = 0;
    for (int i = 0; i < int(material->CijeneIDimenzije().Count()); ++i)
        if (std::nearbyint(material->GetCjDimData(i)->debljina) == std::floor(thickness))
            longest = std::max(longest, double(material->GetPlocaH(i)));
    return longest;
}

std::optional<TRoomExtent> ActiveRoom()
{
    auto* window = ActiveForm2();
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
