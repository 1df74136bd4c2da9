#pragma once
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"

#include <functional>
#include <span>

class cIKZPropertyHolder;
class cIVQMLot;
class cIVQMRegionalCity;

// The statistics of the query dialogs, bound to their controls through
// cVQMViewInputControlQuery::functionTable and the cell dispatcher. Each
// takes the dialog, the control ID, the direction and what is queried.
namespace VQMQueryStatistics
{
using tCellInfo = cVQMViewInputControlQuery::tCellInfo;

// The texts of the dialogs' group.
constexpr uint32 kTextGroup = 0xEA5524EB;
constexpr uint32 kAffirmativeText = 0xCA5D4F33;
constexpr uint32 kNegativeText = 0x6A5D4F37;
// What an occupant gives off: element 0 air, element 1 water.
constexpr uint32 kPollutionProperty = 0x27812851;

// A statistic and the control ID it is bound to.
struct tStatisticSlot
{
    uint32 id;
    cVQMViewInputControlQuery::tStatisticFunction statistic;
};

// The families of statistics, each listing its own slots.
std::span<const tStatisticSlot> EducationStatistics();
std::span<const tStatisticSlot> UtilityStatistics();
std::span<const tStatisticSlot> CivicStatistics();
std::span<const tStatisticSlot> BuildingStatistics();

// A funding slider: with set, shows the fraction (whole percent) with its
// full amount and the controls to fill again after a move; otherwise hands
// the player's fraction to apply. False without the slider.
struct tFunding
{
    float fraction = 1.0f;
    int64 amount = 0;
    const uint32* dependents = nullptr;
    uint32 count = 0;
};
bool FundingSlider(cIHBWin* dialog, uint32 id, bool set, const tFunding& funding,
                   const std::function<void(float)>& apply);

// The cell of the occupant's position.
bool OccupantCell(cIVQMOccupant* occupant, int32& x, int32& z);
// A goofy stat: the curve of the holder's property (the identity without
// it) at the city's mayor rating.
bool SetOrGetGoofyStat(cIHBWin* dialog, uint32 id, bool set, const cIKZPropertyHolder* holder,
                       uint32 property);

// The cell dispatcher's switch: fills (or reads) the cell statistic of the
// control's ID at the record's control offset.
void SetOrGetCellValue(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell);
// The lot at the occupant's cell, or null.
cIVQMLot* LotAtOccupant(cIVQMOccupant* occupant);
// The first (smallest) cell of the occupant's bounding cells.
bool FirstOccupantCell(cIVQMOccupant* occupant, int32& x, int32& z);
bool SetLoadedText(cIHBWin* dialog, uint32 id, uint32 group, uint32 instance);

// Occupant statistics, one per group of the table.
bool SetOrGetName(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetFireStationEffectiveness(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetFireStationLocalFunding(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetFireStationEngineCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetFireStationMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPoliceStationEffectiveness(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPoliceStationArrestCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPoliceStationCrimeCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPoliceStationLocalFunding(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPoliceStationPatrolCarCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPoliceStationMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetJailCondition(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetJailCellCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetJailInmateCount(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetJailMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPowerPlantEfficiency(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPowerPlantPercentCapacity(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPowerPlantMaxPowerOutputCapacity(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPowerPlantCurrentPowerOutputCapacity(cIHBWin* dialog, uint32 id, bool set,
                                                  cIVQMOccupant* occupant);
bool SetOrGetPowerPlantPowerUsed(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetPowerPlantCostPerUnit(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetOccupantIsPowered(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
bool SetOrGetOccupantIsWatered(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);

// Cell statistics, shared by the zone dialogs and the occupant rows that
// read a cell.
bool SetOrGetAirportAirTrafficVolume(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetAirportNoisePollution(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetAirportMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetAirportLostLuggage(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetAirportUsage(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetAirportCapacity(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetSeaportSeaTrafficVolume(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetSeaportMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetSeaportUsage(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetSeaportCapacity(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetLandfillUsage(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);
bool SetOrGetLandfillNetTrashThisMonth(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z);

// Neighbour connections: the cell is the connection's, the control is at
// the base ID plus the record's offset.
int32 ConvertConnectionTypeToCommodityType(int32 type);
// The city beyond a connection at the cell, no reference added; or null.
cIVQMRegionalCity* FindCityOnOtherSideOfConnection(int32 type, int32 x, int32 z);
bool SetOrGetNeighborConnectionNeighborCityName(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell);
bool SetOrGetNeighborConnectionNeighborCityMayorName(cIHBWin* dialog, uint32 id, bool set,
                                                     const tCellInfo& cell);
bool SetOrGetNeighborConnectionCongestion(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell);
bool SetOrGetNeighborConnectionDealExists(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell);
bool SetOrGetNeighborConnectionDealCommodityAmount(cIHBWin* dialog, uint32 id, bool set,
                                                   const tCellInfo& cell, float factor);
bool SetOrGetNeighborConnectionDealValue(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell);
bool SetOrGetNeighborConnectionDealDirection(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell);

// The occupant rows that show the cell statistic of their first cell.
template <bool (*Cell)(cIHBWin*, uint32, bool, int32, int32)>
bool AtOccupantCell(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant)
{
    int32 x = 0;
    int32 z = 0;
    return occupant && FirstOccupantCell(occupant, x, z) && Cell(dialog, id, set, x, z);
}
} // namespace VQMQueryStatistics
