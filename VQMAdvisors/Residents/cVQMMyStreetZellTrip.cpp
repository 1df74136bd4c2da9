/*
 * Tells the scripts how a street resident travels while it rides along with an automaton.
 * take_travel_mode matches the automaton's occupant groups against a table and stores mTravelType
 * and the resident's state. update_trip_variables reads mTravelType back to ask for the travel
 * time ratio at the followed automaton's place. Both write into the script table behind
 * mScriptTableRef, and the mode has to be taken first for the ratio to fit the ride.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "KZLua/cIKZLua.h"
#include "VQMAdvisors/Residents/cTableWriter.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <initializer_list>

namespace nsMyStreetZellTrip
{
// What riding with an automaton of some groups means to the scripts.
struct tTravelMode
{
    std::initializer_list<uint32> groups;
    const char* field;
    int32 travelType;
};
constexpr uint32 kPedestrianGroup = 0x4001;
const tTravelMode kTravelModes[] = {
    {{kPedestrianGroup}, "trip_on_foot", 0},
    {{0x420B}, "trip_in_car", 1},
    {{0x4200}, "trip_on_bus", 2},
    {{0x4201, 0x4215}, "trip_on_train", 3},
    {{0x422C, 0x422D}, "trip_on_elevated_train", 7},
    {{0x422E, 0x422F}, "trip_on_monorail", 8},
};
// A field that a travel mode or idling sets to 1 must be listed here, or it would stay 1 when the
// resident changes to another automaton.
constexpr const char* kClearedFields[] = {
    "trip_at_location", "trip_at_transit_switch", "trip_idle",       "trip_approaching_location",
    "trip_on_bus",      "trip_on_foot",           "trip_on_subway",  "trip_in_car",
    "trip_on_train",    "trip_on_elevated_train", "trip_on_monorail"};
// A street resident counts as of middle wealth.
constexpr int32 kStreetWealth = 2;

// The first row with a matching group wins, so the order of kTravelModes decides for an occupant
// in several groups. Null when no row fits.
const tTravelMode* FindMode(const cIVQMOccupant& occupant)
{
    for (const tTravelMode& mode : kTravelModes)
        for (uint32 group : mode.groups)
            if (occupant.IsOccupantGroup(group))
                return &mode;
    return nullptr;
}

// Going home or going to work, as the scripts read it.
int32 DrawVehicleState()
{
    cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    cJXRandom* random = system ? system->GetRandom() : nullptr;
    // Without a generator the draw is 0, which means going home; otherwise the two directions are
    // about equally likely.
    const uint32 draw = random ? random->RandomUint32Uniform() : 0;
    return draw < 0x7FFFFFFF ? cIVQMMyZell::kGoingHome : cIVQMMyZell::kGoingToWork;
}
} // namespace nsMyStreetZellTrip

void cVQMMyStreetZell::take_travel_mode(cIVQMAutomaton& automaton)
{
    using namespace nsMyStreetZellTrip;
    nsIHBLua5::cStackPosSaver saver(mpLua);
    mpLua->GetRef(mScriptTableRef);
    nsMyZellVariables::cTableWriter table(mpLua);
    table.Number("wealth", kStreetWealth);
    table.Number("trip_in_transit", 1);
    for (const char* field : kClearedFields)
        table.Number(field, 0);
    mTravelType = kNoTravelType;
    const cIVQMOccupant* occupant = automaton.AsOccupant();
    if (const tTravelMode* mode = occupant ? FindMode(*occupant) : nullptr)
    {
        table.Number(mode->field, 1);
        mTravelType = mode->travelType;
        const bool onFoot = mode->groups.begin()[0] == kPedestrianGroup;
        mRecord.state = onFoot ? kOnTrip : DrawVehicleState();
        if (onFoot && automaton.GetBehavior() == kIdleBehavior)
            table.Number("trip_idle", 1);
    }
    // Written in either case: when no mode matched, the table gets the state the record already
    // had.
    table.Number("state", mRecord.state);
}

void cVQMMyStreetZell::update_trip_variables()
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    // Tested before the first write, so a missing simulator leaves the table as it was instead of
    // half updated.
    if (!mpLua || mScriptTableRef <= 0 || !mFollowedAutomaton || !traffic || !WL::spPollutionSim ||
        !WL::spCrimeSim)
        return;
    cVQMMyZellDispatch::cLocation place;
    place.SetByOccupant(mFollowedAutomaton->AsOccupant());
    nsIHBLua5::cStackPosSaver saver(mpLua);
    mpLua->GetRef(mScriptTableRef);
    nsMyZellVariables::cTableWriter table(mpLua);
    table.Number("trip_traffic_congestion", congestion_at(place.x, place.z));
    // The traffic simulator knows travel types 0 to 8 only; an automaton of
    // any other kind takes as long as it should.
    const bool known = mTravelType >= 0 && mTravelType < int32(cIVQMTrafficSimulator::kTravelTypeCount);
    table.Number("trip_time_ratio",
                 known ? int32(traffic->GetTravelTimeRatio(place.cellX, place.cellZ,
                                                           cIVQMTrafficSimulator::TravelType(mTravelType)))
                       : 1);
    table.Number("trip_wait_length", 0);
    write_trip_environment(place.x, place.z);
    // With the default size of 7, half is 3: an automaton in cell 20 gives the bounds 17 and 23.
    const int32 half = GetLocalAreaSize() / 2;
    write_local_area(place.cellX - half, place.cellZ - half, place.cellX + half, place.cellZ + half, true);
}
