#pragma once
// Writes prepared pages out: PDF, one picture per page, CSV and plain text. Every
// export overwrites its files without asking; a file that cannot be written throws
// EfrxExportError naming it.

#include "reports/engine/frxpreparedpages.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace kastro {

class EfrxExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void ExportPdf(const TfrxPreparedPages& pages, const QString& fileName);

// One picture per page, in the format its extension names (png, jpg, jpeg, bmp,
// tif, tiff): "name.png" gives "name_1.png", "name_2.png" ... Returns the files
// written, in page order.
QStringList ExportPictures(const TfrxPreparedPages& pages, const QString& fileName, int dotsPerInch = 150);

// The texts of each page in reading order: one line per row of texts sharing their
// top edge, left to right. Plain text separates them by a tab, with a form feed
// between pages. CSV is a table: one column per left edge any text of the report has,
// each text in its column and an empty field where a row has none, so a value stands
// under its heading; fields holding ";", a quote or a line break are quoted. Page
// headers are written once, at the top, and page footers not at all; rows without
// text are left out. UTF-8 with LF line ends.
QString PreparedPagesCsv(const TfrxPreparedPages& pages);
QString PreparedPagesText(const TfrxPreparedPages& pages);
void ExportCsv(const TfrxPreparedPages& pages, const QString& fileName);
void ExportText(const TfrxPreparedPages& pages, const QString& fileName);

} // namespace kastro
