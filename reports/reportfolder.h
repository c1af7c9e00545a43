#pragma once
// The report temporary folder: pictures written for reports and the report engine's
// own temporary files go to "Kastro/fr3/" under the user's documents folder.

#include <QString>

namespace kastro {

// The folder with a trailing "/", made when missing. A test or the program may point
// it elsewhere with SetReportTempFolder.
QString ReportTempFolder();
void SetReportTempFolder(const QString& folder);

} // namespace kastro
