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

// The writer kind of a registry record; none off the registry.
const TCnCClass* KindOf(int CncType)
{
    const TCncClassList& list = GetCncClassList();
    return CncType >= 0 && CncType < list.Count() ? list[CncType].CncClass : nullptr;
}

// A writer of the kind with its board copy on the table. A kind that draws pictures
// lays the board its own way; for the others the board copy (the writer base's when
// the kind keeps none) is laid as their programs lay it: face 0 up, the longer side
// along X, turned as the board's own CNC set-up says.
std::unique_ptr<TCcnPredlozak> WriterOnTable(const TCnCClass* kind, Tdaska& board)
{
    std::unique_ptr<TCcnPredlozak> writer = kind ? kind->Make(board, nullptr) : nullptr;
    if (writer && writer->HasBoardCopy() && kind->SupportRender) {
        writer->OrjentirajDaskuNaStol();
        return writer;
    }
    if (!writer || !writer->HasBoardCopy())
        writer = std::make_unique<TCcnPredlozak>(board, nullptr);
    writer->PrepareDaska(0, board.GetCutLength() > board.GetCutWidth());
    writer->TurnAsBoardSetUp();
    return writer;
}

std::unique_ptr<TMetafile> Picture(const TCnCClass* kind, Tdaska& board, int size)
{
    try {
        const std::unique_ptr<TCcnPredlozak> writer = WriterOnTable(kind, board);
        return TCncRenderer().RenderDaska(*writer, size);
    } catch (const TToolDataError& e) {
        LogError("CNC preview: no picture of " + board.getNamePath("/", 0) + ": " + e.what());
        return nullptr;
    }
}

} // namespace

// The element and the listed boards, each told to report its end here.
class TCncImageCreator::TWatch : public TCFreeNotification {
public:
    explicit TWatch(TCncImageCreator& creator) : creator_(creator) {}
    ~TWatch() override { Release(); }

    void Watch(TCFreeNotification& object)
    {
        object.AddNotification(this);
        watched_.push_back(&object);
    }
    void Release()
    {
        for (TCFreeNotification* object : watched_)
            object->RemoveNotification(this);
        watched_.clear();
    }
    void FreeNotify(TCFreeNotification* object) override
    {
        std::erase(watched_, object);
        creator_.Freed(object == static_cast<TCFreeNotification*>(creator_.felement));
    }

private:
    TCncImageCreator& creator_;
    std::vector<TCFreeNotification*> watched_;
};

TCncImageCreator::TCncImageCreator() : fwatch(std::make_unique<TWatch>(*this)) {}
TCncImageCreator::~TCncImageCreator() = default;

void TCncImageCreator::SetElement(TElement* value)
{
    felement = value;
    Refresh();
}

void TCncImageCreator::Freed(bool element)
{
    fwatch->Release();
    fimgList.clear();
    fDaskaList.clear();
    if (element)
        felement = nullptr;
    else if (felement)
        fwatch->Watch(*felement);
    if (OnFreed)
        OnFreed();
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
    fwatch->Release();
    fimgList.clear();
    fDaskaList.clear();
    if (!felement)
        return;
    fwatch->Watch(*felement);
    std::vector<Tdaska*> boards;
    felement->CollectDaske(boards);
    for (Tdaska* board : boards)
        if (CarriesMachining(*board)) {
            fDaskaList.push_back(board);
            fwatch->Watch(*board);
        }
}

void TCncImageCreator::MakeImages(int CncType, int size)
{
    fimgList.clear();
    const TCnCClass* kind = KindOf(CncType);
    for (Tdaska* board : fDaskaList)
        fimgList.push_back(Picture(kind, *board, size));
}

std::unique_ptr<TMetafile> TCncImageCreator::MakeSingleImage(int CncType, int size, int index)
{
    if (index < 0 || index >= int(fDaskaList.size()))
        return nullptr;
    return Picture(KindOf(CncType), *fDaskaList[std::size_t(index)], size);
}

} // namespace kastro
