#pragma once
#include <string>
#include <vector>

// The real path of a local file named by a page address, when it lies in one
// of the folders (or is one); false for anything else, a NUL in the path
// included.
bool ResolveWWWLocalPath(const std::string& path, const std::vector<std::string>& folders,
                         std::string& resolved);
