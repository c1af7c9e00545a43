#pragma once
// The uninstaller's work without its window: the folder check against the recorded
// application folder, the backup without the uninstaller itself, the deletion of the
// folder's content deepest first, the removal of the desktop shortcut, the menu group
// (into the desktop trash) and the file type the installer registered. Links inside
// the folder are removed as links; nothing outside the application folder is followed
// or deleted.

#include "install/installconfig.h"
#include "install/installview.h"

#include <string>

namespace kastro::install {

class TUninstaller {
public:
    // `applicationFolder`: the folder of the uninstaller's own executable, ending with "/".
    TUninstaller(std::string applicationFolder, TInstallView& view);

    // Reads the configuration and checks the folder; a fatal case throws TInstallFatal.
    void Start();
    // The removal; `backup` as the check box says.
    void Run(bool backup);

    TInstallConfig Config;
    std::string ApplicationFolder;
    std::string Destination;
    std::string BackupFolder;
    bool SomethingLeft = false; // the notice asks to delete the folder by hand
    bool CloseWhenDone = false;

    static constexpr const char* kOwnFile = "brisovac";
    static constexpr const char* kFatalEnd = "Deinstalacija nije bila uspješna.\n\rProgram se mora ručno ukloniti.";

private:
    void Backup();
    void DeleteContent();
    void RemoveShortcuts();

    TInstallView& view_;
};

// Moves a file or folder into the user's trash (files/ and info/ with its .trashinfo);
// false when it cannot be moved.
bool MoveToTrash(const std::string& path);

} // namespace kastro::install
