/*
 * Copies the keys of a script table into controller, attractor and generator templates.
 * ImportSharedKeys fills what the kinds of controller have in common and calls one small importer
 * per key or key group, while ImportAttractorKeys and ImportGeneratorKeys fill the rest. Most
 * fields are reset before their key is read, so importing into a used template drops the old
 * value. The time-of-day curve, the calendar, the sounds and the generator radii are the
 * exception: they stay as they were unless the script holds a usable value. Values are converted
 * and clamped here, before they are stored.
 */
#include "VQMAutomata/Scripts/VQMControllerTemplateReaders.h"

#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "KZLua/cIKZLua.h"
#include "VQMAutomata/Controllers/tAttractorTemplate.h"
#include "VQMAutomata/Controllers/tGeneratorTemplate.h"
#include "VQMAutomata/Scripts/VQMControllerTemplateValues.h"
#include "VQMAutomata/Scripts/VQMScriptTableWalk.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Lua/KZLuaTableRef.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <tuple>
#include <utility>
#include <vector>

namespace
{
using VQMControllerTemplateValues::ReadNumber;
using VQMScriptTableWalk::WithField;

// Points spread evenly from 0 to the radius; one value holds over the whole
// radius, none falls from 100 at the controller to 0 at the radius.
std::vector<VQMPoint<float>> StrengthPoints(const std::vector<double>& values, float radius)
{
    if (values.empty())
        return {{0.0f, 100.0f}, {radius, 0.0f}};
    // A single value needs its own case, since the step below divides by the number of values less
    // one.
    if (values.size() == 1)
    {
        const float strength = nHBLua5Numbers::NarrowToFloat(values[0]);
        return {{0.0f, strength}, {radius, strength}};
    }
    // Values 100, 50, 0 with radius 40 give a step of 20 and the points (0, 100), (20, 50), (40,
    // 0). The first value sits at the controller and the last at the radius.
    std::vector<VQMPoint<float>> points;
    const float step = radius / float(values.size() - 1);
    for (size_t i = 0; i < values.size(); ++i)
        points.push_back({step * float(i), nHBLua5Numbers::NarrowToFloat(values[i])});
    return points;
}

void ImportAutomataGroupNameList(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    // The names are dropped even when the key is absent or is not a table, so a lone string under
    // "automata" leaves the list empty.
    controllerTemplate.automataGroupNames.clear();
    WithField(lua, "automata", tableIndex,
              [&](int names)
              {
                  if (!lua->IsTable(names))
                      return;
                  for (const cJXString& name : VQMControllerTemplateValues::TextsAt(lua, names))
                      controllerTemplate.automataGroupNames.push_back(name);
              });
}

// Hour-to-factor pairs sorted by hour; of a repeated hour the later pair
// comes first.
void ImportTimeOfDayCurve(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    WithField(lua, "time_of_day", tableIndex,
              [&](int hours)
              {
                  if (!lua->IsTable(hours))
                      return;
                  std::vector<VQMPoint<float>> points;
                  KZLuaTableRef walk(lua, hours);
                  for (bool more = walk.begin(); more; more = walk.next())
                  {
                      // During the walk the key, here the hour, lies at -2 and its value, the
                      // factor, at -1. A pair in which either is not a number is skipped and the
                      // walk goes on.
                      if (!lua->IsNumber(-2) || !lua->IsNumber(-1))
                          continue;
                      const VQMPoint<float> point{nHBLua5Numbers::NarrowToFloat(lua->ToNumber(-2)),
                                                  nHBLua5Numbers::NarrowToFloat(lua->ToNumber(-1))};
                      // Lua promises no order for the keys of a table, so each point is inserted
                      // in front of the first one whose hour is not smaller. Hours met as 18, 6,
                      // 12 are stored as 6, 12, 18.
                      auto at = points.begin();
                      while (at != points.end() && at->x < point.x)
                          ++at;
                      points.insert(at, point);
                  }
                  // Reached for an empty table too, which replaces the earlier curve with one of
                  // no points.
                  controllerTemplate.timeOfDay.SetResponseCurveData(points);
              });
}

// Each number n enables day n mod 32; a list without numbers enables none.
void ImportCalendarField(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    WithField(lua, "calendar", tableIndex,
              [&](int days)
              {
                  // Checked before the reset below, so a value of another type leaves the earlier
                  // calendar alone.
                  if (!lua->IsTable(days) && !lua->IsNumber(days))
                      return;
                  controllerTemplate.calendar = 0;
                  // The list {0, 6} sets bits 0 and 6, giving 0x41, and 33 sets bit 1. The
                  // remainder keeps the shift below the 32 bits of the operand, as a larger shift
                  // is undefined.
                  for (double day : VQMControllerTemplateValues::NumbersAt(lua, days))
                      controllerTemplate.calendar |= 1u << (nHBLua5Numbers::TruncateToUint32(day) % 32);
              });
}

// Replaces the values only if the key holds a table or a string; otherwise the caller's list is
// untouched. A caller that wants an absent key to mean an empty list must clear it first.
void ImportHexList(cIKZLua* lua, const char* name, int tableIndex, std::vector<uint32>& values)
{
    WithField(lua, name, tableIndex,
              [&](int list)
              {
                  if (lua->IsTable(list) || lua->IsString(list))
                      values = VQMControllerTemplateValues::HexValuesAt(lua, list);
              });
}

void ImportEffectTriggerList(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    // ImportHexList leaves a list alone when its key is absent, so without these two clears the
    // triggers of an earlier import would survive.
    controllerTemplate.effectTriggers.clear();
    controllerTemplate.deactivateTriggers.clear();
    ImportHexList(lua, "effect_trigger", tableIndex, controllerTemplate.effectTriggers);
    ImportHexList(lua, "deactivate_trigger", tableIndex, controllerTemplate.deactivateTriggers);
}

void ImportControllerLifetime(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    controllerTemplate.lifetime = controllerTemplate.delay = 0.0f;
    ReadNumber(lua, "lifetime", tableIndex, controllerTemplate.lifetime);
    ReadNumber(lua, "delay", tableIndex, controllerTemplate.delay);
}

void ImportLotFlags(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    // Each key is tied to one bit of the template's flags. The values are masks that get combined,
    // so a new key needs a bit of its own.
    static constexpr std::pair<const char*, uint32> kFlagKeys[] = {
        {"transient", 0x0008},         {"use_lot_facing", 0x0010}, {"use_lot_center", 0x0020},
        {"ignore_lot", 0x0040},        {"follow_roads", 0x0080},   {"destroy_automata", 0x0100},
        {"persist_offscreen", 0x0200}, {"follow_rail", 0x0800},    {"ground_only", 0x1000}};
    controllerTemplate.flags = tControllerTemplate::kDefaultFlags;
    // Bits are only ever added to the defaults: a key set to false acts like an absent one and
    // cannot switch a default bit off.
    for (const auto& [key, flag] : kFlagKeys)
        if (bool set = false; KZLuaHelp::ReadTableField(lua, key, set, tableIndex) && set)
            controllerTemplate.flags |= flag;
}

// An absent key keeps the sounds the template had.
void ImportSFXList(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    ImportHexList(lua, "sfx", tableIndex, controllerTemplate.sfx);
}

void ImportIgnoreStateList(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    controllerTemplate.ignoreStates.clear();
    WithField(lua, "ignore_states", tableIndex,
              [&](int states)
              {
                  for (double state : VQMControllerTemplateValues::NumbersAt(lua, states))
                      controllerTemplate.ignoreStates.push_back(nHBLua5Numbers::TruncateToUint32(state));
              });
}

// A list gives the inner and the outer radius, a number (or a list of one)
// both; an empty list or another type leaves them.
void ImportGeneratorRadii(cIKZLua* lua, int tableIndex, tGeneratorTemplate& generator)
{
    if (std::pair<float, float> radii;
        VQMControllerTemplateValues::ReadRange(lua, "radius", tableIndex, radii))
        std::tie(generator.radius, generator.maxRadius) = radii;
}

// The order of the key table is the order of precedence, and the first key that can be read ends
// the search. With both "count" 5 and "occupancy_pct" 20 the generator gets 20 in occupancy mode.
// With none of the three it stays in count mode with an amount of 0.
void ImportGeneratorAmount(cIKZLua* lua, int tableIndex, tGeneratorTemplate& generator)
{
    static constexpr std::pair<const char*, int32> kAmountKeys[] = {
        {"population_pct", tGeneratorTemplate::kAmountPopulation},
        {"occupancy_pct", tGeneratorTemplate::kAmountOccupancy},
        {"count", tGeneratorTemplate::kAmountCount}};
    generator.amountValue = 0.0f;
    generator.amountMode = tGeneratorTemplate::kAmountCount;
    for (const auto& [key, mode] : kAmountKeys)
        if (ReadNumber(lua, key, tableIndex, generator.amountValue))
        {
            generator.amountMode = mode;
            return;
        }
}

// Above 254 counts as the highest; below 0 (or not a number) as the lowest.
uint8 PriorityFromScript(double priority)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is caught here as
    // well.
    if (!(priority >= 0.0))
        return 0;
    // The cast drops the fraction, so 12.9 becomes 12, while 254.5 already gives 255. The limit is
    // tested before the cast because converting a double outside the range of uint8 is undefined.
    return priority > 254.0 ? 255 : uint8(priority);
}
} // namespace

namespace VQMControllerTemplateReaders
{
// The radius has to be read before the curve is built, because StrengthPoints spreads its points
// up to it. Without a "strength" key the list stays empty and the curve takes the default fall
// from 100 to 0.
void ImportAttractorKeys(cIKZLua* lua, int tableIndex, tAttractorTemplate& attractor)
{
    attractor.radius = 0.0f;
    ReadNumber(lua, "radius", tableIndex, attractor.radius);
    std::vector<double> strengths;
    WithField(lua, "strength", tableIndex,
              [&](int value) { strengths = VQMControllerTemplateValues::NumbersAt(lua, value); });
    attractor.strength.SetResponseCurveData(StrengthPoints(strengths, attractor.radius));
}

// The steps write separate fields of the template, so none depends on the result of another.
void ImportSharedKeys(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    ImportAutomataGroupNameList(lua, tableIndex, controllerTemplate);
    ImportTimeOfDayCurve(lua, tableIndex, controllerTemplate);
    ImportCalendarField(lua, tableIndex, controllerTemplate);
    ImportBehaviorTable(lua, tableIndex, controllerTemplate);
    ImportEffectTriggerList(lua, tableIndex, controllerTemplate);
    ImportControllerLifetime(lua, tableIndex, controllerTemplate);
    ImportLotFlags(lua, tableIndex, controllerTemplate);
    ImportSFXList(lua, tableIndex, controllerTemplate);
    ImportIgnoreStateList(lua, tableIndex, controllerTemplate);
    controllerTemplate.exclusiveRadius = 0.0f;
    ReadNumber(lua, "exclusive_radius", tableIndex, controllerTemplate.exclusiveRadius);
}

void ImportGeneratorKeys(cIKZLua* lua, int tableIndex, tGeneratorTemplate& generator)
{
    ImportGeneratorRadii(lua, tableIndex, generator);
    ImportGeneratorAmount(lua, tableIndex, generator);
    generator.maxCount = generator.rateScale = generator.event = generator.lifetimeCount = 0;
    generator.rate = 0.0f;
    // The chance starts at 1, unlike the zeros above, so a script that does not mention it keeps
    // the full chance.
    generator.randomChance = 1.0f;
    ReadNumber(lua, "max_count", tableIndex, generator.maxCount);
    ReadNumber(lua, "rate", tableIndex, generator.rate);
    ReadNumber(lua, "rate_scale", tableIndex, generator.rateScale);
    ReadNumber(lua, "event", tableIndex, generator.event);
    ReadNumber(lua, "random_chance", tableIndex, generator.randomChance);
    ReadNumber(lua, "lifetime_count", tableIndex, generator.lifetimeCount);
    // Starts as 1 to 1, which is the group size when the script gives none; {2, 5} gives a minimum
    // of 2 and a maximum of 5.
    std::pair<int32, int32> groupCount{1, 1};
    VQMControllerTemplateValues::ReadRange(lua, "group_count", tableIndex, groupCount);
    std::tie(generator.groupSizeMin, generator.groupSizeMax) = groupCount;
    // Read as a double so that PriorityFromScript sees negative, fractional and oversized numbers
    // before they are narrowed to uint8. The default passes through the same conversion.
    double priority = tGeneratorTemplate::kDefaultPriority;
    ReadNumber(lua, "priority", tableIndex, priority);
    generator.priority = PriorityFromScript(priority);
}
} // namespace VQMControllerTemplateReaders
