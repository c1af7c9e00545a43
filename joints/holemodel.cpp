/*
 * Gives the cabinet model its access to hole groups by filling function slots in ModelServices and
 * TreeServices. The slots find a board's group list by searching the board's children, and a board
 * without a list counts as one without groups. Of the two lookups only ListaRupa creates a list;
 * among the slots only copying uses it, so counting, listing and comparing add no list to a board.
 * RegisterHoleModel has to run before the model calls these slots.
 */
#include "joints/holemodel.h"

#include "joints/drilllists.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "model/daska.h"
#include "model/modelservices.h"
#include "model/treeservices.h"

namespace kastro {

// The cast only opens the child list for reading; nothing on the board changes. The first child of
// the right kind wins.
TGrupaList* FindListaRupa(const Tdaska& board)
{
    const TChildrenList& children = const_cast<Tdaska&>(board).Children();
    for (std::size_t i = 0; i < children.Count(); ++i)
        if (TGrupaList* list = KindCast<TGrupaList>(children.getChild(i)))
            return list;
    return nullptr;
}

// Later calls find the child added here, so a board gets no second list this way.
TGrupaList& ListaRupa(Tdaska& board)
{
    if (TGrupaList* list = FindListaRupa(board))
        return *list;
    auto* list = new TGrupaList(&board);
    // Groups sit on the reference corner of their plane: a corner of the board, mm.
    list->SetOriginBoard(&board);
    board.AddChild(list);
    return *list;
}

void RegisterHoleModel()
{
    TModelServices& services = ModelServices();
    // The element's hole words: holes of a board, boards with hole groups.
    services.HoleCount = [](const Tdaska& board) {
        // The pointer is not const because counting may first run an out-of-date layout.
        TGrupaList* groups = FindListaRupa(board);
        return groups ? int(groups->CountBrojRupa()) : 0;
    };
    TreeServices().HasHoleGroups = [](const Tdaska& board) {
        const TGrupaList* groups = FindListaRupa(board);
        return groups && groups->GetCount() > 0;
    };
    TreeServices().HasSecondProgram = [](const Tdaska& board) { return !board.BProgram[1].empty(); };
    services.RelayoutHoleGroups = [](Tdaska& board) {
        if (TGrupaList* list = FindListaRupa(board)) {
            // The new orientation goes in first, so that the layouts are rerun with it.
            list->UpdateOrjentacija(int(board.Smjer()));
            list->PoraviReaspored();
        }
    };
    services.AppendOwnHoleGroups = [](Tdaska& board, std::vector<TFileWorker*>& list) {
        if (const TGrupaList* groups = FindListaRupa(board))
            for (int i = 0; i < groups->GetCount(); ++i)
                if (groups->GetGrupa(i)->FCreator == crHand)
                    list.push_back(groups->GetGrupa(i));
    };
    services.AppendHoleGroups = [](Tdaska& board, std::vector<TFileWorker*>& list) {
        if (const TGrupaList* groups = FindListaRupa(board))
            for (int i = 0; i < groups->GetCount(); ++i)
                list.push_back(groups->GetGrupa(i));
    };
    services.IsHoleGroupList = [](const TFileWorker& child) { return KindCast<TGrupaList>(&child) != nullptr; };
    services.NewDrillListCollection = [](TKastroObject& object) -> std::unique_ptr<TOriginRenderingObject> {
        return std::make_unique<TDrillListCollection>(&object);
    };
    // A source without a list empties the copy's list but leaves the list itself in place. Without
    // that branch a copy would keep the groups it had before.
    services.CopyHoleGroups = [](const Tdaska& source, Tdaska& copy) {
        if (const TGrupaList* groups = FindListaRupa(source))
            ListaRupa(copy).Kopiraj(*groups);
        else if (TGrupaList* stale = FindListaRupa(copy))
            stale->ClearGrupe();
    };
    // No list and an empty list mean the same here: a board without a list equals one with 0
    // groups, while 0 groups against 3 is unequal. Past the check both pointers are set.
    services.SameHoleGroups = [](const Tdaska& a, const Tdaska& b) {
        const TGrupaList* first = FindListaRupa(a);
        const TGrupaList* second = FindListaRupa(b);
        const bool firstEmpty = !first || first->GetCount() == 0;
        const bool secondEmpty = !second || second->GetCount() == 0;
        if (firstEmpty || secondEmpty)
            return firstEmpty && secondEmpty;
        return first->Equals(second);
    };
}

} // namespace kastro
