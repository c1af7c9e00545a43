#pragma once
// Reads report templates (the XML format of README.md in this folder). Every
// fault throws EfrxTemplateError naming the template and the line and column.

#include "reports/engine/frxtemplate.h"

#include <QByteArray>
#include <QString>

namespace kastro {

// templateName names the template in errors and becomes its FileName.
TfrxReportTemplate ReadReportTemplate(const QByteArray& xml, const QString& templateName);
// Reads the template file; a file that cannot be opened is an error at line 0.
TfrxReportTemplate LoadReportTemplate(const QString& fileName);

} // namespace kastro
