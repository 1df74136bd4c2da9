#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Tools/cSingleInstanceLock.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
TEST(GameProcess, RunsItsMainLoopUntilQuitAndEndsCleanly)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string home = pattern;

    {
        cGameProcess game(QM_GAME_EXECUTABLE, home, {});
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.ReadUntil("The main loop runs.", kGameStartTimeout)) << game.Output();
        // SDL turns the signal into its quit event.
        game.Signal(SIGTERM);
        ASSERT_TRUE(game.ReadUntil("", kGameEndTimeout)) << game.Output();
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        EXPECT_NE(game.Output().find("Quellmark 4 ends with status 0."), std::string::npos) << game.Output();
    }
    EXPECT_TRUE(HasFileEndingIn(home + "/config", "preferences"));
    EXPECT_TRUE(HasFileEndingIn(home, ".cfg"));
    std::filesystem::remove_all(home);
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(GameProcess, ASecondCopyEndsQuietlyWithStatusZero)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string home = pattern;

    {
        // The first copy's lock, where the game looks for it.
        ScopedEnvironment environment;
        environment.Set("HOME", home.c_str());
        environment.Set("XDG_CONFIG_HOME", (home + "/config").c_str());
        cSingleInstanceLock running;
        ASSERT_TRUE(running.TryLock());

        cGameProcess game(QM_GAME_EXECUTABLE, home, {});
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.ReadUntil("", kGameStartTimeout)) << game.Output();
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        EXPECT_EQ(Occurrences(game.Output(), "Another copy of the game is running"), 1u) << game.Output();
        EXPECT_EQ(game.Output().find("cannot start"), std::string::npos) << game.Output();
    }
    std::filesystem::remove_all(home);
}
} // namespace
