/*
 * Turns the boards of given elements into export records and hands them to the opener that the
 * export window registered; with no opener, nothing is shown.
 */
#include "reports/partlistexport.h"

#include "costing/takeoff.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "reports/partlistrows.h"

#include <memory>

namespace kastro {

namespace {

TExportFormOpener& ExportFormOpener()
{
    static TExportFormOpener opener;
    return opener;
}

} // namespace

void SetExportFormOpener(TExportFormOpener opener)
{
    ExportFormOpener() = std::move(opener);
}

bool HaveExportForm()
{
    return bool(ExportFormOpener());
}

bool MakeExportFromUsage(const std::vector<TElement*>& elements, const TElementHolder* holder)
{
    auto list = std::make_unique<Texport1>();
    {
        // The take-off lives only in this block, so it is released before the modal window opens.
        TUtrosak takeOff;
        takeOff.GenerirajPotroseno(holder, elements, true, 1);
        if (takeOff.Count() == 0) {
            ShowMessage(TranslateText("Nema elemenata za export") + " !!!");
            return false;
        }
        FillExportFromTakeOff(takeOff, *list);
    }
    // Checked after the take-off, so the message about an empty list appears even when no export
    // window is registered.
    if (!HaveExportForm())
        return false;
    ExportFormOpener()(list.get(), 1);
    return true;
}

void OpenEmptyExport()
{
    if (HaveExportForm())
        ExportFormOpener()(nullptr, 0);
}

} // namespace kastro
