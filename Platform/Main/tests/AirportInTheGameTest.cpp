// The built game on the generated data folder, driven by a test script: the
// script places the folder's airport lot, whose stand hosts an airplane,
// finds the airplane through what scripts can ask the game (the aircraft of
// its group in a box, narrowed down to the airplane's own box) and
// quick-saves the city; the game started again on that file finds the
// airplane parked at home and shows it.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScreenModelColours.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Transport/GameDataAirport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr const char* kAirportReportWord = "airport";
constexpr auto kAirportScriptTimeout = std::chrono::seconds(60);
// The lot's cell, and the cell the view looks at, beside the stand.
constexpr int kAirportCellX = 24;
constexpr int kAirportCellZ = 24;
constexpr int kAirportViewCellX = kAirportCellX;
constexpr int kAirportViewCellZ = kAirportCellZ + 1;
constexpr double kAirportCellMetres = 16.0;
// The airplane's box is found to a metre or so on each side.
constexpr double kAirplaneAtHome = 4.0;

// The shared reports, and the airplane found through the occupant counts.
std::string AirportScriptStart()
{
    return "local plane = \"" + OccupantKindText(GameDataFolder::kAirplaneGroup) + "\"\n" +
           "local airportLot = " + std::to_string(GameDataFolder::kAirportLotID) + "\n" +
           "local lotCell = {" + std::to_string(kAirportCellX) + ", " + std::to_string(kAirportCellZ) +
           "}\n" + "local viewCell = {" + std::to_string(kAirportViewCellX) + ", " +
           std::to_string(kAirportViewCellZ) + "}\n" + ScriptWithReports(kAirportReportWord) +
           ScriptAircraftLocator();
}

// Places the airport, waits for its airplane, says where it stands, and
// again a while later, and quick-saves the city.
std::string AirportParkedScript()
{
    return AirportScriptStart() + R"(
report("established", vqmapp.SetCityEstablished(1))
report("lot", vqmapp.PlaceLot(airportLot, lotCell[1], lotCell[2], 0, false))
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", viewCell[1], viewCell[2]))
report("speed", vqmapp.SimSpeedFast())
local frames = 0
while all(plane) == 0 and frames < 600 do frames = frames + 1; coroutine.yield() end
wait(30)
report("hosted", all(plane), locate(plane))
report("markers", count("Prop", string.format("CellRect:%d %d %d %d",
  lotCell[1] - 8, lotCell[2] - 4, lotCell[1] + 8, lotCell[2] + 6)))
wait(200)
report("later", all(plane), locate(plane))
report("saved", vqmapp.SaveCityQuick(true))
)";
}

// The reopened city: the view on the airport, and where the airplane is.
std::string AirportReopenedScript()
{
    return AirportScriptStart() + R"(
report("view", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", viewCell[1], viewCell[2]))
wait(60)
report("opened", all(plane), locate(plane))
)";
}

class AirportInTheGame : public GameOnANewCityTest
{
protected:
    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kAirportReportWord, name);
    }
};

// The position after a count of one airplane; empty otherwise.
std::vector<double> AirplanePosition(const std::vector<std::string>& values)
{
    std::vector<double> numbers;
    if (values.size() == 4 && values[0] == "1")
        for (size_t i = 1; i < values.size(); ++i)
            numbers.push_back(std::stod(values[i]));
    return numbers;
}

// The airplane in its own colour, at zoom 3 some hundreds of pixels.
size_t AirplanePixels(const cX11Window::Picture& screen)
{
    return ScreenModelColours::PixelsOfColour(screen, GameDataFolder::kAirplaneBGRA);
}
constexpr size_t kAirplanePixels = 100;
} // namespace

TEST_F(AirportInTheGame, TheStandHostsAParkedAirplaneThatIsAtHomeAndShownAfterAReopen)
{
    ASSERT_TRUE(WriteTestScript(mFolder, "airport_parked.lua", AirportParkedScript()));
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", "-LuaScript:airport_parked.lua"}));
    ASSERT_TRUE(mGame->ReadUntil("airport later", kAirportScriptTimeout)) << mGame->Output();
    const cX11Window::Picture parked = mWindow.Grab();
    Save(parked, "airplane-parked");
    ASSERT_TRUE(mGame->ReadUntil("airport saved", kAirportScriptTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string built = mGame->Output();

    ExpectReportedStatusesZero(built, kAirportReportWord, {"established", "lot", "view", "speed", "saved"});
    // One airplane, at the stand in the middle of the lot's length,
    // standing still.
    const std::vector<double> home = AirplanePosition(Reported("hosted"));
    ASSERT_EQ(home.size(), 3u) << built;
    EXPECT_NEAR(home[0], kAirportCellX * kAirportCellMetres, kAirplaneAtHome) << built;
    EXPECT_EQ(AirplanePosition(Reported("later")), home) << "a parked airplane stays\n" << built;
    EXPECT_EQ(Reported("markers"), std::vector<std::string>{"2"}) << "the runway's two ends\n" << built;
    EXPECT_GT(AirplanePixels(parked), kAirplanePixels) << "the parked airplane is drawn at zoom 3";

    // Opened again from the quick save: parked at home, and drawn there.
    const std::vector<std::filesystem::path> saved = SavedCityFiles(mFolder);
    ASSERT_EQ(saved.size(), 1u) << built;
    ASSERT_TRUE(WriteTestScript(mFolder, "airport_reopened.lua", AirportReopenedScript()));
    ASSERT_NO_FATAL_FAILURE(
        StartTheGame({"-LoadCity:" + saved[0].string(), "-LuaScript:airport_reopened.lua"}));
    ASSERT_TRUE(mGame->ReadUntil("airport opened", kAirportScriptTimeout)) << mGame->Output();
    const cX11Window::Picture reopened = mWindow.Grab();
    Save(reopened, "airplane-reopened");
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::vector<double> again = AirplanePosition(Reported("opened"));
    ASSERT_EQ(again.size(), 3u) << mGame->Output();
    for (size_t axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(again[axis], home[axis], kAirplaneAtHome) << axis << "\n" << mGame->Output();
    EXPECT_GT(AirplanePixels(reopened), kAirplanePixels) << "the reopened airplane is drawn at zoom 3";
}
