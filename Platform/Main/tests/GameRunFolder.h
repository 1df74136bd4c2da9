#pragma once
#include "Platform/Main/tests/GameTestFolders.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

// What the tests that start the built game on the generated data folder
// share: the run folder beside the game, the display, and what the screen
// shows.

// base, then "-" and the running test's suite and name: ctest runs the
// tests of one program at once, each in a process of its own, and two games
// in one folder would meet at its instance lock and its saves.
inline std::filesystem::path FolderOfTheRunningTest(const std::string& base)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = base + "-" + test->test_suite_name() + "-" + test->name();
    // A parameterised test's names hold slashes: the folder stays one folder.
    std::replace(name.begin() + ptrdiff_t(base.size()), name.end(), '/', '-');
    return name;
}

// The game beside its data folder, as an installation has it: a hard link
// where the file system allows one, else a copy.
inline bool PlaceGame(const std::filesystem::path& application)
{
    std::error_code error;
    std::filesystem::create_hard_link(kBuiltGame, application, error);
    if (error)
        std::filesystem::copy_file(kBuiltGame, application, error);
    return !error;
}

// The data folders that earlier builds of the test program wrote beside
// the one of this build; this build's, and the copies other tests are still
// writing for it, stay.
inline void ForgetEarlierBuildsDataFolders(const std::filesystem::path& current)
{
    const std::string prefix = std::string(kGameRunFolder) + "-data-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(current.parent_path(), error))
    {
        const std::string path = entry.path().string();
        if (path.starts_with(prefix) && !path.starts_with(current.string()))
            std::filesystem::remove_all(entry.path(), error);
    }
}

// The generated data folder, the same for every test of a build, written
// once for the test program as it was built (a second of work for each
// test otherwise) beside the run folders: parent/kFolderName. Tests side
// by side write it at once; each writes a copy of its own and the first to
// put it in place wins.
inline std::filesystem::path WrittenDataFolder(std::string& failure)
{
    std::error_code error;
    const auto built = std::filesystem::last_write_time("/proc/self/exe", error);
    const std::filesystem::path parent =
        std::string(kGameRunFolder) + "-data-" + std::to_string(built.time_since_epoch().count());
    if (std::filesystem::exists(parent / GameDataFolder::kFolderName, error))
        return parent;
    const std::filesystem::path own = parent.string() + "-" + std::to_string(getpid());
    std::filesystem::remove_all(own, error);
    if (!GameDataFolder::Write(own.string(), failure))
        return {};
    std::filesystem::rename(own, parent, error);
    std::filesystem::remove_all(own, error);
    ForgetEarlierBuildsDataFolders(parent);
    if (!std::filesystem::exists(parent / GameDataFolder::kFolderName, error))
        return failure = "the data folder could not be put in place", std::filesystem::path();
    return parent;
}

// A fresh run folder: the data, an empty home and the game beside the data;
// false, with the reason in failure, when a part could not be made.
inline bool PrepareRunFolder(const std::filesystem::path& folder, std::string& failure)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder / "home", error);
    const std::filesystem::path written = WrittenDataFolder(failure);
    if (written.empty())
        return false;
    std::filesystem::copy(written / GameDataFolder::kFolderName, folder / GameDataFolder::kFolderName,
                          std::filesystem::copy_options::recursive, error);
    if (error)
        return failure = "the data folder could not be copied: " + error.message(), false;
    if (!PlaceGame(folder / "quellmark4"))
        return failure = "the game could not be placed", false;
    return true;
}

inline bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Whether a pixel shows the folder's grass: lit and blended its colour
// changes, but it stays green first, and is neither the black clear colour
// nor the dark untextured ground.
inline bool ShowsGrass(uint32_t rgb)
{
    const int red = int(rgb >> 16 & 0xFF), green = int(rgb >> 8 & 0xFF), blue = int(rgb & 0xFF);
    constexpr int kLitGrassGreen = 0x40;
    return green >= kLitGrassGreen && green > red && green > blue;
}

// The window grabbed until shows(picture) holds or the timeout passes: a
// loaded machine takes longer to draw the first frames.
template <class tShows>
cX11Window::Picture GrabUntil(cX11Window& window, tShows shows, std::chrono::steady_clock::duration timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    cX11Window::Picture screen = window.Grab();
    while (screen.width > 0 && !shows(screen) && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        screen = window.Grab();
    }
    return screen;
}
