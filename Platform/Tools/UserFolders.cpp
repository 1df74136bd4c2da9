/*
 * Finds the user's home and XDG base folders, shortens paths for messages, and creates a folder
 * along with at most its immediate parent. Home reads the environment anew on each call, and the
 * other lookups build on it. Folder creation passes the cause of a failure through errno, which
 * MakeFolderAndParent turns into text.
 */
#include "Platform/Tools/UserFolders.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t kPrivateFolderMode = 0700;

// Works on the text alone: "/a/b/" gives "/a", "/a" and "/" give "/", and "a" gives ".".
std::string ParentOf(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    // stat follows links, so a link to a folder counts as a folder.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The reason as the system gives it, starting in lower case.
std::string Reason(int error)
{
    std::string text = std::strerror(error);
    if (!text.empty())
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

bool MakeOne(const std::string& folder)
{
    if (::mkdir(folder.c_str(), kPrivateFolderMode) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    // The folder may have appeared since the caller looked, and that counts as success.
    if (IsFolder(folder))
        return true;
    // Something else has the folder's name.
    errno = ENOTDIR;
    return false;
}
} // namespace

std::string UserFolders::Home()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

namespace
{
// An XDG base folder: the variable when it holds an absolute path, else the
// default under the home folder.
std::string BaseFolder(const char* variable, const char* underHome)
{
    const char* folder = std::getenv(variable);
    if (folder && folder[0] == '/')
        return folder;
    const std::string home = UserFolders::Home();
    // Without a known home the result stays empty; appending anyway would name a folder at the
    // root.
    return home.empty() ? "" : home + underHome;
}
} // namespace

std::string UserFolders::Config()
{
    return BaseFolder("XDG_CONFIG_HOME", "/.config");
}

std::string UserFolders::Data()
{
    return BaseFolder("XDG_DATA_HOME", "/.local/share");
}

bool UserFolders::IsInMissingHome(const std::string& path)
{
    const std::string home = Home();
    // The added slash keeps "/home/user2" from passing as part of "/home/user". The home folder's
    // own path does not count as inside it.
    return !home.empty() && path.compare(0, home.size() + 1, home + "/") == 0 && !IsFolder(home);
}

std::string UserFolders::ForDisplay(const std::string& path)
{
    const std::string home = Home();
    // With home "/home/user", "/home/user/a" becomes "~/a" while "/home/user2" stays whole. A home
    // of "/" shortens nothing.
    if (home.size() > 1 && path.compare(0, home.size(), home) == 0 &&
        (path.size() == home.size() || path[home.size()] == '/'))
        return "~" + path.substr(home.size());
    return path;
}

bool UserFolders::MakeFolderAndParent(const std::string& folder, std::string& error)
{
    error.clear();
    if (IsFolder(folder))
        return true;
    const std::string parent = ParentOf(folder);
    const std::string above = ParentOf(parent);
    // For "/a/b/c" with only "/a" present, "b" and then "c" are made. If "/a" is missing too,
    // nothing is created and the error names "/a".
    if (!IsFolder(parent) && !IsFolder(above))
    {
        error = "cannot create " + ForDisplay(folder) + ": " + above + " does not exist";
        return false;
    }
    // mkdir makes one level at a time, so the parent goes first. Evaluation stops at the step that
    // fails, which leaves that step's errno for the message.
    if ((IsFolder(parent) || MakeOne(parent)) && MakeOne(folder))
        return true;
    // errno is passed by value here, before the string work in CannotCreate can change it.
    error = CannotCreate(folder, errno);
    return false;
}

std::string UserFolders::CannotCreate(const std::string& path, int error)
{
    return "cannot create " + ForDisplay(path) + ": " + Reason(error);
}
