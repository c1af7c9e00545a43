#pragma once

#include <string_view>

// Where test programs find the source tree's files and the build folder's outputs.
// The two roots are joined at run time (only testpaths.cpp knows them), so no other
// compiled test file holds the checkout's location, and a compiler cache shared by
// checkouts in different folders keeps hitting. The texts live as long as the program.

// <source tree>/<relative>
const char* TestSourcePath(std::string_view relative);
// <build folder>/<relative>
const char* TestBuildPath(std::string_view relative);
// <folder><name>, for a folder above and a name starting with "/".
const char* TestFilePath(const char* folder, std::string_view name);
