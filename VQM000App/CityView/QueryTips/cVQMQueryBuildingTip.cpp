/*
 * Builds the standard tip of a building: name, background, meter, a text for its kind and its
 * lot's headlines. Build runs the steps in order; ChooseLook finds the first row of
 * kBuildingTipRows that shares a group with the building, and ChooseByGroup then adds the meter
 * value or text for that group. Simulators come from Sources, and where one tested here is null,
 * the default meter or no text is used instead. Build writes the name and text itself and returns
 * the rest in Look for the caller to apply.
 */
#include "VQM000App/CityView/QueryTips/cVQMQueryBuildingTip.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

#include <algorithm>
#include <array>
#include <map>

namespace
{
// The occupant groups the tips know, in the order they are looked for.
enum : uint32
{
    // These values are compared with the building's occupant groups property, so they must match
    // the data and cannot be renumbered.
    kTipResidential = 0x1000,
    kTipCommercial = 0x1001,
    kTipIndustrial = 0x1002,
    kTipTransport = 0x1003,
    kTipUtility = 0x1004,
    kTipJail = 0x1501,
    kTipPolice = 0x1500,
    kTipFire = 0x1502,
    kTipSchool1 = 0x1503,
    kTipSchool2 = 0x1504,
    kTipSchool3 = 0x1505,
    kTipSchool4 = 0x1506,
    kTipHospital = 0x1507,
    kTipLandmark1 = 0x150A,
    kTipLandmark2 = 0x150B,
    kTipPark = 0x1006,
};

// Each row: its groups, its background and meter icon.
struct BuildingTipRow
{
    // A 0 marks an unused second slot, which BuildingTipHasGroup never matches.
    std::array<uint32, 2> groups;
    uint32 background;
    uint32 meterIcon;
};
// Row order is the priority. A building in both 0x1501 and 0x1500 meets the jail row first and
// shows the jail meter, not station efficiency.
constexpr std::array<BuildingTipRow, 13> kBuildingTipRows = {{
    {{kTipResidential, 0}, 0x14416208, 0},
    {{kTipCommercial, 0}, 0x14416202, 0},
    {{kTipIndustrial, 0}, 0x14416206, 0},
    {{kTipTransport, 0}, 0x14416209, 0},
    {{kTipUtility, 0}, 0x1441620A, 0},
    {{kTipJail, 0}, 0x14416207, 0x14416212},
    {{kTipPolice, 0}, 0x14416207, 0x14416212},
    {{kTipFire, 0}, 0x14416203, 0x14416211},
    {{kTipSchool1, kTipSchool2}, 0x14416201, 0x14416210},
    {{kTipSchool3, kTipSchool4}, 0x14416201, 0x14416210},
    {{kTipHospital, 0}, 0x14416201, 0x14416216},
    {{kTipLandmark1, kTipLandmark2}, 0x1441620C, 0},
    {{kTipPark, 0}, 0x14416204, 0},
}};

// The text naming a growable building's developer type.
const std::map<uint32, uint32> kBuildingTipDeveloperTexts = {
    {0x1010, 0xCA95F27E}, {0x1020, 0x6A95F2B0}, {0x1030, 0xCA95F2B8}, {0x3110, 0x8A95F2BF},
    {0x3120, 0xAA95F2DC}, {0x3130, 0x8A95F2E4}, {0x3320, 0x0A95F39A}, {0x3330, 0x6A95F3B3},
    {0x4100, 0x4A95F2EB}, {0x4200, 0x2A95F324}, {0x4300, 0x6A95F313}, {0x4400, 0xCA95F31C},
};

// Developer types of each of the three growable groups.
bool BuildingTipDeveloperInGroup(uint32 group, uint32 developerType)
{
    // The top hexadecimal digit of a four-digit developer type tells its group: 0x1010 >> 12 is 1,
    // 0x3110 >> 12 is 3 and 0x4200 >> 12 is 4.
    switch (group)
    {
    case kTipResidential:
        return developerType >> 12 == 1;
    case kTipCommercial:
        return developerType >> 12 == 3;
    case kTipIndustrial:
        return developerType >> 12 == 4;
    default:
        return false;
    }
}

bool BuildingTipHasGroup(const std::vector<uint32>& groups, uint32 group)
{
    // Rejecting 0 first keeps an empty row slot from matching a building whose group list happens
    // to contain 0.
    return group != 0 && std::find(groups.begin(), groups.end(), group) != groups.end();
}

} // namespace

cVQMQueryBuildingTip::Sources cVQMQueryBuildingTip::CitySources()
{
    Sources sources;
    sources.lots = WL::spLotManager;
    sources.police = WL::spPoliceSim;
    sources.fire = WL::spFireProtectionSim;
    sources.residential = WL::spResidentialSim;
    sources.power = WL::spPowerSim;
    sources.plumbing = WL::spPlumbingSim;
    sources.pollution = WL::spPollutionSim;
    sources.airports = WL::spAirportDeveloper;
    sources.seaports = WL::spSeaportDeveloper;
    sources.traffic = WL::spTrafficSim;
    sources.headlines = cVQMQueryLotHeadlines::CitySources();
    return sources;
}

cVQMQueryBuildingTip::cVQMQueryBuildingTip(const Sources& sources) : mSources(sources) {}

cIVQMLot* cVQMQueryBuildingTip::LotOf(cIVQMOccupant* building) const
{
    return mSources.lots ? mSources.lots->GetOccupantLot(building) : nullptr;
}

bool cVQMQueryBuildingTip::GetOccupantName(cIVQMOccupant* occupant, cIHBString& name)
{
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    if (!occupant || !occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) ||
        !building)
        return false;
    // The name is read into a local string so that the caller's string changes only on success.
    cJXString own;
    if (!building->GetName(own))
        return false;
    name = own;
    return true;
}

cVQMQueryBuildingTip::Look cVQMQueryBuildingTip::ChooseLook(cIVQMOccupant* building) const
{
    Look look;
    std::vector<uint32> groups;
    const cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    // The untouched Look has background 0, unlike the default background given below to a building
    // whose groups are known but match no row.
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kOccupantGroupsProperty, groups))
        return look;
    for (const BuildingTipRow& row : kBuildingTipRows)
        for (uint32 group : row.groups)
            if (BuildingTipHasGroup(groups, group))
            {
                look.background = row.background;
                look.meterIcon = row.meterIcon;
                // The row's background and icon are already set, so the result is not needed: for
                // landmarks and parks it is false, and their meter value stays at kDefaultMeter.
                ChooseByGroup(group, building, groups, look);
                return look;
            }
    look.background = kDefaultBackground;
    return look;
}

bool cVQMQueryBuildingTip::ChooseByGroup(uint32 group, cIVQMOccupant* building,
                                         const std::vector<uint32>& groups, Look& look) const
{
    switch (group)
    {
    case kTipResidential:
    case kTipCommercial:
    case kTipIndustrial:
        // Growable buildings get a text naming their kind; their rows have no meter icon.
        look.textInstance = DeveloperText(group, building);
        return true;
    case kTipTransport:
        ChooseTransportMeter(building, groups, look);
        return true;
    case kTipUtility:
        ChooseUtilityMeter(building, groups, look);
        return true;
    case kTipJail:
        // Without the police simulator the meter value keeps its default of 0.5; the station cases
        // below do the same.
        if (mSources.police)
            look.meterValue =
                JailMeter(mSources.police->GetJailedPercentage(), mSources.police->GetJailCapacity(building));
        return true;
    case kTipPolice:
        if (mSources.police)
            look.meterValue = mSources.police->GetStationEfficiency(building);
        return true;
    case kTipFire:
        if (mSources.fire)
            look.meterValue = mSources.fire->GetStationEfficiency(building);
        return true;
    case kTipSchool1:
    case kTipSchool2:
    case kTipSchool3:
    case kTipSchool4:
        look.meterValue = SchoolOrHospitalMeter(false, building);
        return true;
    case kTipHospital:
        look.meterValue = SchoolOrHospitalMeter(true, building);
        return true;
    default:
        return false;
    }
}

// Goes from lot to building type, to the profile's purpose, and with the lot's wealth to a
// developer type, whose text it looks up. A result of 0 means no text, and Build then skips it.
uint32 cVQMQueryBuildingTip::DeveloperText(uint32 group, cIVQMOccupant* building) const
{
    cIVQMLot* lot = LotOf(building);
    cIVQMBuildingDevelopmentSimulator* development = mSources.headlines.development;
    if (!lot || !development)
        return 0;
    const auto& profile = development->GetBuildingProfile(lot->GetBuildingType(false));
    const uint32 wealth = cVQMQueryLotHeadlines(mSources.headlines).GetBuildingWealth(lot);
    const uint32 developerType = development->GetDeveloperType(profile.mPurpose, wealth);
    const auto found = kBuildingTipDeveloperTexts.find(developerType);
    // The developer type must also belong to the group that matched. For a building matched as
    // residential, 0x3110 has a text in the map, but its top digit is 3 and not 1, so the result
    // is 0.
    if (found == kBuildingTipDeveloperTexts.end() || !BuildingTipDeveloperInGroup(group, developerType))
        return 0;
    return found->second;
}

float cVQMQueryBuildingTip::SchoolOrHospitalMeter(bool hospital, cIVQMOccupant* building) const
{
    cIVQMResidentialSimulator::tQueryData data;
    if (!mSources.residential)
        return kDefaultMeter;
    // The simulator's answer decides whether data may be used; when it declines, the ratio is
    // ignored and the default meter returned.
    const bool answered = hospital ? mSources.residential->GetHospitalQueryData(building, data)
                                   : mSources.residential->GetSchoolQueryData(building, data);
    return answered ? data.capacityRatio : kDefaultMeter;
}

void cVQMQueryBuildingTip::AppendHeadlines(cIVQMOccupant* building, cIHBString& text) const
{
    cIVQMLot* lot = LotOf(building);
    if (!lot)
        return;
    // The headlines are gathered in a local list first and then added behind whatever the text
    // already holds.
    cVQMQueryHeadlines headlines;
    cVQMQueryLotHeadlines(mSources.headlines).GetLotHeadlines(lot, headlines);
    headlines.AppendTo(text);
}

void cVQMQueryBuildingTip::Build(cIVQMOccupant* building, cIHBString& title, cIHBString& text,
                                 Look& look) const
{
    // The result is ignored on purpose of the flow: without a name the title stays as the caller
    // passed it and the rest of the tip is still built.
    GetOccupantName(building, title);
    look = ChooseLook(building);
    // This assignment replaces the text, so it must come before AppendHeadlines, or the headlines
    // would be lost. With no text instance, the headlines follow the caller's own text.
    if (look.textInstance != 0)
        text = cWLString(cVQMQueryHeadlines::kTextGroup, look.textInstance, true);
    AppendHeadlines(building, text);
}
