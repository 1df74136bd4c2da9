/*
 * Answers questions about one city tile from a single record, which the setters write to directly.
 * Init and Shutdown bracket the time in which the object receives city messages. Population
 * figures live in three maps by demand type: the actual ones, the extrapolated ones that
 * ExtrapolateGrowth changes, and the potential ones that bound them. ExtrapolateGrowth does not
 * enforce that bound itself, so a caller that wants to respect it asks GetAllowableExtrapolation
 * first. Commodity figures are written through SetFigure, which keeps negative values out.
 */
#include "VQM000App/Region/cVQMRegionalCity.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"

#include <algorithm>

namespace
{
// Demand type -> index into the tax rates.
constexpr std::pair<uint32, uint32> kTaxTable[] = {
    {0x1010, 0}, {0x1020, 1}, {0x1030, 2}, {0x3110, 3}, {0x3120, 4},  {0x3130, 5},
    {0x3320, 6}, {0x3330, 7}, {0x4100, 8}, {0x4200, 9}, {0x4300, 10}, {0x4400, 11},
};
constexpr int32 kSmallestPotentialPopulation = 1000;
constexpr float kPotentialGrowth = 1.1f;

// Uses find rather than operator[], so asking about a missing type does not add it to the map.
int32 ValueOr(const VQMRegionalCityRecord::tPopulations& map, uint32 type, int32 otherwise)
{
    const auto found = map.find(type);
    return found == map.end() ? otherwise : found->second;
}
} // namespace

cVQMRegionalCity::cVQMRegionalCity()
{
    // Without an application or its preferences the record keeps its own default difficulty.
    if (cIVQMApp* app = WL::spVQM)
        if (const VQMPreferences* preferences = app->GetPreferences())
            mRecord.mDifficultyLevel = preferences->mDifficultyLevel;
}

bool cVQMRegionalCity::Init()
{
    if (mbInitialised)
        return true;
    // The message server has to exist by now: Subscribe does nothing without one, and a second
    // Init returns early until Shutdown has run.
    Subscribe(true);
    mbInitialised = true;
    return true;
}

bool cVQMRegionalCity::Shutdown()
{
    if (!mbInitialised)
        return true;
    Subscribe(false);
    // Just the connections and deals are emptied; names, populations and the other figures can
    // still be read after Shutdown.
    mRecord.mConnections.clear();
    mRecord.mDeals.clear();
    mRecord.mLocalDeals.clear();
    mbInitialised = false;
    return true;
}

void cVQMRegionalCity::Subscribe(bool on)
{
    // Both directions share this one list of messages, so whatever Init subscribes to, Shutdown
    // takes back.
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this),
                           {kMsgCityFileRead, kMsgCityBeforeSave, kMsgCityInitialized, kMsgCityShutDown,
                            kMsgEdgesReconciled},
                           on);
}

void cVQMRegionalCity::GetPosition(int& x, int& z)
{
    x = mRecord.mX;
    z = mRecord.mY;
}

void cVQMRegionalCity::SetPosition(int x, int z, bool moved)
{
    // The offsets must be taken before the old position is overwritten, as the deals below are
    // shifted by them.
    const int dx = x - mRecord.mX;
    const int dz = z - mRecord.mY;
    mRecord.mX = x;
    mRecord.mY = z;
    if (!moved)
        return;
    mRecord.mbMoved = true;
    // The new position is already stored here, so a connection that asks this city for its place
    // during Repair gets the new one.
    for (cIVQMNeighborConnection* connection : mRecord.mConnections)
        connection->Repair(this);
    // Both ends of a deal move by the same offset: going from (2, 3) to (5, 1) gives dx = 3 and dz
    // = -2, so cell (4, 7) becomes (7, 5). Each list entry is shifted once, which relies on a deal
    // being in just one of the two lists.
    for (tDealList* list : {&mRecord.mDeals, &mRecord.mLocalDeals})
        for (cIVQMNeighborDeal* deal : *list)
        {
            int32 cx = 0, cz = 0;
            deal->GetRegionCellOnCitySideOfConnection(cx, cz);
            deal->SetRegionCellOnCitySideOfConnection(cx + dx, cz + dz);
            deal->GetRegionCellOnOtherSideOfConnection(cx, cz);
            deal->SetRegionCellOnOtherSideOfConnection(cx + dx, cz + dz);
        }
}

void cVQMRegionalCity::GetCitySize(int& width, int& height)
{
    width = mRecord.mWidth;
    height = mRecord.mHeight;
}

void cVQMRegionalCity::SetCitySize(int width, int height)
{
    mRecord.mWidth = width;
    mRecord.mHeight = height;
}

// Type and both cell coordinates must match; the first such connection wins, and nullptr means
// none did.
cIVQMNeighborConnection* cVQMRegionalCity::FindConnection(int type, int x, int z)
{
    for (cIVQMNeighborConnection* connection : mRecord.mConnections)
    {
        int cx = 0, cz = 0;
        connection->GetConnectionCell(cx, cz);
        if (connection->GetType() == type && cx == x && cz == z)
            return connection;
    }
    return nullptr;
}

void cVQMRegionalCity::GetAllConnections(tConnectionList& connections)
{
    // Replaces whatever the caller's list held.
    connections = mRecord.mConnections;
}

bool cVQMRegionalCity::GetOriginalLanguageAndCountry(int& language, int& country)
{
    language = mRecord.mOriginalLanguage;
    country = mRecord.mOriginalCountry;
    return true;
}

bool cVQMRegionalCity::GetLastLanguageAndCountry(int& language, int& country)
{
    language = mRecord.mLastLanguage;
    country = mRecord.mLastCountry;
    return true;
}

void cVQMRegionalCity::GetCitySaveFilePath(cIHBString& out)
{
    out = mSavePath;
}

// The path is kept beside the record, not in it, so replacing mRecord leaves it as it was.
void cVQMRegionalCity::SetCitySaveFilePath(const cIHBString& path)
{
    mSavePath = path;
}

void cVQMRegionalCity::GetCityName(cIHBString& out)
{
    out = mRecord.mCityName;
}

void cVQMRegionalCity::SetCityName(const cIHBString& name)
{
    mRecord.mCityName = name;
}

void cVQMRegionalCity::GetMayorName(cIHBString& out)
{
    out = mRecord.mMayorName;
}

void cVQMRegionalCity::SetMayorName(const cIHBString& name)
{
    mRecord.mMayorName = name;
}

void cVQMRegionalCity::GetUtilityAdvisorName(cIHBString& out)
{
    out = mRecord.mUtilityAdvisorName;
}

void cVQMRegionalCity::SetUtilityAdvisorName(const cIHBString& name)
{
    mRecord.mUtilityAdvisorName = name;
}

void cVQMRegionalCity::GetCityDescription(cIHBString& out)
{
    out = mRecord.mCityDescription;
}

void cVQMRegionalCity::SetCityDescription(const cIHBString& text)
{
    mRecord.mCityDescription = text;
}

void cVQMRegionalCity::GetWorldPosition(float& x, float& z)
{
    x = mRecord.mWorldX;
    z = mRecord.mWorldZ;
}

void cVQMRegionalCity::SetWorldPosition(float x, float z)
{
    mRecord.mWorldX = x;
    mRecord.mWorldZ = z;
}

int32 cVQMRegionalCity::GetPopulation(uint32 type)
{
    return ValueOr(mRecord.mPopulations, type, 0);
}

int32 cVQMRegionalCity::GetExtrapolatedPopulation(uint32 type)
{
    const auto found = mRecord.mExtrapolatedPopulations.find(type);
    // A type that was never extrapolated reports its actual population, or 0 when that is missing
    // too.
    return found == mRecord.mExtrapolatedPopulations.end() ? GetPopulation(type) : found->second;
}

void cVQMRegionalCity::ExtrapolateGrowth(uint32 type, float amount)
{
    // A type without an entry starts from 0, not from its actual population;
    // UpdateExtrapolatedPopulations is what brings the actual figures in. The sum is cut to a
    // whole number at each call, so 200 plus 10.7 is stored as 210 and the fraction is lost.
    int32& value = mRecord.mExtrapolatedPopulations[type];
    value = int32(float(value) + amount);
}

int32 cVQMRegionalCity::GetAllowableExtrapolation(uint32 type)
{
    // The difference is taken in 64 bits so that it cannot overflow. A potential of 1100 with 900
    // extrapolated leaves 200, while 1300 extrapolated leaves 0. Looking up a missing type adds it
    // at zero to both maps.
    const int64 room =
        int64(mRecord.mPotentialPopulations[type]) - int64(mRecord.mExtrapolatedPopulations[type]);
    return int32(std::max<int64>(room, 0));
}

float cVQMRegionalCity::GetTaxRate(uint32 type)
{
    // Type 0x3110, for instance, reads rate 3; a type outside the table gets the default rate.
    for (const auto& [demandType, index] : kTaxTable)
        if (demandType == type)
            return mRecord.mTaxRates[index];
    return VQMRegionalCityRecord::kDefaultTaxRate;
}

void cVQMRegionalCity::CalculatePotentialPopulations()
{
    // A population of 500 gives 550, which is raised to 1000, while 2000 gives 2200. Types absent
    // from the actual populations keep the potential they had.
    for (const auto& [type, population] : mRecord.mPopulations)
        mRecord.mPotentialPopulations[type] =
            population <= 0
                ? 0
                : int32(std::max(float(kSmallestPotentialPopulation), float(population) * kPotentialGrowth));
}

void cVQMRegionalCity::UpdateExtrapolatedPopulations()
{
    // Overwrites earlier extrapolation for the types that have an actual population and leaves
    // other entries alone.
    for (const auto& [type, population] : mRecord.mPopulations)
        mRecord.mExtrapolatedPopulations[type] = population;
}

// The member pointer picks which figure of the commodity to write, so the five setters share one
// lower limit: -5 is stored as 0.
void cVQMRegionalCity::SetFigure(uint32 commodity, double tCommodity::*figure, double value)
{
    Commodity(commodity).*figure = std::max(value, 0.0);
}

void cVQMRegionalCity::SetExported(uint32 commodity, double value)
{
    SetFigure(commodity, &tCommodity::mExported, value);
}

void cVQMRegionalCity::SetImported(uint32 commodity, double value)
{
    SetFigure(commodity, &tCommodity::mImported, value);
}

void cVQMRegionalCity::SetProduced(uint32 commodity, double value)
{
    SetFigure(commodity, &tCommodity::mProduced, value);
}

void cVQMRegionalCity::SetDemanded(uint32 commodity, double value)
{
    SetFigure(commodity, &tCommodity::mDemanded, value);
}

void cVQMRegionalCity::SetCostPerUnit(uint32 commodity, double value)
{
    SetFigure(commodity, &tCommodity::mCostPerUnit, value);
}

double cVQMRegionalCity::GetCommodityBalance(uint32 commodity)
{
    // Positive means a surplus: 20 imported and 100 produced against 30 exported and 80 demanded
    // leaves 10. A commodity not seen before gains a zero entry here and balances at 0.
    const tCommodity& stats = Commodity(commodity);
    return (stats.mImported + stats.mProduced) - (stats.mExported + stats.mDemanded);
}

void cVQMRegionalCity::GetPointsOfInterest(uint32 type, std::vector<PointOfInterest>& points)
{
    const auto found = mRecord.mPointsOfInterest.find(type);
    // For an unknown type the caller's vector is left as it was, not cleared, so it should come in
    // empty if old points must not remain.
    if (found != mRecord.mPointsOfInterest.end())
        points = found->second;
}
