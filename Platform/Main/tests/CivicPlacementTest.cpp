// The built game on the generated data folder, driven by a test script as a
// player's hand would drive it: the script lays a road, takes the lot
// placement tool for the folder's civic fire station through the view's
// command, holds the cursor beside the road and clicks there; then it lays
// a named label on the ground, and with the label tool drags it onto the
// road. At each step it waits for the test to look at the screen, and it
// reports what the game answers: the lot's building and the funds.
#include "Platform/Main/tests/GameOnANewCity.h"
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr const char* kCivicScriptName = "civic_placement.lua";
constexpr const char* kCivicReportWord = "civic";
// The sanitizer build on a shared machine draws a few frames a second.
constexpr auto kStepTimeout = std::chrono::seconds(90);
constexpr auto kCivicShotTimeout = std::chrono::seconds(20);
constexpr uint32 kCityViewWindow = 0x9A47B417;

// The road runs along row 10; the view looks at the cell south of it, where
// the 2 × 2 lot centred on the cursor covers cells 10 to 11 across and 11
// to 12 down, its front on the road. The labels go further east.
std::string CivicScript(const std::filesystem::path& shots)
{
    return "local lot = " + std::to_string(GameDataFolder::kCivicFireStationLotID) +
           "\nlocal view = " + std::to_string(kCityViewWindow) + "\nlocal shots = \"" + shots.string() +
           "/\"\n" + R"(
while not (vqmgame and vqmgame.budget) do coroutine.yield() end
local function report(name, ...)
  local words = {}
  for i = 1, select("#", ...) do words[i] = tostring(select(i, ...)) end
  print("civic " .. name .. " " .. table.concat(words, " "))
  io.stdout:flush()
end
local function count(...)
  local _, found = vqmapp.GetOccupantCount(...)
  return found
end
local function wait(frames) for _ = 1, frames do coroutine.yield() end end
-- The test looks at the screen, then leaves a file of the step's name.
local function shot(name)
  report("shot", name)
  while true do
    local file = io.open(shots .. name, "r")
    if file then file:close() return end
    coroutine.yield()
  end
end
-- The cursor held over the middle of the city view, where its target is.
local function cursorToTarget(x, z)
  vqmapp.SetViewTarget("cell", x, z)
  wait(10)
  return vqmapp.HBWinMoveCursorToWindow(view, 0, 400, true)
end
local function click()
  return vqmapp.HBWinGenerateInputEvent("cursorKey", "down", "left"),
         vqmapp.HBWinGenerateInputEvent("cursorKey", "up", "left")
end
local function funds() return vqmgame.budget.total_funds() end
local site = "CellRect:10 11 11 12"

report("established", vqmapp.SetCityEstablished(1))
report("road", vqmapp.PlaceNetwork("Road", 2, 10, 20, 10))
report("zoom", vqmapp.Zoom3(), vqmapp.SetViewTarget("cell", 10, 11))
wait(10)
shot("untouched")

local before = funds()
report("tool", vqmapp.PlaceLotTool(lot))
report("hold", vqmapp.HBWinEnableUserInput(1, "cursor"))
report("cursor", cursorToTarget(10, 11))
wait(5)
shot("preview")
report("click", click())
report("placed", count("Building", site), before, funds())
report("cancel", vqmapp.Cancel())
wait(10)
shot("placed")

-- A label the script names, on open ground beside the road: the label tool
-- picks it up and lays it on the road, where it runs along the road in the
-- road's colour.
report("label-tool", vqmapp.LabelTool())
report("named", vqmapp.TextDecal("Harbour", 14 * 16 + 8, 13 * 16 + 8, 2.0))
report("cursor", cursorToTarget(14, 13))
wait(5)
shot("named-label")
report("press", vqmapp.HBWinGenerateInputEvent("cursorKey", "down", "left"))
report("cursor", cursorToTarget(14, 10))
wait(5)
shot("label-held")
report("release", vqmapp.HBWinGenerateInputEvent("cursorKey", "up", "left"))
report("free", vqmapp.HBWinEnableUserInput(0, "cursor"))
wait(10)
shot("label-on-road")
-- Laid down, it is drawn with the ground: a new view keeps it.
report("zoom", vqmapp.Zoom2())
wait(10)
report("zoom", vqmapp.Zoom3())
wait(10)
shot("label-after-zoom")
report("done", 1)
)";
}

int Channel(uint32_t rgb, int shift)
{
    return int(rgb >> shift & 0xFF);
}

// The station's magenta: red and blue well above green, which neither the
// grass, the road nor the lot's tiles have. Faded, as the preview draws it,
// it stays so by less.
bool LooksMagenta(uint32_t rgb, int margin)
{
    const int r = Channel(rgb, 16), g = Channel(rgb, 8), b = Channel(rgb, 0);
    return r > g + margin && b > g + margin;
}

// A white label's text half drawn over the grass: a pale grey-green that
// neither the grass, the road nor the station comes near.
bool LooksPaleOnGrass(uint32_t rgb)
{
    const int r = Channel(rgb, 16), g = Channel(rgb, 8), b = Channel(rgb, 0);
    return r > 95 && b > 85 && g > 90 && g < r + 35 && std::abs(r - b) < 30;
}

// The road label's yellow, half drawn over the road's grey once laid down.
bool LooksYellow(uint32_t rgb)
{
    const int r = Channel(rgb, 16), g = Channel(rgb, 8), b = Channel(rgb, 0);
    return r > 110 && g > 100 && b < 70 && r - b > 60;
}

// The city's part of the screen: above the control panel and beside the
// open panel's column at the top left, whose buttons are light grey.
bool OnTheCity(const cX11Window::Picture& screen, int x, int y)
{
    constexpr size_t kOpenPanelButtons = 2;
    const int panelBottom =
        GameDataFolder::ColumnButtonArea(kOpenPanelButtons - 1).bottom + GameDataFolder::kPanelTop;
    const bool onThePanel = x < GameDataFolder::kMenuBesideButton && y < panelBottom;
    return y < screen.height * 85 / 100 && !onThePanel;
}

size_t PixelsThat(const cX11Window::Picture& screen, const std::function<bool(uint32_t)>& looks)
{
    size_t count = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            count += OnTheCity(screen, x, y) && looks(screen.At(x, y)) ? 1 : 0;
    return count;
}

constexpr int kPreviewMargin = 12;
constexpr int kBuildingMargin = 60;
// A box of 20 m at zoom 3 covers a few thousand pixels; its faded preview
// and the text's strokes some hundreds.
constexpr size_t kBuildingPixels = 1000;
constexpr size_t kPreviewPixels = 300;
constexpr size_t kTextPixels = 150;

class CivicPlacement : public GameOnANewCityTest
{
protected:
    std::vector<std::string> Reported(const std::string& name) const
    {
        return ::ReportedValues(mGame->Output(), kCivicReportWord, name);
    }

    // Waits for the script to stop at the step, keeps the screen once it
    // shows what the step should, and lets the script go on.
    cX11Window::Picture ShotOf(const std::string& step, const std::function<bool(uint32_t)>& looks,
                               size_t least)
    {
        EXPECT_TRUE(mGame->ReadUntil("civic shot " + step, kStepTimeout)) << mGame->Output();
        const cX11Window::Picture screen = GrabUntil(
            mWindow, [&](const cX11Window::Picture& shown) { return PixelsThat(shown, looks) >= least; },
            kCivicShotTimeout);
        Save(screen, step);
        RecordProperty(step + "_pixels", std::to_string(PixelsThat(screen, looks)));
        std::ofstream(mFolder / step) << "seen\n";
        return screen;
    }
};
} // namespace

TEST_F(CivicPlacement, APlacedFireStationShowsItsPreviewThenStandsOnItsPaidLotAndALabelLiesOnTheRoad)
{
    ASSERT_TRUE(WriteTestScript(mFolder, kCivicScriptName, CivicScript(std::filesystem::absolute(mFolder))));
    // "on" founds the new city on flat ground.
    ASSERT_NO_FATAL_FAILURE(StartTheGame({"-NewCity:on", std::string("-LuaScript:") + kCivicScriptName}));

    const auto faded = [](uint32_t rgb) { return LooksMagenta(rgb, kPreviewMargin); };
    const auto building = [](uint32_t rgb) { return LooksMagenta(rgb, kBuildingMargin); };
    const cX11Window::Picture untouched = ShotOf("untouched", faded, 0);
    EXPECT_EQ(PixelsThat(untouched, faded), 0u) << "nothing is magenta before the tool";
    const cX11Window::Picture preview = ShotOf("preview", faded, kPreviewPixels);
    EXPECT_GE(PixelsThat(preview, faded), kPreviewPixels) << "the preview stands under the cursor";
    const cX11Window::Picture placed = ShotOf("placed", building, kBuildingPixels);
    EXPECT_GE(PixelsThat(placed, building), kBuildingPixels) << "the placed station is drawn";

    // The cost indicator beside the cursor is yellow too; the tool has gone.
    EXPECT_EQ(PixelsThat(placed, LooksYellow), 0u);
    EXPECT_EQ(PixelsThat(placed, LooksPaleOnGrass), 0u);
    const cX11Window::Picture named = ShotOf("named-label", LooksPaleOnGrass, kTextPixels);
    EXPECT_GE(PixelsThat(named, LooksPaleOnGrass), kTextPixels)
        << "the named label's text shows on the ground";
    for (const char* step : {"label-held", "label-on-road", "label-after-zoom"})
    {
        const cX11Window::Picture label = ShotOf(step, LooksYellow, kTextPixels);
        EXPECT_GE(PixelsThat(label, LooksYellow), kTextPixels)
            << step << ": the label's text shows on the road";
    }

    ASSERT_TRUE(mGame->ReadUntil("civic done", kStepTimeout)) << mGame->Output();
    EXPECT_EQ(QuitTheGame(), 0) << mGame->Output();
    const std::string& output = mGame->Output();

    ExpectReportedStatusesZero(output, kCivicReportWord,
                               {"established", "road", "zoom", "tool", "hold", "cursor", "click", "cancel",
                                "label-tool", "named", "press", "release", "free"});
    // The click built the lot with its building, and the treasury paid the
    // building's cost.
    const std::vector<std::string> placedValues = Reported("placed");
    ASSERT_EQ(placedValues.size(), 3u) << output;
    EXPECT_EQ(placedValues[0], "1") << output;
    EXPECT_EQ(std::stoll(placedValues[1]) - std::stoll(placedValues[2]),
              GameDataFolder::kCivicFireStationCost)
        << output;
}
