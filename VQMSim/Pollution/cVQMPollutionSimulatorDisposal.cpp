#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"

// The disposal buildings' queries read their properties; until the disposal
// chain is built there is no ageing and no power check, so a building's
// current capacity is its capacity times the funding factor.
namespace
{
constexpr uint32 kPropRecyclingCapacity = 0x88ED1059;
constexpr uint32 kPropIncineratorCapacity = 0xA8EBCF0C;
constexpr uint32 kPropWasteToEnergyCapacity = 0x48EBD0B1;
constexpr uint32 kPropWaterTreatmentCapacity = 0xC8EBD131;
constexpr uint32 kPropIncineratorUsed = 0xE8ECF641;
constexpr uint32 kPropWasteToEnergyUsed = 0x88ECF76C;
constexpr uint32 kPropWaterTreatmentUsed = 0x28ECF510;
constexpr uint32 kPropMaintenanceCost = 0x2A58D350;

template <class T> bool ReadDisposalProperty(cIVQMOccupant* occupant, uint32 id, T& value)
{
    value = T();
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    return holder && cKZPropertyHelp::GetPropertyValue(holder, id, value);
}
} // namespace

void cVQMPollutionSimulator::SimulationBegin()
{
    // The sanitation funding becomes the factor once the garbage disposal
    // chain and its department budget exist; until then every capacity runs
    // at its full value.
    mfFundingFactor = 1.0f;
}

bool cVQMPollutionSimulator::GetMaxCapacity(uint32 id, cIVQMOccupant* occupant, uint32& capacity)
{
    return ReadDisposalProperty(occupant, id, capacity);
}

bool cVQMPollutionSimulator::GetCurrentCapacity(uint32 id, cIVQMOccupant* occupant, uint32& capacity)
{
    if (!ReadDisposalProperty(occupant, id, capacity))
        return false;
    capacity = uint32(double(capacity) * mfFundingFactor);
    return true;
}

bool cVQMPollutionSimulator::GetRecyclingCenterMaxCapacity(cIVQMOccupant* occupant, VQMPercentage& capacity)
{
    uint32 percent = 0;
    const bool found = GetMaxCapacity(kPropRecyclingCapacity, occupant, percent);
    capacity = VQMPercentage::FromPercent(float(percent));
    return found;
}

bool cVQMPollutionSimulator::GetRecyclingCenterCurrentCapacity(cIVQMOccupant* occupant,
                                                               VQMPercentage& capacity)
{
    uint32 percent = 0;
    const bool found = GetCurrentCapacity(kPropRecyclingCapacity, occupant, percent);
    capacity = VQMPercentage::FromPercent(float(percent));
    return found;
}

bool cVQMPollutionSimulator::GetCurrentOccupantCondition(cIVQMOccupant*, VQMPercentage& condition)
{
    condition = VQMPercentage(1.0f);
    return false;
}

bool cVQMPollutionSimulator::GetCurrentOccupantEfficiency(cIVQMOccupant*, VQMPercentage& efficiency)
{
    efficiency = VQMPercentage();
    return false;
}

bool cVQMPollutionSimulator::GetIncineratorUsedCapacity(cIVQMOccupant* occupant, uint32& used)
{
    return ReadDisposalProperty(occupant, kPropIncineratorUsed, used);
}

bool cVQMPollutionSimulator::GetWasteToEnergyUsedCapacity(cIVQMOccupant* occupant, uint32& used)
{
    return ReadDisposalProperty(occupant, kPropWasteToEnergyUsed, used);
}

bool cVQMPollutionSimulator::GetIncineratorCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity)
{
    return GetCurrentCapacity(kPropIncineratorCapacity, occupant, capacity);
}

bool cVQMPollutionSimulator::GetWasteToEnergyCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity)
{
    return GetCurrentCapacity(kPropWasteToEnergyCapacity, occupant, capacity);
}

bool cVQMPollutionSimulator::GetWaterTreatmentMaxCapacity(cIVQMOccupant* occupant, uint32& capacity)
{
    return GetMaxCapacity(kPropWaterTreatmentCapacity, occupant, capacity);
}

bool cVQMPollutionSimulator::GetWaterTreatmentCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity)
{
    return GetCurrentCapacity(kPropWaterTreatmentCapacity, occupant, capacity);
}

bool cVQMPollutionSimulator::GetWaterTreatmentUsedCapacity(cIVQMOccupant* occupant, uint32& used)
{
    return ReadDisposalProperty(occupant, kPropWaterTreatmentUsed, used);
}

bool cVQMPollutionSimulator::CalcOccupantMaintenanceCost(cIVQMOccupant* occupant, int64& cost)
{
    // Without the ageing curves the cost stays the building's own.
    ReadDisposalProperty(occupant, kPropMaintenanceCost, cost);
    return false;
}
