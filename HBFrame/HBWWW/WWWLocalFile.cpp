/*
 * Resolves the path and each folder with realpath before comparing them, so links and ".." parts
 * are followed first; resolved is set only on success.
 */
#include "HBFrame/HBWWW/WWWLocalFile.h"

#include <climits>
#include <cstdlib>

namespace
{
bool RealPath(const std::string& path, std::string& out)
{
    // c_str() would end at an inner NUL, and a shorter path would be resolved.
    if (path.empty() || path.find('\0') != std::string::npos)
        return false;
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer))
        return false;
    out = buffer;
    return true;
}

bool LiesIn(const std::string& path, const std::string& folder)
{
    if (path == folder)
        return true;
    // The closing slash keeps "/data/web2" from matching the folder "/data/web".
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    return path.starts_with(prefix);
}
} // namespace

bool ResolveWWWLocalPath(const std::string& path, const std::vector<std::string>& folders,
                         std::string& resolved)
{
    std::string real;
    if (!RealPath(path, real))
        return false;
    for (const std::string& folder : folders)
    {
        std::string root;
        if (RealPath(folder, root) && LiesIn(real, root))
        {
            resolved = real;
            return true;
        }
    }
    return false;
}
