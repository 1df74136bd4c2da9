/*
 * Starts the built game as a process of its own and checks its exit status, its output and the
 * files it leaves. A signalled quit and a second copy must end with 0, a start that fails with 1
 * and its reason. Each test works in a fresh home folder that it removes at the end, and waits for
 * the game with a time limit before asking for its status.
 */
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/GameTestFolders.h"
#include "Platform/Main/tests/TextOccurrences.h"
#include "Platform/Tools/cSingleInstanceLock.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
TEST(GameProcess, RunsItsMainLoopUntilQuitAndEndsCleanly)
{
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none, and the test is then skipped, not failed.
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    const std::string home = MakeGameHome();
    ASSERT_FALSE(home.empty());

    {
        cGameProcess game(kBuiltGame, home, {});
        ASSERT_TRUE(game.Started());
        // The signal waits for this line, so it tests quitting from the main loop and not an
        // interrupted start-up.
        ASSERT_TRUE(game.ReadUntil("The main loop runs.", kGameStartTimeout)) << game.Output();
        // SDL turns the signal into its quit event.
        game.Signal(SIGTERM);
        ASSERT_TRUE(game.ReadUntil("", kGameEndTimeout)) << game.Output();
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        EXPECT_NE(game.Output().find("Quellmark 4 ends with status 0."), std::string::npos) << game.Output();
    }
    EXPECT_TRUE(HasFileEndingIn(home + "/config", "preferences"));
    EXPECT_TRUE(HasFileEndingIn(home, ".cfg"));
    // The instance lock goes with the game.
    EXPECT_FALSE(HasFileEndingIn(home + "/config", "instance.lock"));
    std::filesystem::remove_all(home);
}

// Start-ups that cannot go on end at once with one line that says why.
TEST(GameProcess, EndsWithTheReasonWhenItCannotStart)
{
    const std::string root = MakeGameHome();
    ASSERT_FALSE(root.empty());
    // Neither this folder nor its parent is made, so the game finds no home to put its settings
    // in.
    const std::string missingHome = root + "/gone/home";
    const struct
    {
        const char* what;
        // Changes to the game's environment: NAME=value sets a variable, a bare name takes it
        // away.
        std::vector<std::string> changes;
        std::string reason;
        // Without a display such a case could end for that reason instead of its own, so it is
        // passed over there.
        bool needsDisplay;
    } cases[] = {
        {"no display",
         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
         "Quellmark 4 cannot open a window: no display (DISPLAY is not set)\n",
         false},
        {"a missing home folder",
         {"HOME=" + missingHome, "XDG_CONFIG_HOME"},
         "cannot create ~/.config/Quellmark 4: " + missingHome + " does not exist",
         true},
    };
    const char* display = std::getenv("DISPLAY");
    for (const auto& c : cases)
    {
        // Passing over one case, where GTEST_SKIP would leave the test, still lets the no-display
        // case run on a machine without a display.
        if (c.needsDisplay && (!display || !*display))
            continue;
        cGameProcess game(kBuiltGame, root, {}, c.changes);
        ASSERT_TRUE(game.Started()) << c.what;
        ASSERT_TRUE(game.ReadUntil("", kGameStartTimeout)) << c.what << game.Output();
        EXPECT_EQ(game.Wait(), 1) << c.what;
        EXPECT_NE(game.Output().find(c.reason), std::string::npos) << c.what << ": " << game.Output();
        EXPECT_EQ(game.Output().find("Another copy"), std::string::npos) << c.what;
    }
    // The failed start must not have made the missing folder's parent either.
    EXPECT_EQ(std::filesystem::exists(root + "/gone"), false);
    std::filesystem::remove_all(root);
}

// The test plays the first copy itself: it holds the lock in its own process while the game
// starts.
TEST(GameProcess, ASecondCopyEndsQuietlyWithStatusZero)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    const std::string home = MakeGameHome();
    ASSERT_FALSE(home.empty());

    {
        // The first copy's lock, where the game looks for it.
        ScopedEnvironment environment;
        // Set before TryLock, so that the lock is taken under this test's home and not the user's
        // own.
        environment.Set("HOME", home.c_str());
        environment.Set("XDG_CONFIG_HOME", (home + "/config").c_str());
        // Declared before the game and after the environment: destruction runs backwards, so the
        // lock outlasts the game and is released while the environment still stands.
        cSingleInstanceLock running;
        ASSERT_TRUE(running.TryLock());

        cGameProcess game(kBuiltGame, home, {});
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.ReadUntil("", kGameStartTimeout)) << game.Output();
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        EXPECT_EQ(Occurrences(game.Output(), "Another copy of the game is running"), 1u) << game.Output();
        EXPECT_EQ(game.Output().find("cannot start"), std::string::npos) << game.Output();
    }
    std::filesystem::remove_all(home);
}
} // namespace
