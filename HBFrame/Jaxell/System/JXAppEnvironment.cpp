/*
 * Works out the application's path once, from the link to the running executable, and hands out
 * copies of it. Both getters go through AppPath and share its cached string, so a first lookup
 * that fails stays empty for the rest of the process.
 */
#include "HBFrame/Jaxell/System/JXAppEnvironment.h"

#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
constexpr size_t kAppPathLimit = 1024;
constexpr const char* kAppName = "Quellmark 4";

std::string ReadAppPath()
{
    char path[kAppPathLimit];
    // readlink writes no NUL, so the returned length is the only end of the text.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path));
    // A full buffer may be a cut path: better none than a wrong one.
    if (length <= 0 || size_t(length) >= sizeof(path))
        return {};
    std::string application(path, size_t(length));
    // /opt/app/bin/run becomes /opt/app/bin/Quellmark 4: everything after the last slash is
    // replaced.
    application.replace(application.rfind('/') + 1, std::string::npos, kAppName);
    return application.size() < kAppPathLimit ? application : std::string();
}

const std::string& AppPath()
{
    static const std::string path = ReadAppPath();
    return path;
}
} // namespace

bool JXSetEnvironmentVariable(const char*, const char*)
{
    return true;
}

uint32 JXGetCurrentAppPath(cIHBString& out)
{
    const std::string& path = AppPath();
    out.FromChar(path.data(), uint32(path.size()));
    return uint32(path.size());
}

uint32 JXGetCurrentAppPath(char* buffer, uint32 size)
{
    const std::string& path = AppPath();
    if (path.size() >= size)
        return 0;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return uint32(path.size());
}
