#include "cnc/cncimagecreator.h"

#include "cnc/cncclass.h"
#include "cnc/cncclasslist.h"
#include "cnc/cncrenderer.h"
#include "cnc/predlozak.h"
#include "foundation/log.h"
#include "foundation/nametables.h"
#include "joints/grupalist.h"
#include "joints/holemodel.h"
#include "model/boardmaterials.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/tockesystem.h"

namespace kastro {
namespace {

// The writer kind of a registry record when it can draw boards.
const TCnCClass* RenderingKind(int CncType)
{
    const TCncClassList& list = GetCncClassList();
    if (CncType < 0 || CncType >= list.Count())
        return nullptr;
    const TCnCClass* kind = list[CncType].CncClass;
    return kind && kind->SupportRender && kind->Create ? kind : nullptr;
}

std::unique_ptr<TMetafile> Picture(const TCnCClass& kind, Tdaska& board, int size)
{
    try {
        std::unique_ptr<TCcnPredlozak> writer = kind.Make(board, nullptr);
        if (!writer)
            return nullptr;
        writer->OrjentirajDaskuNaStol();
        return TCncRenderer().RenderDaska(*writer, size);
    } catch (const TToolDataError& e) {
        LogError("CNC preview: no picture of " + board.getNamePath("/", 0) + ": " + e.what());
        return nullptr;
    }
}

} // namespace

TCncImageCreator::TCncImageCreator() = default;
TCncImageCreator::~TCncImageCreator() = default;

void TCncImageCreator::SetElement(TElement* value)
{
    felement = value;
    Refresh();
}

bool TCncImageCreator::CarriesMachining(Tdaska& board)
{
    if (!CncBoardTypes.test(board.TipDaske()))
        return false;
    if (const std::optional<TMaterialData> material = BoardMaterialData(board.GetTexIndex()))
        if (material->Tip == 2 || material->Tip == 3 || material->Tip == 5)
            return false;
    const TGrupaList* holes = FindListaRupa(board);
    return (holes && holes->GetCount() > 0) || board.TockeIRupe().HaveCNCCurve();
}

void TCncImageCreator::Refresh()
{
    fimgList.clear();
    fDaskaList.clear();
    if (!felement)
        return;
    std::vector<Tdaska*> boards;
    felement->CollectDaske(boards);
    for (Tdaska* board : boards)
        if (CarriesMachining(*board))
            fDaskaList.push_back(board);
}

void TCncImageCreator::MakeImages(int CncType, int size)
{
    fimgList.clear();
    const TCnCClass* kind = RenderingKind(CncType);
    if (!kind)
        return;
    for (Tdaska* board : fDaskaList)
        fimgList.push_back(Picture(*kind, *board, size));
}

std::unique_ptr<TMetafile> TCncImageCreator::MakeSingleImage(int CncType, int size, int index)
{
    const TCnCClass* kind = RenderingKind(CncType);
    if (!kind || index < 0 || index >= int(fDaskaList.size()))
        return nullptr;
    return Picture(*kind, *fDaskaList[std::size_t(index)], size);
}

} // namespace kastro
