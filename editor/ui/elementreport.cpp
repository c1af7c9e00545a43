/*
 * Holds one program-wide report pointer that is stored and handed back, never deleted here.
 */
#include "editor/ui/elementreport.h"

namespace kastro {

namespace {
IElementReport* installedReport = nullptr;
}

IElementReport* ElementReport()
{
    return installedReport;
}

void SetElementReport(IElementReport* report)
{
    installedReport = report;
}

} // namespace kastro
