/*
 * Removes an installed program in two phases. Start reads the configuration and refuses to go on
 * unless the folder is the one recorded for the application; Run relies on that check and on the
 * names it accepted. Run saves a copy if asked, deletes files and then folders, and finally
 * removes the shortcuts and the file type. Progress and questions go through the view, while
 * SomethingLeft and CloseWhenDone keep the outcome for the caller.
 */
#include "install/uninstaller.h"

#include "foundation/paths.h"
#include "foundation/percentencode.h"
#include "install/desktopentries.h"
#include "install/treecopy.h"
#include "install/xdgfolders.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace kastro::install {

namespace {

// The Path= key is percent-encoded, "/" kept.
std::string TrashPathText(const std::string& path)
{
    return PercentEncode(path, "/");
}

} // namespace

// The path must not end with "/", as its last component names the trash entry. symlink_status
// looks at a link itself, so even a dangling link counts as existing.
bool MoveToTrash(const std::string& path)
{
    std::error_code ec;
    const fs::path source = fs::absolute(path, ec);
    if (!fs::exists(fs::symlink_status(source, ec)))
        return false;
    const std::string trash = UserTrashFolder();
    fs::create_directories(trash + "/files", ec);
    fs::create_directories(trash + "/info", ec);
    const std::string base = source.filename().string();
    std::string name = base;
    // Both files/ and info/ must be free of the name. If files/Kastro and info/Kastro 2.trashinfo
    // exist, the entry becomes "Kastro 3".
    for (int n = 2; fs::exists(fs::symlink_status(trash + "/files/" + name, ec)) ||
                    fs::exists(trash + "/info/" + name + ".trashinfo", ec);
         ++n)
        name = base + " " + std::to_string(n);
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &t);
    const std::string info = trash + "/info/" + name + ".trashinfo";
    // The temporary stream is closed at the end of this statement, so the record is written before
    // the move. If the rename fails, for instance across file systems, the record is taken away
    // again.
    std::ofstream(info) << "[Trash Info]\nPath=" << TrashPathText(source.string()) << "\nDeletionDate=" << date
                        << "\n";
    fs::rename(source, trash + "/files/" + name, ec);
    if (ec) {
        fs::remove(info, ec);
        return false;
    }
    return true;
}

TUninstaller::TUninstaller(std::string applicationFolder, TInstallView& view)
    : ApplicationFolder(std::move(applicationFolder)), view_(view)
{
    if (!ApplicationFolder.empty() && ApplicationFolder.back() != '/')
        ApplicationFolder += '/';
}

void TUninstaller::Start()
{
    const std::string cfg = FindPathNoCase(ApplicationFolder, "install.cfg");
    std::error_code ec;
    if (!fs::is_regular_file(cfg, ec) || !Config.LoadFromFile(cfg))
        throw TInstallFatal("No Install.cfg! Closing Application");
    for (const char* key : {"name", "version", "created", "AppRName", "GroupName"})
        if (Config.Value(key).empty())
            throw TInstallFatal(std::string("Bad config file, no ") + key);
    // Values that become file or folder names must stay names.
    for (const char* key : {"name", "version", "AppRName", "GroupName"})
        if (!IsPlainName(Config.Value(key)))
            throw TInstallFatal(std::string("Bad config file, no ") + key);
    // The comparison is plain text: a recorded "/opt/Kastro" matches only "/opt/Kastro/", and
    // another spelling of the same folder is refused.
    const std::string registered = ReadApplicationKey(Config.Value("AppRName"));
    if (registered.empty() || ApplicationFolder != registered + "/")
        throw TInstallFatal("Neispravna putanja instaliranog ili deinstalacijskog programa");
}

void TUninstaller::Run(bool backup)
{
    // The first parent_path only drops the final slash: "/opt/Kastro/" gives "/opt/Kastro", then
    // "/opt", and so "/opt/".
    Destination = fs::path(ApplicationFolder).parent_path().parent_path().string() + "/";
    // The backup comes first because it can throw, and then nothing has been deleted yet.
    if (backup)
        Backup();
    DeleteContent();
    RemoveShortcuts();
    // The file type would still open its files with the removed program.
    UnregisterFileType(Config.Value("AppRName"));
    view_.Progress(100, 100);
    view_.Step("Nema više.");
}

void TUninstaller::Backup()
{
    view_.Step("Radim zaštitnu kopiju...");
    // This folder lies beside the application folder, so DeleteContent does not reach the copy.
    const std::string saved = Destination + "saved/";
    std::error_code ec;
    fs::create_directories(saved, ec);
    // create_directories also returns false for a folder that already exists, so the result is
    // tested this way.
    bool ok = fs::is_directory(saved, ec);
    if (!ok) {
        view_.Message("ZK: Ne mogu kreirati " + Destination + " folder");
    } else {
        BackupFolder = saved + BackupStamp() + " " + Config.Value("name") + " v." + Config.Value("version") + "/";
        ok = CopyTree(ApplicationFolder, BackupFolder, TCopyMode::OverwriteAll, view_, {kOwnFile});
        if (!ok)
            view_.Message("Neuspjelo spremanje zastitne kopije u folder:");
    }
    if (!ok) {
        CloseWhenDone = true;
        if (!view_.Question("Nisam uspio napraviti zastitnu kopiju\n\rDa li da nastavim deinstalaciju?"))
            throw TInstallFatal(kFatalEnd);
    }
}

void TUninstaller::DeleteContent()
{
    std::vector<std::string> entries = ListTree(ApplicationFolder);
    entries.erase(entries.begin()); // the application folder itself stays
    long left = static_cast<long>(entries.size());
    // At least 1, so that an empty folder does not give the view a total of zero.
    const long total = std::max(left, 1L);
    view_.Progress(left, total);
    std::error_code ec;
    view_.Step("Brisanje datoteka...");
    for (const std::string& entry : entries) {
        if (entry.back() == '/')
            continue;
        // The count runs down with each success only: of 5 entries with the uninstaller's own file
        // kept, 1 is left at the end.
        view_.FileLines("Brišem datoteku:", entry);
        // remove() takes a link away, never what it points to. The running
        // uninstaller keeps its own file.
        if (entry == ApplicationFolder + kOwnFile || !fs::remove(entry, ec))
            SomethingLeft = true;
        else
            view_.Progress(--left, total);
    }
    view_.Step("Brisanje mapa...");
    // Backwards, so that "a/b/" goes before "a/". A folder that still holds something is not
    // removed and sets SomethingLeft.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->back() != '/')
            continue;
        view_.FileLines("Brišem mapu:", *it);
        if (!fs::remove(fs::path(*it).parent_path(), ec))
            SomethingLeft = true;
        else
            view_.Progress(--left, total);
    }
}

void TUninstaller::RemoveShortcuts()
{
    std::error_code ec;
    view_.Step("Brisanje prečaca...");
    view_.Progress(70, 100);
    view_.FileLines("Još malo...", "");
    // The error is ignored, so a shortcut already gone does not stop the removal.
    fs::remove(UserDesktopFolder() + "/" + Config.Value("name") + ".desktop", ec);
    view_.Step("Brisanje prečaca...");
    view_.Progress(30, 100);
    view_.FileLines("Još malo...", "");
    // MoveToTrash is also false for a group that does not exist, so the message appears then too.
    if (!MoveToTrash(UserApplicationsFolder() + "/" + Config.Value("GroupName")))
        view_.Message("Grupu u Start izborniku treba rucno obrisati");
}

} // namespace kastro::install
