/*
 * Wraps std::filesystem for listing, copying, creating and removing what lies in a folder. The
 * filesystem calls take an error_code, so a failure shows up as a shorter list, a skipped file or
 * a false answer. Both listings go through one helper and differ in the test they pass it, and the
 * tree copy is built on the single-file copy, which also lifts write protection.
 */
#include "VQM000App/Region/VQMRegionFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Directory order is unspecified, hence the sort. An error while walking ends the list early and
// keeps the names found so far.
template <class Keep> std::vector<std::string> ListFolder(const std::string& folder, Keep keep)
{
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (keep(*it))
            found.push_back(it->path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}
} // namespace

std::vector<std::string> VQMListSubfolders(const std::string& folder)
{
    return ListFolder(folder,
                      [](const fs::directory_entry& entry)
                      {
                          std::error_code error;
                          return entry.is_directory(error);
                      });
}

std::vector<std::string> VQMListCityFiles(const std::string& folder)
{
    std::vector<std::string> names =
        ListFolder(folder,
                   [](const fs::directory_entry& entry)
                   {
                       std::error_code error;
                       // The comparison is case-sensitive, so a file ending in ".VQM" is left out.
                       return entry.path().extension() == ".vqm" && entry.is_regular_file(error);
                   });
    for (std::string& name : names)
        name = (fs::path(folder) / name).string();
    return names;
}

void VQMCopyRegionFiles(const std::string& destination, const std::string& source)
{
    std::error_code error;
    const fs::path from(source);
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error))
    {
        // Kept apart from the walk's own error, so that one bad file is passed over while the walk
        // goes on.
        std::error_code fileError;
        if (!it->is_regular_file(fileError))
            continue;
        // With source "a" and destination "d", the file "a/b/c.vqm" goes to "d/b/c.vqm".
        const fs::path target = fs::path(destination) / fs::relative(it->path(), from, fileError);
        if (fileError)
            continue;
        // A failure here is not tested; the copy into the absent folder then fails and the file is
        // skipped.
        fs::create_directories(target.parent_path(), fileError);
        VQMCopyFileWritable(it->path().string(), target.string());
    }
}

bool VQMCopyFileWritable(const std::string& from, const std::string& to)
{
    std::error_code error;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error))
        return false;
    // A copy can take over the read-only state of its source, which would block a later overwrite.
    VQMMakeWritable(to);
    return true;
}

void VQMMakeWritable(const std::string& path)
{
    std::error_code error;
    // Permissions are only added to, and a path whose status cannot be read is left alone.
    const fs::perms perms = fs::status(path, error).permissions();
    if (!error && (perms & fs::perms::owner_write) == fs::perms::none)
        fs::permissions(path, fs::perms::owner_write | fs::perms::owner_read, fs::perm_options::add, error);
}

bool VQMIsFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool VQMIsFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool VQMCreateFolder(const std::string& path)
{
    std::error_code error;
    // Its return value is false for a folder that already exists, so the answer comes from looking
    // at the path afterwards.
    fs::create_directories(path, error);
    return VQMIsFolder(path);
}

bool VQMRemovePath(const std::string& path)
{
    std::error_code error;
    // Also false when there was nothing at the path to remove.
    return fs::remove(path, error);
}

std::string VQMLowered(std::string text)
{
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}
