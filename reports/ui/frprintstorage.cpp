/*
 * Builds a tree of report templates by walking a folder on disk and testing each file name against
 * language markers. The constructor only stores the language lines; LoadItems splits them into
 * names and markers, calls ScanFolder for the wanted languages, then once more for names without
 * any marker. ScanFolder recurses through the subfolders with the same test, so one walk keeps to
 * one group.
 */
#include "reports/ui/frprintstorage.h"

#include <QDir>

#include <algorithm>

namespace kastro {

namespace {

struct TLanguageLine {
    QString Name;
    QString Marker;
};

// Splits at the first equals sign only: "A=b=c" gives the name "A" and the marker "b=c". A line
// without the sign becomes a name with an empty marker.
std::vector<TLanguageLine> LanguageLinesOf(const std::vector<std::string>& lines)
{
    std::vector<TLanguageLine> languages;
    for (const std::string& line : lines) {
        const QString text = QString::fromStdString(line);
        const int equals = int(text.indexOf(QLatin1Char('=')));
        if (equals < 0)
            languages.push_back({text, {}});
        else
            languages.push_back({text.left(equals), text.mid(equals + 1)});
    }
    return languages;
}

QStringList TemplateFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList TemplateSubfolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// Whether the folder or one below it holds a template that passes.
bool FolderHoldsTemplate(const QString& folder, const std::function<bool(const QString&)>& accepts)
{
    // The folder's own files come first, so the recursion is needed only when none of them passes.
    const QStringList files = TemplateFiles(folder);
    if (std::any_of(files.begin(), files.end(), accepts))
        return true;
    for (const QString& sub : TemplateSubfolders(folder))
        if (FolderHoldsTemplate(folder + QLatin1Char('/') + sub, accepts))
            return true;
    return false;
}

} // namespace

TLNGNameStorage::TLNGNameStorage(const QStringList& languages, const QString& currentLanguage)
    : fCurrentLng(currentLanguage)
{
    for (const QString& line : languages)
        Categoryes().push_back(line.toStdString());
}

void TLNGNameStorage::ScanFolder(TFolderItem* parent, const QString& folder,
                                 const std::function<bool(const QString&)>& accepts)
{
    for (const QString& file : TemplateFiles(folder)) {
        if (!accepts(file))
            continue;
        TFolderItem* item = CreateFolder(parent, {});
        item->SetItemType(TFolderItemType::fiFile);
        item->SetFileName(QDir(folder).filePath(file).toStdString());
    }
    for (const QString& sub : TemplateSubfolders(folder)) {
        const QString path = QDir(folder).filePath(sub);
        // Tested before the node is created, so a subfolder with no passing template at any depth
        // leaves no empty branch.
        if (!FolderHoldsTemplate(path, accepts))
            continue;
        TFolderItem* item = CreateFolder(parent, {});
        item->SetItemType(TFolderItemType::fiFolder);
        item->SetFileName(path.toStdString());
        ScanFolder(item, path, accepts);
    }
}

void TLNGNameStorage::LoadItems()
{
    const QString folder = QString::fromStdString(InitialFolder());
    // An empty path needs its own test, because QDir reads it as the current directory, which
    // exists.
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const std::vector<TLanguageLine> languages = LanguageLinesOf(Categoryes());
    auto marked = [](const QString& marker) {
        return [marker](const QString& file) { return file.contains(marker, Qt::CaseSensitive); };
    };
    if (fCurrentOnly) {
        for (const TLanguageLine& language : languages)
            if (language.Name == fCurrentLng) {
                // Every string contains the empty string, so an empty marker would claim all
                // templates for this language.
                if (!language.Marker.isEmpty())
                    ScanFolder(nullptr, folder, marked(language.Marker));
                break;
            }
    } else {
        for (const TLanguageLine& language : languages) {
            TFolderItem* node = CreateFolder(nullptr, {});
            node->SetItemType(TFolderItemType::fiVirtualFolder);
            node->SetFileName(language.Name.toStdString());
            if (!language.Marker.isEmpty())
                ScanFolder(node, folder, marked(language.Marker));
        }
    }
    // Markers of every language count here, also in current-only mode, so a template marked for
    // another language is not listed as unmarked. With no markers at all, every template passes.
    QStringList markers;
    for (const TLanguageLine& language : languages)
        if (!language.Marker.isEmpty())
            markers << language.Marker;
    ScanFolder(nullptr, folder, [markers](const QString& file) {
        return std::none_of(markers.begin(), markers.end(),
                            [&file](const QString& marker) { return file.contains(marker, Qt::CaseSensitive); });
    });
}

} // namespace kastro
