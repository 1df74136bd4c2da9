/*
 * Picks the icon, the fill and, for polluted water, the text of the meter in a building's query
 * tip. ChooseUtilityMeter and ChooseTransportMeter test the building's groups, ask the simulators
 * in mSources for figures and write the outcome into the caller's Look. Port and transit figures
 * pass through static functions that turn two counts into a fill. Fields of Look that a branch
 * doesn't reach keep what the caller put there.
 */
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryBuildingTip.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Ports/cIVQMAirportDeveloper.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
constexpr uint32 kMeterPowerPlant = 0x1400;
constexpr uint32 kMeterWaterProducer = 0x1401;
constexpr uint32 kMeterRecycling = 0x1402;
constexpr uint32 kMeterAirport = 0x1508;
constexpr uint32 kMeterSeaport = 0x1509;
constexpr uint32 kMeterPollutedWaterText = 0x4A5FB66A;
constexpr float kMeterFullUpTo = 0.8f;
constexpr float kMeterFallingSpan = 0.2f;
constexpr float kMeterCellsPerMetre = 0.0625f;

// Transit buildings' meter icons by the first sub-group present.
constexpr std::array<std::pair<uint32, uint32>, 7> kMeterTransitIcons = {{
    {0x1307, 0x1441621C},
    {0x1300, 0x1441621B},
    {0x1301, 0x1441621A},
    {0x1302, 0x1441621C},
    {0x1303, 0x1441621C},
    {0x1304, 0x14416215},
    {0x130B, 0x1441620F},
}};

bool MeterHasGroup(const std::vector<uint32>& groups, uint32 group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}
} // namespace

// Stays full up to 80 % use, then falls in a straight line to empty at 100 %. With a capacity of
// 100, 80 used gives 1.0, 90 gives 10 / 20 = 0.5 and 100 gives 0.
float cVQMQueryBuildingTip::UsageMeter(uint32 used, uint32 capacity)
{
    // This must precede the subtraction below: with used above capacity, the unsigned difference
    // would wrap to a huge number.
    if (capacity == 0 || used >= capacity)
        return 0.0f;
    const float total = float(capacity);
    if (float(used) <= kMeterFullUpTo * total)
        return 1.0f;
    return float(capacity - used) / (kMeterFallingSpan * total);
}

// Follows the same curve as UsageMeter, but starts from a fraction, which is first cut to whole
// inmates. A fraction of 0.9 with a capacity of 100 gives 90 inmates and so 0.5.
float cVQMQueryBuildingTip::JailMeter(float jailedFraction, int32 capacity)
{
    if (capacity <= 0)
        return 0.0f;
    // In single precision 0.9 of 100 is 90 inmates, as the city counts them.
    const float total = float(capacity);
    const auto inmates = VQMQueryTruncate<int32>(jailedFraction * total);
    if (float(inmates) <= kMeterFullUpTo * total)
        return 1.0f;
    if (inmates >= capacity)
        return 0.0f;
    return float(capacity - inmates) / (kMeterFallingSpan * total);
}

float cVQMQueryBuildingTip::TransitMeter(bool answered, int32 used, int32 capacity)
{
    // Testing used before capacity makes 0 of 0 an empty meter; a zero capacity with some use
    // shows a full one.
    if (!answered || used == 0)
        return 0.0f;
    if (capacity == 0)
        return 1.0f;
    return std::min(float(used) / float(capacity), 1.0f);
}

void cVQMQueryBuildingTip::ChooseUtilityMeter(cIVQMOccupant* building, const std::vector<uint32>& groups,
                                              Look& look) const
{
    // The first group found decides, so a building in several of these groups gets the meter of
    // the earliest branch.
    if (MeterHasGroup(groups, kMeterPowerPlant))
    {
        look.meterIcon = 0x14416218;
        if (mSources.power)
            look.meterValue = mSources.power->GetCurrentPlantEfficiencyPercent(building);
    }
    else if (MeterHasGroup(groups, kMeterWaterProducer))
    {
        look.meterIcon = 0x14416219;
        VQMPercentage efficiency;
        bool polluted = false;
        // The fill changes only when the simulator answers; otherwise the icon is set and the
        // value stays the caller's.
        if (mSources.plumbing && mSources.plumbing->GetWaterProducerInfo(building, nullptr, nullptr,
                                                                         &efficiency, &polluted, nullptr))
        {
            look.meterValue = efficiency.GetFraction();
            if (polluted)
                look.textInstance = kMeterPollutedWaterText;
        }
    }
    else if (MeterHasGroup(groups, kMeterRecycling))
    {
        look.meterIcon = 0x14416217;
        VQMPercentage current;
        VQMPercentage maximum;
        if (mSources.pollution)
        {
            mSources.pollution->GetRecyclingCenterCurrentCapacity(building, current);
            mSources.pollution->GetRecyclingCenterMaxCapacity(building, maximum);
        }
        // Requiring both to be above 0 also keeps the division from a zero maximum. A current 0.15
        // of a maximum 0.2 fills 0.75, and anything over the maximum is capped at 1.
        look.meterValue = current.GetFraction() > 0.0f && maximum.GetFraction() > 0.0f
                              ? std::min(current.GetFraction() / maximum.GetFraction(), 1.0f)
                              : 0.0f;
    }
}

void cVQMQueryBuildingTip::ChooseTransportMeter(cIVQMOccupant* building, const std::vector<uint32>& groups,
                                                Look& look) const
{
    // Ports are settled first and return, so their value isn't overwritten by the transit one. A
    // building in both port groups counts as an airport.
    if (MeterHasGroup(groups, kMeterAirport) || MeterHasGroup(groups, kMeterSeaport))
    {
        const bool airport = MeterHasGroup(groups, kMeterAirport);
        look.meterIcon = airport ? 0x14416214 : 0x14416215;
        look.meterValue = PortMeter(airport, building);
        return;
    }
    // Set before the icon search, so the value changes even when no group in the table matches and
    // the icon stays as it was.
    look.meterValue = TransitSwitchMeter(building);
    for (const auto& [group, icon] : kMeterTransitIcons)
        if (MeterHasGroup(groups, group))
        {
            look.meterIcon = icon;
            return;
        }
}

float cVQMQueryBuildingTip::PortMeter(bool airport, cIVQMOccupant* building) const
{
    cIVQMLot* lot = LotOf(building);
    uint32 used = 0;
    uint32 capacity = 0;
    const bool answered =
        lot && (airport ? mSources.airports && mSources.airports->GetAirportUsageValues(lot, used, capacity)
                        : mSources.seaports && mSources.seaports->GetSeaportUsageValues(lot, used, capacity));
    // A missing lot, a missing developer or a refused query shows the default, which keeps
    // "unknown" apart from the 0 that UsageMeter gives a port without capacity.
    return answered ? UsageMeter(used, capacity) : kDefaultMeter;
}

float cVQMQueryBuildingTip::TransitSwitchMeter(cIVQMOccupant* building) const
{
    if (!mSources.traffic)
        return TransitMeter(false, 0, 0);
    float position[3] = {};
    building->GetPosition(position);
    cIVQMTrafficSimulator::TransitSwitchQueryData data;
    // Cells are 16 metres wide, so x = 100 m falls in cell 6. The cast goes through int32 because
    // converting a negative float straight to an unsigned type is undefined.
    const bool answered =
        mSources.traffic->GetTransitSwitchQueryData(uint32(int32(position[0] * kMeterCellsPerMetre)),
                                                    uint32(int32(position[2] * kMeterCellsPerMetre)), data);
    return TransitMeter(answered, data.mAvailableCapacity, data.mUsage);
}
