/*
 * Picks a prop type for a cell by matching the wealth stored in each candidate's profile against
 * the wealth of the place. SelectProp first asks WealthAt for the cell, then filters the
 * candidates and draws one from the shared generator. A lot decides the wealth before a network
 * lot does, and port zones replace the lot's own figure with kPortWealth. A result of 0 from
 * SelectProp means no prop was chosen.
 */
#include "VQMSim/Props/cVQMWealthRequester.h"

#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

namespace
{
constexpr uint32 kWealthRequesterRandomSalt = 0x4C09C51F;

bool IsPortZone(cIVQMZoneManager::ZoneType zone)
{
    return zone == cIVQMZoneManager::kAirport || zone == cIVQMZoneManager::kSeaport ||
           zone == cIVQMZoneManager::kPloppedBuilding;
}
} // namespace

cJXRandomSuper& cVQMWealthRequester::Random()
{
    static cJXRandomSuper sRandom(VQMLocalTimeSeed(kWealthRequesterRandomSalt));
    // The callback reaches sRandom without a capture because it is static. Declared second, this
    // object is destroyed first, so the generator outlives it.
    static const cVQMDailyReseed sDailyReseed(
        [](uint32 day) { sRandom.Seed(cVQMDailyReseed::SeedFor(day, kWealthRequesterRandomSalt)); });
    return sRandom;
}

uint32 cVQMWealthRequester::WealthAt(int x, int z)
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr)
    {
        cIVQMZoneManager* zones = WL::spZoneManager;
        if (zones && IsPortZone(zones->GetZoneType(x, z)))
            return kPortWealth;
        return lot->GetOccupantWealth();
    }
    cIVQMNetworkLotManager* networkLots = WL::spNetworkLotManager;
    return networkLots ? networkLots->GetWealthForNetwork(x, z) : 0;
}

uint32 cVQMWealthRequester::SelectProp(const std::vector<uint32>& candidates, int x, int z)
{
    cIVQMPropManager* props = WL::spPropManager;
    if (!props)
        return 0;
    const uint32 wealth = WealthAt(x, z);
    std::vector<uint32> matching;
    for (uint32 type : candidates)
        if (props->GetPropProfile(type).mWealth == wealth)
            matching.push_back(type);
    // With no match there is no slot to draw from. A type listed twice among the candidates fills
    // two slots here and is drawn more often.
    if (matching.empty())
        return 0;
    return matching[Random().RandomUint32Uniform(uint32(matching.size()))];
}
