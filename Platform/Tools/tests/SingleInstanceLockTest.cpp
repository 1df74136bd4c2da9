#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "Platform/Tools/cSingleInstanceLock.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"

#include <sys/wait.h>
#include <unistd.h>

namespace
{
using SingleInstanceLockTest = TempFolder;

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

TEST_F(SingleInstanceLockTest, OneHolderAtATimeAcrossOpenFilesAndProcesses)
{
    const std::string path = Path("config/Quellmark 4/instance.lock");
    cSingleInstanceLock first(path);
    cSingleInstanceLock second(path);
    ASSERT_TRUE(first.TryLock());
    EXPECT_TRUE(first.TryLock());
    EXPECT_FALSE(second.TryLock());
    EXPECT_FALSE(ChildCanLock(path));

    first.Unlock();
    EXPECT_TRUE(ChildCanLock(path));
    EXPECT_TRUE(second.TryLock());
    EXPECT_EQ(Permissions(path), 0600u);
}

TEST_F(SingleInstanceLockTest, LivesInTheConfigFolderBesideThePreferences)
{
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", Path("config").c_str());
    cSingleInstanceLock lock;
    ASSERT_TRUE(lock.TryLock());
    EXPECT_EQ(lock.GetPath(), Path("config/Quellmark 4/instance.lock"));
}

TEST_F(SingleInstanceLockTest, AFolderThatCannotBeMadeRefusesTheLock)
{
    WriteBytes("file", "not a folder");
    cSingleInstanceLock lock(Path("file/instance.lock"));
    EXPECT_FALSE(lock.TryLock());
    EXPECT_FALSE(lock.IsLocked());
}
} // namespace
