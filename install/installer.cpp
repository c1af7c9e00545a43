/*
 * Prepares and carries out an installation from a source folder described by install.cfg. Start
 * loads the configuration, picks the language folder and builds the list of file sets.
 * ChangeDestination and SetChecked then alter the choices, and both go through CheckSpace, which
 * also recomputes ApplicationFolder, InstallationExists and MakeBackup. Run relies on those
 * results: it backs up first, copies the ticked sets, and only then registers the program and
 * writes its desktop entries. A fatal case leaves by throwing TInstallFatal, and steps finished
 * before it stay done.
 */
#include "install/installer.h"

#include "foundation/paths.h"
#include "foundation/textfile.h"
#include "install/desktopentries.h"
#include "install/xdgfolders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace kastro::install {

const char* const kPagePictures[7] = {"welcome.jpg", "eula.jpg",  "destination.jpg", "extra.jpg",
                                      "tune.jpg",    "start.jpg", "finish.jpg"};

namespace {

// An empty text stays empty, so an unset path does not turn into "/", the root folder.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// A folder that is missing or cannot be opened gives an empty list, because the error ends the
// loop at once. Links to folders are left out.
std::vector<fs::path> SubFolders(const std::string& folder)
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->symlink_status(ec).type() == fs::file_type::directory)
            out.push_back(it->path());
    // The iterator's order is unspecified. Sorting keeps the order of the sets, and the sub-folder
    // that ComputeApplicationFolder takes with front(), the same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// The destination as install.cfg writes it: "\" separators, "~/" for the home folder.
std::string DestinationFromConfig(const std::string& value)
{
    // Separators are converted before the "~/" test, so that "~\Games" is recognised too. With
    // HOME set to "/home/user" it becomes "~/Games", then "/home/user/Games" (substr(1) keeps the
    // slash), and WithSlash ends it as "/home/user/Games/".
    std::string native = ToNativeSeparators(value);
    if (native.starts_with("~/")) {
        const char* home = std::getenv("HOME");
        native = std::string(home ? home : "") + native.substr(1);
    }
    return WithSlash(native);
}

} // namespace

TInstaller::TInstaller(std::string sourceFolder, TInstallView& view)
    : SourceFolder(WithSlash(std::move(sourceFolder))), view_(&view)
{
}

void TInstaller::Start(const std::string& languageName)
{
    const std::string cfg = FindPathNoCase(SourceFolder, "install.cfg");
    if (!Exists(cfg) || !Config.LoadFromFile(cfg))
        throw TInstallFatal("Nema cfg-a! Prekidam instalaciju");

    LanguageName = languageName;
    LanguageFolder = WithSlash(FindPathNoCase(SourceFolder, "lng/" + languageName));
    // The empty name needs its own test: "lng/" plus nothing is the parent of the language folders
    // and would pass the folder check.
    if (languageName.empty() || !fs::is_directory(LanguageFolder)) {
        const std::string fallback = WithSlash(FindPathNoCase(SourceFolder, "lng/default"));
        if (!fs::is_directory(fallback))
            throw TInstallFatal("No default language find. Closing.");
        // The message comes before the assignment because it must name the folder that was not
        // found. LanguageName keeps the requested name even when the default folder is used.
        view_->Message("No language folder: \"" + LanguageFolder + "\" find.\r\nTrying to find default language.");
        LanguageFolder = fallback;
    }

    const std::string eula = FindPathNoCase(LanguageFolder, "eula.itf");
    if (!ReadTextFile(eula, Eula))
        throw TInstallFatal("No " + eula + "! Closing.");

    Destination = DestinationFromConfig(Config.Value("path"));

    for (const char* picture : kPagePictures)
        if (!fs::is_regular_file(FindPathNoCase(SourceFolder, std::string("pct/") + picture)))
            throw TInstallFatal("No picture(s) find! Closing.");

    Sets.clear();
    // The "Must" sets go in before the "Option" sets, and Run copies in this order. With
    // OverwriteAll, a file in an optional set therefore replaces a mandatory one at the same path.
    for (const auto& [kind, mandatory] : {std::pair{"Must", true}, std::pair{"Option", false}}) {
        for (const fs::path& folder : SubFolders(FindPathNoCase(SourceFolder, kind))) {
            TFileSet set;
            set.name = folder.filename().string();
            set.folder = folder.string() + "/";
            view_->Analyzing(set.name);
            set.megabytes = WholeMegabytes(TreeBytes(set.folder));
            set.mandatory = mandatory;
            set.checked = mandatory;
            // The size is already rounded here: 300 KB gives 0 and shows "(<1MB)", while 512 KB
            // rounds up to 1 and shows "(~1MB)". CheckSpace adds up these same rounded values.
            set.listText = set.name + (set.megabytes == 0 ? std::string("  (<1MB)")
                                                           : "  (~" + std::to_string(set.megabytes) + "MB)");
            Sets.push_back(set);
        }
    }
    // Called for its side effects on ApplicationFolder, InstallationExists and MakeBackup. It has
    // to follow the loop, since it reads Sets and Destination.
    CheckSpace();

    const std::string type = Config.Value("type");
    // The cast matters because isdigit is undefined for negative char values. Only the first
    // character counts, so "12" gives type 1.
    if (type.empty() || !std::isdigit(static_cast<unsigned char>(type[0])))
        throw TInstallFatal("Loš cfg-a, nema tipa! Prekidam instalaciju");
    Type = type[0] - '0';
    // The type sets the default mode, and overwrite_default may override it. A value other than
    // "all" or "older" leaves the default in place.
    OverwriteMode = Type == 2 ? TCopyMode::KeepNewer : TCopyMode::OverwriteAll;
    const std::string overwrite = Config.Value("overwrite_default");
    if (overwrite == "all")
        OverwriteMode = TCopyMode::OverwriteAll;
    else if (overwrite == "older")
        OverwriteMode = TCopyMode::KeepNewer;
}

void TInstaller::ComputeApplicationFolder()
{
    // Cleared first, so that a result for an earlier destination cannot survive when no sub-folder
    // is found.
    ApplicationFolder.clear();
    for (const TFileSet& set : Sets) {
        if (!set.mandatory)
            continue;
        // The first mandatory set decides alone. If it holds the sub-folder "App" and Destination
        // is "/opt/", the result is "/opt/App/". Without a sub-folder the result stays empty,
        // later sets are not tried, and Run refuses to start.
        const auto inside = SubFolders(set.folder);
        if (!inside.empty())
            ApplicationFolder = Destination + inside.front().filename().string() + "/";
        break;
    }
}

// More than a query: it also refreshes the application folder and the backup choice, so it must
// run after each change to Destination or to a tick.
TSpaceCheck TInstaller::CheckSpace()
{
    TSpaceCheck check;
    // The nearest existing folder of the destination holds its drive.
    fs::path probe = Destination.empty() ? fs::path("/") : fs::path(Destination);
    std::error_code ec;
    // For "/opt/new/app/" with only "/opt" present, the walk goes through "/opt/new/app" and
    // "/opt/new" and stops at "/opt". The root is its own parent, so the last test keeps the loop
    // from running forever.
    while (!fs::exists(probe, ec) && probe.has_parent_path() && probe != probe.parent_path())
        probe = probe.parent_path();
    const fs::space_info space = fs::space(probe, ec);
    // When the space cannot be read it counts as 0, which makes the check fail.
    check.freeMegabytes = ec ? 0 : std::lround(static_cast<double>(space.available) / 1048576.0);
    for (const TFileSet& set : Sets)
        if (set.checked)
            check.requiredMegabytes += set.megabytes;
    ComputeApplicationFolder();
    InstallationExists = !ApplicationFolder.empty() && fs::is_directory(ApplicationFolder, ec);
    // This overwrites an earlier choice, so a user's decision against the backup has to be stored
    // after the last space check.
    MakeBackup = InstallationExists;
    if (InstallationExists)
        view_->Analyzing(ApplicationFolder);
    // Strictly less: 100 MB required with 100 MB free is not enough.
    check.enough = check.requiredMegabytes < check.freeMegabytes;
    return check;
}

// The new destination is kept even when space is short; the message only warns.
void TInstaller::ChangeDestination(const std::string& folder)
{
    Destination = WithSlash(folder);
    if (!CheckSpace().enough)
        view_->Message("Na ovom disku nema dovoljno mjesta!\r\nOdredite veći disk.");
}

// An index out of range or a mandatory set is ignored without a message. Unticking checks again
// too, so the warning repeats while space is still short.
void TInstaller::SetChecked(std::size_t set, bool checked)
{
    if (set >= Sets.size() || Sets[set].mandatory)
        return;
    Sets[set].checked = checked;
    if (!CheckSpace().enough)
        view_->Message("Nema dovoljno mjesta na disku!\r\nIskljucite neke mogućnosti ili odredite veći disk.");
}

std::string TInstaller::RequiredPlainName(const char* key) const
{
    const std::string value = Config.Value(key);
    if (!IsPlainName(value))
        throw TInstallFatal(std::string("Bad config file, no \"") + key + "\"");
    return value;
}

void TInstaller::Backup()
{
    view_->Step("Izrada zaštitne kopije...");
    const std::string name = Config.Value("name");
    const std::string version = Config.Value("version");
    // Both become a folder name: a value with a path in it is as bad as none.
    if (!IsPlainName(name) || !IsPlainName(version))
        throw TInstallFatal("Bad config file, no \"name\" or \"version\"");
    // "saved" lies beside the application folder in Destination, so the backup does not become
    // part of the tree it is copying.
    const std::string saved = Destination + "saved/";
    std::error_code ec;
    fs::create_directories(saved, ec);
    // The folder itself is tested because create_directories also returns false when it already
    // exists.
    if (!fs::is_directory(saved, ec))
        throw TInstallFatal("Ne mogu kreirati " + Destination + " folder");
    BackupFolder = saved + BackupStamp() + " " + name + " v." + version + "/";
    if (!CopyTree(ApplicationFolder, BackupFolder, TCopyMode::OverwriteAll, *view_))
        throw TInstallFatal("Neuspjelo spremanje zastitne kopije u folder:\n\r" + BackupFolder +
                            "\n\rInstalacija se prekida!");
    view_->Message("ZAŠTITNA KOPIJA\n\rprijašnje verzije programa je napravljena.\n\r\n\rNalazi se u mapi:\n\r" +
                  BackupFolder);
}

void TInstaller::Run()
{
    // A first mandatory set without a sub-folder names no application folder: the
    // configuration and the uninstaller would land in the working folder.
    if (ApplicationFolder.empty())
        throw TInstallFatal("Neuspjelo kopiranje!\n\r" + FindPathNoCase(SourceFolder, "Must") + "/");
    // The backup must precede the set copies, which overwrite the very files it saves.
    if (MakeBackup && InstallationExists)
        Backup();
    for (const TFileSet& set : Sets) {
        if (!set.checked)
            continue;
        view_->Step("Instaliram: " + set.listText);
        // The target is Destination, not ApplicationFolder, because the sets bring their
        // sub-folder along: "Must/Base/App/x" lands in "/opt/App/x".
        if (!CopyTree(set.folder, Destination, OverwriteMode, *view_))
            throw TInstallFatal("Neuspjelo kopiranje!");
    }
    view_->Step("Završeno kopiranje instalacijskih datoteka.");
    std::error_code ec;
    // An error here needs no test of its own: without the folder, the copy_file calls below fail
    // and report it.
    fs::create_directories(ApplicationFolder, ec);
    for (const auto& [from, to] : {std::pair{"install.cfg", "Install.cfg"}, std::pair{"brisovac", "brisovac"}}) {
        const std::string source = FindPathNoCase(SourceFolder, from);
        if (!fs::copy_file(source, ApplicationFolder + to, fs::copy_options::overwrite_existing, ec))
            throw TInstallFatal("Neuspjelo kopiranje!\n\r" + source);
    }

    // CopyTree left the bar at 100, so the remaining steps start again with fixed values.
    view_->Progress(10, 100);
    view_->Step("Registering file type...");
    RegisterFileTypeStep();

    view_->Progress(20, 100);
    view_->Step("Registering Apllication path...");
    const std::string appRName = RequiredPlainName("AppRName");
    // The uninstaller compares the key with its own folder as the system names it: the
    // real path, without links, "//" or a relative start.
    const std::string folder = fs::canonical(ApplicationFolder, ec).string();
    // Testing ec first means no key is written with the empty path that a failed canonical
    // returns.
    if (ec || !WriteApplicationKey(appRName, folder))
        throw TInstallFatal("Cannot write the application key " + appRName);

    view_->Progress(30, 100);
    view_->Step("Creating Start Menu...");
    CreateMenuGroup();

    view_->Progress(40, 100);
    view_->Step("Creating Desktop Shorcut...");
    CreateDesktopShortcut();

    view_->Progress(100, 100);
    view_->Step("All done!");
}

// The values are checked even when RegisterExtension is off, so a bad install.cfg stops the run
// either way.
void TInstaller::RegisterFileTypeStep()
{
    const std::string appName = Config.Value("AppName");
    const std::string extension = Config.Value("Extension");
    const std::string description = Config.Value("Description");
    if (!IsInsidePath(appName) || !IsPlainName(extension) || description.empty())
        throw TInstallFatal("Bad config file, no \"AppName\" or \"Extension\" or Description");
    if (RegisterExtension &&
        !RegisterFileType(RequiredPlainName("AppRName"), extension, description,
                          ApplicationFolder + ToNativeSeparators(appName)))
        throw TInstallFatal("Cannot register the file type " + extension);
}

// GroupName is required before the check box is looked at, so a bad value is fatal even when no
// menu is wanted.
void TInstaller::CreateMenuGroup()
{
    const std::string group = RequiredPlainName("GroupName");
    if (!CreateMenuItems)
        return;
    const std::string groupFolder = UserApplicationsFolder() + "/" + group + "/";
    std::error_code ec;
    fs::create_directories(groupFolder, ec);
    if (!fs::is_directory(groupFolder, ec))
        view_->Message("Nisam uspio kreirati grupu u Start izborniku\n\rNepoznati razlog...");
    std::string app, exe;
    // The limit is tested first, so TakeAppPair is called at most 16 times, and the loop ends
    // sooner when it returns false.
    for (int i = 0; i < 16 && Config.TakeAppPair(app, exe); ++i) {
        if (!IsPlainName(app))
            throw TInstallFatal("Bad config file, no \"app\"");
        if (!IsInsidePath(exe))
            throw TInstallFatal("Bad config file, no \"exe\"");
        WriteDesktopEntry(groupFolder + app + ".desktop", app, ApplicationFolder + ToNativeSeparators(exe));
    }
}

// A missing name or AppName just means no shortcut here, but a name that is present must pass as a
// single file name.
void TInstaller::CreateDesktopShortcut()
{
    const std::string name = Config.Value("name");
    const std::string appName = Config.Value("AppName");
    if (name.empty() || appName.empty() || !CreateDesktopIcon)
        return;
    if (!IsPlainName(name))
        throw TInstallFatal("Bad config file, no \"name\"");
    WriteDesktopEntry(UserDesktopFolder() + "/" + name + ".desktop", name,
                      ApplicationFolder + ToNativeSeparators(appName));
}

} // namespace kastro::install
