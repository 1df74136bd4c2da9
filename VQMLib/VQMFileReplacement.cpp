/*
 * Replaces a file by way of a temporary one, so that the final path holds either the old content
 * or the new. A caller makes the temporary file beside the target, writes it, syncs it and then
 * renames it over the target. Syncing before the rename matters, because otherwise the new name
 * could outlive a crash without its data.
 */
#include "VQMLib/VQMFileReplacement.h"

#include "HBFrame/Jaxell/cJXString.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SyncDescriptorOf(const std::string& path, int flags)
{
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int result;
    do
        result = fsync(descriptor);
    while (result != 0 && errno == EINTR);
    // Closing reports write-back errors some file systems keep until then.
    const bool closed = close(descriptor) == 0;
    return result == 0 && closed;
}
} // namespace

bool VQMMakeTempFileBeside(const cIHBString& finalPath, cJXString& tempPath)
{
    const std::string path = finalPath.ToChar();
    if (path.empty() || path.back() == '/')
        return false;
    // The same folder keeps both names on one file system, which rename requires. mkostemp writes
    // the chosen name over the Xs in pattern.
    std::string pattern = FolderOf(path) + "/." + NameOf(path) + ".XXXXXX";
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A temporary file is private; the file it becomes gets the usual mode.
    const mode_t mask = umask(0);
    umask(mask);
    // With a mask of 022 the mode becomes 0644.
    fchmod(descriptor, 0666 & ~mask);
    close(descriptor);
    tempPath.FromChar(pattern.c_str());
    return true;
}

bool VQMSyncFile(const cIHBString& path)
{
    return SyncDescriptorOf(path.ToChar(), O_RDWR);
}

// False can also mean that the rename took place but syncing the folder failed.
bool VQMReplaceFile(const cIHBString& tempPath, const cIHBString& finalPath)
{
    const std::string target = finalPath.ToChar();
    if (rename(tempPath.ToChar(), target.c_str()) != 0)
        return false;
    // The rename itself is durable only once the folder is.
    return SyncDescriptorOf(FolderOf(target), O_RDONLY | O_DIRECTORY);
}

// Compares device and inode after following links, so two different paths can match; a path that
// cannot be read matches nothing.
bool VQMIsSameFile(const cIHBString& first, const cIHBString& second)
{
    struct stat a
    {
    }, b{};
    return stat(first.ToChar(), &a) == 0 && stat(second.ToChar(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}
