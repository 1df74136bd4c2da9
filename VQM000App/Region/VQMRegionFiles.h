#pragma once
#include <string>
#include <vector>

// The file work of the regions folder, on plain paths. Failures are
// answered, never thrown.

// The names of the folder's sub-folders, sorted by name; none when the
// folder cannot be listed.
std::vector<std::string> VQMListSubfolders(const std::string& folder);
// The full paths of the folder's files whose extension is exactly ".vqm",
// sorted by name.
std::vector<std::string> VQMListCityFiles(const std::string& folder);
// Copies every file below source into the same place below destination,
// creating folders, replacing files and making each copy writable. Files
// that cannot be copied are skipped.
void VQMCopyRegionFiles(const std::string& destination, const std::string& source);
// Copies a file over any file of that name and makes it writable.
bool VQMCopyFileWritable(const std::string& from, const std::string& to);
// Gives the owner write permission unless it has it.
void VQMMakeWritable(const std::string& path);
bool VQMIsFolder(const std::string& path);
bool VQMIsFile(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool VQMCreateFolder(const std::string& path);
// Removes a file, or a folder only when it is empty.
bool VQMRemovePath(const std::string& path);
// Lower-cased in ASCII.
std::string VQMLowered(std::string text);
