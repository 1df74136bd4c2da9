// The built game on the generated data folder, driven by a test script: the
// script lays a road, looks at the land beside it at zoom 3 and zones a
// landfill there; the landfill's truck generator at its road then sends a
// garbage truck out, which the script finds through the occupant counts and
// the test on the screen in the truck's colour.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Civic/GameDataLandfill.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
constexpr const char* kLandfillReportWord = "landfill";
constexpr const char* kLandfillScriptName = "landfill_truck.lua";
constexpr auto kTruckTimeout = std::chrono::seconds(45);
constexpr auto kTruckShotTimeout = std::chrono::seconds(15);
// A box some metres across at zoom 3 covers some hundreds of pixels.
constexpr size_t kTruckPixels = 50;
// Landfill is zone type 14.
constexpr int kLandfillZone = 14;

// The road runs east along row 10; the landfill, four cells square, lies
// south of it, where the view looks. The script counts the trucks around
// the road before the zoning and after it, until one is out, then follows
// them a little longer for the most at once.
std::string LandfillScript()
{
    return ScriptWithReports(kLandfillReportWord) + "local group = \"" +
           OccupantKindText(GameDataFolder::kGarbageTruckGroup) +
           "\"\nlocal landfillZone = " + std::to_string(kLandfillZone) + R"(
local near = "CellRect:0 6 24 18"
local function trucks() return count("Vehicle", group, near) or 0 end
report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", 2, 10, 20, 10))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 8, 12))
wait(10)
report("before", trucks())
report("zoned", (vqmapp.PlaceZone(landfillZone, 6, 11, 9, 14)))
local frames, out = 0, 0
while out == 0 and frames < 3000 do
  wait(1)
  frames = frames + 1
  out = trucks()
end
report("out", out, frames)
local most = out
for _ = 1, 300 do
  wait(1)
  most = math.max(most, trucks())
end
report("most", most)
)";
}

bool ShowsTruck(const cX11Window::Picture& screen)
{
    return ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kGarbageTruckBGRA) > kTruckPixels;
}

class LandfillInTheGame : public GameOnANewCityTest
{
};
} // namespace

TEST_F(LandfillInTheGame, AZonedLandfillSendsOneGarbageTruckOutOnTheRoadBesideIt)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kLandfillScriptName, LandfillScript()));
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", std::string("-LuaScript:") + kLandfillScriptName}));
    ASSERT_TRUE(mGame->ReadUntil("landfill before", kTruckTimeout)) << mGame->Output();
    const cX11Window::Picture before = mWindow.Grab();
    ASSERT_TRUE(mGame->ReadUntil("landfill out", kTruckTimeout)) << mGame->Output();
    const cX11Window::Picture out = GrabUntil(mWindow, ShowsTruck, kTruckShotTimeout);
    Save(out, "garbage-truck-out");
    ASSERT_TRUE(mGame->ReadUntil("landfill most", kTruckTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    ExpectReportedStatusesZero(output, kLandfillReportWord, {"established", "road", "view", "zoned"});
    EXPECT_EQ(ReportedValues(output, kLandfillReportWord, "before"), (std::vector<std::string>{"0"}))
        << "no truck before the landfill\n"
        << output;
    const std::vector<std::string> truckOut = ReportedValues(output, kLandfillReportWord, "out");
    ASSERT_EQ(truckOut.size(), 2u) << output;
    EXPECT_EQ(truckOut[0], "1") << "the funded landfill sent a truck out\n" << output;
    // One at a time: the generator sends no second while its first is out.
    EXPECT_EQ(ReportedValues(output, kLandfillReportWord, "most"), (std::vector<std::string>{"1"})) << output;
    // No truck shows before the landfill; its truck shows in its own colour.
    EXPECT_FALSE(ShowsTruck(before));
    EXPECT_TRUE(ShowsTruck(out)) << "the truck in its chartreuse";
}
