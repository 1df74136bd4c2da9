/*
 * Checks the file lock that keeps a second copy of the program from running. Two lock objects on
 * one path, and a forked child, stand for competing instances, because separately opened files
 * exclude each other even within one process. Further tests cover the default path, removal of the
 * file on release, and the messages given when the user's folder cannot be created. They redirect
 * HOME and XDG_CONFIG_HOME to scratch folders before taking a default lock.
 */
#include "Platform/Tools/UserFolders.h"
#include "Platform/Tools/cSingleInstanceLock.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// Whether another process could take the lock at path: flock locks of
// different open files exclude each other across processes.
bool ChildCanLock(const std::string& path)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        // The child opens the file itself, because a descriptor inherited through fork would share
        // the parent's lock. Leaving through _exit skips the test program's own exit handlers, and
        // the child's lock ends with its process.
        cSingleInstanceLock lock(path);
        ::_exit(lock.TryLock() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal counts as not having got the lock.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SingleInstanceLock, OneHolderAtATimeAcrossOpenFilesAndProcesses)
{
    ScratchFolder folder;
    const std::string path = folder.Path() + "/config/Quellmark 4/instance.lock";
    // The folders in this path do not exist yet; TryLock has to create them.
    cSingleInstanceLock first(path);
    cSingleInstanceLock second(path);
    ASSERT_TRUE(first.TryLock());
    // Asking again while already holding the lock succeeds.
    EXPECT_TRUE(first.TryLock());
    EXPECT_FALSE(second.TryLock());
    EXPECT_FALSE(ChildCanLock(path));

    first.Unlock();
    EXPECT_TRUE(ChildCanLock(path));
    // This works only because the child that just locked the file has exited.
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

TEST(SingleInstanceLock, LettingGoRemovesTheFile)
{
    ScratchFolder folder;
    const std::string path = folder.Path() + "/instance.lock";
    cSingleInstanceLock first(path);
    cSingleInstanceLock second(path);
    ASSERT_TRUE(first.TryLock());
    EXPECT_FALSE(second.TryLock());
    EXPECT_EQ(second.GetError(), ""); // held by another, nothing went wrong
    // A static call releases the lock first holds, without going through that object, and first
    // must notice. The second object can then lock although the file was deleted.
    cSingleInstanceLock::UnlockAll();
    EXPECT_FALSE(first.IsLocked());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(second.TryLock());
}

// The home folder's own state decides; nothing above the game's folder and
// its parent is ever made.
TEST(SingleInstanceLock, SaysWhyTheUsersFolderCannotBeMade)
{
    struct Case
    {
        const char* what;
        std::function<std::string(const std::string&)> makeHome;
        std::string expected;
    };
    // An empty expected text means the lock must succeed, as it does for root, whom mode 0500 does
    // not stop. "<root>" stands for the scratch folder, which is created later, in the loop.
    const std::vector<Case> cases = {
        {"a missing home folder", [](const std::string& root) { return root + "/gone/home"; },
         "cannot create ~/.config/Quellmark 4: <root>/gone/home does not exist"},
        {"a file where the config folder belongs",
         [](const std::string& root)
         {
             std::ofstream(root + "/.config") << "not a folder";
             return root;
         },
         "cannot create ~/.config/Quellmark 4: not a directory"},
        {"a home folder closed to the user",
         [](const std::string& root)
         {
             ::chmod(root.c_str(), 0500);
             return root;
         },
         ::geteuid() == 0 ? "" : "cannot create ~/.config/Quellmark 4: permission denied"},
    };
    for (const Case& c : cases)
    {
        ScratchFolder folder;
        ScopedEnvironment environment;
        environment.Set("XDG_CONFIG_HOME", nullptr);
        const std::string home = c.makeHome(folder.Path());
        environment.Set("HOME", home.c_str());
        cSingleInstanceLock lock;
        // The result is kept and full access put back before the checks, since mode 0500 would
        // forbid deleting entries when the scratch folder is removed.
        const bool locked = lock.TryLock();
        ::chmod(folder.Path().c_str(), 0700);
        std::string expected = c.expected;
        // 6 is the length of "<root>"; texts without it stay as they are.
        if (const size_t root = expected.find("<root>"); root != std::string::npos)
            expected.replace(root, 6, folder.Path());
        EXPECT_EQ(locked, expected.empty()) << c.what;
        EXPECT_EQ(lock.GetError(), expected) << c.what;
        // The first case names a home under "gone"; the lock must not create that missing parent.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/gone")) << c.what;
    }
}

TEST(SingleInstanceLock, WithoutHomeTheAccountsFolderServes)
{
    ScopedEnvironment environment;
    environment.Set("HOME", nullptr);
    environment.Set("XDG_CONFIG_HOME", nullptr);
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(UserFolders::Home(), user->pw_dir);
    // The path is compared without taking the lock, so the test leaves the real home folder alone.
    EXPECT_EQ(cSingleInstanceLock::DefaultPath(),
              std::string(user->pw_dir) + "/.config/Quellmark 4/instance.lock");
}

TEST(SingleInstanceLock, AFolderThatCannotBeMadeRefusesTheLock)
{
    ScratchFolder folder;
    // A plain file in place of the parent folder makes creation fail even for root, which a
    // permission bit would not.
    std::ofstream(folder.Path() + "/file") << "not a folder";
    cSingleInstanceLock lock(folder.Path() + "/file/instance.lock");
    EXPECT_FALSE(lock.TryLock());
    EXPECT_FALSE(lock.IsLocked());
}
} // namespace
