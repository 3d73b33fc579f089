#pragma once
// Bitmap names of print elements resolve only inside the document's bitmap
// folder: a definition file must not reach other files of the machine.
#include <filesystem>
#include <string>

// The regular file that `name` names inside `folder`, or an empty path when
// the name is empty, absolute, holds a ".." part, leads out of the folder
// through a symbolic link, or names no regular file. Backslashes of names
// written on Windows count as separators.
std::filesystem::path PrnResolveBitmapFile(const std::string& folder, const std::string& name);
