/*
 * Finds the elements that use a macro, lets the user confirm them, and pushes the edited macro
 * lines into the confirmed ones. The lookup, the check list and the reloading are entries of
 * TreeServices that may be empty, so they are tested before use.
 */
#include "model/macrousers.h"

#include "foundation/projectinfo.h"
#include "foundation/textnumbers.h"
#include "model/element.h"
#include "model/treeservices.h"

namespace kastro {

namespace {

TElementCheckEntry EntryOf(TElement* element)
{
    const TKastroObject* parent = element->ParentObject();
    return {parent ? parent->Naziv() + "\\" + element->Naziv() : element->Naziv(), FormatNumber(element->YPos()),
            element};
}

// Works down the whole element tree, parent before children. ReloadMacroLinks is called untested,
// and an empty std::function would throw, so the caller has to check it first.
void ReloadLinks(TElement& element, const std::string& macro, const std::vector<std::string>& lines)
{
    TreeServices().ReloadMacroLinks(element, macro, lines);
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i))
            ReloadLinks(*child, macro, lines);
}

} // namespace

std::optional<std::vector<TElement*>> ChooseElementsUsingMacro(const std::string& macro)
{
    if (macro.empty())
        return std::nullopt;
    std::vector<TElement*> chosen;
    const TTreeServices& services = TreeServices();
    if (!services.ElementsUsingMacro || !services.ChooseElements)
        return chosen;
    std::vector<TElementCheckEntry> entries;
    for (TElement* element : services.ElementsUsingMacro(macro, ProjectTopElements()))
        if (element)
            entries.push_back(EntryOf(element));
    // ChooseElements returns false on cancel; otherwise the Checked marks in these same entries
    // carry the user's choice.
    if (entries.empty() || !services.ChooseElements(entries))
        return chosen;
    for (const TElementCheckEntry& entry : entries)
        if (entry.Checked)
            chosen.push_back(entry.Element);
    return chosen;
}

void ReloadElementLinks(const std::string& macro, const std::vector<std::string>& lines)
{
    const auto chosen = ChooseElementsUsingMacro(macro);
    if (!chosen)
        return;
    for (TElement* element : *chosen) {
        if (TreeServices().ReloadMacroLinks)
            ReloadLinks(*element, macro, lines);
        // Runs after the whole subtree has been reloaded, so the recalculation sees the new links.
        element->RecalcFromTop();
    }
}

} // namespace kastro
