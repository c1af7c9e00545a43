/*
 * Works out the decor names and the accessory warning for a project's elements. For a decor, the
 * top elements are filtered by type, their boards are counted per material index down through
 * matching child elements, and the highest count wins. The accessory functions work in two steps:
 * one collects the inactive items, the other turns that list into the message.
 */
#include "costing/finalwindowdata.h"

#include "catalogues/mattexlist.h"
#include "foundation/translator.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"

#include <unordered_map>
#include <utility>

namespace kastro {

namespace {

// Counts of material indexes in first-seen order.
class TDecorCounter {
public:
    void Count(int texIndex)
    {
        // The current size of counts_ is the position a new entry will get; for an index already
        // known, try_emplace leaves the stored position alone.
        const auto [it, added] = places_.try_emplace(texIndex, counts_.size());
        if (added)
            counts_.emplace_back(texIndex, 0);
        ++counts_[it->second].second;
    }
    std::optional<int> MostUsed() const
    {
        std::optional<int> best;
        int bestCount = 0;
        for (const auto& [index, count] : counts_)
            if (count > bestCount) {
                best = index;
                bestCount = count;
            }
        return best;
    }

private:
    std::unordered_map<int, std::size_t> places_;
    std::vector<std::pair<int, int>> counts_;
};

bool DecorChildType(TDecorKind kind, TTipElementa type)
{
    if (kind == TDecorKind::Korpus)
        return type == PC || type == PK || type == VC || type == VK || type == Ekolona;
    return type == VRE;
}

void CountDecorBoards(TElement& element, TDecorKind kind, TDecorCounter& counter)
{
    // Carcass boards have type 0 and front boards type 1; boards of another type are not counted.
    const int boardType = kind == TDecorKind::Korpus ? 0 : 1;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (const Tdaska* board = element.ChildDaska().GetDaska(i); board && board->TipDaske() == boardType)
            counter.Count(board->TexIndex());
    // A child of the wrong type is skipped with everything below it.
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i); child && DecorChildType(kind, child->TipElementa))
            CountDecorBoards(*child, kind, counter);
}

bool DecorTopType(TDecorKind kind, TTipElementa type)
{
    // Applies to the elements passed in, not to their children. Korpus falls to the default, so
    // its boards are counted from top elements of every type.
    switch (kind) {
    case TDecorKind::FrontDonji: return type == PC;
    case TDecorKind::FrontGornji: return type == VC;
    case TDecorKind::FrontKolona: return type == Ekolona;
    default: return true;
    }
}

} // namespace

std::optional<int> MostUsedDecor(const std::vector<TElement*>& elements, TDecorKind kind)
{
    TDecorCounter counter;
    for (TElement* element : elements)
        if (element && DecorTopType(kind, element->TipElementa))
            CountDecorBoards(*element, kind, counter);
    return counter.MostUsed();
}

std::string DecorText(const std::vector<TElement*>& elements, TDecorKind kind)
{
    const std::optional<int> index = MostUsedDecor(elements, kind);
    return index ? Materijali().GetNameFromId1(*index) : "-----";
}

std::vector<TKomadni*> InactiveAccessories(const std::vector<TElement*>& elements)
{
    std::vector<TKomadni*> inactive;
    for (TElement* element : elements) {
        std::vector<TKomadni*> all;
        element->GetAccessoriesList(all);
        // The result borrows the items, so it must not be used after they are destroyed.
        for (TKomadni* item : all)
            if (!item->Active)
                inactive.push_back(item);
    }
    return inactive;
}

std::string InactiveAccessoriesMessage(const std::vector<TKomadni*>& inactive)
{
    // The leading and trailing line breaks set the names off by a blank line on either side.
    std::string names = "\n";
    for (const TKomadni* item : inactive)
        names += item->Naziv() + "\n";
    names += "\n";
    return TranslateText("Postoji ugradbeni accessories koji ne odgovara dimenzijama") + "\n" + names + " " +
           TranslateText("promjeni dimenzije elementa ili obriši accessories") + " !!!";
}

} // namespace kastro
