/*
 * Writes the starter data folder under a parent, unless the manifest check finds a player's file
 * there. WriteWholeFolder calls WriteWithManifest to fill a fresh folder, then SameStarterData to
 * decide whether the existing one can stay.
 */
#include "Platform/StarterData/Folder/StarterData.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataWholeFolder.h"
#include "Platform/Tools/StarterDataManifest.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteWithManifest(const fs::path& folder, std::string& error)
{
    // The manifest comes last, when the files it lists are in place, and is skipped when they
    // could not be written.
    return GameDataFolder::WriteContents(folder, error) &&
           StarterDataManifest::Record(folder.string(), error);
}

// Looks one way and at names only: extra files in existing and changed contents go unnoticed here.
bool HoldsEveryFileOf(const fs::path& existing, const fs::path& written)
{
    std::error_code failure;
    for (const auto& entry : fs::recursive_directory_iterator(written, failure))
        if (entry.is_regular_file(failure) &&
            !fs::exists(existing / entry.path().lexically_relative(written)))
            return false;
    return !failure;
}

// The old folder holds no file of the player's, so each of its files is
// listed in its manifest unchanged: equal manifests and no file missing
// mean equal folders.
bool SameStarterData(const fs::path& written, const fs::path& existing)
{
    const fs::path manifest = existing / StarterDataManifest::kFileName;
    std::error_code failure;
    // Without this test two missing manifests would both read as empty strings and compare equal.
    return fs::is_regular_file(manifest, failure) &&
           FileBytes(manifest) == FileBytes(written / StarterDataManifest::kFileName) &&
           HoldsEveryFileOf(existing, written);
}
} // namespace

StarterData::eOutcome StarterData::WriteUnlessPlayersData(const std::string& parent, std::string& error)
{
    const fs::path folder = fs::path(parent) / GameDataFolder::kFolderName;
    // This has to come before the write, which replaces the folder as a whole.
    if (!StarterDataManifest::HoldsNoPlayersFile(folder.string()))
        return eOutcome::kLeftAlone;
    const bool written = GameDataFolder::WriteWholeFolder(folder, WriteWithManifest, error, SameStarterData);
    // kWritten also covers a folder left untouched because it already held the same data.
    return written ? eOutcome::kWritten : eOutcome::kFailed;
}
