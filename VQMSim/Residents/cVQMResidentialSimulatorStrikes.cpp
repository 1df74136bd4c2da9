// Strikes of school and hospital staff, building by building and of the
// department as a whole.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMOccupantGroupControllers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>

namespace
{
// A building without a property holder gets the fallback, so the callers choose what absence
// means: 1 for the staffing ratio counts as fully staffed, 0 for the capacity ratio as serving
// nobody.
float StrikeRatioProperty(cIVQMOccupant* building, uint32 id, float fallback)
{
    float value = fallback;
    if (const cIKZPropertyHolder* holder = building->AsPropertyHolder())
        cKZPropertyHelp::GetPropertyValue(holder, id, value);
    return value;
}

// Independent chances combined: at least one of them comes true. A chance
// from a curve past 0 to 100 % counts as the nearest end.
float CombineStrikeChance(float chance, float more)
{
    // The comparison is false for NaN, which therefore ends at 0 too. With a chance of 0.2 and 0.1
    // more the result is 0.28, and two values from 0 to 1 never leave that range.
    more = more > 0.0f ? std::min(more, 1.0f) : 0.0f;
    return chance + more - chance * more;
}
} // namespace

// Gives 0 without a city or a simulator. As 0 also means "not on strike" for a building, no strike
// can start then.
uint32 cVQMResidentialSimulator::Today() const
{
    cIVQMSimulator* clock = mpCity ? mpCity->GetSimulator() : nullptr;
    return clock ? clock->GetSimDateNumber() : 0;
}

// The day the building's strike began, or 0 when it is not striking; null and a building without
// properties also give 0.
uint32 cVQMResidentialSimulator::StrikeDay(cIVQMOccupant* building)
{
    uint32 day = 0;
    if (const cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr)
        cKZPropertyHelp::GetPropertyValue(holder, kPropStrikeDay, day);
    return day;
}

// Updates the buildings of the striking group first and derives the department's state from them.
// The department's strike neither begins nor ends in a check where no building has changed.
void cVQMResidentialSimulator::DoMonthlyStrikeCheck(tDepartmentData& data, const tOccupantLists& lists,
                                                    const tKindProperties& kind)
{
    bool changed = false;
    uint32 striking = 0;
    for (const OccupantList& list : lists)
        for (cIVQMOccupant* building : list)
        {
            if (!building || !building->IsOccupantGroup(kind.strikingGroup))
                continue;
            if (UpdateStrikingState(building, data, kind))
                changed = true;
            if (StrikeDay(building) != 0)
            {
                ++striking;
                // Ignored while the department is on strike, so further buildings joining send no
                // more messages.
                if (changed)
                    BeginStrike(data, building);
            }
        }
    // The length is computed as an argument, before EndStrike sets the start day to 0.
    if (changed && striking == 0 && data.mbOnStrike)
        EndStrike(data, Today() - data.mnStrikeStartDay);
}

// A striking building keeps its first day or gets 0; the others draw against their chance. Returns
// true only when the day differs from the stored one.
bool cVQMResidentialSimulator::UpdateStrikingState(cIVQMOccupant* building, tDepartmentData& data,
                                                   const tKindProperties& kind)
{
    const uint32 today = Today();
    const uint32 start = StrikeDay(building);
    uint32 next = 0;
    if (start != 0)
    {
        // The signed 64-bit difference cannot wrap if today lies before the start. With a limit of
        // 10 days and a start on day 100, day 110 is still within it and day 111 is not.
        const bool tooLong = int64(today) - int64(start) > int64(data.mnMaxStrikeDays);
        const bool staffed =
            StrikeRatioProperty(building, kind.staffingRatio, 1.0f) >= data.mfStrikeEndRatio.GetFraction();
        next = tooLong || staffed ? 0 : start;
    }
    else
    {
        const float ratio = StrikeRatioProperty(building, kind.capacityRatio, 0.0f);
        // The curve works in percent on both axes. On the default curve a ratio of 0 gives 20 and
        // a ratio of 1 gives 0; as the comparison below is strict, a chance of 0 never starts a
        // strike.
        const float chance = data.mStrikeChanceCurve.GetOutputValue(ratio * 100.0f);
        const float draw = float(mRandom.RandomDoubleRangeUniform(0.0, 100.0));
        next = chance > draw ? today : 0;
    }
    if (next == start)
        return false;
    if (cIKZPropertyHolder* holder = building->AsPropertyHolder())
        cKZPropertyHelp::SetPropertyValue(holder, kPropStrikeDay, next);
    VQMSwitchOccupantGroupControllers(mpCity, kind.strikerGroupName, building, next != 0);
    return true;
}

bool cVQMResidentialSimulator::BeginStrike(tDepartmentData& data, cIVQMOccupant* building)
{
    if (data.mbOnStrike)
        return false;
    data.mbOnStrike = true;
    data.mnStrikeStartDay = Today();
    PostStrikeMessage(data, building, true, 0);
    return true;
}

// Does nothing and returns false when no strike is on, so the days a caller computed from a start
// day of 0 are never sent.
bool cVQMResidentialSimulator::EndStrike(tDepartmentData& data, uint32 days)
{
    if (!data.mbOnStrike)
        return false;
    data.mbOnStrike = false;
    data.mnStrikeStartDay = 0;
    PostStrikeMessage(data, nullptr, false, days);
    return true;
}

// Data2 is 1 for a beginning and 0 for an end. The days are set only for an end, the building only
// when one is given.
void cVQMResidentialSimulator::PostStrikeMessage(const tDepartmentData& data, cIVQMOccupant* building,
                                                 bool begins, uint32 days)
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(data.mnStrikeMessageType);
    if (building)
    {
        message->SetVoid1(building);
        message->SetIHBUnknown(building);
    }
    message->SetData2(begins ? 1 : 0);
    if (!begins)
        message->SetData3(days);
    mpMessageServer->MessagePost(message, false);
}

bool cVQMResidentialSimulator::EndDepartmentStrike(tDepartmentData& data)
{
    return EndStrike(data, Today() - data.mnStrikeStartDay);
}

bool cVQMResidentialSimulator::EndSchoolStrike()
{
    return EndDepartmentStrike(mSchoolDepartment);
}

bool cVQMResidentialSimulator::EndHealthStrike()
{
    return EndDepartmentStrike(mHealthDepartment);
}

// A department already on strike gives 1. Otherwise the types are combined as independent chances
// into a fraction from 0 to 1.
float cVQMResidentialSimulator::ChanceOfStrike(bool education)
{
    const tDepartmentData& data = Department(education);
    if (data.mbOnStrike)
        return 1.0f;
    const tOccupantLists& lists = education ? mSchoolLists : mHospitalLists;
    float chance = 0.0f;
    for (const OccupantList& list : lists)
        chance = CombineStrikeChance(chance, GetChanceOfStrike(data, list, Kind(education)));
    return chance;
}

float cVQMResidentialSimulator::ChanceOfSchoolStrike()
{
    return ChanceOfStrike(true);
}

float cVQMResidentialSimulator::ChanceOfHealthStrike()
{
    return ChanceOfStrike(false);
}

float cVQMResidentialSimulator::GetChanceOfStrike(const tDepartmentData& data, const OccupantList& list,
                                                  const tKindProperties& kind)
{
    if (data.mbOnStrike)
        return 1.0f;
    float chance = 0.0f;
    for (cIVQMOccupant* building : list)
    {
        if (!building || !building->IsOccupantGroup(kind.strikingGroup))
            continue;
        const float ratio = StrikeRatioProperty(building, kind.capacityRatio, 0.0f);
        // Percent becomes a fraction here: two buildings at 20 each give 0.2 and then 0.36.
        // Nothing is drawn, so asking does not disturb mRandom.
        chance = CombineStrikeChance(chance, data.mStrikeChanceCurve.GetOutputValue(ratio * 100.0f) * 0.01f);
    }
    return chance;
}
