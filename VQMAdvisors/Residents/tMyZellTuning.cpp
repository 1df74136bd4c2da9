/*
 * Fills the residents' tuning from a script table by walking a constant list that pairs each
 * script key with the member it sets, so a new setting needs a member with a default and a row in
 * that list.
 */
#include "VQMAdvisors/Residents/tMyZellTuning.h"

#include "VQMAdvisors/Scripting/cTablePropertyReader.h"

namespace nsMyZellTuning
{
struct tKey
{
    const char* name;
    // The member that the key sets, applied to an object with this->*.
    int32 tMyZellTuning::*value;
};

constexpr tKey kKeys[] = {
    {"MYZELL_BALLOON_FADE_DURATION", &tMyZellTuning::balloonFadeDuration},
    {"MYZELL_BALLOON_SHOWN_DURATION", &tMyZellTuning::balloonShownDuration},
    {"MYZELL_BALLOON_HIDDEN_DURATION", &tMyZellTuning::balloonHiddenDuration},
    {"MYZELL_TRIP_MIN_TIME_AT_LOCATION", &tMyZellTuning::tripMinTimeAtLocation},
    {"MYZELL_TRIP_MIN_TIME_AT_TRANSIT_SWITCH", &tMyZellTuning::tripMinTimeAtSwitch},
    {"MYZELL_TRIP_MIN_TIME_IDLE", &tMyZellTuning::tripMinTimeIdling},
    {"MYZELL_TRIP_DESTINATION_PROXIMITY_MIN", &tMyZellTuning::tripDestinationProximityMin},
    {"MYZELL_TRIP_LOCAL_AREA_SIZE", &tMyZellTuning::tripMinLocalAreaSize},
    {"MYZELL_TRIP_APPROACH_DISTANCE", &tMyZellTuning::tripDestinationApproachDistance},
    {"MYZELL_TRIP_DEFAULT_CAR_MODEL", &tMyZellTuning::tripDefaultCarModelInstanceID},
};
} // namespace nsMyZellTuning

void tMyZellTuning::Read(cIKZLua* lua)
{
    *this = tMyZellTuning();
    if (!lua)
        return;
    cTablePropertyReader table(lua, kTable, 0);
    for (const nsMyZellTuning::tKey& key : nsMyZellTuning::kKeys)
        table.GetNumber(key.name, this->*key.value);
}
