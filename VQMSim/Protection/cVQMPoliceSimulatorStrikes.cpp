// Police strikes, station by station and of the service as a whole, and
// jailbreaks.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/Simulator/VQMOccupantGroupControllers.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>

// Gives the protection base what is particular to police strikes, and runs jailbreaks from start
// to end. The strike methods pass the police messages to the base or answer from its state; a
// station counts as striking while its StrikeDay is not 0. A jail in mJailbreaks is held by a
// reference that BeginJailbreak takes and EndJailbreak gives back. StartJailbreaks draws against
// each jail's chance, and EndJailbreaks ends the breaks once the jails are empty enough.
bool cVQMPoliceSimulator::IsStationOnStrike(cIVQMOccupant* station)
{
    return StrikeDay(station) != 0;
}

float cVQMPoliceSimulator::StationStrikeChance(cIVQMOccupant* station) const
{
    // On the default curve an unfunded station gets 20 percent, so 0.2, and a fully funded one 0.
    return mTuning.mStrikeChanceCurve.GetOutputValue(ItemFunding(station) * 100.0f) * 0.01f;
}

bool cVQMPoliceSimulator::IsFundedToEndStrike(cIVQMOccupant* station) const
{
    return ItemFunding(station) >= mTuning.mfStrikeEndFunding;
}

uint32 cVQMPoliceSimulator::MaxStrikeDays() const
{
    // Raised to 0 before the cast, since -1 would otherwise become 4,294,967,295 days.
    return uint32(std::max(mTuning.mnMaxStrikeDays, 0));
}

void cVQMPoliceSimulator::CheckForStrikeStartOrEnd()
{
    cVQMProtectionSimulator::CheckForStrikeStartOrEnd({kMsgStrikeBegun, kMsgStrikeEnded});
}

bool cVQMPoliceSimulator::BeginStrike(cIVQMOccupant* station)
{
    return BeginServiceStrike(station, kMsgStrikeBegun);
}

bool cVQMPoliceSimulator::EndStrike()
{
    return EndServiceStrike(kMsgStrikeEnded);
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
    // A strike begun today has length 0, so -1 is what marks that there is none.
    return mbOnStrike ? int32(Today() - mnStrikeStartDay) : -1;
}

float cVQMPoliceSimulator::GetChanceOfStrike()
{
    return CombinedStrikeChance();
}

uint32 cVQMPoliceSimulator::GetStrikingStations(ilist<cIVQMOccupant*>& stations)
{
    // Without a service strike the caller's list is left as it was, not cleared.
    return mbOnStrike ? CopyStrikingStations(stations) : 0;
}

bool cVQMPoliceSimulator::IsInJailbreak(cIVQMOccupant* jail)
{
    return std::ranges::find(mJailbreaks, jail) != mJailbreaks.end();
}

float cVQMPoliceSimulator::GetChanceOfJailbreak(cIVQMOccupant* jail)
{
    if (!IsJail(jail) || mnJailPopulation < 1 || IsInJailbreak(jail))
        return 0.0f;
    // The fill level is that of all jails together, so each jail that passes the tests above gets
    // the same chance.
    return mTuning.mJailbreakChanceCurve.GetOutputValue(GetJailedPercentage() * 100.0f) * 0.01f;
}

bool cVQMPoliceSimulator::BeginJailbreak(cIVQMOccupant* jail)
{
    if (!IsJail(jail) || IsInJailbreak(jail))
        return false;
    jail->AddRef();
    mJailbreaks.push_back(jail);
    const float share = float(mRandom.RandomDoubleRangeUniform(mTuning.mfEscapeLow, mTuning.mfEscapeHigh));
    // The share applies to this jail's capacity, not to its inmates: a capacity of 200 and a share
    // of 0.25 ask for 50 to be released.
    ReleaseCriminals(VQMSimNumbers::Truncate<int32>(std::nearbyint(float(GetJailCapacity(jail)) * share)));
    PostToCity(kMsgJailbreakBegun, jail, static_cast<cIVQMPoliceSimulator*>(this));
    VQMStartOccupantGroupControllers(mpCity, kJailbreakOccupantGroup, jail);
    return true;
}

bool cVQMPoliceSimulator::EndJailbreak(cIVQMOccupant* jail)
{
    // Controllers are stopped even for a jail that is not listed as breaking, in which case the
    // result is still false.
    if (IsJail(jail))
        VQMStopOccupantGroupControllers(mpCity, kJailbreakOccupantGroup, jail);
    const auto found = std::ranges::find(mJailbreaks, jail);
    if (found == mJailbreaks.end())
        return false;
    PostToCity(kMsgJailbreakEnded, jail, static_cast<cIVQMPoliceSimulator*>(this));
    mJailbreaks.erase(found);
    // The list's reference goes last, after the message has been posted with the jail.
    jail->Release();
    return true;
}

// Jails that hold no one and have no room tell nothing of how full they
// are: their jailbreaks neither start nor end on it.
void cVQMPoliceSimulator::EndJailbreaks()
{
    if (mnJailCapacity <= 0 && mnCriminalCount <= 0)
        return;
    // EndJailbreak erases from mJailbreaks, which would upset a loop running over that list, so
    // the loop runs over a copy.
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
        // A chance of 0 is settled before the draw, so it uses up no random number.
        if (chance > 0.0f && float(mRandom.RandomDoubleUniform()) < chance)
            BeginJailbreak(jail);
    }
}

uint32 cVQMPoliceSimulator::GetJailbreakBuildings(ilist<cIVQMOccupant*>& jails)
{
    // With no jailbreaks the caller's list is not even cleared; go by the returned count.
    if (mJailbreaks.empty())
        return 0;
    jails.clear();
    return CopyOccupantList(jails, mJailbreaks);
}
