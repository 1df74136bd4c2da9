#include "Platform/Tools/cSingleInstanceLock.h"

#include "Platform/Tools/UserFolders.h"
#include "Platform/Tools/cPreferenceStore.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// A holder removing the file between our open and our lock leaves us
// holding a file no one else can find: we try again on the new one.
constexpr int kLockAttempts = 3;

std::vector<cSingleInstanceLock*>& HeldLocks()
{
    static std::vector<cSingleInstanceLock*> sHeld;
    return sHeld;
}

bool StillNamedBy(int file, const std::string& path)
{
    struct stat opened, named;
    return ::fstat(file, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}
} // namespace

cSingleInstanceLock::cSingleInstanceLock(std::string path) : mPath(std::move(path)) {}

cSingleInstanceLock::~cSingleInstanceLock()
{
    Unlock();
}

std::string cSingleInstanceLock::DefaultPath()
{
    const std::string preferences = cPreferenceStore::DefaultPath();
    return preferences.empty()
               ? ""
               : std::filesystem::path(preferences).replace_filename("instance.lock").string();
}

bool cSingleInstanceLock::TryLock()
{
    if (IsLocked())
        return true;
    if (mPath.empty())
        mPath = DefaultPath();
    if (mPath.empty())
    {
        mError = "no home folder: HOME is not set and the user account names none";
        return false;
    }
    if (!UserFolders::MakeFolderAndParent(std::filesystem::path(mPath).parent_path(), mError))
        return false;
    for (int attempt = 0; attempt < kLockAttempts && !IsLocked(); ++attempt)
    {
        if (!OpenAndLock())
            return false;
    }
    if (IsLocked())
        HeldLocks().push_back(this);
    return IsLocked();
}

bool cSingleInstanceLock::OpenAndLock()
{
    const int file = ::open(mPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
    {
        mError = UserFolders::CannotCreate(mPath, errno);
        return false;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(file);
        return false;
    }
    if (StillNamedBy(file, mPath))
        mFile = file;
    else
        ::close(file);
    return true;
}

void cSingleInstanceLock::Unlock()
{
    if (!IsLocked())
        return;
    // Removed while still held, so no one locks the file on its way out.
    ::unlink(mPath.c_str());
    // Closing the only descriptor of the open file releases its lock.
    ::close(mFile);
    mFile = -1;
    std::vector<cSingleInstanceLock*>& held = HeldLocks();
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
}

void cSingleInstanceLock::UnlockAll()
{
    while (!HeldLocks().empty())
        HeldLocks().back()->Unlock();
}
