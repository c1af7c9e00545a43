/*
 * Keeps a board's hole groups as child objects and makes, copies, compares, counts and draws them
 * by walking those children in order. Groups enter through AddGrupa, which ties them to the
 * board's orientation and origin corners; NewGrupa and the copying routines prepare a group first
 * and add it last. Variables, aid link and aid settings share one block that is made on the first
 * non-const access, so const readers do not create it.
 */
#include "joints/grupalist.h"

#include "joints/blockrecycler.h"
#include "joints/editplanes.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "model/daska.h"


namespace kastro {

TDrawableRupa::~TDrawableRupa()
{
    if (Editor)
        Editor->ListGone();
}

std::vector<Vec3f> TDrawableRupa::EditDraw() const
{
    // The result has one entry per group at the group's own index, so groups on the same plane
    // repeat its origin.
    std::vector<Vec3f> origins;
    if (!Editor)
        return origins;
    for (int i = 0; i < FOwner->GetCount(); ++i)
        origins.push_back(Editor->GetOfset(FOwner->GetGrupa(i)->Plane()));
    return origins;
}

struct TGrupaList::TRarelyUsed {
    // The lookup below keeps a bare pointer to the list. That holds because the list owns this
    // block and the block cannot outlive it.
    explicit TRarelyUsed(TGrupaList* list) : drawer(list), variables(list)
    {
        variables.GetOutVarValue = [list](const std::string& name, bool& found) {
            return list->GetOutVarValue(name, found);
        };
    }
    TDrawableRupa drawer;
    Tvarijable variables;
    TPlaneAidSettings aid;
};

void* TGrupaList::operator new(std::size_t size)
{
    return TBlockRecycler<TGrupaList>::Take(size);
}

void TGrupaList::operator delete(void* block, std::size_t size)
{
    TBlockRecycler<TGrupaList>::Give(block, size);
}

TGrupaList::TGrupaList(TFileWorker* aowner) : TrenderProc(aowner)
{
    // Render returns at once while the list is hidden, so the groups are not drawn through it
    // until it is made visible.
    SetVisible(false);
}

// The editing aid hears of the loss after the groups are gone, as its link goes.
TGrupaList::~TGrupaList()
{
    ClearGrupe();
}

TGrupaList::TRarelyUsed& TGrupaList::RarelyUsed()
{
    if (!fRare)
        fRare = std::make_unique<TRarelyUsed>(this);
    return *fRare;
}

Tvarijable& TGrupaList::Varijable()
{
    return RarelyUsed().variables;
}

const Tvarijable& TGrupaList::Varijable() const
{
    // One empty object serves the lists that have no variables yet; reading must not create the
    // block.
    static const Tvarijable none;
    return fRare ? fRare->variables : none;
}

TDrawableRupa& TGrupaList::Drawer()
{
    return RarelyUsed().drawer;
}

const TPlaneAidSettings& TGrupaList::AidSettings() const
{
    static const TPlaneAidSettings defaults;
    return fRare ? fRare->aid : defaults;
}

TPlaneAidSettings& TGrupaList::EditAidSettings()
{
    return RarelyUsed().aid;
}

Tdaska* TGrupaList::Board() const
{
    return KindCast<Tdaska>(Owner());
}

TgrupaRupa* TGrupaList::GetGrupa(int index) const
{
    const TChildrenList& groups = const_cast<TGrupaList*>(this)->Children();
    if (index < 0 || index >= int(groups.Count()))
        return nullptr;
    // The loops below use the result without a null check, so the list may hold only TgrupaRupa
    // children.
    return KindCast<TgrupaRupa>(groups.getChild(size_t(index)));
}

int TGrupaList::GetCount() const
{
    return int(const_cast<TGrupaList*>(this)->Children().Count());
}

TgrupaRupa* TGrupaList::NewGrupa(int tip, const std::string& NewName)
{
    // A given name is set as it stands, while "Grupa" goes through the search for a free name: if
    // "Grupa" is taken, the group becomes "Grupa0".
    auto* group = new TgrupaRupa(this);
    if (!NewName.empty())
        group->SetDirectName(NewName);
    else
        group->SetName("Grupa");
    group->SetRasporedTip(tip);
    // A kind without a layout leaves the group without holes, but it is still added. A free layout
    // gets its one starting hole before it is laid out.
    if (Traspored* layout = group->Raspored()) {
        if (tip == rtFree)
            group->NewRupa()->FUseParent = UpSelf;
        layout->Rasporedi();
    }
    AddGrupa(group);
    return group;
}

void TGrupaList::AddGrupa(TgrupaRupa* group)
{
    AddChild(group);
    // The board is captured by value, so a later SetOriginBoard does not reach groups already
    // added, and the board must outlive this callback.
    if (Tdaska* board = fOriginBoard)
        group->OnOriginChange = [board](int index) { return board->GetPointPosition(index); };
    else
        group->OnOriginChange = nullptr;
    // The orientation comes from the owning board, not from the origin board; without an owner the
    // group keeps the one it has.
    if (const Tdaska* board = Board())
        group->SetOrjentacija(int(board->Smjer()));
}

void TGrupaList::RemoveGrupa(TgrupaRupa* group)
{
    RemoveChild(group);
}

void TGrupaList::ClearGrupe()
{
    // The loop ends only because a deleted group leaves the children, which lowers the count.
    while (GetCount() > 0)
        delete GetGrupa(GetCount() - 1);
}

void TGrupaList::ClearMakroGrupe()
{
    // Walking backwards keeps the indexes still to be visited valid after a deletion.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (TgrupaRupa* group = GetGrupa(i); group->FCreator != crHand && !group->FCreatorObj)
            delete group;
}

void TGrupaList::RemoveLinks()
{
    for (int i = 0; i < GetCount(); ++i)
        GetGrupa(i)->SetLink(nullptr);
}

void TGrupaList::PoraviReaspored()
{
    for (int i = 0; i < GetCount(); ++i)
        if (Traspored* layout = GetGrupa(i)->Raspored())
            layout->Rasporedi();
}

void TGrupaList::BuildPointerList(std::vector<TFileWorker*>& list) const
{
    for (int i = 0; i < GetCount(); ++i) {
        // A free group offers its holes singly and any other group offers itself: a free group of
        // 3 holes followed by a saw group gives 4 entries, the saw group last.
        TgrupaRupa* group = GetGrupa(i);
        if (group->Raspored() && group->Raspored()->Tip == rtFree)
            group->BuildPointerList(list);
        else
            list.push_back(group);
    }
}

double TGrupaList::CountBrojRupa()
{
    double count = 0;
    for (int i = 0; i < GetCount(); ++i)
        count += GetGrupa(i)->CountBrojRupa();
    return count;
}

TFileWorker* TGrupaList::FindClick(int value, int& namcnt) const
{
    std::vector<TFileWorker*> offered;
    BuildPointerList(offered);
    for (TFileWorker* object : offered) {
        // With namcnt 100 and value 102 the third object is returned and namcnt stays 102. After a
        // miss namcnt has grown by the whole number offered, so the count can go on in another
        // list.
        if (value == namcnt)
            return object;
        ++namcnt;
    }
    return nullptr;
}

double TGrupaList::GetOutVarValue(const std::string& Varname, bool& Found) const
{
    Tdaska* board = Board();
    // Without a board Found is left as the caller set it.
    return board ? board->FindVariableByName(Varname, Found) : 0;
}

void TGrupaList::UpdateOrjentacija(int aOrjentacija)
{
    for (int i = 0; i < GetCount(); ++i)
        GetGrupa(i)->SetOrjentacija(aOrjentacija);
}

void TGrupaList::SetByIndex(int index, bool value)
{
    (index == 0 ? FxMirror : Fymirror) = value;
}

template <class Copy>
void TGrupaList::CopyFrom(const TGrupaList& source, Copy copyGroup)
{
    ClearGrupe();
    // Two lists without the rare block stay without it. If only this list has one, its settings
    // and variables are overwritten with the defaults and the empty set. The link to an aid is not
    // copied.
    if (source.fRare || fRare) {
        EditAidSettings() = source.AidSettings();
        Varijable().Kopiraj(source.Varijable());
    }
    for (int i = 0; i < source.GetCount(); ++i) {
        auto* group = new TgrupaRupa(this);
        // The copy is filled before it is added, so the orientation and origin source that
        // AddGrupa sets are those of this list's board, not the source's.
        copyGroup(*group, *source.GetGrupa(i));
        AddGrupa(group);
    }
}

void TGrupaList::Kopiraj(const TFileWorker& source)
{
    if (const auto* list = dynamic_cast<const TGrupaList*>(&source))
        CopyFrom(*list, [](TgrupaRupa& copy, const TgrupaRupa& group) { copy.Kopiraj(group); });
}

void TGrupaList::KopirajWithLinks(const TGrupaList& source)
{
    CopyFrom(source, [](TgrupaRupa& copy, const TgrupaRupa& group) { copy.KopirajWithLinks(group); });
}

bool TGrupaList::Equals(const TFileWorker* Obj) const
{
    const auto* other = dynamic_cast<const TGrupaList*>(Obj);
    if (!other || other->GetCount() != GetCount())
        return false;
    // Groups are compared index by index, so the same groups in another order make the lists
    // unequal.
    for (int i = 0; i < GetCount(); ++i)
        if (!GetGrupa(i)->Equals(other->GetGrupa(i)))
            return false;
    return true;
}

void TGrupaList::Render(TbaseRender* rci)
{
    if (!Visible())
        return;
    for (int i = 0; i < GetCount(); ++i)
        GetGrupa(i)->Render(rci);
}

} // namespace kastro
