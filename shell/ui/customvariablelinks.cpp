/*
 * Connects the defaults window to the custom variable editors through callbacks. They look up the
 * current project when called, so a project opened or closed after registration is taken into
 * account.
 */
#include "shell/ui/customvariablelinks.h"

#include "editor/ui/customvariablecreateform.h"
#include "model/holder.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "shell/ui/dfaultform.h"

namespace kastro {

namespace {

// Null without a current holder or when its data is not a TProjectDescription; the field editor
// then does not open.
TProjectDescription* OpenProjectDescription()
{
    return CurrentHolder ? dynamic_cast<TProjectDescription*>(CurrentHolder->ProjectOpisData()) : nullptr;
}

} // namespace

void RegisterCustomVariableLinks()
{
    TDfaultformLinks& links = DfaultformLinks();
    links.HasProject = [] { return OpenProjectDescription() != nullptr; };
    links.EditProjectFields = [](QWidget* owner, const std::string& caption) {
        if (TProjectDescription* description = OpenProjectDescription())
            EditCustomVariables(owner, description->Record().CustomFieldList(), caption, {});
    };
    links.EditMacroVariables = [](QWidget* owner, const std::string& fileName) {
        EditCustomVariableFile(owner, fileName, {vcDate, vcColor, vcFile});
    };
}

} // namespace kastro
