/*
 * The filter text becomes one comma list up front, then a recursive walk over the children appends
 * matches to a single vector in tree order, each with its menu text and a borrowed pointer to the
 * element.
 */
#include "model/replacementcandidates.h"

#include "foundation/numberlists.h"
#include "foundation/replacementlists.h"
#include "model/element.h"

namespace kastro {

namespace {

// Asked only about children: the element the search starts from is walked whatever its own type.
bool IsSearched(const TElement& element)
{
    switch (element.TipElementa) {
    case Import:
    case CAparat:
    case ERuckica:
    case Enogica: return false;
    default: return true;
    }
}

void Collect(const TElement& element, int kind, const std::string& filter, std::vector<TReplacementCandidate>& out)
{
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (!child)
            continue;
        // A child of the wanted kind that the filter refuses falls through to the second branch,
        // so its own children may still be searched.
        if (child->TipElementa == kind && IsInCommaList(child->Vrsta(), filter))
            out.push_back({ReplacementEntryText(child->Naziv(), child->GetSifra()), child});
        else if (IsSearched(*child))
            Collect(*child, kind, filter, out);
    }
}

} // namespace

std::vector<TReplacementCandidate> GetReplacementCandidates(const TElement& element, int kind,
                                                            const std::string& filterText)
{
    std::vector<TReplacementCandidate> candidates;
    Collect(element, kind, ReplacementFilter(kind, filterText), candidates);
    return candidates;
}

} // namespace kastro
