/*
 * Runs a bus's station stops. HandleExitNetwork begins one at a bus stop's lot by pushing a timed
 * state; DoStopAtStationTick then tries to board queueing pedestrians while the bus stands, until
 * the time runs out or an attempt finds nobody. Saving and loading put the bus's own version word
 * before the vehicle's record.
 */
#include "VQMAutomata/Vehicles/cVQMBus.h"

#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/Vehicles/VQMVehicleKindRecord.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <cfloat>

namespace
{
// One roll in two, over the generator's whole range.
constexpr uint32 kBusBoardingRollLimit = 0x7FFFFFFE;
constexpr uint32 kBusBoardingListLimit = 0xFFFFFFFF;
} // namespace

bool cVQMBus::Write(cIHBOStream& stream) const
{
    return VQMWriteVehicleKindRecord(stream, kRecordVersion, *this);
}

bool cVQMBus::Read(cIHBIStream& stream)
{
    return VQMReadVehicleKindRecord(stream, kRecordVersion, *this);
}

bool cVQMBus::DoStopAtStationTick(float dt)
{
    tAutomataState* stop = GetState();
    const bool standing = CheckAutomataFlag(kFlagStopped | kFlagReachedDestination);
    if (!standing)
    {
        cVQMTrafficAutomaton::DoStopAtStationTick(dt);
        return true;
    }
    // The last tick of the stop runs out through the traffic automaton,
    // which pops it.
    if (!stop || stop->timeout <= dt)
        return cVQMTrafficAutomaton::DoStopAtStationTick(dt);
    // The time is counted down here because this path skips the traffic automaton's tick. For a
    // bus that stands throughout a 5000 ms stop with a dt of 100, 49 ticks count down here and the
    // 50th, with 100 left, goes to the traffic automaton.
    stop->timeout -= dt;
    // A lost roll just waits for the next tick; the stop ends early only when the roll is won and
    // nobody boards. The stop pointer is not used after PopState.
    if (sRandom.RandomUint32Uniform() <= kBusBoardingRollLimit && !BoardOnePedestrian())
        PopState();
    return true;
}

bool cVQMBus::BoardOnePedestrian()
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return false;
    // The reach is a square, not a circle: a bus at x 100 searches from 84 to 116, and a corner
    // lies about 22.6 away.
    const float low[3] = {mPosition.x - kBoardingReach, -FLT_MAX, mPosition.z - kBoardingReach};
    const float high[3] = {mPosition.x + kBoardingReach, FLT_MAX, mPosition.z + kBoardingReach};
    ilist<cIVQMOccupant*> found;
    if (!occupants->GetOccupantsByBBox(found, low, high, kPedestrianOccupantType, kBusBoardingListLimit))
        return false;
    bool boarded = false;
    for (cIVQMOccupant* occupant : found)
    {
        cIVQMAutomaton* pedestrian = nullptr;
        if (!occupant ||
            !occupant->QueryInterface(cIVQMAutomaton::kIID, reinterpret_cast<void**>(&pedestrian)) ||
            !pedestrian)
            continue;
        boarded = pedestrian->GetBehavior() == kQueueingBehavior;
        if (boarded)
            pedestrian->Remove(false);
        // Gives back the reference QueryInterface took, for a boarded pedestrian and a passed-over
        // one alike, before the loop can end.
        pedestrian->Release();
        if (boarded)
            break;
    }
    occupants->ReleaseOccupantList(found);
    return boarded;
}

bool cVQMBus::HandleExitNetwork(cIVQMNetworkOccupant* piece, uint32 edge, cIVQMLot* lot,
                                const VQMRect<int>& cells)
{
    if (!IsBusStop(lot) || !ChooseRandomPath(piece, edge))
        return cVQMVehicle::HandleExitNetwork(piece, edge, lot, cells);
    PushState(kStateStationStop, nullptr, kStationStopMs, false, 0, 0, nullptr);
    return true;
}

bool cVQMBus::IsBusStop(cIVQMLot* lot)
{
    return LotBuildingInGroups(lot, kBusStopGroups);
}
