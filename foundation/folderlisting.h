#pragma once
// Listing and searching folders. None of these changes the process's current folder:
// other threads and later relative opens must not see a folder that a search
// happened to visit. Folder arguments may end with "/" or "\".

#include <string>
#include <vector>

namespace kastro {

// Whether the path names an existing regular file (never throws).
bool FileExists(const std::string& path);

// The names of the subfolders (without "." and ".."), sorted; empty on any error.
std::vector<std::string> GetSubfolders(const std::string& folder);

// The names, without extension, of the files whose extension in lower case is "."
// followed by `ext`; empty when the folder does not exist.
std::vector<std::string> GetFilesByExtension(const std::string& folder, const std::string& ext);

// Full paths of the files (not folders) whose extension is `ext`, letter case ignored.
std::vector<std::string> GetFilesOfFolder(const std::string& folder, const std::string& ext);

// Searches the folder and its subfolders depth-first (entries in name order) for an
// entry of that name, letter case ignored; the path of the entry found, or empty.
std::string LocateFileInFolder(const std::string& folder, const std::string& name);

// The program-wide file list: ListFilesByExtension replaces it with the names,
// without extension, of the folder's files of that extension (letter case ignored);
// a missing folder leaves it empty. FreeFileList empties it.
extern std::vector<std::string> FileList;
void ListFilesByExtension(const std::string& folder, const std::string& ext);
void FreeFileList();

// The picture `fileName` of an element: in the element texture folder's subfolder,
// else in the program's "img" folder, else in the alternative element texture
// folder's subfolder. `path` is left unchanged when none exists.
void FindImageFile(const std::string& subfolder, const std::string& fileName, std::string& path);

} // namespace kastro
