#include "VQMLib/Saving/VQMFileReplacement.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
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

// The process's file creation mask, read without changing it (setting it
// to read it would be seen by every other thread creating files meanwhile);
// false when the system does not tell.
bool CurrentUmask(mode_t& mask)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:"))
        {
            const char* digits = line.c_str() + 6;
            char* end = nullptr;
            const unsigned long value = std::strtoul(digits, &end, 8);
            if (end == digits || value > 0777)
                return false;
            mask = mode_t(value);
            return true;
        }
    return false;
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
    std::string pattern = FolderOf(path) + "/." + NameOf(path) + ".XXXXXX";
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A temporary file is private; the file it becomes gets the usual mode,
    // or stays private when the mask cannot be told.
    mode_t mask = 0;
    if (CurrentUmask(mask))
        fchmod(descriptor, 0666 & ~mask);
    close(descriptor);
    tempPath.FromChar(pattern.c_str());
    return true;
}

bool VQMSyncFile(const cIHBString& path)
{
    return SyncDescriptorOf(path.ToChar(), O_RDWR);
}

bool VQMReplaceFile(const cIHBString& tempPath, const cIHBString& finalPath)
{
    const std::string target = finalPath.ToChar();
    if (rename(tempPath.ToChar(), target.c_str()) != 0)
        return false;
    // The rename itself is durable only once the folder is.
    return SyncDescriptorOf(FolderOf(target), O_RDONLY | O_DIRECTORY);
}

bool VQMIsSameFile(const cIHBString& first, const cIHBString& second)
{
    struct stat a
    {
    }, b{};
    return stat(first.ToChar(), &a) == 0 && stat(second.ToChar(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}
