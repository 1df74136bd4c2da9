/*
 * Turns the "behavior" table of a controller script into the sorted behaviour list of a controller
 * template. ImportBehaviorTable is the way in: it hands each table entry to ReadBehavior, which
 * starts from fixed defaults and lays the keys of the entry over them, group by group. The nested
 * random walk is read last, because it writes the same speed and acceleration fields as the
 * movement keys. Once the entries are in, the list is sorted by radius, nearest first, and by
 * priority, highest first, where radii are equal.
 */
#include "VQMAutomata/Scripts/VQMControllerTemplateReaders.h"

#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "KZLua/cIKZLua.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/Scripts/VQMControllerTemplateValues.h"
#include "VQMAutomata/Scripts/VQMScriptTableWalk.h"
#include "VQMAutomata/States/tBehaviorTemplate.h"
#include "VQMLib/Lua/KZLuaHelp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
using tFloatRange = tBehaviorTemplate::tRange<float>;

// A behaviour the script gives no radius applies at any distance, so it
// sorts after every other.
tBehaviorTemplate ScriptBehaviorDefaults()
{
    // Only these three fields get script defaults; the others start with whatever
    // tBehaviorTemplate gives them itself.
    tBehaviorTemplate behavior;
    behavior.radius = std::numeric_limits<float>::max();
    behavior.priority = 0;
    behavior.acceleration = 0.0f;
    return behavior;
}

// Reads into a local pair first, so the range keeps its earlier value unless ReadRange reports
// success.
void ReadFloatRange(cIKZLua* lua, const char* name, int tableIndex, tFloatRange& range)
{
    if (std::pair<float, float> read; VQMControllerTemplateValues::ReadRange(lua, name, tableIndex, read))
        range = {read.first, read.second};
}

void ReadSpeedRange(cIKZLua* lua, int tableIndex, tBehaviorTemplate& behavior)
{
    if (std::pair<int32, int32> read; VQMControllerTemplateValues::ReadRange(lua, "kph", tableIndex, read))
        behavior.kph = {read.first, read.second};
}

void ReadFlag(cIKZLua* lua, const char* name, int tableIndex, bool& flag)
{
    KZLuaHelp::ReadTableField(lua, name, flag, tableIndex);
}

// Starts from no turn: a lone number gives the spread only.
void ReadTurn(cIKZLua* lua, int tableIndex, tBehaviorTemplate& behavior)
{
    behavior.turn = {0.0f, 0.0f};
    VQMScriptTableWalk::WithField(lua, "turn", tableIndex,
                                  [&](int value)
                                  {
                                      // A list such as {30, 90} gives spread 30 and base 90; a
                                      // lone 45 gives spread 45 and leaves base at 0. The spread
                                      // comes first in the script, so swapping the two indexes
                                      // would change the meaning of existing scripts.
                                      const std::vector<double> turn =
                                          VQMControllerTemplateValues::NumbersAt(lua, value);
                                      if (!turn.empty())
                                          behavior.turn.spread = nHBLua5Numbers::NarrowToFloat(turn[0]);
                                      if (turn.size() >= 2)
                                          behavior.turn.base = nHBLua5Numbers::NarrowToFloat(turn[1]);
                                  });
}

// The walk's own speed and acceleration replace those of the behaviour.
void ReadRandomWalk(cIKZLua* lua, int walkIndex, tBehaviorTemplate& behavior)
{
    ReadFloatRange(lua, "delay", walkIndex, behavior.walkDelay);
    ReadTurn(lua, walkIndex, behavior);
    ReadFloatRange(lua, "strength", walkIndex, behavior.strength);
    ReadFloatRange(lua, "idle_delay", walkIndex, behavior.idleDelay);
    ReadFloatRange(lua, "idle_time", walkIndex, behavior.idleTime);
    behavior.deceleration = 0.0f;
    VQMControllerTemplateValues::ReadNumber(lua, "deceleration", walkIndex, behavior.deceleration);
    // A walk without a usable "kph" leaves the speed that ReadMovement stored for the behaviour.
    ReadSpeedRange(lua, walkIndex, behavior);
    // Unlike the speed, the acceleration is cleared before the read, so the value from the
    // behaviour's own "acceleration" key does not carry over into a behaviour that has a walk
    // table.
    behavior.acceleration = 0.0f;
    VQMControllerTemplateValues::ReadNumber(lua, "acceleration", walkIndex, behavior.acceleration);
}

void ReadAnimsAndSounds(cIKZLua* lua, int tableIndex, tBehaviorTemplate& behavior)
{
    VQMScriptTableWalk::WithField(lua, "anims", tableIndex,
                                  [&](int anims)
                                  { behavior.anims = VQMControllerTemplateValues::TextsAt(lua, anims); });
    // Sounds are taken from a table only; a single value under "sfx" leaves the list as it was.
    // The animations above have no such check and pass whatever the key holds to TextsAt.
    VQMScriptTableWalk::WithField(lua, "sfx", tableIndex,
                                  [&](int sounds)
                                  {
                                      if (lua->IsTable(sounds))
                                          behavior.sfx =
                                              VQMControllerTemplateValues::HexValuesAt(lua, sounds);
                                  });
}

void ReadMovement(cIKZLua* lua, int tableIndex, tBehaviorTemplate& behavior)
{
    ReadFloatRange(lua, "kph_multiply", tableIndex, behavior.kphMultiply);
    ReadSpeedRange(lua, tableIndex, behavior);
    VQMControllerTemplateValues::ReadNumber(lua, "acceleration", tableIndex, behavior.acceleration);
    ReadFlag(lua, "ignore_paths", tableIndex, behavior.ignorePaths);
    ReadFlag(lua, "ignore_roads", tableIndex, behavior.ignoreRoads);
    ReadFlag(lua, "ignore_terrain", tableIndex, behavior.ignoreTerrain);
    ReadFlag(lua, "ignore_attractors", tableIndex, behavior.ignoreAttractors);
    ReadFlag(lua, "avoid_lots", tableIndex, behavior.avoidLots);
    ReadFlag(lua, "avoid_roads", tableIndex, behavior.avoidRoads);
    VQMControllerTemplateValues::ReadNumber(lua, "path_offset", tableIndex, behavior.pathOffset);
}

// Builds one behaviour from the table at tableIndex. The result is returned by value, so nothing
// reaches the template until the whole entry has been read.
tBehaviorTemplate ReadBehavior(cIKZLua* lua, int tableIndex)
{
    tBehaviorTemplate behavior = ScriptBehaviorDefaults();
    uint32 state = 0;
    VQMControllerTemplateValues::ReadNumber(lua, "state", tableIndex, state);
    behavior.state = state;
    VQMControllerTemplateValues::ReadNumber(lua, "radius", tableIndex, behavior.radius);
    VQMControllerTemplateValues::ReadNumber(lua, "percentage", tableIndex, behavior.percentage);
    // The priority is read unsigned but stored signed. Capping it first turns 3000000000 into
    // 2147483647; a plain conversion would make it negative and sort the behaviour behind the
    // others of its radius.
    if (uint32 priority = 0; VQMControllerTemplateValues::ReadNumber(lua, "priority", tableIndex, priority))
        behavior.priority = int32(std::min<uint32>(priority, uint32(std::numeric_limits<int32>::max())));
    ReadAnimsAndSounds(lua, tableIndex, behavior);
    VQMControllerTemplateValues::ReadNumber(lua, "timeout", tableIndex, behavior.timeout);
    ReadFlag(lua, "final", tableIndex, behavior.final);
    ReadMovement(lua, tableIndex, behavior);
    // Has to follow ReadMovement: if the two were swapped, the behaviour's own "kph" and
    // "acceleration" would overwrite those of the walk.
    VQMScriptTableWalk::WithField(lua, "random_walk", tableIndex,
                                  [&](int walk)
                                  {
                                      if (lua->IsTable(walk))
                                          ReadRandomWalk(lua, walk, behavior);
                                  });
    return behavior;
}

// A radius that is not a number sorts last, so that the order stays strict.
float SortRadius(const tBehaviorTemplate& behavior)
{
    // Comparisons with NaN are false both ways, which would make it equal to every radius and
    // break the ordering std::stable_sort requires. As infinity it lands even behind a behaviour
    // without a radius, which holds the largest finite float.
    return std::isnan(behavior.radius) ? std::numeric_limits<float>::infinity() : behavior.radius;
}

// Radius and priority pairs (50, 1), (10, 0) and (10, 5) end up as (10, 5), (10, 0), (50, 1).
bool ComesFirst(const tBehaviorTemplate& a, const tBehaviorTemplate& b)
{
    if (SortRadius(a) != SortRadius(b))
        return SortRadius(a) < SortRadius(b);
    return a.priority > b.priority;
}
} // namespace

namespace VQMControllerTemplateReaders
{
void ImportBehaviorTable(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    // Cleared before the key is looked up, so a script without a "behavior" table leaves the
    // template with no behaviours instead of its earlier ones.
    controllerTemplate.behaviors.clear();
    VQMScriptTableWalk::WithField(
        lua, "behavior", tableIndex,
        [&](int behaviors)
        {
            VQMScriptTableWalk::ForEachTableEntry(
                lua, behaviors,
                [&](int entry) { controllerTemplate.behaviors.push_back(ReadBehavior(lua, entry)); });
        });
    // The stable sort keeps entries with equal radius and equal priority in the order the table
    // walk delivered them.
    std::stable_sort(controllerTemplate.behaviors.begin(), controllerTemplate.behaviors.end(), &ComesFirst);
}
} // namespace VQMControllerTemplateReaders
