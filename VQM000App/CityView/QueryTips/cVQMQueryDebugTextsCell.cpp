/*
 * Describes a place on the map for the debug query: who lives or works on the lot there, what
 * growth the zone attracts, and the state of the cell itself. DescribePopulation and
 * DescribeDemand take cell coordinates and read developers' maps through DebugDemandAt, while
 * DescribeCell takes metres and converts them. DescribeCell ends by handing the same text to the
 * landfill, traffic and trip methods, so their output follows its own. Missing simulators or maps
 * show as zeros, empty names or "Unpowered".
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryDebugTexts.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"

#include <algorithm>
#include <array>
#include <map>

namespace
{
// One cell per 16 metres, so a position of 100 m lies in cell 6.
constexpr float kDebugCellsPerMetre = 0.0625f;

// Indexed by zone type, so the order must match the zone numbering. "Ih" at index 9 names a zone;
// DeveloperLabel uses the same letters for developer type 0x4400.
constexpr std::array<const char*, 16> kDebugZoneNames = {
    "None", "R#", "R##",      "R###",    "C#",      "C##",       "C###",     "Ir",
    "Il",   "Ih", "Military", "Airport", "Seaport", "Spaceport", "Landfill", "Plopped Bldg",
};

const char* DebugZoneName(int32 zoneType)
{
    // The sign is tested before the cast, since a negative type would turn into a huge index. The
    // first operand decides, and the table is read only for 0 to 15.
    return zoneType >= 0 && size_t(zoneType) < kDebugZoneNames.size() ? kDebugZoneNames[size_t(zoneType)]
                                                                      : "Unknown";
}

const char* DebugLandValueName(int32 type)
{
    switch (type)
    {
    case 1:
        return "Low";
    case 2:
        return "Medium";
    case 3:
        return "High";
    default:
        return "";
    }
}

// An absent grid reads as 0, so a printed 0 may mean either a zero cell or no grid.
template <class T> int DebugGridValue(cIVQMSimGrid<T>* grid, int x, int z)
{
    return grid ? int(grid->GetCellValue(x, z)) : 0;
}

// A developer's maximum capacity, capacity and desirability at a cell.
struct DebugDemandValues
{
    int maximum = 0;
    int capacity = 0;
    int desirability = 0;
};

DebugDemandValues DebugDemandAt(cIVQMBuildingDevelopmentSimulator* development, uint32 type, int x, int z)
{
    DebugDemandValues values;
    // Both a missing simulator and a type without a developer end in a null developer, which
    // leaves the three values at 0.
    cIVQMGrowthDeveloper* developer = development ? development->GetDeveloper(type) : nullptr;
    if (!developer)
        return values;
    values.maximum = DebugGridValue(developer->GetMaxCapacityMap(), x, z);
    values.capacity = DebugGridValue(developer->GetCapacityMap(), x, z);
    values.desirability = DebugGridValue(developer->GetDesirabilityMap(), x, z);
    return values;
}
} // namespace

void cVQMQueryDebugTexts::DescribePopulation(int x, int z, cIHBString& text) const
{
    // Cells without a lot add nothing at all, not even the line break that ends the list.
    cIVQMLot* lot = mSources.lots ? mSources.lots->GetLot(x, z, false) : nullptr;
    if (!lot)
        return;
    std::map<uint32, VQMPercentage> occupancy;
    lot->GetOccupancyByType(occupancy);
    // The map is sorted by type number, so R$ (0x1010) comes before R$$ (0x1020) whatever order
    // the lot filled it in.
    for (const auto& [type, share] : occupancy)
    {
        float desirability = 0.0f;
        // Desirability counts only where the lot still has capacity available for the type; a full
        // lot shows 0 %. The map's value is taken as a percentage and held to 0 to 1, so 150 shows
        // as 100%.
        if (lot->GetAvailableCapacity(type, false) != 0)
            desirability = std::clamp(
                float(DebugDemandAt(mSources.development, type, x, z).desirability) / 100.0f, 0.0f, 1.0f);
        cJXString entry;
        // A share of 0.5 with a desirability of 40 prints "R$ 50% (40%), ".
        entry.Sprintf("%s %.0f%% (%.0f%%), ", DeveloperLabel(type), double(share.GetFraction() * 100.0f),
                      double(desirability * 100.0f));
        text.Append(entry);
    }
    text.Append("\n", 1);
}

void cVQMQueryDebugTexts::DescribeDemand(int x, int z, cIHBString& text) const
{
    const auto at = [&](uint32 type) { return DebugDemandAt(mSources.development, type, x, z); };
    cIVQMZoneManager* zones = mSources.zones;
    // With no zone manager the cell is treated as unzoned.
    const int32 zoneType = zones ? zones->GetZoneType(x, z) : cIVQMZoneManager::kUnzoned;
    cJXString lines;
    // The ranges follow kDebugZoneNames: 1 to 3 residential, 4 to 6 commercial, 7 to 9 industrial.
    // Other zones leave the string empty, so the append at the end adds nothing.
    if (zoneType >= 1 && zoneType <= 3)
    {
        const auto a = at(0x1010), b = at(0x1020), c = at(0x1030);
        // mc is the maximum capacity, c the capacity and d the desirability, with the dollar signs
        // giving the wealth.
        lines.Sprintf("R demand mc$:%d, c$:%d, d$:%d\nR demand mc$$:%d, c$$:%d, d$$:%d\nR demand mc$$$:%d, "
                      "c$$$:%d, d$$$:%d\n",
                      a.maximum, a.capacity, a.desirability, b.maximum, b.capacity, b.desirability, c.maximum,
                      c.capacity, c.desirability);
    }
    else if (zoneType >= 4 && zoneType <= 6)
        lines.Sprintf("Cs demand: d$:%d; d$$:%d; d$$$:%d\nCo demand d$$:%d; d$$$:%d\n",
                      at(0x3110).desirability, at(0x3120).desirability, at(0x3130).desirability,
                      at(0x3320).desirability, at(0x3330).desirability);
    else if (zoneType >= 7 && zoneType <= 9)
    {
        // All four industrial types are listed in each of the three zones, whether or not they may
        // grow there.
        const auto r = at(0x4100), d = at(0x4200), m = at(0x4300), h = at(0x4400);
        lines.Sprintf(
            "I Demand mc$:%d, c$:%d, d$:%d\nI Demand mc$$d:%d, c$$d:%d, d$$d:%d\nI Demand mc$$m:%d, "
            "c$$m:%d, d$$m:%d; mc$$$:%d, c$$$:%d, d$$$:%d\n",
            r.maximum, r.capacity, r.desirability, d.maximum, d.capacity, d.desirability, m.maximum,
            m.capacity, m.desirability, h.maximum, h.capacity, h.desirability);
    }
    text.Append(lines);
}

void cVQMQueryDebugTexts::DescribeCell(int32 zoneType, const float* position, cIHBString& text) const
{
    // Index 1 of the position is the height and takes no part in finding the cell.
    const int x = int(position[0] * kDebugCellsPerMetre);
    const int z = int(position[2] * kDebugCellsPerMetre);
    cIVQMLandValueSimulator* landValue = mSources.landValue;
    cIVQMPollutionSimulator* pollution = mSources.pollution;
    int air = 0;
    int water = 0;
    int garbage = 0;
    bool radioactive = false;
    if (pollution)
    {
        pollution->GetAirValue(uint32(x), uint32(z), air);
        pollution->GetWaterValue(uint32(x), uint32(z), water);
        pollution->GetGarbageValue(uint32(x), uint32(z), garbage);
        radioactive = pollution->IsRadioactive(uint32(x), uint32(z));
    }
    cJXString line;
    // The arguments must stay in the order and number of the format's fields, as nothing here
    // checks them. Each source is tested within its own argument, so one missing simulator blanks
    // only its own field.
    line.Sprintf(
        "Zoned: %s\nLand Value %d:%d (%s)\nAlt: %d Flam: %d\n%s\nPollution: Air:%d Water:%d Garbage:%d "
        "Rad?:%d",
        DebugZoneName(zoneType), landValue ? DebugGridValue(landValue->GetIntrinsicLandValueMap(), x, z) : 0,
        landValue ? int(landValue->GetLandValue(x, z)) : 0,
        landValue ? DebugLandValueName(landValue->GetLandValueType(x, z)) : "",
        mSources.terrain ? int(mSources.terrain->GetAltitude(position[0], position[2])) : 0,
        mSources.flammability ? DebugGridValue(mSources.flammability->GetFlammabilityGrid(), x, z) : 0,
        mSources.power && mSources.power->GetSupplyValue(x, z) != 0 ? "Powered" : "Unpowered", air, water,
        garbage, int(radioactive));
    text.Append(line);
    // The zone type comes from the caller and isn't looked up again here, so it also decides
    // whether the landfill line appears.
    if (zoneType == cIVQMZoneManager::kLandfill)
        DescribeLandfill(text);
    DescribeTraffic(x, z, text);
    DescribeLotTrips(x, z, text);
}

void cVQMQueryDebugTexts::DescribeLandfill(cIHBString& text) const
{
    uint32 used = 0;
    uint32 capacity = 0;
    // These are totals for the whole city, not for the cell. Without a landfill developer both
    // stay 0 and the line says 0%.
    if (mSources.landfill)
        mSources.landfill->GetLandfillUsage(used, capacity);
    // An empty city landfill has nothing to fill: 0 %, not a division by 0.
    const double percent = capacity == 0 ? 0.0 : double(used) / double(capacity) * 100.0;
    cJXString line;
    line.Sprintf("Used landfill capacity: %.0f%%\n", percent);
    text.Append(line);
}
