/*
 * Connects the joint code to the cabinet model by storing functions in three shared service
 * tables: those of the model, the project and the tree. Calls from the model arrive through these
 * entries and end in the Tspoj factories, in the link lists an element holds, or in the run
 * functions. The helpers in front settle what a macro name means: a file inside the macro folder
 * when a joint is made, a bare name when joints are searched for.
 */
#include "joints/jointservices.h"

#include "foundation/folders.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"
#include "joints/elementlinkcopy.h"
#include "joints/jointrun.h"
#include "joints/link.h"
#include "joints/macropath.h"
#include "joints/makro.h"
#include "joints/materialreplacement.h"
#include "joints/selectionjoints.h"
#include "joints/spoj.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "model/treeservices.h"

namespace kastro {
namespace {

// A macro file the model names inside the macro folder; empty when the name leaves it.
std::string MacroFile(const std::string& requested)
{
    // A request may already carry the macro folder: with ProgramFolder "P/", both "P/Makro/a.kmk"
    // and "a.kmk" come down to "a.kmk". The prefix must match exactly, in case and slashes.
    const std::string folder = ProgramFolder + "Makro/";
    const std::string name = requested.starts_with(folder) ? requested.substr(folder.size()) : requested;
    if (name.empty())
        return {};
    return PathInsideFolder(folder, name).value_or(std::string());
}

void MakeJoint(TElement& element, const TJointRequest& r)
{
    if (r.FromText) {
        Tspoj::CreateFromString(&element, r.R1, r.R2, SplitLines(r.Macro1), SplitLines(r.Macro2));
        return;
    }
    Tspoj::CreateAndLoadWithVars(&element, r.R1, r.R2, MacroFile(r.Macro1), MacroFile(r.Macro2), r.Vars1, r.Vars2);
}

// A macro's name as scripts give it and as joints keep it: without a folder in front
// and without the ".kmk" extension, so "Makro\a.kmk", "A.KMK" and "a" are one macro.
std::string_view MacroKey(std::string_view name)
{
    if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    constexpr std::string_view extension = ".kmk";
    // The size must exceed the extension's, so a macro named just ".kmk" keeps its name instead of
    // becoming an empty key.
    if (name.size() > extension.size() && SameTextUtf8(name.substr(name.size() - extension.size()), extension))
        name.remove_suffix(extension.size());
    return name;
}

void DeleteJointsByMacro(TElement& element, const std::string& macro, TKastroObject* touching)
{
    const std::string_view key = MacroKey(macro);
    if (key.empty())
        return;
    const auto named = [key](const TMakro& side) { return SameTextUtf8(MacroKey(side.Naziv()), key); };
    TlinkList* held = FindElementLinkHolder(element);
    // Goes from the end because Delete takes the joint out of this same list; the indices still to
    // visit stay valid. Without a holder the start is -1 and nothing runs.
    for (int i = held ? held->Count() - 1 : -1; i >= 0; --i) {
        auto* joint = dynamic_cast<Tspoj*>(held->GetLink(i));
        if (!joint || !(named(joint->Makro1()) || named(joint->Makro2())))
            continue;
        // A null touching object puts no limit on the match; otherwise one of the joint's two
        // sides must be that very object.
        if (!touching || joint->First() == touching || joint->Second() == touching)
            joint->Delete();
    }
}

} // namespace

void RegisterJointServices()
{
    TModelServices& services = ModelServices();
    services.MakeJoint = MakeJoint;
    services.DeleteJointsByMacro = DeleteJointsByMacro;
    services.AppendJoints = [](TElement& element, std::vector<TFileWorker*>& list) {
        // Uses the lookup that creates nothing, so listing joints does not give an element an
        // empty links part.
        if (TlinkList* held = FindElementLinkHolder(element))
            for (int i = 0; i < held->Count(); ++i)
                if (auto* joint = dynamic_cast<Tspoj*>(held->GetLink(i)))
                    list.push_back(joint);
    };
    services.HasLinks = [](const TElement& element) {
        // Only looked up: the holder's part is found among the element's children.
        const TlinkList* held = FindElementLinkHolder(const_cast<TElement&>(element));
        return held && held->Count() > 0;
    };
    services.RunJointPreMacros = [](TElement& element) { RunJointPreMacros(&element); };
    services.RunJointMacros = [](TElement& element) { RunJointMacros(&element); };
    services.CopyReplacementTables = KopirajZamjeneElementa;
    services.CopyLinks = CopyElementLinks;
    services.RelinkCopiedReferences = RelinkCopiedElementMakros;
    services.KillLinks = [](TElement& element) {
        if (TlinkList* held = FindElementLinkHolder(element))
            held->KillList();
    };
    // Unlike KillLinks, which empties what the element itself holds, this deletes links that name
    // the element or a part below it, whoever holds them.
    services.KillNamingLinks = KillLinksNamingTree;
    TProjectServices& project = ProjectServices();
    project.CopySingleSideJoints = CopySingleSideJoints;
    project.DeleteJointsWith = DeleteJointsWith;
    project.MoveAllJoints = MoveAllJoints;
    project.RegroupJoints = RegroupJoints;
    TreeServices().DeleteJointsBetween = DeleteJointsBetween;
}

} // namespace kastro
