// Strikes, kept alike by both services: each station's strike day, renewed
// month by month, and the service's strike while any station strikes.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Protection/cVQMProtectionSimulator.h"
#include "VQMSim/Simulator/VQMOccupantGroupControllers.h"

// Rolls the strike of every station and derives the service's own strike from the result.
// CheckForStrikeStartOrEnd passes each station through UpdateStrikingState, then opens or closes
// the service strike with BeginServiceStrike or EndServiceStrike, which tell the city through
// PostToCity. A station's state lives in its strike-day property, where 0 means at work, so
// CopyStrikingStations needs no list of its own. The start day survives a month in which the
// strike goes on.
bool cVQMProtectionSimulator::UpdateStrikingState(cIVQMOccupant* station)
{
    const uint32 today = Today();
    const uint32 start = StrikeDay(station);
    uint32 next = 0;
    if (start == 0)
        next = StationStrikeChance(station) > float(mRandom.RandomDoubleUniform()) ? today : 0;
    else if (today - start <= MaxStrikeDays() && !IsFundedToEndStrike(station))
        next = start;
    if (next == start)
        return false;
    if (cIKZPropertyHolder* holder = station->AsPropertyHolder())
        cKZPropertyHelp::SetPropertyValue(holder, kPropStrikeDay, next);
    VQMSwitchOccupantGroupControllers(mpCity, StrikerOccupantGroup(), station, next != 0);
    return true;
}

void cVQMProtectionSimulator::CheckForStrikeStartOrEnd(const StrikeMessages& messages)
{
    bool changed = false;
    bool anyStriking = false;
    for (cIVQMOccupant* station : mStations)
    {
        if (UpdateStrikingState(station))
            changed = true;
        if (StrikeDay(station) == 0)
            continue;
        anyStriking = true;
        // BeginServiceStrike refuses while the service is on strike, so the message names one
        // station even when several strike in the same month.
        if (changed)
            BeginServiceStrike(station, messages.begun);
    }
    // A month without a change posts nothing and leaves the grid as it is.
    if (!changed)
        return;
    if (!anyStriking)
        EndServiceStrike(messages.ended);
    UpdateUnadjustedProtectionGrid();
}

bool cVQMProtectionSimulator::BeginServiceStrike(cIVQMOccupant* station, uint32 message)
{
    if (mbOnStrike)
        return false;
    mbOnStrike = true;
    mnStrikeStartDay = Today();
    PostToCity(message, station, station);
    return true;
}

bool cVQMProtectionSimulator::EndServiceStrike(uint32 message)
{
    if (!mbOnStrike)
        return false;
    mbOnStrike = false;
    mnStrikeStartDay = 0;
    PostToCity(message, nullptr, nullptr);
    return true;
}

// Independent chances: at least one station strikes.
float cVQMProtectionSimulator::CombinedStrikeChance() const
{
    if (mbOnStrike)
        return 1.0f;
    float chance = 0.0f;
    for (cIVQMOccupant* station : mStations)
    {
        const float more = StationStrikeChance(station);
        // Chances of 0.2 and 0.5 give 0.2 + 0.5 - 0.5 * 0.2 = 0.6, the same as 1 - 0.8 * 0.5.
        chance = chance + more - more * chance;
    }
    return chance;
}

uint32 cVQMProtectionSimulator::CopyStrikingStations(ilist<cIVQMOccupant*>& stations) const
{
    uint32 count = 0;
    for (cIVQMOccupant* station : mStations)
        if (StrikeDay(station) != 0)
        {
            // The reference belongs to the caller, who must release it. The list is appended to,
            // not cleared first.
            station->AddRef();
            stations.push_back(station);
            ++count;
        }
    return count;
}

void cVQMProtectionSimulator::PostToCity(uint32 type, cIHBUnknown* attached, void* void1)
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    if (void1)
        message->SetVoid1(void1);
    if (attached)
        message->SetIHBUnknown(attached);
    mpMessageServer->MessagePost(message, false);
}
