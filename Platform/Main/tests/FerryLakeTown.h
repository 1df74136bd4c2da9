#pragma once
#include "Platform/StarterData/Civic/GameDataUtilities.h"
#include "Platform/StarterData/Transport/GameDataFerry.h"

#include <string>

// A town on a lake for the process tests whose commuters take the ferry, in
// cells of a flat new city. The open water between the terminals runs from
// kLakeWest to kLakeEast across and kLakeNorth to kLakeSouth down. The
// terminals stand beside its west and east sides on rows kTerminalRow and
// the next, their water columns lowered into the lake with it. A road runs
// north to south beside each terminal, from kTownNorth to kTownSouth, with
// homes zoned kZoneDepth cells deep west of the west road from kHomesNorth
// and shops east of the east road. No road joins the shores. A few shops
// north of the homes give them jobs on their own roads, without which they
// would not stay; the rest of their commuters cross by ferry. Nothing grows
// without power: a coal plant beside the zones of each shore, a cell off
// their outer side on row kPlantRow, powers them, for zoned land conducts
// power two cells around.
namespace FerryLakeTown
{
constexpr int kLakeWest = 20;
constexpr int kLakeEast = 27;
constexpr int kLakeNorth = 13;
constexpr int kLakeSouth = 32;
constexpr int kTerminalRow = 22;
constexpr int kWestTerminal = kLakeWest - GameDataFolder::kFerryTerminalLotSide;
constexpr int kEastTerminal = kLakeEast + 1;
// The lake's floor, below the sea.
constexpr int kLakeDepth = 10;
constexpr int kTownNorth = 10;
constexpr int kTownSouth = 35;
constexpr int kZoneDepth = 4;
constexpr int kHomesNorth = kTownNorth + 6;
constexpr int kWestRoad = kWestTerminal - 1;
constexpr int kEastRoad = kEastTerminal + GameDataFolder::kFerryTerminalLotSide;
// The plants' middle cells.
constexpr int kPlantRow = (kTownNorth + kTownSouth) / 2;
constexpr int kWestPlant = kWestRoad - kZoneDepth - 2 - GameDataFolder::kCoalPlantLotSide / 2;
constexpr int kEastPlant = kEastRoad + kZoneDepth + 2 + GameDataFolder::kCoalPlantLotSide / 2;
constexpr int kLowDensityResidential = 1;
constexpr int kLowDensityCommercial = 4;
// A ferry that went there and back: seen at one end, the other and the
// first again.
constexpr size_t kEndsThereAndBack = 3;

// The layout as a script's locals, with rect(x1, z1, x2, z2), a cell
// rectangle's name, and the rectangles of the terminals' lots (westLot,
// eastLot), the zones (homes, shops), the lake and the water at each end
// of it (westWater, eastWater); lakeMiddle, its middle column; ferryKind,
// the ferry's occupant kind; endsThereAndBack, kEndsThereAndBack.
inline std::string ScriptLocals()
{
    const auto number = [](const char* name, long long value)
    { return std::string("local ") + name + " = " + std::to_string(value) + "\n"; };
    return R"(local function rect(x1, z1, x2, z2) return "CellRect:" .. x1 .. " " .. z1 .. " " .. x2 .. " " .. z2 end
)" + number("lakeWest", kLakeWest) +
           number("lakeEast", kLakeEast) + number("lakeNorth", kLakeNorth) + number("lakeSouth", kLakeSouth) +
           number("lakeDepth", kLakeDepth) + number("terminalRow", kTerminalRow) +
           number("westTerminal", kWestTerminal) + number("eastTerminal", kEastTerminal) +
           number("terminalLot", GameDataFolder::kFerryTerminalLotID) +
           number("waterEast", GameDataFolder::kFerryTerminalWaterEastFacing) +
           number("waterWest", GameDataFolder::kFerryTerminalWaterWestFacing) +
           number("ferryGroup", GameDataFolder::kFerryGroup) + number("townNorth", kTownNorth) +
           number("townSouth", kTownSouth) + number("westRoad", kWestRoad) + number("eastRoad", kEastRoad) +
           number("zoneDepth", kZoneDepth) + number("homesNorth", kHomesNorth) +
           number("endsThereAndBack", kEndsThereAndBack) + number("residential", kLowDensityResidential) +
           number("commercial", kLowDensityCommercial) + number("plantLot", GameDataFolder::kCoalPlantLotID) +
           number("westPlant", kWestPlant) + number("eastPlant", kEastPlant) + number("plantRow", kPlantRow) +
           R"(local ferryKind = string.format("0x%X", ferryGroup)
local westLot = rect(westTerminal, terminalRow, westTerminal + 1, terminalRow + 1)
local eastLot = rect(eastTerminal, terminalRow, eastTerminal + 1, terminalRow + 1)
local lakeMiddle = math.floor((lakeWest + lakeEast) / 2)
local homes = rect(westRoad - zoneDepth, homesNorth, westRoad - 1, townSouth)
local shops = rect(eastRoad + 1, townNorth, eastRoad + zoneDepth, townSouth)
local lake = rect(lakeWest - 1, lakeNorth, lakeEast + 1, lakeSouth)
local westWater = rect(westTerminal + 1, lakeNorth, lakeWest + 1, lakeSouth)
local eastWater = rect(lakeEast - 1, lakeNorth, eastTerminal, lakeSouth)
)";
}

// After ScriptLocals and the ferry terminals' script functions:
// buildTheTown(), the roads, the terminals, the zones and the plants laid
// out, each step's status reported ("roads", "zoned", "plants"), and funds
// deposited for the years the tests watch; and growTheTown(leastHomes,
// leastShops), the homes and shops counted every few frames until that
// many stand or its patience ends, and reported ("grown").
inline std::string TownFunctions()
{
    return R"(local function buildTheTown()
  report("roads", vqmapp.PlaceNetwork("Road", westRoad, townNorth, westRoad, townSouth),
    vqmapp.PlaceNetwork("Road", eastRoad, townNorth, eastRoad, townSouth))
  placeTheTerminals()
  -- Each zoning's status alone, without its cost.
  report("zoned", (vqmapp.PlaceZone(residential, westRoad - zoneDepth, homesNorth, westRoad - 1, townSouth)),
    (vqmapp.PlaceZone(commercial, westRoad - zoneDepth, townNorth, westRoad - 1, homesNorth - 3)),
    (vqmapp.PlaceZone(commercial, eastRoad + 1, townNorth, eastRoad + zoneDepth, townSouth)))
  report("plants", vqmapp.PlaceLot(plantLot, westPlant, plantRow, 0, false),
    vqmapp.PlaceLot(plantLot, eastPlant, plantRow, 0, false))
  -- Two plants and the terminals cost more a month than a small town pays:
  -- without funds for the years a test watches, the city falls below the
  -- least funds in its second year and closes for the region, ferry and all.
  -- Days pass unpaced, so a long watch on a quiet machine spans a century.
  vqmgame.budget.deposit_funds(10000000)
end
local function growTheTown(leastHomes, leastShops)
  local h, s = 0, 0
  for step = 1, 3000 do
    wait(10)
    h, s = count("Building", homes), count("Building", shops)
    if h >= leastHomes and s >= leastShops then break end
  end
  report("grown", h, s)
end
)";
}
} // namespace FerryLakeTown
