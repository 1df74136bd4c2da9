/*
 * Writes a building's own debug figures as lines of text: capacity and wealth, power, garbage and
 * water treatment, water use, and age degradation. DescribeBuilding runs the private Describe
 * methods in that fixed order on one string, and each adds only the lines it has figures for.
 * Figures come from the simulators in mSources or from the occupant's properties; a missing
 * simulator drops its lines or counts as zero. DeveloperLabel and UsedPercent are static helpers
 * that need no city.
 */
#include "VQM000App/CityView/QueryTips/cVQMQueryDebugTexts.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <cmath>
#include <cstring>

namespace
{

// A property of the occupant; false when it has no properties at all.
template <class T> bool DebugProperty(cIVQMOccupant* occupant, uint32 id, T& value)
{
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && cKZPropertyHelp::GetPropertyValue(holder, id, value);
}

// Appends the line as it stands, with no formatting, so a percent sign in it would need no
// doubling.
void DebugAppendText(cIHBString& text, const char* line)
{
    text.Append(line, uint32(std::strlen(line)));
}

// The values reach Sprintf unchecked, so their types must match the format. That is why callers
// cast to int for %d and to double for %f.
void DebugAppendLine(cIHBString& text, const char* format, auto... values)
{
    cJXString line;
    line.Sprintf(format, values...);
    text.Append(line);
}

// One of the pollution simulator's capacities, with its share of the
// building's maximum; the share only where a maximum above 0 is known.
void DebugAppendCapacity(cIVQMPollutionSimulator* pollution, cIVQMOccupant* occupant, uint32 kind,
                         uint32 maximumProperty, const char* capacityLine, const char* usedLine,
                         cIHBString& text)
{
    uint32 current = 0;
    // A building without this kind of capacity adds nothing, not even a zero line.
    if (!pollution->GetCurrentCapacity(kind, occupant, current))
        return;
    DebugAppendLine(text, capacityLine, int(current));
    uint32 maximum = 0;
    // A current value of 0 prints the capacity line alone. With 50 of a maximum 200 the second
    // line says 25 %.
    if (current != 0 && DebugProperty(occupant, maximumProperty, maximum) && maximum != 0)
        DebugAppendLine(text, usedLine, int(cVQMQueryDebugTexts::UsedPercent(current, maximum)));
}
} // namespace

// Copies the accessors' current values into plain pointers, so the result neither owns the
// simulators nor follows a later change of the accessors.
cVQMQueryDebugTexts::Sources cVQMQueryDebugTexts::CitySources()
{
    Sources sources;
    sources.development = WL::spBuildingDevelopmentSim;
    sources.lots = WL::spLotManager;
    sources.power = WL::spPowerSim;
    sources.plumbing = WL::spPlumbingSim;
    sources.pollution = WL::spPollutionSim;
    sources.landValue = WL::spLandValueSim;
    sources.flammability = WL::spFlammabilitySim;
    sources.landfill = WL::spLandfillDeveloper;
    sources.terrain = WL::spTerrainMap;
    sources.zones = WL::spZoneManager;
    sources.traffic = WL::spTrafficSim;
    sources.networks = WL::spTrafficNetworkMap;
    return sources;
}

cVQMQueryDebugTexts::cVQMQueryDebugTexts(const Sources& sources) : mSources(sources) {}

const char* cVQMQueryDebugTexts::DeveloperLabel(uint32 developerType)
{
    // Returns string literals, so callers may keep the pointer. An unlisted type gives an empty
    // string, not null, which lets it go straight into a %s.
    switch (developerType)
    {
    case 0x1010:
        return "R$";
    case 0x1020:
        return "R$$";
    case 0x1030:
        return "R$$$";
    case 0x3110:
        return "Cs$";
    case 0x3120:
        return "Cs$$";
    case 0x3130:
        return "Cs$$$";
    case 0x3320:
        return "Co$$";
    case 0x3330:
        return "Co$$$";
    case 0x4100:
        return "Ir";
    case 0x4200:
        return "Id";
    case 0x4300:
        return "Im";
    case 0x4400:
        return "Ih";
    default:
        return "";
    }
}

int32 cVQMQueryDebugTexts::UsedPercent(uint64 used, uint64 capacity)
{
    // The 64-bit product leaves room for the factor of 100: 50,000,000 used would already pass 32
    // bits. The division drops the remainder, so 2 of 3 gives 66.
    return capacity == 0 ? 0 : int32(used * 100 / capacity);
}

void cVQMQueryDebugTexts::DescribeBuilding(cIVQMOccupant* occupant, cIHBString& text) const
{
    if (!occupant)
        return;
    DescribeProfile(occupant, text);
    DescribePower(occupant, text);
    DescribeGarbage(occupant, text);
    DescribeWater(occupant, text);
    float degradation = 0.0f;
    // The property holds a fraction, so 0.125 prints as 12.50%. Absent and zero values are both
    // left out.
    if (DebugProperty(occupant, kAgeDegradation, degradation) && degradation > 0.0f)
        DebugAppendLine(text, "Age Degradation: %02.2f%%\n", double(degradation * 100.0f));
}

void cVQMQueryDebugTexts::DescribeProfile(cIVQMOccupant* occupant, cIHBString& text) const
{
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    // An occupant that doesn't offer the building interface has no profile, and the other Describe
    // methods still run for it.
    if (!occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) || !building)
        return;
    const auto& profile = building->GetBuildingProfile();
    if (profile.mCapacity != 0)
        DebugAppendLine(text, "Capacity: %d\n", int(profile.mCapacity));
    static const char* const kWealthLines[] = {"Wealth $\n", "Wealth $$\n", "Wealth $$$\n"};
    // Wealth counts from 1 but the table from 0, so wealth 3 reads entry 2. Values outside 1 to 3
    // would read past the table and print nothing instead.
    if (profile.mWealth >= 1 && profile.mWealth <= 3)
        DebugAppendText(text, kWealthLines[profile.mWealth - 1]);
}

void cVQMQueryDebugTexts::DescribePower(cIVQMOccupant* occupant, cIHBString& text) const
{
    if (!mSources.power)
        return;
    uint32 consumed = 0;
    // Consumption and production are asked separately, since a building may have either. The early
    // return below skips only the production lines.
    if (mSources.power->GetOccupantPowerConsumed(occupant, consumed))
        DebugAppendLine(text, "Power consumed: %d\n", int(consumed));
    uint32 produced = 0;
    uint32 capacity = 0;
    if (!mSources.power->GetOccupantPowerProduced(occupant, produced, capacity))
        return;
    DebugAppendLine(text, "Power produced: %d\n", int(produced));
    // Here the power produced is the used part: 300 of a capacity of 1200 prints 25%.
    if (capacity != 0)
        DebugAppendLine(text, "Power capacity used: %d%%\n", int(UsedPercent(produced, capacity)));
}

void cVQMQueryDebugTexts::DescribeGarbage(cIVQMOccupant* occupant, cIHBString& text) const
{
    cIVQMPollutionSimulator* pollution = mSources.pollution;
    if (!pollution)
        return;
    DebugAppendCapacity(pollution, occupant, kIncineratorCapacity, kIncineratorMaximum,
                        "Incinerator Capacity: %d\n", "Incinerator capacity used: %d%%\n", text);
    uint32 current = 0;
    // Only tells whether the building has this capacity, because the power line belongs to such
    // buildings alone. DebugAppendCapacity asks again for the figure it prints.
    if (pollution->GetCurrentCapacity(kWasteToEnergyCapacity, occupant, current))
    {
        DebugAppendCapacity(pollution, occupant, kWasteToEnergyCapacity, kWasteToEnergyMaximum,
                            "Waste to energy capacity: %d\n", "Waste to energy capacity used: %d%%\n", text);
        uint32 maxPower = 0;
        if (DebugProperty(occupant, kMaxPowerGenerated, maxPower))
            DebugAppendLine(text, "Max power generated: %d%%\n", int(maxPower));
    }
    DebugAppendCapacity(pollution, occupant, kWaterTreatmentCapacity, kWaterTreatmentMaximum,
                        "Water treatment capacity: %d\n", "Water treatment capacity used: %d%%\n", text);
    VQMPercentage recycling;
    // Rounds to the nearest percent, unlike UsedPercent, so a fraction of 0.346 prints as 35. The
    // doubled percent signs print as single ones.
    if (pollution->GetRecyclingCenterCurrentCapacity(occupant, recycling))
        DebugAppendLine(text, "Recycling center %% reduction: %d%%\n",
                        int(std::lround(recycling.GetFraction() * 100.0f)));
}

void cVQMQueryDebugTexts::DescribeWater(cIVQMOccupant* occupant, cIHBString& text) const
{
    uint32 consumed = 0;
    if (DebugProperty(occupant, kWaterConsumed, consumed) && consumed != 0)
    {
        // Without a plumbing simulator the building is reported as unwatered; its consumption
        // still prints, since that comes from a property.
        const bool watered = mSources.plumbing && mSources.plumbing->IsBuildingWatered(occupant);
        DebugAppendLine(text, "Water consumed: %d", int(consumed));
        DebugAppendText(text, watered ? " (watered)\n" : " (unwatered)\n");
    }
    uint32 produced = 0;
    // The property decides whether the line appears. The first figure is the simulator's
    // production, or 0 without a simulator, and the second is the property's value.
    if (DebugProperty(occupant, kWaterProduced, produced) && produced != 0)
        DebugAppendLine(text, "Water Produced: %d//%d\n",
                        int(mSources.plumbing ? mSources.plumbing->GetWaterProduction(occupant) : 0),
                        int(produced));
}
