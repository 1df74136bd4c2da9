// The lot's habitation state, condition, occupant wealth and need of power.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Lots/cVQMLot.h"

namespace
{
// Building properties that waive the need of power.
constexpr uint32 kPropertyPowerWaived = 0x27812852;
constexpr uint32 kPropertyPowerConsumed = 0x27812854;

// States in which the lot's occupants count. SetState compares the old and the new state by this
// to choose the wealth it reports.
bool IsCounted(uint8 state)
{
    return state == cIVQMLot::kConstructing || state == cIVQMLot::kOccupied;
}
} // namespace

const cVQMLot::Profile* cVQMLot::BuildingProfile() const
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    return simulator ? simulator->GetBuildingProfilePtr(GetBuildingType(true)) : nullptr;
}

// Uses the stored building type as it is, so a lot with type 0 has no profile here. A result that
// is not null also proves that the development simulator exists, which SetState and
// UpdateNeedsPower rely on.
const cVQMLot::Profile* cVQMLot::BuildingProfileNoFallBack() const
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    return simulator && mnBuildingType != 0 ? simulator->GetBuildingProfilePtr(mnBuildingType) : nullptr;
}

uint32 cVQMLot::DeveloperType(PurposeType purpose, WealthType wealth) const
{
    cIVQMBuildingDevelopmentSimulator* simulator = WL::spBuildingDevelopmentSim;
    return simulator ? simulator->GetDeveloperType(purpose, wealth) : 0;
}

// The order matters: populations are settled before the occupant wealth is derived from them,
// power need is read from the new state, and the message goes out last with the finished values.
// Setting the current state again does nothing, so its change day is kept.
void cVQMLot::SetState(HabitationState state, WealthType wealth, VacateReason reason)
{
    const uint8 old = mState;
    if (state == old)
        return;
    mState = uint8(state);
    mnLastStateChangeDay = Today();

    const Profile* own = BuildingProfileNoFallBack();
    // Leaving construction gives back the resources held for the building's capacity, whatever the
    // next state is. Only a move to occupied also fills the building up to its capacity.
    if (old == kConstructing && own && own->mPurpose != 0)
    {
        WL::spBuildingDevelopmentSim->ReleaseConstructionResources(own->mCapacity);
        if (state == kOccupied)
        {
            const uint32 type = DeveloperType(own->mPurpose, own->mWealth);
            SetPopulation(type, GetCapacity(type, true));
        }
    }
    if (state == kVacant)
        mVacateReason = uint8(reason);
    else if (state == kConstructing && GetBuildingType(true) != 0)
        RebuildPopulationGroups(BuildingProfile());
    // Runs after the filling above and looks at the new state, so a lot that is neither
    // constructing nor occupied ends with no population.
    if (!IsCounted(mState))
        ZeroPopulations();

    // Saved now because the update below may overwrite it, and a lot that stops being counted must
    // report the wealth it had.
    const WealthType before = mOccupantWealth;
    UpdatePrimaryOccupantWealth();
    const WealthType messageWealth = WealthForStateMessage(IsCounted(old), IsCounted(mState), before, wealth);
    UpdateNeedsPower();
    PostCopy(kMsgStateChanged, old, mState, mnBuildingType, uint32(messageWealth));
}

// A lot going from occupied to vacant reports the wealth from before, while one going from vacant
// to occupied takes the caller's wealth. In that second case a wealth other than 0 is also stored
// on the lot, so this does more than choose a value.
cIVQMLot::WealthType cVQMLot::WealthForStateMessage(bool wasCounted, bool isCounted, WealthType before,
                                                    WealthType wealth)
{
    if (wasCounted == isCounted)
        return mOccupantWealth;
    if (wasCounted)
        return before;
    if (wealth != 0)
        mOccupantWealth = uint8(wealth);
    return mOccupantWealth;
}

// Mirrors the profile's capacity groups with the same types, each at population 0. A null profile
// leaves no groups at all.
void cVQMLot::RebuildPopulationGroups(const Profile* profile)
{
    mPopulations.clear();
    if (!profile)
        return;
    for (const auto& group : profile->mCapacityGroups)
    {
        PopulationGroup& populations = mPopulations.emplace_back();
        for (const auto& [type, capacity] : group)
            populations[type] = 0;
    }
}

// Keeps the groups and their types, so only the numbers are lost.
void cVQMLot::ZeroPopulations()
{
    for (PopulationGroup& group : mPopulations)
    {
        for (auto& [type, population] : group)
            population = 0;
    }
}

void cVQMLot::SetCondition(BuildingCondition condition)
{
    const uint8 old = mCondition;
    if (condition == old)
        return;
    mCondition = uint8(condition);
    // For a vacant lot a change of condition also restarts the count of days since the last state
    // change.
    if (mState == kVacant)
        mnLastStateChangeDay = Today();
    PostCopy(kMsgConditionChanged, old, mCondition, mnBuildingType, 0);
}

// Picks the wealth whose developer type fills the largest fraction of the building. With no
// building the wealth is 0; with no profile, or one of purpose 0, the old value stands.
void cVQMLot::UpdatePrimaryOccupantWealth()
{
    if (mnBuildingType == 0)
    {
        mOccupantWealth = 0;
        return;
    }
    const Profile* profile = BuildingProfileNoFallBack();
    if (!profile || profile->mPurpose == 0)
        return;
    std::map<uint32, VQMPercentage> occupancy;
    GetOccupancyByType(occupancy);
    // Gives a fallback for when the loop finds nobody: a wealth that is unset or absent from the
    // occupancy becomes the profile's own.
    if (mOccupantWealth == 0 || !occupancy.contains(DeveloperType(profile->mPurpose, mOccupantWealth)))
        mOccupantWealth = uint8(profile->mWealth);
    float best = 0.0f;
    // Runs from the profile's wealth down, and only a strictly larger fraction wins, so a tie goes
    // to the higher wealth. Fractions of 0.2, 0.5 and 0.5 for wealth 3, 2 and 1 give 2.
    for (WealthType wealth = profile->mWealth; wealth >= 1; --wealth)
    {
        const auto found = occupancy.find(DeveloperType(profile->mPurpose, wealth));
        if (found != occupancy.end() && found->second.GetFraction() > best)
        {
            mOccupantWealth = uint8(wealth);
            best = found->second.GetFraction();
        }
    }
}

void cVQMLot::UpdateNeedsPower()
{
    bool needs = false;
    const Profile* profile = BuildingProfileNoFallBack();
    if ((mState == kOccupied || mState == kVacant) && mnBuildingType != 0)
    {
        // Buildings without a developed purpose need power at once. Others need it only above
        // their developer's cap: with a cap of 3, growth stage 3 does without and stage 4 does
        // not.
        if (!profile || profile->mPurpose == 0)
            needs = true;
        else if (cIVQMGrowthDeveloper* developer =
                     WL::spBuildingDevelopmentSim->GetDeveloper(profile->mPurpose, profile->mWealth))
            needs = mpConfiguration && mpConfiguration->GetGrowthStage() > developer->GetPowerSupplyCap();
        needs = needs && !BuildingWaivesPower();
    }
    SetFlagBit(kFlagNeedsPower, needs);
}

// A waiver other than 0 is enough, and so is a consumption that is 0 or not given. A lot without a
// building occupant waives nothing.
bool cVQMLot::BuildingWaivesPower() const
{
    cIVQMBuildingOccupant* building = GetBuilding();
    if (!building)
        return false;
    const cIKZPropertyHolder* holder = building->AsOccupant()->AsPropertyHolder();
    uint32 waived = 0;
    uint32 consumed = 0;
    return (cKZPropertyHelp::GetPropertyValue(holder, kPropertyPowerWaived, waived) && waived != 0) ||
           !cKZPropertyHelp::GetPropertyValue(holder, kPropertyPowerConsumed, consumed) || consumed == 0;
}
