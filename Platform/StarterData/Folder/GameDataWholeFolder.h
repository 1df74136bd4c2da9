#pragma once
#include <filesystem>
#include <functional>
#include <string>

// A data folder is written whole or not at all: its files go into a fresh
// folder beside it, which takes its place in one rename once every file is
// written. A write stopped part way leaves the old folder (or none) and a
// leftover beside it, which the next write removes.
namespace GameDataFolder
{
using tFolderFill = std::function<bool(const std::filesystem::path& folder, std::string& error)>;
// True when the freshly written folder holds what the existing one holds.
using tSameFolders =
    std::function<bool(const std::filesystem::path& written, const std::filesystem::path& existing)>;

// Writes folder through fill. A folder that is a link stays one: what it
// links to is replaced. When sameAs finds the new files equal to the old
// ones, the old folder stays untouched. False, with the reason in error,
// when fill or a rename fails; the old folder is then as it was.
bool WriteWholeFolder(const std::filesystem::path& folder, const tFolderFill& fill, std::string& error,
                      const tSameFolders& sameAs = nullptr);
} // namespace GameDataFolder
