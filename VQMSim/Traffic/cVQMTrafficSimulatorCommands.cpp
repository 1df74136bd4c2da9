// The debug listener's questions about the city's commuters: how many follow
// a travel strategy, how many ride a travel type on their last route, and
// how many trips stand in a state of the search.
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cIVQMTrafficSource.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/Traffic/cVQMTripData.h"

#include <functional>

namespace
{
constexpr const char* kCommandName = "GetCommuterCount";

bool IsCommute(const cVQMTripData& trip)
{
    return trip.mDestinationKind < cVQMTrafficSimulator::kFreightDestinationKind &&
           !(trip.mFlags & cVQMTripData::kFlagPlaceholder);
}

// A trip keeps the travel types of its last route while the cycle searches
// it again, until the search fails.
bool Rides(const cVQMTripData& trip, uint32 travelType)
{
    return trip.mTripState != cVQMTripData::kStateFailed && travelType < cVQMTrafficSimulator::kTravelTypes &&
           (trip.mTravelTypesUsed & (1u << travelType)) != 0;
}

// What the question's first word asks of a trip, given its number; none for
// a word it does not know.
std::function<bool(const cVQMTripData&)> AskedOfATrip(cIHBCommandParameterSet& in, uint32 number)
{
    if (in.CompareParameterString(0, "riding", false))
        return [number](const cVQMTripData& trip) { return Rides(trip, number); };
    if (in.CompareParameterString(0, "strategy", false))
        return [number](const cVQMTripData& trip) { return trip.mTravelStrategy == number; };
    if (in.CompareParameterString(0, "state", false))
        return [number](const cVQMTripData& trip) { return trip.mTripState == number; };
    return {};
}
} // namespace

void cVQMTrafficSimulator::RegisterCommand(bool add)
{
    cIHBCommandServer* server = WL::spCommandServer;
    if (!server)
        return;
    if (add)
        server->RegisterCommand(kCmdGetCommuterCount, kCommandName, nullptr);
    else
        server->UnregisterCommand(kCmdGetCommuterCount);
}

void cVQMTrafficSimulator::DoGetCommuterCount(cIHBMessage2* message)
{
    auto* command = static_cast<cIHBMessage2Standard*>(message);
    auto* in = static_cast<cIHBCommandParameterSet*>(command->GetVoid1());
    auto* out = static_cast<cIHBCommandParameterSet*>(command->GetVoid2());
    if (!in || !out)
        return;
    const cIHBVariant* number = in->GetParameter(1);
    uint32 wanted = 0;
    cIVQMLotManager* lots = WL::spLotManager;
    const auto asked = number && number->GetValUint32(wanted) ? AskedOfATrip(*in, wanted) : nullptr;
    // A question it cannot read goes unanswered.
    if (!asked || !lots)
        return;
    cIVQMLotManager::LotList cityLots;
    lots->GetLotsInCellRect(cityLots, 0, 0, mMaxCellX, mMaxCellZ, true);
    uint32 commuters = 0;
    for (const cJXAutoRefCount<cIVQMLot>& lot : cityLots)
    {
        cIVQMTrafficSource* source = lot->AsTrafficSource();
        if (!source)
            continue;
        for (const cVQMTripData& trip : source->GetTripDataList())
            if (IsCommute(trip) && asked(trip))
                commuters += trip.mCount;
    }
    out->SetParameter(0, cJXVariant(commuters));
}
