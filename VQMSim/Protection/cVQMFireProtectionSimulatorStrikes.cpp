// The fire-fighters' strikes, station by station and of the service.
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>

// ReadStationItem leaves funding alone when it fails, so a station without a budget item counts as
// fully paid.
float cVQMFireProtectionSimulator::StrikeFundingPercent(cIVQMOccupant* station) const
{
    VQMPercentage funding = kVQMPercentageOneHundred;
    ReadStationItem(station, nullptr, &funding);
    return funding.GetFraction() * 100.0f;
}

// A strike day of zero stands for a station at work.
bool cVQMFireProtectionSimulator::IsStationOnStrike(cIVQMOccupant* station)
{
    return StrikeDay(station) != 0;
}

// On the default curve an unfunded station gets 20, which makes a chance of 0.2.
float cVQMFireProtectionSimulator::StationStrikeChance(cIVQMOccupant* station) const
{
    return mStrikeChanceCurve.GetOutputValue(StrikeFundingPercent(station)) * 0.01f;
}

// At the default of 0.9, a station paid 95 percent ends its strike and one paid 85 percent does
// not.
bool cVQMFireProtectionSimulator::IsFundedToEndStrike(cIVQMOccupant* station) const
{
    return StrikeFundingPercent(station) * 0.01f >= mfStrikeEndFunding.GetFraction();
}

// A negative setting counts as zero; cast directly, -1 would become 4,294,967,295 days.
uint32 cVQMFireProtectionSimulator::MaxStrikeDays() const
{
    return uint32(std::max(mnMaxStrikeDays, 0));
}

void cVQMFireProtectionSimulator::DoMonthlySimulation()
{
    cVQMProtectionSimulator::DoMonthlySimulation();
    CheckForStrikeStartOrEnd({kMsgStrikeBegun, kMsgStrikeEnded});
}

bool cVQMFireProtectionSimulator::BeginStrike(cIVQMOccupant* station)
{
    return BeginServiceStrike(station, kMsgStrikeBegun);
}

bool cVQMFireProtectionSimulator::EndStrike()
{
    return EndServiceStrike(kMsgStrikeEnded);
}

bool cVQMFireProtectionSimulator::IsOnStrike()
{
    return mbOnStrike;
}

float cVQMFireProtectionSimulator::GetChanceOfStrike()
{
    return CombinedStrikeChance();
}

uint32 cVQMFireProtectionSimulator::GetStrikeStartDate()
{
    return mnStrikeStartDay;
}

// Day zero marks the absence of a strike and yields 0xFFFFFFFF, so that a strike begun today can
// answer 0. Begun on day 100, it answers 3 on day 103.
uint32 cVQMFireProtectionSimulator::GetStrikeLength()
{
    return mnStrikeStartDay == 0 ? 0xFFFFFFFF : Today() - mnStrikeStartDay;
}

uint32 cVQMFireProtectionSimulator::GetStrikingStations(ilist<cIVQMOccupant*>& stations)
{
    return CopyStrikingStations(stations);
}
