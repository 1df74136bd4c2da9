/*
 * Builds the dispatch table through which the query dialogs find the statistic function for a
 * control. MakeTable starts from an empty array and gives Bind the list kept here, then the four
 * lists the families return, and the static functionTable takes the result once at start-up. Bind
 * turns a control ID into an index by masking it, so the IDs in the lists, the mask and the table
 * size have to agree.
 */
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"

namespace
{
using namespace VQMQueryStatistics;
using cQuery = cVQMViewInputControlQuery;

// The table by slot; statistics not listed leave their controls as the
// layout made them. The families list their own; these are the stations'
// and plants' and the rows that show a port's cell.
constexpr tStatisticSlot kStatistics[] = {
    {0x1000, SetOrGetName},
    {0x1001, SetOrGetFireStationEffectiveness},
    {0x1002, SetOrGetFireStationLocalFunding},
    {0x1003, SetOrGetFireStationEngineCount},
    {0x1004, SetOrGetFireStationMaintenanceCost},
    {0x1006, SetOrGetPoliceStationEffectiveness},
    {0x1007, SetOrGetPoliceStationArrestCount},
    {0x1008, SetOrGetPoliceStationCrimeCount},
    {0x1009, SetOrGetPoliceStationLocalFunding},
    {0x100A, SetOrGetPoliceStationPatrolCarCount},
    {0x100B, SetOrGetPoliceStationMaintenanceCost},
    {0x100C, SetOrGetJailCondition},
    {0x100D, SetOrGetJailCellCount},
    {0x100E, SetOrGetJailInmateCount},
    {0x100F, SetOrGetJailMaintenanceCost},
    {0x1011, AtOccupantCell<SetOrGetAirportAirTrafficVolume>},
    {0x1012, AtOccupantCell<SetOrGetAirportNoisePollution>},
    {0x1013, AtOccupantCell<SetOrGetAirportMaintenanceCost>},
    {0x1014, AtOccupantCell<SetOrGetAirportLostLuggage>},
    {0x1015, AtOccupantCell<SetOrGetSeaportSeaTrafficVolume>},
    // The waste-to-energy plant shows what a power plant shows.
    {0x102D, SetOrGetPowerPlantEfficiency},
    {0x102E, SetOrGetPowerPlantPercentCapacity},
    {0x102F, SetOrGetPowerPlantMaxPowerOutputCapacity},
    {0x1030, SetOrGetPowerPlantCurrentPowerOutputCapacity},
    {0x1031, SetOrGetPowerPlantPowerUsed},
    {0x1032, SetOrGetPowerPlantCostPerUnit},
    {0x1034, SetOrGetPowerPlantEfficiency},
    {0x1035, SetOrGetPowerPlantPercentCapacity},
    {0x1036, SetOrGetPowerPlantMaxPowerOutputCapacity},
    {0x1037, SetOrGetPowerPlantCurrentPowerOutputCapacity},
    {0x1038, SetOrGetPowerPlantPowerUsed},
    {0x1039, SetOrGetPowerPlantCostPerUnit},
    {0x1076, SetOrGetOccupantIsPowered},
    {0x1077, SetOrGetOccupantIsWatered},
    {0x1078, AtOccupantCell<SetOrGetSeaportMaintenanceCost>},
    {0x107B, AtOccupantCell<SetOrGetAirportUsage>},
    {0x107C, AtOccupantCell<SetOrGetAirportCapacity>},
    {0x107D, AtOccupantCell<SetOrGetSeaportUsage>},
    {0x107E, AtOccupantCell<SetOrGetSeaportCapacity>},
};

void Bind(std::array<cQuery::tStatisticFunction, cQuery::kFunctionTableSize>& table,
          std::span<const tStatisticSlot> slots)
{
    // The last binding wins: two IDs that are equal under the mask share one entry, and a later
    // list silently replaces what an earlier one put there. The array's operator[] makes no range
    // check, so a masked ID has to stay below kFunctionTableSize.
    for (const tStatisticSlot& slot : slots)
        table[slot.id & cQuery::kStatisticSlotMask] = slot.statistic;
}

std::array<cQuery::tStatisticFunction, cQuery::kFunctionTableSize> MakeTable()
{
    // The braces null the entries that no list binds; without them those entries would hold
    // indeterminate values.
    std::array<cQuery::tStatisticFunction, cQuery::kFunctionTableSize> table{};
    Bind(table, kStatistics);
    Bind(table, EducationStatistics());
    Bind(table, UtilityStatistics());
    Bind(table, CivicStatistics());
    Bind(table, BuildingStatistics());
    return table;
}
} // namespace

// Filled during static initialization, so an initializer in another source file can't count on
// finding it ready.
const std::array<cVQMViewInputControlQuery::tStatisticFunction, cVQMViewInputControlQuery::kFunctionTableSize>
    cVQMViewInputControlQuery::functionTable = MakeTable();
