/*
 * Holds one shared service table, created with empty entries on first use.
 */
#include "reports/reportservices.h"

namespace kastro {

TReportServices& ReportServices()
{
    static TReportServices services;
    return services;
}

} // namespace kastro
