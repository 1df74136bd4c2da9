#include "Platform/Main/tests/GameDataFolder.h"
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/X11Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
namespace fs = std::filesystem;

// Where the run keeps its application folder, data, home and screenshot.
const fs::path kRunFolder = QM_GAME_WITH_DATA_FOLDER;
// At the game's 60 frames a second or more, a few hundred frames.
constexpr auto kPlayTime = std::chrono::seconds(4);

// The game beside its data folder, as an installation has it: a hard link
// where the file system allows one, else a copy.
bool PlaceGame(const fs::path& application)
{
    std::error_code error;
    fs::create_hard_link(QM_GAME_EXECUTABLE, application, error);
    if (error)
        fs::copy_file(QM_GAME_EXECUTABLE, application, error);
    return !error;
}

TEST(GameWithData, StartsOnItsDataRunsTakesAKeyAndEndsWhenClosed)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    std::error_code error;
    fs::remove_all(kRunFolder, error);
    const fs::path home = kRunFolder / "home";
    fs::create_directories(home);
    std::string failure;
    ASSERT_TRUE(GameDataFolder::Write(kRunFolder.string(), failure)) << failure;
    const fs::path application = kRunFolder / "quellmark4";
    ASSERT_TRUE(PlaceGame(application));

    cGameProcess game(application.string(), home.string(), {});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.ReadUntil("The main loop runs.", kGameStartTimeout)) << game.Output();
    cX11Window window;
    ASSERT_TRUE(window.Find(game.Pid(), std::chrono::seconds(10))) << game.Output();
    std::this_thread::sleep_for(kPlayTime);
    const cX11Window::Picture screen = window.Grab();
    EXPECT_TRUE(cX11Window::Save(screen, (kRunFolder / "screenshot.ppm").string()));
    EXPECT_GT(screen.width, 0);
    window.PressKey(XK_a);
    window.RequestClose();
    ASSERT_TRUE(game.ReadUntil("", kGameEndTimeout)) << game.Output();
    const std::string& output = game.Output();
    EXPECT_EQ(game.Wait(), 0) << output;

    // The generated packages count as game data.
    for (const char* report : {"Sanitizer", "runtime error:", "Game data not found"})
        EXPECT_EQ(output.find(report), std::string::npos) << output;
    // Each step of start-up and the end, in the order they come.
    size_t at = 0;
    for (const std::string step : {"The main loop runs.", "Quellmark 4 ends with status 0."})
    {
        const size_t found = output.find(step, at);
        EXPECT_NE(found, std::string::npos) << step << "\n" << output;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_TRUE(HasFileEndingIn(home / "config", "preferences"));
    EXPECT_TRUE(HasFileEndingIn(home, ".cfg"));
}
} // namespace
