#pragma once
// The tree routines the installer and the uninstaller share: the depth-first listing
// (each folder, with a trailing "/", before its content), the tree copy with its two
// modes, set sizes and the backup stamp. Links are never followed: a link is listed
// and copied as a link, so nothing outside the tree is read, copied or removed.

#include "install/installview.h"

#include <string>
#include <vector>

namespace kastro::install {

enum class TCopyMode { OverwriteAll, KeepNewer };

// The tree under `folder` (ending with "/"), the folder itself first.
std::vector<std::string> ListTree(const std::string& folder);

// Copies the tree of `source` into `target` (both ending with "/"). Progress goes
// through the view. A target folder that cannot be made throws TInstallFatal; a
// sub-folder or file that cannot be made or copied returns false. Entries whose file
// name is in `leaveOut` (relative paths) are skipped.
bool CopyTree(const std::string& source, const std::string& target, TCopyMode mode, TInstallView& view,
              const std::vector<std::string>& leaveOut = {});

// Sum of the sizes of all files of the tree, in bytes.
unsigned long long TreeBytes(const std::string& folder);
// Bytes as whole megabytes, rounded.
long WholeMegabytes(unsigned long long bytes);

// "year.month.day.hour.minute.second" of now, each a plain decimal number.
std::string BackupStamp();

// The folder of the running executable, ending with "/".
std::string OwnFolder();

} // namespace kastro::install
