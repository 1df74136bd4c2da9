#include "HBFrame/Jaxell/JaxellUnix/JXReplaceFile.h"

#include "HBFrame/Jaxell/JaxellUnix/JXFileIO.h"
#include "HBFrame/Jaxell/JaxellUnix/JXSystemPath.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
mode_t PermissionsOf(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0600;
}

// A link is written through, so that it stays a link to the new content.
std::string ResolvedTarget(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

bool WriteAndSync(int descriptor, const void* data, uint32 size, mode_t permissions)
{
    uint32 written = 0;
    return ::fchmod(descriptor, permissions) == 0 && JXWriteDescriptor(descriptor, data, size, written) &&
           ::fsync(descriptor) == 0;
}

bool SyncFile(const std::string& path, mode_t permissions)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fchmod(descriptor, permissions) == 0 && ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

bool ReplaceTarget(const std::string& target, const void* data, uint32 size, mode_t permissions)
{
    std::string temporary = target + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    bool ok = WriteAndSync(descriptor, data, size, permissions);
    ok = ::close(descriptor) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
} // namespace

bool JXReplaceFile(const cIHBString& path, const void* data, uint32 size)
{
    const std::string named = JXSystemPath(path);
    if (named.empty())
        return false;
    const std::string target = ResolvedTarget(named);
    return ReplaceTarget(target, data, size, PermissionsOf(target));
}

bool JXReplaceSystemFile(const std::string& path, const void* data, uint32 size, uint32 permissions)
{
    return !path.empty() && ReplaceTarget(ResolvedTarget(path), data, size, mode_t(permissions & 07777));
}

bool JXReplaceFileWith(const cIHBString& path, const cIHBString& finished)
{
    const std::string named = JXSystemPath(path);
    const std::string source = JXSystemPath(finished);
    if (named.empty() || source.empty())
        return false;
    const std::string target = ResolvedTarget(named);
    return SyncFile(source, PermissionsOf(target)) && std::rename(source.c_str(), target.c_str()) == 0;
}
