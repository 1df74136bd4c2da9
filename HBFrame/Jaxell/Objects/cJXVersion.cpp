#include "HBFrame/Jaxell/Objects/cJXVersion.h"

#include "HBFrame/Jaxell/System/JXAppEnvironment.h"
#include "HBFrame/Jaxell/System/JXMachineInfo.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cerrno>
#include <climits>
#include <pwd.h>
#include <string>
#include <sys/sysinfo.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* kModuleName = "Quellmark 4";
constexpr const char* kModuleVersion = QM_MODULE_VERSION;
constexpr uint32 kMaxModuleText = 255;
constexpr uint32 kUnknownTotalMiB = 128;
constexpr uint32 kUnknownAvailableMiB = 16;
constexpr size_t kMaxPasswordBuffer = 1 << 20;

bool ModuleText(const char* text, cJXString& out)
{
    out.FromChar(text);
    if (out.Strlen() != 0 && out.Strlen() <= kMaxModuleText)
        return true;
    out.FromChar("");
    return false;
}

// The full name from the account's comment field (up to its first comma), or
// the login name when the comment gives none.
std::string AccountName()
{
    std::vector<char> buffer(1024);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < kMaxPasswordBuffer)
        buffer.resize(buffer.size() * 2);
    if (error != 0 || !found)
        return {};
    std::string name = entry.pw_gecos ? entry.pw_gecos : "";
    name = name.substr(0, name.find(','));
    return name.empty() && entry.pw_name ? entry.pw_name : name;
}

std::string MachineName()
{
    char buffer[HOST_NAME_MAX + 1] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    return buffer;
}
} // namespace

bool cJXVersion::GetModulePath(cJXString& path)
{
    JXGetCurrentAppPath(path);
    return path.Strlen() != 0;
}

bool cJXVersion::GetModuleName(cJXString& name)
{
    return ModuleText(kModuleName, name);
}

bool cJXVersion::GetModuleVersion(cJXString& version)
{
    return ModuleText(kModuleVersion, version);
}

uint32 cJXVersion::GetModuleVersion(uint32)
{
    return 0xFFFFFFFF;
}

bool cJXVersion::GetSystemVersion(cJXString& version)
{
    version.FromChar("Windows NT 5.1");
    return true;
}

uint32 cJXVersion::GetCPUSpeed()
{
    return JXReadCPUSpeedMHz("/");
}

bool cJXVersion::GetCPUName(cJXString&)
{
    return false;
}

uint32 cJXVersion::GetCPUFlags()
{
    return 0;
}

bool cJXVersion::GetSystemMemory(uint32& total, uint32& available)
{
    if (JXReadMemorySizes("/", total, available))
        return true;
    struct sysinfo machine = {};
    if (sysinfo(&machine) == 0)
    {
        total = JXWholeMiBInFours(uint64(machine.totalram) * machine.mem_unit);
        available = JXWholeMiBInFours(uint64(machine.freeram) * machine.mem_unit);
        return true;
    }
    total = kUnknownTotalMiB;
    available = kUnknownAvailableMiB;
    return false;
}

bool cJXVersion::GetUserNameA(cJXString& name, const cJXString* fallback)
{
    return JXNameOrFallback(AccountName(), name, fallback, "?");
}

bool cJXVersion::GetHostName(cJXString& name, const cJXString* fallback)
{
    return JXNameOrFallback(MachineName(), name, fallback, "localhost");
}
