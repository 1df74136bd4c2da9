#include "Platform/Tools/cSingleInstanceLock.h"

#include "Platform/Tools/cPreferenceStore.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

cSingleInstanceLock::cSingleInstanceLock(std::string path) : mPath(std::move(path)) {}

cSingleInstanceLock::~cSingleInstanceLock()
{
    Unlock();
}

std::string cSingleInstanceLock::DefaultPath()
{
    return std::filesystem::path(cPreferenceStore::DefaultPath()).replace_filename("instance.lock");
}

bool cSingleInstanceLock::TryLock()
{
    if (IsLocked())
        return true;
    if (mPath.empty())
        mPath = DefaultPath();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(mPath).parent_path(), ignored);
    const int file = ::open(mPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(file);
        return false;
    }
    mFile = file;
    return true;
}

void cSingleInstanceLock::Unlock()
{
    if (!IsLocked())
        return;
    // Closing the only descriptor of the open file releases its lock.
    ::close(mFile);
    mFile = -1;
}
