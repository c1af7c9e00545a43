/*
 * Works out the report folder anew on every call, so a changed override takes effect at once and
 * an empty one brings back the default.
 */
#include "reports/reportfolder.h"

#include <QDir>
#include <QStandardPaths>

namespace kastro {

namespace {
QString& ReportTempFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString ReportTempFolder()
{
    QString folder = ReportTempFolderOverride();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Kastro/fr3/";
    if (!folder.endsWith('/'))
        folder += '/';
    // Succeeds without change when the folder already exists.
    QDir().mkpath(folder);
    return folder;
}

void SetReportTempFolder(const QString& folder)
{
    ReportTempFolderOverride() = folder;
}

} // namespace kastro
