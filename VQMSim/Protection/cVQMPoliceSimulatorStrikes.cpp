// Police strikes, station by station and of the service as a whole, and
// jailbreaks.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>

bool cVQMPoliceSimulator::IsStationOnStrike(cIVQMOccupant* station)
{
    return StrikeDay(station) != 0;
}

float cVQMPoliceSimulator::StrikeChance(cIVQMOccupant* station) const
{
    return mTuning.mStrikeChanceCurve.GetOutputValue(ItemFunding(station) * 100.0f) * 0.01f;
}

// Striker automata join and leave through the automata controllers'
// occupant groups, which the city does not offer yet.
bool cVQMPoliceSimulator::UpdateStrikingState(cIVQMOccupant* station)
{
    const uint32 today = Today();
    const uint32 start = StrikeDay(station);
    uint32 next = 0;
    if (start == 0)
        next = StrikeChance(station) > float(mRandom.RandomDoubleUniform()) ? today : 0;
    else if (today - start <= uint32(mTuning.mnMaxStrikeDays) &&
             ItemFunding(station) < mTuning.mfStrikeEndFunding)
        next = start;
    if (next == start)
        return false;
    cKZPropertyHelp::SetPropertyValue(station->AsPropertyHolder(), kPropStrikeDay, next);
    return true;
}

void cVQMPoliceSimulator::CheckForStrikeStartOrEnd()
{
    bool changed = false;
    bool anyStriking = false;
    for (cIVQMOccupant* station : mStations)
    {
        if (UpdateStrikingState(station))
            changed = true;
        if (!IsStationOnStrike(station))
            continue;
        anyStriking = true;
        if (changed)
            BeginStrike(station);
    }
    if (!changed)
        return;
    if (!anyStriking && mbOnStrike)
        EndStrike();
    UpdateUnadjustedProtectionGrid();
}

bool cVQMPoliceSimulator::BeginStrike(cIVQMOccupant* station)
{
    if (mbOnStrike)
        return false;
    mbOnStrike = true;
    mnStrikeStartDay = Today();
    PostStationMessage(kMsgStrikeBegun, station, station);
    return true;
}

bool cVQMPoliceSimulator::EndStrike()
{
    if (!mbOnStrike)
        return false;
    mbOnStrike = false;
    mnStrikeStartDay = 0;
    PostStationMessage(kMsgStrikeEnded, nullptr, nullptr);
    return true;
}

bool cVQMPoliceSimulator::IsOnStrike()
{
    return mbOnStrike;
}

uint32 cVQMPoliceSimulator::GetStrikeStartDate()
{
    return mnStrikeStartDay;
}

int32 cVQMPoliceSimulator::GetStrikeLength()
{
    return mbOnStrike ? int32(Today() - mnStrikeStartDay) : -1;
}

// Independent chances: at least one station strikes.
float cVQMPoliceSimulator::GetChanceOfStrike()
{
    if (mbOnStrike)
        return 1.0f;
    float chance = 0.0f;
    for (cIVQMOccupant* station : mStations)
    {
        const float more = StrikeChance(station);
        chance = chance + more - more * chance;
    }
    return chance;
}

uint32 cVQMPoliceSimulator::GetStrikingStations(ilist<cIVQMOccupant*>& stations)
{
    if (!mbOnStrike)
        return 0;
    uint32 count = 0;
    for (cIVQMOccupant* station : mStations)
        if (IsStationOnStrike(station))
        {
            station->AddRef();
            stations.push_back(station);
            ++count;
        }
    return count;
}

bool cVQMPoliceSimulator::IsInJailbreak(cIVQMOccupant* jail)
{
    return std::ranges::find(mJailbreaks, jail) != mJailbreaks.end();
}

float cVQMPoliceSimulator::GetChanceOfJailbreak(cIVQMOccupant* jail)
{
    if (!IsJail(jail) || mnJailPopulation < 1 || IsInJailbreak(jail))
        return 0.0f;
    return mTuning.mJailbreakChanceCurve.GetOutputValue(GetJailedPercentage() * 100.0f) * 0.01f;
}

// Jailbreak automata join through the automata controllers' occupant
// groups, which the city does not offer yet.
bool cVQMPoliceSimulator::BeginJailbreak(cIVQMOccupant* jail)
{
    if (!IsJail(jail) || IsInJailbreak(jail))
        return false;
    jail->AddRef();
    mJailbreaks.push_back(jail);
    const float share = float(mRandom.RandomDoubleRangeUniform(mTuning.mfEscapeLow, mTuning.mfEscapeHigh));
    ReleaseCriminals(VQMSimNumbers::Truncate<int32>(std::nearbyint(float(GetJailCapacity(jail)) * share)));
    PostStationMessage(kMsgJailbreakBegun, jail, static_cast<cIVQMPoliceSimulator*>(this));
    return true;
}

bool cVQMPoliceSimulator::EndJailbreak(cIVQMOccupant* jail)
{
    const auto found = std::ranges::find(mJailbreaks, jail);
    if (found == mJailbreaks.end())
        return false;
    PostStationMessage(kMsgJailbreakEnded, jail, static_cast<cIVQMPoliceSimulator*>(this));
    mJailbreaks.erase(found);
    jail->Release();
    return true;
}

// Jails that hold no one and have no room tell nothing of how full they
// are: their jailbreaks neither start nor end on it.
void cVQMPoliceSimulator::EndJailbreaks()
{
    if (mnJailCapacity <= 0 && mnCriminalCount <= 0)
        return;
    const tOccupants breaking = mJailbreaks;
    for (cIVQMOccupant* jail : breaking)
        if (GetJailedPercentage() < mTuning.mfJailbreakEndFill)
            EndJailbreak(jail);
}

void cVQMPoliceSimulator::StartJailbreaks()
{
    for (cIVQMOccupant* jail : mJails)
    {
        const float chance = GetChanceOfJailbreak(jail);
        if (chance > 0.0f && float(mRandom.RandomDoubleUniform()) < chance)
            BeginJailbreak(jail);
    }
}

uint32 cVQMPoliceSimulator::GetJailbreakBuildings(ilist<cIVQMOccupant*>& jails)
{
    if (mJailbreaks.empty())
        return 0;
    jails.clear();
    return CopyOccupantList(jails, mJailbreaks);
}
