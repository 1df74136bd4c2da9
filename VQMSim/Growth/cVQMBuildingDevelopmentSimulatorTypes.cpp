/*
 * Translates between purposes, wealth levels, developer types, building map keys and zones by
 * fixed rules. These functions change no state, and the member forms pass straight on to the
 * static ones, so both give the same answers. Codes that fit no rule give 0 or false.
 */
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"

namespace
{
using Simulator = cVQMBuildingDevelopmentSimulator;

constexpr int32 kPurposeResidence = 1;
constexpr int32 kPurposeServices = 2;
constexpr int32 kPurposeOffice = 3;
constexpr int32 kPurposeFirstIndustry = 5;
constexpr int32 kPurposeLastIndustry = 8;

// The zones whose growth stages are capped, and the first stage each refuses.
constexpr int32 kLowDensityStageLimit = 4;
constexpr int32 kMediumDensityStageLimit = 7;

bool IsWealth(Simulator::WealthType wealth)
{
    return wealth >= 1 && wealth <= 3;
}
} // namespace

// The wealth goes into the second hex digit: purpose 2 with wealth 3 gives 0x3130. Industry
// ignores the wealth and counts in steps of 0x100, so purpose 6 gives 0x4200. Purpose 3 has no
// wealth 1, which gives 0.
Simulator::DeveloperType Simulator::GetDeveloperType_Static(PurposeType purpose, WealthType wealth)
{
    if (purpose == kPurposeResidence && IsWealth(wealth))
        return 0x1000 + 0x10 * uint32(wealth);
    if (purpose == kPurposeServices && IsWealth(wealth))
        return 0x3100 + 0x10 * uint32(wealth);
    if (purpose == kPurposeOffice && (wealth == 2 || wealth == 3))
        return 0x3300 + 0x10 * uint32(wealth);
    if (purpose >= kPurposeFirstIndustry && purpose <= kPurposeLastIndustry)
        return 0x4100 + 0x100 * uint32(purpose - kPurposeFirstIndustry);
    return 0;
}

// Industrial types carry no wealth digit, so theirs is fixed here: 0x4200 and 0x4300 both give 2.
Simulator::WealthType Simulator::GetWealth_Static(DeveloperType type)
{
    switch (type)
    {
    case 0x1010:
    case 0x3110:
    case 0x4100:
        return 1;
    case 0x1020:
    case 0x3120:
    case 0x3320:
    case 0x4200:
    case 0x4300:
        return 2;
    case 0x1030:
    case 0x3130:
    case 0x3330:
    case 0x4400:
        return 3;
    default:
        return 0;
    }
}

uint8 Simulator::BuildingMapKey(PurposeType purpose, WealthType wealth)
{
    // Four keys per purpose leave room for wealth 0 to 3 without overlap: purpose 3 with wealth 2
    // gives 15.
    return uint8(purpose * 4 + wealth + 1);
}

// The rule works one way: zone 3 takes buildings of zones 1 and 2, but zone 1 takes only its own.
bool Simulator::BuildingFitsInZone(ZoneType buildingZone, ZoneType zone)
{
    if (buildingZone == zone)
        return true;
    switch (zone)
    {
    case 2:
        return buildingZone == 1;
    case 3:
        return buildingZone == 1 || buildingZone == 2;
    case 5:
        return buildingZone == 4;
    case 6:
        return buildingZone == 4 || buildingZone == 5;
    case 9:
        return buildingZone == 8;
    case 11:
    case 12:
    case 15:
        return buildingZone == 0;
    default:
        return false;
    }
}

// The limits themselves are refused: zone 1 takes stage 3 but not stage 4, and zone 2 takes stage
// 6 but not stage 7.
bool Simulator::GrowthStageFitsInZone(uint32 stage, ZoneType zone)
{
    switch (zone)
    {
    case 1:
    case 4:
        return stage < kLowDensityStageLimit;
    case 2:
    case 5:
        return stage < kMediumDensityStageLimit;
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
        return true;
    default:
        return false;
    }
}

Simulator::DeveloperType Simulator::GetDeveloperType(PurposeType purpose, WealthType wealth)
{
    return GetDeveloperType_Static(purpose, wealth);
}

Simulator::WealthType Simulator::GetWealth(DeveloperType type)
{
    return GetWealth_Static(type);
}

uint8 Simulator::GetBuildingMapKey(PurposeType purpose, WealthType wealth)
{
    return BuildingMapKey(purpose, wealth);
}

// Uses the wealth in the building's profile, whereas DoBuildingChanged marks the map with the
// wealth from its message.
uint8 Simulator::GetBuildingMapKey(uint32 buildingType)
{
    const cIVQMBuildingOccupant::BuildingProfile& profile = GetBuildingProfile(buildingType);
    return BuildingMapKey(profile.mPurpose, profile.mWealth);
}
