/*
 * Collects what the developer best suited to a lot would say about it. GetLotHeadlines first finds
 * that developer, from the lot's building or, on an empty lot, from its zone, and stops if there
 * is none. It then inserts notices with fixed priorities, the developer's ratings of the lot's
 * centre cell, and findings about the lot's state. Insertion order matters, because among equal
 * priorities cVQMQueryHeadlines reads the last one first.
 */
#include "VQM000App/CityView/QueryTips/cVQMQueryLotHeadlines.h"

#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <vector>

namespace
{
using Zones = cIVQMZoneManager;
using Ratings = cVQMQuerySubjectiveRatings;

constexpr float kQueryTipsCellsPerMetre = 0.0625f;
// The starting mark that a candidate must beat; estimates below -1000 are never chosen.
constexpr int32 kQueryTipsLowestRank = -1000;
constexpr uint32 kQueryTipsLotNoticeProperty = 0x8999B20B;

// The developer types that may grow in each zone type, in the order they
// are weighed.
const std::vector<uint32>& QueryTipsCandidates(int32 zoneType)
{
    // Static, so the returned references stay valid after the call. The order within each list
    // matters: on a full tie BestCandidate keeps the earlier type, so light industry prefers
    // 0x4400 to 0x4300.
    static const std::vector<uint32> kNone;
    static const std::vector<uint32> kResidential = {0x1010, 0x1020, 0x1030};
    static const std::vector<uint32> kCommercial = {0x3110, 0x3120, 0x3130, 0x3320, 0x3330};
    static const std::vector<uint32> kResource = {0x4100};
    static const std::vector<uint32> kLight = {0x4400, 0x4300};
    static const std::vector<uint32> kHeavy = {0x4200, 0x4400, 0x4300};
    if (zoneType >= Zones::kLowDensityResidential && zoneType <= Zones::kHighDensityResidential)
        return kResidential;
    if (zoneType >= Zones::kLowDensityCommercial && zoneType <= Zones::kHighDensityCommercial)
        return kCommercial;
    if (zoneType == Zones::kResourceIndustrial)
        return kResource;
    if (zoneType == Zones::kLightIndustrial)
        return kLight;
    if (zoneType == Zones::kHeavyIndustrial)
        return kHeavy;
    return kNone;
}

// A rating of 2 or 0 says something where it has a text; 1 says nothing.
void QueryTipsAddRated(cVQMQueryHeadlines& headlines, int32 rating, int32 priority, uint32 textFor2,
                       uint32 textFor0)
{
    // A text of 0 stands for "nothing to say". Pollution passes 0 as its second text, so a
    // pollution rating of 0 adds no headline while a rating of 2 does.
    const uint32 text = rating == 2 ? textFor2 : rating == 0 ? textFor0 : 0;
    if (text != 0)
        headlines.Insert(priority, text);
}

// The traffic and trip-length texts of one zone family.
struct QueryTipsTravelTexts
{
    uint32 traffic2;
    uint32 traffic0;
    uint32 trip2;
    uint32 trip0;
};
} // namespace

// Fills in only the simulators. opinionOf and readingsAt aren't set here, and AddRatingHeadlines
// calls both, so they must be callable by then.
cVQMQueryLotHeadlines::Sources cVQMQueryLotHeadlines::CitySources()
{
    Sources sources;
    sources.development = WL::spBuildingDevelopmentSim;
    sources.zones = WL::spZoneManager;
    return sources;
}

cVQMQueryLotHeadlines::cVQMQueryLotHeadlines(const Sources& sources) : mSources(sources) {}

// A centre at x = 40 m and z = 100 m gives cell 2, 6; the height at index 1 is skipped. The lot
// must not be null.
void cVQMQueryLotHeadlines::CenterCell(cIVQMLot* lot, int& x, int& z)
{
    float center[3] = {};
    lot->GetCenter(center);
    x = int(center[0] * kQueryTipsCellsPerMetre);
    z = int(center[2] * kQueryTipsCellsPerMetre);
}

int32 cVQMQueryLotHeadlines::ZoneTypeAt(int x, int z) const
{
    return mSources.zones ? mSources.zones->GetZoneType(x, z) : Zones::kUnzoned;
}

// The wealth the building was made for, which can differ from that of its occupants. Without a
// building, or without the simulator to look up its profile, the occupants' wealth stands in.
uint32 cVQMQueryLotHeadlines::GetBuildingWealth(cIVQMLot* lot) const
{
    const uint32 buildingType = lot->GetBuildingType(false);
    if (buildingType == 0 || !mSources.development)
        return uint32(lot->GetOccupantWealth());
    return uint32(mSources.development->GetBuildingProfile(buildingType).mWealth);
}

cIVQMGrowthDeveloper* cVQMQueryLotHeadlines::FindBestDeveloper(cIVQMLot* lot) const
{
    if (!lot || !mSources.development)
        return nullptr;
    const uint32 buildingType = lot->GetBuildingType(false);
    // An existing building settles the developer through its purpose and wealth, and the zone
    // isn't consulted.
    if (buildingType != 0)
    {
        const auto purpose = mSources.development->GetBuildingProfile(buildingType).mPurpose;
        // A building without a purpose has no developer, so GetLotHeadlines says nothing about its
        // lot.
        if (purpose == 0)
            return nullptr;
        return mSources.development->GetDeveloper(
            mSources.development->GetDeveloperType(purpose, GetBuildingWealth(lot)));
    }
    int x = 0;
    int z = 0;
    CenterCell(lot, x, z);
    // An empty lot is judged by its centre cell alone, even if its other cells differ in zone or
    // desirability.
    return BestCandidate(ZoneTypeAt(x, z), x, z);
}

// Reads mSources.development without a test, relying on FindBestDeveloper to have checked it.
cIVQMGrowthDeveloper* cVQMQueryLotHeadlines::BestCandidate(int32 zoneType, int x, int z) const
{
    cIVQMGrowthDeveloper* best = nullptr;
    int32 bestEstimate = kQueryTipsLowestRank;
    int32 bestDemand = kQueryTipsLowestRank;
    for (uint32 type : QueryTipsCandidates(zoneType))
    {
        cIVQMGrowthDeveloper* developer = mSources.development->GetDeveloper(type);
        if (!developer)
            continue;
        const int32 estimate = developer->EstimateDesirability(x, z);
        const cIVQMDemand* demand = developer->GetSourceDemand();
        const int32 current = demand ? int32(demand->QueryActiveDemandValue()) : 0;
        // Desirability decides first and active demand only breaks ties. With estimates and
        // demands of 40 and 100, 40 and 250, and 30 and 900, the second candidate wins. The strict
        // comparisons keep the first of two equal candidates.
        if (estimate > bestEstimate || (estimate == bestEstimate && current > bestDemand))
        {
            best = developer;
            bestEstimate = estimate;
            bestDemand = current;
        }
    }
    return best;
}

void cVQMQueryLotHeadlines::GetLotHeadlines(cIVQMLot* lot, cVQMQueryHeadlines& headlines) const
{
    cIVQMGrowthDeveloper* developer = FindBestDeveloper(lot);
    // A null lot yields no developer either, so this return also covers the uses of the lot below.
    if (!developer)
        return;
    int x = 0;
    int z = 0;
    CenterCell(lot, x, z);

    uint32 notice = 0;
    const cIKZPropertyHolder* holder = lot->AsPropertyHolder();
    if (holder && cKZPropertyHelp::GetPropertyValue(holder, kQueryTipsLotNoticeProperty, notice) &&
        notice != 0)
        headlines.Insert(90, 0x0A5BBA2A);
    // An empty lot counts as needing power whatever it reports, since anything built there would
    // lack it.
    if ((lot->GetNeedsPower() || lot->GetBuildingType(false) == 0) && !lot->GetHasPower())
        headlines.Insert(100, 0x6A5BBBA0);
    AddRatingHeadlines(lot, developer, x, z, headlines);
    AddLotStateHeadlines(lot, headlines);
}

void cVQMQueryLotHeadlines::AddRatingHeadlines(cIVQMLot* lot, cIVQMGrowthDeveloper* developer, int x, int z,
                                               cVQMQueryHeadlines& headlines) const
{
    // The ratings join the chosen developer's opinion with the readings at the centre cell, so
    // another developer may rate the same cell differently.
    const Ratings ratings(mSources.opinionOf(developer), mSources.readingsAt(x, z));
    int32 priority = 0;
    // Each getter is handed the same priority variable, so its headline must be added before the
    // next getter is called.
    int32 rating = ratings.GetSubjectivePollution(priority);
    QueryTipsAddRated(headlines, rating, priority, 0x8A5BBBF1, 0);
    rating = ratings.GetSubjectiveGarbage(priority);
    QueryTipsAddRated(headlines, rating, priority, 0x0A82439F, 0);
    rating = ratings.GetSubjectiveSchoolGrade(priority);
    QueryTipsAddRated(headlines, rating, priority, 0x2A5BBC39, 0xCA5BBC43);
    rating = ratings.GetSubjectiveHospitalGrade(priority);
    QueryTipsAddRated(headlines, rating, priority, 0x6A5BBC57, 0x2A5BBC4D);
    rating = ratings.GetSubjectiveCrimeLevel(priority);
    QueryTipsAddRated(headlines, rating, priority, 0x6A5BBC73, 0x4A5BBC61);

    const int32 zoneType = ZoneTypeAt(x, z);
    QueryTipsTravelTexts texts{};
    if (zoneType >= Zones::kLowDensityResidential && zoneType <= Zones::kHighDensityResidential)
    {
        // A terrible commute is what drove the last residents out.
        const bool commuteDrove = lot->GetVacateReason() == cIVQMLot::kTerribleCommute;
        // After a terrible commute, trip ratings of 2 and 0 both select 0xAA5BBC97; otherwise a
        // rating of 0 selects 0xAA5BBC9F.
        texts = {0x6A5BBC80, 0x2A5BBC91, 0xAA5BBC97, commuteDrove ? 0xAA5BBC97u : 0xAA5BBC9Fu};
    }
    else if (zoneType >= Zones::kLowDensityCommercial && zoneType <= Zones::kHighDensityCommercial)
        texts = {0x0AA87852, 0x6AA87825, 0x2AA8786B, 0xCAA8785C};
    else if (zoneType >= Zones::kResourceIndustrial && zoneType <= Zones::kHeavyIndustrial)
        texts = {0x6A5BBC80, 0x2A5BBC91, 0x2AA8786B, 0xCAA8785C};
    else
        return;
    // Only residential, commercial and industrial zones get this far; elsewhere the five ratings
    // above are all that is added.
    rating = ratings.GetSubjectiveTrafficLevel(priority);
    QueryTipsAddRated(headlines, rating, priority, texts.traffic2, texts.traffic0);
    rating = ratings.GetSubjectiveTripLength(priority);
    QueryTipsAddRated(headlines, rating, priority, texts.trip2, texts.trip0);
}

void cVQMQueryLotHeadlines::AddLotStateHeadlines(cIVQMLot* lot, cVQMQueryHeadlines& headlines) const
{
    if (lot->GetState() == 4)
        headlines.Insert(0, 0x0A5FBDF2);
    else if (lot->GetState() == 2)
        headlines.Insert(0, 0x4A5FBDC4);
    // An empty lot is given 0, and no unsigned value is below 0, so it never gets this headline.
    // Occupants of wealth 1 in a building of wealth 3 do. Without the development simulator,
    // GetBuildingWealth returns the occupants' own wealth and nothing is added.
    const uint32 buildingWealth = lot->GetBuildingType(false) == 0 ? 0 : GetBuildingWealth(lot);
    if (uint32(lot->GetOccupantWealth()) < buildingWealth)
        headlines.Insert(1, 0x6A5FBED8);
}
