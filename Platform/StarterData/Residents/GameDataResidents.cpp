#include "Platform/StarterData/Residents/GameDataResidents.h"

#include "Platform/StarterData/Interface/GameDataLayoutText.h"

namespace GameDataFolder
{
namespace
{
constexpr const char* kResidentNames[kResidentCount] = {"Rosa", "Omar", "Ines", "Theo", "Mira"};

// The residents' tuning at the values a resident has without it, written
// out so that a modder sees every key; the table is shared with the other
// advisors' tuning, so the keys are added to it.
struct sTuning
{
    const char* key;
    int value;
};
constexpr sTuning kTuning[] = {
    {"MYZELL_BALLOON_FADE_DURATION", 300},         {"MYZELL_BALLOON_SHOWN_DURATION", 1500},
    {"MYZELL_BALLOON_HIDDEN_DURATION", 300},       {"MYZELL_TRIP_MIN_TIME_AT_LOCATION", 1},
    {"MYZELL_TRIP_MIN_TIME_AT_TRANSIT_SWITCH", 1}, {"MYZELL_TRIP_MIN_TIME_IDLE", 1},
    {"MYZELL_TRIP_DESTINATION_PROXIMITY_MIN", 10}, {"MYZELL_TRIP_LOCAL_AREA_SIZE", 10},
    {"MYZELL_TRIP_APPROACH_DISTANCE", 10},         {"MYZELL_TRIP_DEFAULT_CAR_MODEL", 0},
};

std::string TuningScript()
{
    std::string script = "tuning_constants = tuning_constants or {}\n";
    for (const sTuning& tuning : kTuning)
        script += "tuning_constants." + std::string(tuning.key) + " = " + std::to_string(tuning.value) + "\n";
    return script;
}

std::string ResidentScript(int index)
{
    const std::string id = std::to_string(kFirstResidentAdvisorID + index);
    const std::string name = kResidentNames[index];
    // The resident's table is "myzell" only while the resident runs; the
    // advice asks for it first, so that it is false, never an error, when
    // the table holds nothing yet.
    return "table.insert(advisors, { id = " + id + ", class_id = " + Hex(kResidentClassID) +
           ", advice_type = " + id + ", caption = \"Resident\", name = \"" + name +
           "\" })\n"
           "table.insert(advices, { type = " +
           id + ", guid = " + Hex(kFirstResidentAdviceGUID + uint32(index)) +
           ", class_id = " + Hex(kResidentAdviceClassID) +
           ", priority = 20, mood = 3, timeout = 5, frequency = 1,\n"
           "  trigger = \"myzell ~= nil and myzell.state == 2\",\n"
           "  title = \"" +
           name + " at home\", message = \"" + name + " has settled in.\" })\n";
}
} // namespace

std::string ResidentAdvisorsScript()
{
    std::string script = TuningScript();
    for (int index = 0; index < kResidentCount; ++index)
        script += ResidentScript(index);
    return script;
}
} // namespace GameDataFolder
