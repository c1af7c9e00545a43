/*
 * Runs one save of a collector: the error list is logged on the side of the save the caller chose,
 * and a TProgramSaveError becomes the error text instead of leaving the function.
 */
#include "cnc/writers/collectorsave.h"

#include "cnc/inheritablecollector.h"
#include "cnc/nclog.h"
#include "cnc/predlozak.h"
#include "model/daska.h"

namespace kastro {
namespace {

void LogCollectorErrors(const TCcnPredlozak& writer, TBasicInheritableCollector& nc)
{
    if (NcLogSession())
        nc.AssignErroList(writer.OrgDaska()->getNamePath("/", 0), *NcLogSession());
}

} // namespace

bool SaveCollectorProgram(const TCcnPredlozak& writer, TBasicInheritableCollector& nc, const std::string& fileName,
                          std::string& error, TErrorLogStep logStep)
{
    nc.SetFileName(fileName);
    if (logStep == TErrorLogStep::BeforeSave)
        LogCollectorErrors(writer, nc);
    bool saved = false;
    try {
        saved = nc.SaveToFile();
        if (!saved)
            error = fileName + "empty"; // the collector's error list says so too
    } catch (const TProgramSaveError& e) {
        error = e.what();
        LogBoardErrors(*writer.OrgDaska(), {error});
    }
    if (logStep == TErrorLogStep::AfterSave)
        LogCollectorErrors(writer, nc);
    // Reached after a failed save too, since the exception is caught above, and only after the
    // AfterSave step has taken the error list.
    nc.ClearAll();
    return saved;
}

} // namespace kastro
