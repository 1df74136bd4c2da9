/*
 * Checks what the program does before a game starts: building its command line, writing the notice
 * about starter data, swapping tutorial cities and passing over the intro movie. The tests call
 * the real functions and look at what comes back, at captured stderr or at files on disk. Folders
 * and preferences are pointed at scratch folders through environment variables, which therefore
 * have to be set before the call under test. Within a test the steps build on each other, since
 * stored preferences and written files stay for the checks that follow.
 */
#include "Platform/Main/CQTPlayer.h"
#include "Platform/Main/IntroMovieSequence.h"
#include "Platform/Main/StarterDataNotice.h"
#include "Platform/Main/StartupCommandLine.h"
#include "Platform/Main/TutorialCities.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacPreferences.h"
#include "Platform/Tools/StarterDataManifest.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
TEST(StartupCommandLine, FollowsThePreferencesAndEndsWithTheRealArguments)
{
    ScratchFolder config;
    ScopedEnvironment environment;
    // Set before the first PutInteger, so that the preferences start out empty and the first case
    // sees the defaults: full screen, intro off, no resolution.
    environment.Set("XDG_CONFIG_HOME", config.Path().c_str());
    struct Case
    {
        std::vector<std::pair<const char*, int>> preferences;
        std::vector<const char*> arguments;
        const char* expected;
    };
    // In order: the stored preferences add up from case to case.
    const Case cases[] = {
        {{}, {}, "/game/q4 -d:DirectX -l:German -intro:off -f"},
        {{{"fullscreen-mode", 0}, {"intro-movie", 1}}, {}, "/game/q4 -d:DirectX -l:German -w"},
        {{{"custom-resolution", 1}},
         {},
         "/game/q4 -d:DirectX -l:German -w -r1024x768 -CustomResolution:enabled"},
        {{{"custom-width", 800}, {"custom-height", 600}, {"fullscreen-mode", 1}},
         {"q4", "-LuaScript:'a b.lua'"},
         "/game/q4 -d:DirectX -l:German -f -r800x600 -CustomResolution:enabled \"-LuaScript:'a b.lua'\""},
        // The player's own settings replace the preferences' switches.
        {{},
         {"q4", "-W", "/r640x480", "-l:French", "-Intro:on"},
         "/game/q4 -d:DirectX -CustomResolution:enabled -W /r640x480 -l:French -Intro:on"},
    };
    for (const Case& c : cases)
    {
        for (const auto& [key, value] : c.preferences)
            MacPreferences::PutInteger(key, value);
        EXPECT_EQ(BuildStartupCommandLine("/game/q4", "German", int(c.arguments.size()), c.arguments.data()),
                  c.expected);
    }
    // An empty program path becomes a lone slash, and no arguments with a null array are accepted.
    // Only two characters are compared because the rest depends on the preferences stored above.
    EXPECT_EQ(BuildStartupCommandLine("", "English", 0, nullptr).substr(0, 2), "/ ");
}

TEST(StartupCommandLine, AnArgumentWithBlanksStaysOneArgumentOfTheCommandLine)
{
    const std::string newCity = "-NewCity:/games/Quellmark 4 Data/Starter Height Map.png";
    std::string text = "/game/q4";
    AppendStartupArgument(text, newCity);
    EXPECT_EQ(text, "/game/q4 \"" + newCity + "\"");
}

// The line the game writes at start about the data folder beside it.
std::string StarterDataNotice(const std::string& applicationFolder)
{
    // GoogleTest allows one stderr capture at a time, so each start needs its matching
    // GetCapturedStderr before the next call.
    testing::internal::CaptureStderr();
    ReportStarterData(applicationFolder);
    return testing::internal::GetCapturedStderr();
}

TEST(StarterDataNotice, SaysWhereTheFullDataGoesOnlyWhileTheFolderHoldsNothingButStarterData)
{
    ScratchFolder application;
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", "/data/player");
    const std::filesystem::path data = application.Path() + "/Quellmark 4 Data";
    EXPECT_EQ(StarterDataNotice(application.Path()), "") << "no data folder";

    std::filesystem::create_directories(data / "English");
    std::ofstream(data / "English" / "Texts.dat") << "starter";
    EXPECT_EQ(StarterDataNotice(application.Path()), "") << "a package without a manifest is the player's";

    std::string error;
    // The manifest is recorded while Texts.dat is the only file, which makes that file starter
    // data and turns the silence above into a notice.
    ASSERT_TRUE(StarterDataManifest::Record(data.string(), error)) << error;
    const std::string notice = StarterDataNotice(application.Path());
    EXPECT_NE(notice.find("starter data"), std::string::npos) << notice;
    EXPECT_NE(notice.find("/data/player/Quellmark 4/Quellmark 4 Data/"), std::string::npos) << notice;
    EXPECT_EQ(notice.find('\n'), notice.size() - 1) << "one line: " << notice;

    // A relative XDG_DATA_HOME is passed over, and the notice falls back to the folder under HOME,
    // written with a tilde instead of /home/player.
    environment.Set("XDG_DATA_HOME", "relative");
    environment.Set("HOME", "/home/player");
    EXPECT_NE(StarterDataNotice(application.Path()).find("~/.local/share/Quellmark 4/Quellmark 4 Data/"),
              std::string::npos);

    // City.dat arrives after the manifest was recorded, so one file outside it is enough to
    // silence the notice.
    std::ofstream(data / "City.dat") << "the player's";
    EXPECT_EQ(StarterDataNotice(application.Path()), "") << "a package of the player's";
}

std::string Contents(const std::filesystem::path& path)
{
    // A file that can't be opened reads as an empty string, just like an empty file, so absence is
    // tested with exists instead.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TutorialCities, APlaceholderReplacesItsCityAndAMissingOneLeavesItAlone)
{
    ScratchFolder application;
    const std::filesystem::path folder = application.Path() + "/Quellmark 4 Data/Regions/Harbor Bend";
    std::filesystem::create_directories(folder);
    // The placeholder has ___ where the city's name has Tutorial; its content "new" must end up
    // under the city's name.
    std::ofstream(folder / "City - Getting Started ___.vqm") << "new";
    std::ofstream(folder / "City - Getting Started Tutorial.vqm") << "old";
    std::ofstream(folder / "City - Making Money Tutorial.vqm") << "kept";

    MoveTutorialCities(application.Path());
    EXPECT_EQ(Contents(folder / "City - Getting Started Tutorial.vqm"), "new");
    EXPECT_FALSE(std::filesystem::exists(folder / "City - Getting Started ___.vqm"));
    EXPECT_EQ(Contents(folder / "City - Making Money Tutorial.vqm"), "kept");
    // With neither placeholder nor city there beforehand, none may be created.
    EXPECT_FALSE(std::filesystem::exists(folder / "City - Terraforming Tutorial.vqm"));
}

TEST(MoviePlayer, NoMovieOpensSoTheSequenceMovesOn)
{
    CQTPlayer player;
    player.SetScaleMode(CQTPlayer::kScaleAspectFill);
    EXPECT_FALSE(player.Open("/nowhere/VQMIntro.mov"));
    EXPECT_FALSE(player.IsOpen());
    // Play without an open movie must leave both flags false.
    player.Play(0);
    EXPECT_FALSE(player.HasStartedPlaying());
    EXPECT_FALSE(player.IsPlaying());
}

TEST(MoviePlayer, TheSequenceEndsAtItsFirstMovieAndRecordsTheWindowBorders)
{
    // SDL picks its video driver during SDL_Init, so the hint comes first; the dummy driver needs
    // no real screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(QRT_NewIntroMovieSequence(false), eIntroMovieResult::kStartGame);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int width = 0, height = 0;
    QRT_GetWindowMaxSizes(width, height);
    EXPECT_EQ(width, usable.w);
    // The full usable width is kept but 32 pixels come off the height: 1000 usable rows would give
    // 968.
    EXPECT_EQ(height, usable.h - 32);
    SDL_Quit();
}
} // namespace
