#pragma once
// Where report templates lie, and the registrations that make the program print
// through the report window's entries (TFRPrintForm::ElementPrint ...).

#include <QString>

namespace kastro {

// The template folder of a kind ("elm/", "prj/", "pon/", "opti/", "ex/") under the
// program's "Template/fr3/", with a trailing "/".
QString ReportTemplateFolder(const QString& kind);

// Fills the element editor's report, the main window's print command and the final
// window's offer print.
void RegisterReportPrinting();

} // namespace kastro
