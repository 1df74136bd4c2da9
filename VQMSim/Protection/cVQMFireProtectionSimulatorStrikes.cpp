// The fire-fighters' strikes, station by station and of the service.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

float cVQMFireProtectionSimulator::StrikeFundingPercent(cIVQMOccupant* station) const
{
    VQMPercentage funding = kVQMPercentageOneHundred;
    ReadStationItem(station, nullptr, &funding);
    return funding.GetFraction() * 100.0f;
}

bool cVQMFireProtectionSimulator::IsStationOnStrike(cIVQMOccupant* station)
{
    return StrikeDay(station) != 0;
}

bool cVQMFireProtectionSimulator::UpdateStrikingState(cIVQMOccupant* station)
{
    const uint32 today = Today();
    const uint32 start = StrikeDay(station);
    uint32 next = 0;
    if (start == 0)
    {
        const float chance = mStrikeChanceCurve.GetOutputValue(StrikeFundingPercent(station));
        const float draw = float(mRandom.RandomDoubleRangeUniform(0.0, 100.0));
        next = chance > draw ? today : 0;
    }
    else if (today - start <= uint32(mnMaxStrikeDays))
        next = StrikeFundingPercent(station) * 0.01f >= mfStrikeEndFunding.GetFraction() ? 0 : start;
    if (next == start)
        return false;
    if (cIKZPropertyHolder* holder = station->AsPropertyHolder())
        cKZPropertyHelp::SetPropertyValue(holder, kPropStrikeDay, next);
    // Striking fire-fighters would join the automata controllers' occupant
    // group, which has no way to take them away again yet.
    return true;
}

void cVQMFireProtectionSimulator::DoMonthlySimulation()
{
    cVQMProtectionSimulator::DoMonthlySimulation();
    bool changed = false;
    uint32 striking = 0;
    for (cIVQMOccupant* station : mStations)
    {
        if (UpdateStrikingState(station))
            changed = true;
        if (!IsStationOnStrike(station))
            continue;
        ++striking;
        if (changed)
            BeginStrike(station);
    }
    if (!changed)
        return;
    if (striking == 0 && mbOnStrike)
        EndStrike();
    UpdateUnadjustedProtectionGrid();
}

bool cVQMFireProtectionSimulator::BeginStrike(cIVQMOccupant* station)
{
    if (mbOnStrike)
        return false;
    mbOnStrike = true;
    mnStrikeStartDay = Today();
    PostToCity(kMsgStrikeBegun, station);
    return true;
}

bool cVQMFireProtectionSimulator::EndStrike()
{
    if (!mbOnStrike)
        return false;
    mbOnStrike = false;
    mnStrikeStartDay = 0;
    PostToCity(kMsgStrikeEnded, nullptr);
    return true;
}

void cVQMFireProtectionSimulator::PostToCity(uint32 type, cIHBUnknown* object)
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    if (object)
    {
        message->SetVoid1(object);
        message->SetIHBUnknown(object);
    }
    mpMessageServer->MessagePost(message, false);
}

bool cVQMFireProtectionSimulator::IsOnStrike()
{
    return mbOnStrike;
}

float cVQMFireProtectionSimulator::GetChanceOfStrike()
{
    if (mbOnStrike)
        return 1.0f;
    float chance = 0.0f;
    for (cIVQMOccupant* station : mStations)
    {
        const float more = mStrikeChanceCurve.GetOutputValue(StrikeFundingPercent(station)) * 0.01f;
        chance = chance + more - more * chance;
    }
    return chance;
}

uint32 cVQMFireProtectionSimulator::GetStrikeStartDate()
{
    return mnStrikeStartDay;
}

uint32 cVQMFireProtectionSimulator::GetStrikeLength()
{
    return mnStrikeStartDay == 0 ? 0xFFFFFFFF : Today() - mnStrikeStartDay;
}

uint32 cVQMFireProtectionSimulator::GetStrikingStations(ilist<cIVQMOccupant*>& stations)
{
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
