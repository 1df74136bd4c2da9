#include "Platform/StarterData/Folder/GameDataWholeFolder.h"

#include <unistd.h>

namespace GameDataFolder
{
namespace
{
namespace fs = std::filesystem;

constexpr const char* kNewSuffix = ".new-";
constexpr const char* kOldSuffix = ".old-";

// The folder the files go into: a link's target, so that the link stays.
fs::path ReplacedFolder(const fs::path& folder)
{
    std::error_code failure;
    if (!fs::is_symlink(folder, failure))
        return folder;
    const fs::path target = fs::weakly_canonical(folder, failure);
    return failure ? folder : target;
}

// ".NAME.new-PID" or ".NAME.old-PID" beside the folder, hidden from a
// listing of its parent.
fs::path Beside(const fs::path& folder, const char* suffix)
{
    return folder.parent_path() / ("." + folder.filename().string() + suffix + std::to_string(getpid()));
}

// What an earlier write left when it was stopped between its renames or
// before its last one.
void RemoveLeftovers(const fs::path& folder)
{
    std::error_code failure;
    const std::string prefix = "." + folder.filename().string();
    for (const auto& entry : fs::directory_iterator(folder.parent_path(), failure))
    {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix + kNewSuffix) || name.starts_with(prefix + kOldSuffix))
            fs::remove_all(entry.path(), failure);
    }
}

bool Fail(std::string& error, const std::string& what, const std::error_code& failure)
{
    error = what + ": " + failure.message();
    return false;
}

// The written folder takes the old one's place; the old one goes only once
// the new one is there, and comes back when it cannot go in.
bool Replace(const fs::path& folder, const fs::path& written, std::string& error)
{
    std::error_code failure;
    const bool hadFolder = fs::exists(folder, failure);
    const fs::path aside = Beside(folder, kOldSuffix);
    if (hadFolder && (fs::rename(folder, aside, failure), failure))
        return Fail(error, "cannot move " + folder.string() + " aside", failure);
    if (fs::rename(written, folder, failure), failure)
    {
        std::error_code ignored;
        if (hadFolder)
            fs::rename(aside, folder, ignored);
        fs::remove_all(written, ignored);
        return Fail(error, "cannot put " + folder.string() + " in place", failure);
    }
    fs::remove_all(aside, failure);
    return true;
}
} // namespace

bool WriteWholeFolder(const fs::path& given, const tFolderFill& fill, std::string& error,
                      const tSameFolders& sameAs)
{
    const fs::path folder = ReplacedFolder(given);
    std::error_code failure;
    fs::create_directories(folder.parent_path(), failure);
    RemoveLeftovers(folder);
    const fs::path written = Beside(folder, kNewSuffix);
    if (fs::create_directories(written, failure), failure)
        return Fail(error, "cannot make " + written.string(), failure);
    if (!fill(written, error))
    {
        fs::remove_all(written, failure);
        return false;
    }
    if (sameAs && fs::is_directory(folder, failure) && sameAs(written, folder))
    {
        fs::remove_all(written, failure);
        return true;
    }
    return Replace(folder, written, error);
}
} // namespace GameDataFolder
