#pragma once
// Choosing a folder with the desktop's folder dialog.

#include <string>

namespace kastro {

// Shows the folder dialog (folders only) over the active window, opened on `start`
// when given; `path` is the chosen folder, or empty when cancelled.
void BrowseForFolder(const std::string& title, const std::string& start, std::string& path);

} // namespace kastro
