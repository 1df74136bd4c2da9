#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>
#include <vector>

// Path texts of the file browser: '/' between folders, folder paths ending
// with '/'. Nothing here touches the file system.
namespace FileBrowserPaths
{
std::string Text(const cIHBString& text);
cJXString Make(const std::string& text);
// The path as a folder path: names are joined to it by concatenation, so
// it ends with '/'. An empty path stays empty.
std::string AsFolder(const std::string& path);
// The folder above, with its '/'; empty for the root and for an empty path.
std::string Parent(const std::string& folder);
// The folder names of a path, shallowest first, without their '/'.
std::vector<std::string> Levels(const std::string& folder);
// The path fits the file system's limits: its whole length and every name
// in it.
bool FitsFileSystem(const std::string& path);
// One entry name: not empty, no '/' or NUL, not "." or "..", and short
// enough for the file system.
bool IsEntryName(const std::string& name);
// The folder starts with root followed by '/' (root "" is the file
// system's root).
bool IsBelow(const std::string& folder, const std::string& root);
} // namespace FileBrowserPaths
