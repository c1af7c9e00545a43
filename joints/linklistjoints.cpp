// What an element's link list tells of its joints' macros, and the variables its
// joints share before a joint run.
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/spoj.h"
#include "model/element.h"

namespace kastro {
namespace {

// Goes through the joints in list order, side 1 before side 2, and passes over plain links. The
// order counts for ExportToElement, where the first macro to bring a name decides its value.
template <class Visit>
void ForEachMacro(const std::vector<Tlink*>& links, Visit visit)
{
    for (Tlink* link : links)
        if (auto* joint = dynamic_cast<Tspoj*>(link)) {
            visit(*joint, joint->Makro1());
            visit(*joint, joint->Makro2());
        }
}

// The macro's "_" variables, without the "_", become element variables unless the
// element has one of that name.
void ExportToElement(TMakro& makro, TElement& element)
{
    const Tvarijable* lines = makro.Varijable();
    if (!lines)
        return;
    for (const std::string& line : lines->Lines) {
        if (line.empty() || line[0] != '_')
            continue;
        // A line "_W=600" is exported as "W=600". When the element already has W, its value stays,
        // so repeated runs add no second line.
        const std::string exported = line.substr(1);
        if (!element.Varijable().IsVar(NameOfLine(exported)))
            element.Varijable().Add(exported);
    }
}

} // namespace

// A side without an object counts as visible, so a one-sided joint can qualify. A side holding a
// hole group does not.
bool TlinkList::ChkForNonEmpty(const TFileWorker* d) const
{
    for (const Tlink* link : fLinks)
        if (const auto* joint = dynamic_cast<const Tspoj*>(link))
            if (joint->GetNonEmptyStatus(d) && joint->Getvisible(1) && joint->Getvisible(2))
                return true;
    return false;
}

bool TlinkList::ImaMakroimena(const std::string& Aname) const
{
    bool found = false;
    ForEachMacro(fLinks, [&](Tspoj&, TMakro& makro) { found = found || SameTextUtf8(makro.Naziv(), Aname); });
    return found;
}

void TlinkList::ReloadFromStrings(const std::string& Aname, const std::vector<std::string>& Alines)
{
    ForEachMacro(fLinks, [&](Tspoj&, TMakro& makro) {
        if (SameTextUtf8(makro.Naziv(), Aname))
            makro.LoadMakro(Alines);
    });
}

void TlinkList::CalcGlobalVar()
{
    // All macros export before any formula is evaluated below, so element variables do not depend
    // on which joint's formulas come first.
    if (auto* element = dynamic_cast<TElement*>(Fparent))
        ForEachMacro(fLinks, [&](Tspoj&, TMakro& makro) { ExportToElement(makro, *element); });
    // The shared variables are rebuilt from nothing on each call, whereas the exported element
    // variables are not removed here.
    fvar.Clear();
    ForEachMacro(fLinks, [&](Tspoj&, TMakro& makro) {
        // Macros without a section list or without a formula section have nothing to add.
        if (TSectionFormula* formulas = makro.Sections() ? makro.Sections()->FormulaSection() : nullptr)
            formulas->CalcSpecial(*this);
    });
}

} // namespace kastro
