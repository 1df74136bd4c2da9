#include "Platform/Tools/cSingleInstanceLock.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Whether another process could take the lock at path: flock locks of
// different open files exclude each other across processes.
bool ChildCanLock(const std::string& path)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        cSingleInstanceLock lock(path);
        ::_exit(lock.TryLock() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SingleInstanceLock, OneHolderAtATimeAcrossOpenFilesAndProcesses)
{
    ScratchFolder folder;
    const std::string path = folder.Path() + "/config/Quellmark 4/instance.lock";
    cSingleInstanceLock first(path);
    cSingleInstanceLock second(path);
    ASSERT_TRUE(first.TryLock());
    EXPECT_TRUE(first.TryLock());
    EXPECT_FALSE(second.TryLock());
    EXPECT_FALSE(ChildCanLock(path));

    first.Unlock();
    EXPECT_TRUE(ChildCanLock(path));
    EXPECT_TRUE(second.TryLock());
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SingleInstanceLock, LivesInTheConfigFolderBesideThePreferences)
{
    ScratchFolder folder;
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str());
    cSingleInstanceLock lock;
    ASSERT_TRUE(lock.TryLock());
    EXPECT_EQ(lock.GetPath(), folder.Path() + "/config/Quellmark 4/instance.lock");
}

TEST(SingleInstanceLock, AFolderThatCannotBeMadeRefusesTheLock)
{
    ScratchFolder folder;
    std::ofstream(folder.Path() + "/file") << "not a folder";
    cSingleInstanceLock lock(folder.Path() + "/file/instance.lock");
    EXPECT_FALSE(lock.TryLock());
    EXPECT_FALSE(lock.IsLocked());
}
} // namespace
