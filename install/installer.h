#pragma once
// The installer's work without its window: start-up (configuration, language, terms,
// pictures, file sets and their sizes, type and overwrite mode), the space check, and
// the run (backup, set copies, uninstaller, file type, application key, menu group,
// desktop shortcut). Paths are native and folders end with "/".

#include "install/installconfig.h"
#include "install/installview.h"
#include "install/treecopy.h"

#include <string>
#include <vector>

namespace kastro::install {

struct TFileSet {
    std::string name;
    std::string folder;
    long megabytes = 0;
    bool mandatory = false;
    bool checked = false;
    std::string listText; // name + "  (~n MB)" or "  (<1MB)"
};

struct TSpaceCheck {
    long freeMegabytes = 0;
    long requiredMegabytes = 0;
    bool enough = true;
};

// The page picture files, in page order.
extern const char* const kPagePictures[7];

class TInstaller {
public:
    TInstaller(std::string sourceFolder, TInstallView& view);
    // Where later steps show themselves (the start-up's wait window, then the progress page).
    void SetView(TInstallView& view) { view_ = &view; }

    // Start-up steps 2 to 12 for a language (the system locale's English name, such as
    // "Croatian"); a fatal case throws TInstallFatal.
    void Start(const std::string& languageName);

    TSpaceCheck CheckSpace();
    // A new destination (ending with "/"), as after "Promijeni Mapu"; shows the
    // shortage message.
    void ChangeDestination(const std::string& folder);
    // Ticks or unticks an optional set; shows the shortage message.
    void SetChecked(std::size_t set, bool checked);

    // The run of "Start!"; a fatal case throws TInstallFatal.
    void Run();

    TInstallConfig Config;
    std::string SourceFolder;
    std::string LanguageFolder;
    std::string LanguageName;
    std::string Destination;
    std::string ApplicationFolder;
    std::string Eula;
    std::vector<TFileSet> Sets;
    bool InstallationExists = false;
    TCopyMode OverwriteMode = TCopyMode::OverwriteAll;
    int Type = 0; // 1 installation, 2 upgrade
    // The check boxes and choice of the advanced page.
    bool MakeBackup = false;
    bool RegisterExtension = true;
    bool CreateMenuItems = true;
    bool CreateDesktopIcon = true;
    std::string BackupFolder;

private:
    void ComputeApplicationFolder();
    void Backup();
    void RegisterFileTypeStep();
    void CreateMenuGroup();
    void CreateDesktopShortcut();
    // The value of a key that names a file or folder; "Bad config file, no " + key otherwise.
    std::string RequiredPlainName(const char* key) const;

    TInstallView* view_;
};

} // namespace kastro::install
