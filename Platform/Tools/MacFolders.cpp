/*
 * Finds the user's folders, the temporary folder, the user and computer names and the application
 * path, and hands them out as C text. The functions that fill a caller's buffer finish in
 * CopyIfFits, so they share one rule for empty and oversized results. A desktop or documents
 * folder is taken from the environment first, then from user-dirs.dirs, then from a fixed name
 * under the home folder.
 */
#include "Platform/Tools/MacFolders.h"

#include "HBFrame/Jaxell/System/JXAppEnvironment.h"
#include "Platform/Tools/UserFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Accepts 1 to 1023 bytes, leaving room for the null; otherwise the buffer stays untouched.
bool CopyIfFits(const std::string& text, char* buffer)
{
    if (text.empty() || text.size() >= kMacTextBufferSize)
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

std::string WithoutTrailingSlash(std::string path)
{
    // Stopping at one character keeps the root: "/tmp//" becomes "/tmp", but "//" becomes "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The folder named by `NAME="$HOME/..."` in the XDG user-dirs file.
std::string FromUserDirsFile(const char* name)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string file =
        (config && *config ? std::string(config) : UserFolders::Home() + "/.config") + "/user-dirs.dirs";
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return "";
    std::string prefix = std::string(name) + "=\"";
    std::string found;
    char line[kMacTextBufferSize];
    while (found.empty() && std::fgets(line, sizeof line, in))
    {
        std::string text(line);
        size_t close = text.rfind('"');
        // A line ending right after its opening quote has close one below prefix.size() and is
        // skipped; without this test the subtraction would wrap around.
        if (text.compare(0, prefix.size(), prefix) != 0 || close < prefix.size())
            continue;
        found = text.substr(prefix.size(), close - prefix.size());
        // For XDG_DESKTOP_DIR="$HOME/Desk" the prefix is 17 characters and close is 27, so found
        // is "$HOME/Desk" and "/Desk" is appended to the home folder.
        if (found.compare(0, 5, "$HOME") == 0)
            found = UserFolders::Home() + found.substr(5);
    }
    std::fclose(in);
    return found;
}

std::string UserFolder(const char* variable, const char* fallback)
{
    const char* set = std::getenv(variable);
    if (set && *set)
        return set;
    std::string listed = FromUserDirsFile(variable);
    return listed.empty() ? UserFolders::Home() + "/" + fallback : listed;
}

std::string TemporaryFolder()
{
    const char* set = std::getenv("TMPDIR");
    return set && *set ? set : "/tmp";
}
} // namespace

const char* ZTKCocoa_GetAppBundlePath()
{
    static char path[kMacTextBufferSize];
    if (JXGetCurrentAppPath(path, sizeof path) == 0)
        path[0] = '\0';
    return path;
}

// The unnamed flag has no effect: no folder is created, nor is the path checked for existence.
bool ZTKCocoa_FindFolderPath(uint32 kind, bool, char* buffer)
{
    std::string path;
    if (kind == kMacDesktopFolder)
        path = UserFolder("XDG_DESKTOP_DIR", "Desktop");
    else if (kind == kMacDocumentsFolder)
        path = UserFolder("XDG_DOCUMENTS_DIR", "Documents");
    else if (kind == kMacTemporaryFolder || kind == kMacTemporaryItemsFolder)
        path = TemporaryFolder();
    else
        return false;
    return CopyIfFits(WithoutTrailingSlash(path), buffer);
}

bool ZTKCocoa_GetUserName(char* buffer)
{
    const passwd* user = getpwuid(getuid());
    if (!user)
        return false;
    // The full name is the first comma-separated field of the GECOS entry.
    std::string fullName = user->pw_gecos ? user->pw_gecos : "";
    // Without a comma find returns npos and the whole text is kept.
    fullName = fullName.substr(0, fullName.find(','));
    return CopyIfFits(fullName.empty() ? std::string(user->pw_name ? user->pw_name : "") : fullName, buffer);
}

bool ZTKCocoa_GetComputerName(char* buffer)
{
    char name[256] = {};
    // The zeroed last byte is never offered to gethostname, so a truncated name still ends in a
    // null.
    if (gethostname(name, sizeof name - 1) != 0)
        return false;
    return CopyIfFits(name, buffer);
}

bool MacDirectoryExists(const char* path)
{
    struct stat info;
    // stat follows symbolic links, so a link to a folder counts as one.
    return path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
