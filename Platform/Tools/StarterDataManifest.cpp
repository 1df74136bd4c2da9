/*
 * Writes and checks a text manifest that tells the game's own starter files from other files in a
 * folder. Record lists the folder and writes a line for each file; HoldsNoPlayersFile lists it
 * again and compares each file with those lines. Record has to run once the starter files are
 * complete, because a file added or changed later counts as the player's.
 */
#include "Platform/Tools/StarterDataManifest.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace
{
namespace fs = std::filesystem;

struct sStarterFile
{
    uintmax_t size = 0;
    uint64_t checksum = 0;
    bool operator==(const sStarterFile&) const = default;
};

using StarterFiles = std::map<std::string, sStarterFile>;

// FNV-1a: enough to notice a file the player replaced or edited.
uint64_t FileChecksum(const fs::path& path)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chunk(1 << 16);
    // The last read usually comes up short and sets the fail state, so gcount tells whether there
    // are still bytes to hash. A file that cannot be opened yields the bare starting value.
    while (in.read(chunk.data(), std::streamsize(chunk.size())) || in.gcount() > 0)
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ uint8_t(chunk[size_t(i)])) * 0x100000001B3ull;
    return hash;
}

// Every file under folder but the manifest, by its path relative to folder;
// false when the folder cannot be read through.
bool ListFiles(const fs::path& folder, std::vector<std::string>& files)
{
    std::error_code failure;
    // A folder that does not exist lists as empty and succeeds; only a failed check gives false.
    if (!fs::exists(folder, failure))
        return !failure;
    fs::recursive_directory_iterator entries(folder, failure);
    for (; !failure && entries != fs::recursive_directory_iterator(); entries.increment(failure))
    {
        // Folders themselves are not listed, so an empty one goes unnoticed. A link to a folder is
        // listed like a file, as the iterator does not follow it.
        if (entries->is_directory(failure) && !entries->is_symlink(failure))
            continue;
        const std::string relative = entries->path().lexically_relative(folder).generic_string();
        // Only the manifest at the top matches, since a file of that name in a subfolder has a
        // longer relative path.
        if (relative != StarterDataManifest::kFileName)
            files.push_back(relative);
    }
    // The folder's own order varies from one write to the next.
    std::sort(files.begin(), files.end());
    return !failure;
}

StarterFiles ReadManifest(const fs::path& folder)
{
    StarterFiles files;
    std::ifstream in(folder / StarterDataManifest::kFileName);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        sStarterFile file;
        std::string path;
        // The size is read as decimal, the checksum as hexadecimal, and the path runs to the end
        // of the line, so it may contain spaces. "12 00000000000000ff Maps/My City.png" gives 12,
        // 255 and "Maps/My City.png". A malformed line is skipped, which leaves its file unlisted.
        if (line.starts_with("#") || !(fields >> file.size >> std::hex >> file.checksum) ||
            !std::getline(fields >> std::ws, path))
            continue;
        files[path] = file;
    }
    return files;
}

sStarterFile Describe(const fs::path& path)
{
    std::error_code failure;
    return {fs::file_size(path, failure), FileChecksum(path)};
}
} // namespace

bool StarterDataManifest::Record(const std::string& folder, std::string& error)
{
    std::vector<std::string> files;
    if (!ListFiles(folder, files))
        return error = "cannot read " + folder, false;
    const fs::path path = fs::path(folder) / kFileName;
    // Opening empties an older manifest, so the listing above must have succeeded first.
    std::ofstream out(path, std::ios::binary);
    out << "# Quellmark 4 wrote these files as its starter data. It writes them anew\n"
           "# while they are unchanged and leaves the folder alone once it holds any\n"
           "# other file. Size, checksum, path:\n";
    for (const std::string& file : files)
    {
        const sStarterFile description = Describe(fs::path(folder) / file);
        char fields[64];
        std::snprintf(fields, sizeof fields, "%ju %016" PRIx64 " ", description.size, description.checksum);
        out << fields << file << '\n';
    }
    // Closing flushes the buffered text, so a write that fails only then still shows in good().
    out.close();
    return out.good() || (error = "cannot write " + path.string(), false);
}

bool StarterDataManifest::HoldsNoPlayersFile(const std::string& folder)
{
    std::vector<std::string> files;
    if (!ListFiles(folder, files))
        return false;
    const StarterFiles starter = ReadManifest(folder);
    // Only files present are checked; a listed file that has since been deleted does not matter.
    for (const std::string& file : files)
    {
        const auto listed = starter.find(file);
        if (listed == starter.end() || !(listed->second == Describe(fs::path(folder) / file)))
            return false;
    }
    return true;
}

bool StarterDataManifest::HoldsOnlyStarterData(const std::string& folder)
{
    std::error_code failure;
    // The manifest is tested for separately because HoldsNoPlayersFile also accepts an empty or
    // missing folder.
    return fs::is_regular_file(fs::path(folder) / kFileName, failure) && HoldsNoPlayersFile(folder);
}
