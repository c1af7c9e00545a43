// The context menu's "Zamjeni" and "Ukloni": the sinks and appliances built into the
// element, each replaced by one chosen from the library or taken out.

#include "shell/ui/form2.h"

#include "foundation/elementkinds.h"
#include "foundation/replacementlists.h"
#include "foundation/settings.h"
#include "foundation/ui/menuhelpers.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/childelement.h"
#include "model/element.h"
#include "model/recalcqueue.h"
#include "model/replacementcandidates.h"
#include "shell/librarypicker.h"

#include <QMenu>

namespace kastro {

namespace {

// Builds two submenus, one to replace and one to remove, each split into sinks and appliances,
// whose entries carry the child element's pointer to the handler. Replacing asks the registered
// picker for a library element, checks it, gives it the old child's placement and WTH flag, and
// copies it into the existing child, so pointers to that child stay valid. Removing unlinks the
// child from its parent and frees it. Both handlers finish by telling the holder of the change and
// redrawing.
std::vector<TMenuEntry> Entries(const TElement& element, int kind, const std::string& limit)
{
    std::vector<TMenuEntry> entries;
    for (const TReplacementCandidate& candidate : GetReplacementCandidates(element, kind, ReplacementFilter(kind, limit)))
        entries.emplace_back(candidate.Text, candidate.Element);
    return entries;
}

bool HasWth(TElement& element)
{
    std::string value;
    bool found = false;
    element.Varijable().GetVarValueAsString("WTH", value, found);
    return found && value == "1";
}

} // namespace

void TForm2::FillReplacementMenus(const std::string& replaceLimit, const std::string& deleteLimit)
{
    struct Menu {
        const char* name;
        const std::string& limit;
        void (TForm2::*command)(TElement*);
    };
    for (const Menu& menu : {Menu{"miZamjeni", replaceLimit, &TForm2::ReplaceChildClick},
                             Menu{"Ukloni1", deleteLimit, &TForm2::RemoveChildClick}})
        FillReplacementMenu(PopupMenu1->findChild<QMenu*>(menu.name), Entries(*ERClick, kSinkKind, menu.limit),
                            Entries(*ERClick, kApplianceKind, menu.limit),
                            [this, command = menu.command](void* child) {
                                (this->*command)(static_cast<TElement*>(child));
                            });
}

void TForm2::ReplaceChildClick(TElement* c)
{
    const int kind = c ? c->TipElementa : -1;
    const TLibraryElementPicker& pick = LibraryElementPicker();
    if ((kind != kSinkKind && kind != kApplianceKind) || !pick)
        return;
    const bool sink = kind == kSinkKind;
    std::string refusal = "Element nije sudoper !!!";
    if (!sink) {
        const std::string name = GetApplianceName(c->Vrsta());
        refusal = "Element nije " + (name.empty() ? std::string("aparat") : name) + " !!!";
    }
    const bool wth = HasWth(*c);
    TLibraryPickRequest request{kind, WConfig ? (sink ? WConfig->SudoperFolder : WConfig->AparatFolder) : "",
                                std::to_string(c->Vrsta())};
    std::unique_ptr<TElement> chosen = pick(request);
    if (!chosen)
        return;
    // A sink may give way to a sink of another Vrsta, but an appliance must match the old one's
    // Vrsta as well as its kind. Nothing in the child has changed yet, so refusing needs no
    // undoing.
    if (chosen->TipElementa != kind || (!sink && chosen->Vrsta() != c->Vrsta())) {
        ShowMessage(refusal);
        return;
    }
    // The flag is set on an existing variable first; only when that fails is it added as a new
    // one.
    if (wth && !chosen->Varijable().SetVarValue("WTH", "1"))
        chosen->AddNewVar("WTH=1");
    // Placement goes onto the chosen element before Kopiraj, because the copy overwrites the child
    // with what the chosen element holds.
    chosen->SetXPos(c->XPos());
    chosen->SetYPos(c->YPos());
    chosen->SetZPos(c->ZPos());
    chosen->SetKut(1, c->Kut());
    c->Kopiraj(*chosen);
    c->RecalcFormula(nullptr);
    holder_->ElementChg();
    RedrawAll();
}

void TForm2::RemoveChildClick(TElement* c)
{
    // A null child or a parent that is not a TElement ends here.
    auto* parent = c ? dynamic_cast<TElement*>(c->ParentObject()) : nullptr;
    if (!parent)
        return;
    // Elements are freed only once the recalculation queue has let go of them.
    RecalcList.WaitFor();
    // Unlinked before the delete, so that the parent's list holds no freed pointer when Change
    // runs.
    parent->ElmList().Remove(c);
    delete c;
    parent->Change();
    holder_->ElementChg();
    RedrawAll();
}

} // namespace kastro
