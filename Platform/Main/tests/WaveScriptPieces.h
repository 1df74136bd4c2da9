#pragma once
#include "Platform/Main/tests/ScriptReports.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"

#include <string>

// Pieces of test scripts that several process tests share: each defines
// script functions, to be placed after ScriptWithReports (or a start that
// gives report, wait, count and centre in the same way) and after the
// locals each names.
namespace WaveScriptPieces
{
// clickTheViewMiddle(prefix): the cursor moved to the middle of the city
// view, which is where the view's target shows, and a left click there; each
// step's status reported under the prefix and "cursor", "press", "release".
inline std::string ClickTheViewMiddle()
{
    return R"(local function clickTheViewMiddle(prefix)
  report(prefix .. "cursor", vqmapp.HBWinMoveCursorToWindow(0x9A47B417, 0, 400, true))
  report(prefix .. "press", vqmapp.HBWinGenerateInputEvent("cursorKey", "down", "left"))
  report(prefix .. "release", vqmapp.HBWinGenerateInputEvent("cursorKey", "up", "left"))
end
)";
}

// After ClickTheViewMiddle: send(name, button, cell), the panel's button
// pressed to start its dispatch tool and a click that sends the unit to the
// cell; and away(at, home, rise, move), whether a position {x, y, z} is that
// much higher than home and that far from it across the ground.
inline std::string SendByButton()
{
    return R"(local function send(name, button, cell)
  report(name .. "-target", vqmapp.SetViewTarget("cell", cell[1], cell[2]))
  wait(10)
  report(name .. "-button", vqmapp.HBWinClickButton(button))
  wait(10)
  clickTheViewMiddle(name .. "-")
  wait(5)
end
local function away(at, home, rise, move)
  return at[1] and at[2] > home[2] + rise and math.sqrt((at[1] - home[1]) ^ 2 + (at[3] - home[3]) ^ 2) > move
end
)";
}

// vehicleColumn(): the first column of cells, up to the local lastColumn,
// that holds a vehicle of the local group (an occupant kind's text) within
// two rows of the local road's row (road[2]); -1 when none does.
inline std::string VehicleColumn()
{
    return R"(local function vehicleColumn()
  for x = 0, lastColumn do
    local _, count = vqmapp.GetOccupantCount("Vehicle", group, "CellRect:" .. x .. " " .. (road[2] - 2) ..
                                             " " .. x .. " " .. (road[2] + 2))
    if count and count > 0 then return x end
  end
  return -1
end
)";
}

// watch(zoom): eight cars of the local carGroup put on the four arms of the
// crossing at the locals crossCellX, crossCellZ and followed: the first that
// stands still by the crossing for a second is "held" (its offset from the
// crossing's middle), and followed until it has driven through; then
// "crossed" (how long it stood, where, how many other cars went through
// meanwhile, whether it drove through) and "people" (four people of the
// local pedestrianGroup put on the arms, how many the city has, how many
// walked), each under the zoom. Needs the locals carKind and seconds().
inline std::string CrossingWatch()
{
    return R"(local crossX, crossZ = centre(crossCellX), centre(crossCellZ)
local starts = {}
for i, step in ipairs({{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}}) do
  starts[i] = {crossCellX + step[1], crossCellZ + step[2]}
end
local function offset(car)
  local there, x, z = pcall(function() return car.x(), car.z() end)
  if there then return x - crossX, z - crossZ end
end
local function inCrossing(dx, dz) return math.abs(dx) < 8 and math.abs(dz) < 8 end
-- Before the crossing on one of its arms, by its near edge.
local function beforeCrossing(dx, dz)
  local along, across = math.max(math.abs(dx), math.abs(dz)), math.min(math.abs(dx), math.abs(dz))
  return along > 8 and along < 14 and across < 4
end
local function watch(zoom)
  local cars, state = {}, {}
  for i, at in ipairs(starts) do
    cars[i] = vqmgame.automata.create_automaton(carGroup, centre(at[1]), 0, centre(at[2]))
    state[i] = {}
  end
  report("made" .. zoom, count("Vehicle", carKind, string.format("CellRect:%d %d %d %d", crossCellX - 4,
    crossCellZ - 4, crossCellX + 4, crossCellZ + 4)))
  local people, from = {}, {}
  for i = 5, 8 do
    local person = vqmgame.automata.create_automaton(pedestrianGroup, centre(starts[i][1]), 0, centre(starts[i][2]))
    if person then
      people[#people + 1] = person
      from[#people] = {offset(person)}
    end
  end
  local held, heldSince, stood, heldX, heldZ, through, entered = nil, nil, 0, 0, 0, 0, false
  for frame = 1, 3000 do
    wait(1)
    local now = seconds()
    for i, car in ipairs(cars) do
      local dx, dz = offset(car)
      local s = state[i]
      if dx then
        local moved = s.x and math.sqrt((dx - s.x) ^ 2 + (dz - s.z) ^ 2) or 1
        if moved < 0.01 then s.still = s.still or now else s.still = nil end
        local inside = inCrossing(dx, dz)
        if inside and not s.inside and held and i ~= held and heldSince then through = through + 1 end
        s.x, s.z, s.inside = dx, dz, inside
        if not held and s.still and now - s.still > 1 and beforeCrossing(dx, dz) then
          held, heldSince, heldX, heldZ = i, s.still, dx, dz
          report("held" .. zoom, string.format("%.1f", dx), string.format("%.1f", dz))
        end
      end
    end
    if held then
      local s = state[held]
      if heldSince and not s.still then stood, heldSince = now - heldSince, nil end
      if s.inside then entered = true end
      if entered and s.x and not s.inside then break end
      if not s.x then break end
    end
  end
  report("crossed" .. zoom, string.format("%.2f", stood), string.format("%.1f", heldX), string.format("%.1f", heldZ),
    through, tostring(entered and state[held or 1].inside == false))
  local walked = 0
  for i, person in ipairs(people) do
    local dx, dz = offset(person)
    if dx and math.sqrt((dx - from[i][1]) ^ 2 + (dz - from[i][2]) ^ 2) > 1 then walked = walked + 1 end
  end
  report("people" .. zoom, #people, count("Pedestrian", "CellRect:0 0 63 63"), walked)
  for i, car in ipairs(cars) do pcall(function() car.remove() end) end
  for i, person in ipairs(people) do pcall(function() person.remove() end) end
  wait(30)
end
)";
}

// After ScriptSignals: traffic(zoom, road), the cars and people that
// the city's own traffic brings into the cell rectangle road, watched until
// leastCars cars drive there at once ("shot" and the zoom reported then,
// for a screenshot), and on until the test has its shot and a person and
// cars that went away were seen too; reported as "traffic" and the zoom:
// the most cars and people seen, and how often the cars became fewer, which
// they do as the spawned traffic is recalled or drives away.
inline std::string RoadTraffic(int leastCars)
{
    return "local carsKind, peopleKind = \"" + OccupantKindText(GameDataFolder::kCarGroup) + "\", \"" +
           OccupantKindText(GameDataFolder::kPedestrianGroup) + "\"\n" +
           R"(local function traffic(zoom, road)
  local cars, people, fewer, last, step = 0, 0, 0, 0, 0
  local function look()
    wait(10)
    local now = count(carsKind, road) or 0
    cars, people = math.max(cars, now), math.max(people, count(peopleKind, road) or 0)
    if now < last then fewer = fewer + 1 end
    last = now
  end
  repeat look(); step = step + 1 until cars >= )" +
           std::to_string(leastCars) + R"( or step >= 300
  report("shot" .. zoom)
  step = 0
  repeat look(); step = step + 1 until (signalled("shot" .. zoom) and people > 0 and fewer > 0) or step >= 300
  report("traffic" .. zoom, cars, people, fewer)
end
)";
}

// The ferry's lake and its terminals, after the locals that lay them out:
// sea-level functions lakeBelowSea() and lowerTheLake(sea), which lays the
// town's ground low first; the terminals' placeTheTerminals() ("terminals",
// "waited" and "placed" reported) and terminalsStanding(); and the ferry's
// waitForAFerry(frames); ferryEnds(), a look at the ends of the lake ("W",
// "E") where it is seen, which answers the ends seen so far, once a visit;
// and followTheFerry(steps, visits), those ends followed until it has
// visited that many or the steps run out.
inline std::string FerryTerminals()
{
    return R"(local function waitForAFerry(frames)
  local waited = 0
  while waited < frames and count(ferryKind, lake) == 0 do
    wait(10)
    waited = waited + 10
  end
  return count(ferryKind, lake)
end
local function ferryEnds()
  local ends, last = "", ""
  return function()
    local at = count(ferryKind, westWater) > 0 and "W" or count(ferryKind, eastWater) > 0 and "E" or ""
    if at ~= "" and at ~= last then ends, last = ends .. at, at end
    return ends
  end
end
local function followTheFerry(steps, visits)
  local look, ends = ferryEnds(), ""
  for step = 1, steps do
    if #ends >= visits then break end
    wait(4)
    ends = look()
  end
  return ends
end
local function lakeBelowSea()
  local seaStatus, sea = vqmapp.GetSeaLevel()
  local bedStatus, bed = vqmapp.GetCellAltitude(lakeMiddle, terminalRow)
  return bedStatus, bed < sea
end
local function terminalsStanding()
  return count("Building", westLot), count("Building", eastLot), count("Prop", westLot), count("Prop", eastLot)
end
-- The town stands on low ground a little above the sea, where a flat city
-- off the region's tiles starts: a tile's flat ground lies high above it.
-- The terminals' water columns go under with the lake, so that the water
-- beside them is deep enough for boats.
local townAboveSea, cityVertices = 45, 64
local function lowerTheLake(sea)
  report("lake", vqmapp.SetCellAltitude(0, 0, cityVertices, cityVertices, sea + townAboveSea),
    vqmapp.SetCellAltitude(westTerminal + 1, lakeNorth, eastTerminal + 1, lakeSouth + 1, sea - lakeDepth))
end
-- A lot's props come once its building stands.
local function placeTheTerminals()
  report("terminals", vqmapp.PlaceLot(terminalLot, westTerminal + 1, terminalRow + 1, waterEast, false),
    vqmapp.PlaceLot(terminalLot, eastTerminal + 1, terminalRow + 1, waterWest, false))
  local waited = 0
  while waited < 600 and (count("Prop", westLot) == 0 or count("Prop", eastLot) == 0) do
    wait(4)
    waited = waited + 4
  end
  report("waited", waited)
  report("placed", terminalsStanding())
end
)";
}
} // namespace WaveScriptPieces
