// The built game on the generated data folder, driven by a test script: it
// lays two roads that cross, which makes the crossing a junction with stop
// lights, puts cars on the four roads leading to it through the automata
// scripts' own function and follows them: a car stands still at the near
// edge of the crossing while its light is red, no longer than a red lasts,
// and then drives through (without stop lights no car ever stops there).
// People put on the roads walk them. Shown at zoom 3 and at zoom 4, with
// the screen kept while the car waits.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/Main/tests/WaveScriptPieces.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
constexpr const char* kLightsReportWord = "lights";
// The sanitizer build on a shared machine draws a few frames a second.
constexpr auto kHeldTimeout = std::chrono::seconds(150);
constexpr auto kCrossedTimeout = std::chrono::seconds(60);
// A light is red for the road light cycle, five seconds by default, and a
// held car starts a little after the change; frames of a loaded machine
// stretch the wait that a script measures.
constexpr double kLongestRedSeconds = 12.0;
constexpr size_t kCrossingCarPixels = 20;
constexpr size_t kPedestrianPixels = 10;

// The roads cross at cell (22, 22), each running four cells out from the
// crossing. Eight cars start on the roads leading to it; for each zoom the
// script reports the first car that has stood still for a second at the
// crossing's near edge ("held": its offset from the crossing's middle),
// then how long it stood, where, how many other cars entered the crossing
// meanwhile, and whether it has driven through the crossing ("crossed").
std::string LightsScript()
{
    return ScriptWithReports(kLightsReportWord) +
           "local cyclesPerSecond, carGroup, carKind, pedestrianGroup = " +
           std::to_string(SDL_GetPerformanceFrequency()) + ", " + std::to_string(GameDataFolder::kCarGroup) +
           ", \"" + OccupantKindText(GameDataFolder::kCarGroup) + "\", " +
           std::to_string(GameDataFolder::kPedestrianGroup) + "\n" + R"(
local function seconds() local status, cycles = vqmapp.GetTimerTime() return cycles / cyclesPerSecond end
local crossCellX, crossCellZ = 22, 22
report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", 18, 22, 26, 22), vqmapp.PlaceNetwork("Road", 22, 18, 22, 26))
)" + WaveScriptPieces::CrossingWatch() +
           R"(report("view3", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 22, 22))
wait(10)
watch(3)
report("view4", vqmapp.Zoom4(), vqmapp.SetViewTarget("cell", 22, 22))
wait(10)
watch(4)
report("done", 1)
)";
}

// How many pixels of the screen above the control panel show a colour.
template <class tShows> size_t PixelsShowing(const cX11Window::Picture& screen, tShows shows)
{
    size_t pixels = 0;
    const int above = screen.height * 85 / 100;
    for (int y = 0; y < above; ++y)
        for (int x = 0; x < screen.width; ++x)
        {
            const uint32 colour = screen.At(x, y);
            pixels += shows(int(colour >> 16 & 0xFF), int(colour >> 8 & 0xFF), int(colour & 0xFF));
        }
    return pixels;
}

// The orange of the folder's car and the blue of its pedestrian, which
// neither the grass nor the road comes near.
bool ShowsCar(int red, int green, int blue)
{
    return red > 170 && green > 70 && green < 160 && blue < 80;
}

bool ShowsPedestrian(int red, int green, int blue)
{
    return red < 90 && green < 110 && blue > 150;
}

class TrafficLightsInTheGame : public GameOnANewCityTest
{
protected:
    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kLightsReportWord, name);
    }
};
} // namespace

TEST_F(TrafficLightsInTheGame, ACarWaitsAtTheRedLightOfACrossingAndThenCrossesAndPeopleWalkTheRoads)
{
    ASSERT_TRUE(WriteTestScript(mFolder, "traffic_lights.lua", LightsScript()));
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", "-LuaScript:traffic_lights.lua"}));
    std::vector<std::pair<std::string, cX11Window::Picture>> screens;
    for (const char* zoom : {"3", "4"})
    {
        ASSERT_TRUE(mGame->ReadUntil(std::string("lights held") + zoom, kHeldTimeout)) << mGame->Output();
        screens.emplace_back(zoom, mWindow.Grab());
        Save(screens.back().second, std::string("car-at-the-red-light-zoom-") + zoom);
        ASSERT_TRUE(mGame->ReadUntil(std::string("lights crossed") + zoom, kCrossedTimeout))
            << mGame->Output();
    }
    ASSERT_TRUE(mGame->ReadUntil("lights done", kCrossedTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string output = mGame->Output();

    ExpectReportedStatusesZero(output, kLightsReportWord, {"established", "road", "view3", "view4"});
    for (const auto& [zoom, screen] : screens)
    {
        EXPECT_EQ(Reported("made" + zoom), std::vector<std::string>{"8"}) << "zoom " << zoom << "\n"
                                                                          << output;
        const std::vector<std::string> crossed = Reported("crossed" + zoom);
        ASSERT_EQ(crossed.size(), 5u) << output;
        // Stood at the crossing for its red, not for ever.
        EXPECT_GE(std::stod(crossed[0]), 1.0) << "zoom " << zoom << "\n" << output;
        EXPECT_LT(std::stod(crossed[0]), kLongestRedSeconds) << "zoom " << zoom << "\n" << output;
        EXPECT_EQ(crossed[4], "true") << "it drove through the crossing at zoom " << zoom << "\n" << output;
        EXPECT_GT(PixelsShowing(screen, ShowsCar), kCrossingCarPixels) << "the cars show at zoom " << zoom;
        // The people put on the roads walk them.
        const std::vector<std::string> people = Reported("people" + zoom);
        ASSERT_EQ(people.size(), 3u) << output;
        EXPECT_EQ(people[0], "4") << "zoom " << zoom << "\n" << output;
        EXPECT_GE(std::stoi(people[2]), 1) << "zoom " << zoom << "\n" << output;
        EXPECT_GT(PixelsShowing(screen, ShowsPedestrian), kPedestrianPixels)
            << "the people show at zoom " << zoom;
    }
}
