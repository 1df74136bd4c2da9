/*
 * Fills the dialog controls that describe a map cell: port traffic and costs, landfill figures and
 * neighbour-connection values. SetOrGetCellValue takes a control ID, looks it up in a table,
 * passes it to the neighbour cases and then handles the landfill budget itself. The port rows
 * share templates that take the airport or seaport query as a parameter, and those queries first
 * find the lot on the cell. Simulators and developers are fetched anew on each call and may be
 * null; a row then shows zero or leaves its control alone. The occupant helpers turn a building
 * into a cell or a lot.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryBuildingTip.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Ports/cIVQMAirportDeveloper.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"

#include <algorithm>

namespace
{
using cQuery = cVQMViewInputControlQuery;
using namespace VQMQueryStatistics;

cIVQMLot* LotAt(int32 x, int32 z)
{
    cIVQMLotManager* lots = WL::spLotManager;
    return lots ? lots->GetLot(x, z, false) : nullptr;
}

cIVQMAirportDeveloper* Airports()
{
    cIVQMCity* city = WL::City();
    return city ? city->GetAirportDeveloper() : nullptr;
}

cIVQMSeaportDeveloper* Seaports()
{
    cIVQMCity* city = WL::City();
    return city ? city->GetSeaportDeveloper() : nullptr;
}

cIVQMLandfillDeveloper* Landfills()
{
    cIVQMCity* city = WL::City();
    return city ? city->GetLandfillDeveloper() : nullptr;
}

// Use U and capacity K of the port whose lot stands on the cell.
bool AirportUsage(int32 x, int32 z, uint32& used, uint32& capacity)
{
    cIVQMLot* lot = LotAt(x, z);
    cIVQMAirportDeveloper* ports = Airports();
    // Both outputs are cleared before the query, so a cell without a lot, or a city without the
    // developer, yields 0 of 0 rather than whatever the caller held.
    used = 0;
    capacity = 0;
    return lot && ports && ports->GetAirportUsageValues(lot, used, capacity);
}

// The seaport twin of AirportUsage. The signatures must stay identical, because both are passed as
// a tPortUsage template argument.
bool SeaportUsage(int32 x, int32 z, uint32& used, uint32& capacity)
{
    cIVQMLot* lot = LotAt(x, z);
    cIVQMSeaportDeveloper* ports = Seaports();
    used = 0;
    capacity = 0;
    return lot && ports && ports->GetSeaportUsageValues(lot, used, capacity);
}

// The factor applied to garbage amounts before display. Without a pollution simulator it is 1,
// which leaves an amount unchanged.
float GarbageScale()
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    return pollution ? pollution->GetGarbageScalingFactor() : 1.0f;
}
// The neighbour-connection cases work on the control at the base ID plus
// the record's offset.
void SetOrGetNeighborValue(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell)
{
    using tNeighborStatistic = bool (*)(cIHBWin*, uint32, bool, const tCellInfo&);
    struct Entry
    {
        uint32 id;
        tNeighborStatistic statistic;
    };
    static constexpr Entry kNeighborStatistics[] = {{0x104B, SetOrGetNeighborConnectionNeighborCityName},
                                                    {0x104C, SetOrGetNeighborConnectionNeighborCityMayorName},
                                                    {0x104D, SetOrGetNeighborConnectionCongestion},
                                                    {0x104E, SetOrGetNeighborConnectionDealExists},
                                                    {0x1068, SetOrGetNeighborConnectionDealValue},
                                                    {0x1069, SetOrGetNeighborConnectionDealDirection}};
    // Cases are matched on the base ID, while the value goes to the shifted control. With ID
    // 0x104B and offset 0x200 the city name case runs and works on control 0x124B.
    const uint32 control = id + uint32(cell.controlOffset);
    for (const Entry& entry : kNeighborStatistics)
        if (entry.id == id)
            entry.statistic(dialog, control, set, cell);
    // These two amounts are shown unscaled; 0x106A below runs the same function but multiplies by
    // the garbage factor, in line with the landfill figure.
    if (id == 0x1066 || id == 0x1067)
        SetOrGetNeighborConnectionDealCommodityAmount(dialog, control, set, cell, 1.0f);
    if (id == 0x106A)
        SetOrGetNeighborConnectionDealCommodityAmount(dialog, control, set, cell, GarbageScale());
}

using tPortUsage = bool (*)(int32, int32, uint32&, uint32&);

// A port's traffic as its meter, and its use and capacity as numbers.
template <tPortUsage Usage> bool PortTrafficMeter(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    uint32 used = 0;
    uint32 capacity = 0;
    // The result is ignored on purpose of the display: on failure both numbers are 0 and the meter
    // is still set from them, unlike PortNumber, which leaves its control untouched.
    Usage(x, z, used, capacity);
    return set &&
           cQuery::SetPerformanceMeterValue(dialog, id, cVQMQueryBuildingTip::UsageMeter(used, capacity));
}

// One body serves both figures of a port; kCapacity picks the capacity when true and the use when
// false. With 30 used of 120, the two rows show 30 and 120.
template <tPortUsage Usage, bool kCapacity>
bool PortNumber(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    uint32 used = 0;
    uint32 capacity = 0;
    return set && Usage(x, z, used, capacity) &&
           cQuery::SetStaticControlNumeric(dialog, id, kCapacity ? capacity : used);
}

// The two developers are unrelated types here, so this is a template that needs just
// GetMaintenanceCost(lot). A null developer or a cell without a lot returns false and leaves the
// control as it was.
template <class tPorts>
bool PortMaintenance(tPorts* ports, cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    cIVQMLot* lot = LotAt(x, z);
    return set && lot && ports &&
           cQuery::SetStaticControlCrendals(dialog, id, ports->GetMaintenanceCost(lot));
}
} // namespace

namespace VQMQueryStatistics
{
// Converts the occupant's position to the cell that contains it. On false, x and z are not
// written, so callers must test the result before using them.
bool OccupantCell(cIVQMOccupant* occupant, int32& x, int32& z)
{
    cIVQMCity* city = WL::City();
    if (!occupant || !city)
        return false;
    float position[3] = {};
    occupant->GetPosition(position);
    int cellX = 0;
    int cellZ = 0;
    // Elements 0 and 2 of the position are the ground coordinates; element 1 plays no part in
    // finding the cell.
    city->PositionToCell(position[0], position[2], cellX, cellZ);
    x = cellX;
    z = cellZ;
    return true;
}

cIVQMLot* LotAtOccupant(cIVQMOccupant* occupant)
{
    int32 x = 0;
    int32 z = 0;
    return OccupantCell(occupant, x, z) ? LotAt(x, z) : nullptr;
}

// Gives the lowest x and lowest z of the cells the occupant covers, which may differ from the cell
// of its position. The occupant must not be null, as it is used without a test.
bool FirstOccupantCell(cIVQMOccupant* occupant, int32& x, int32& z)
{
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // Taking the minimum makes the order of the corners irrelevant: x1 = 12 and x2 = 9 give 9.
    x = std::min(cells.x1, cells.x2);
    z = std::min(cells.z1, cells.z2);
    return true;
}

bool SetOrGetAirportAirTrafficVolume(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    return PortTrafficMeter<AirportUsage>(dialog, id, set, x, z);
}

bool SetOrGetAirportMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    return PortMaintenance(Airports(), dialog, id, set, x, z);
}

bool SetOrGetAirportUsage(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    return PortNumber<AirportUsage, false>(dialog, id, set, x, z);
}

bool SetOrGetAirportCapacity(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    return PortNumber<AirportUsage, true>(dialog, id, set, x, z);
}

bool SetOrGetSeaportSeaTrafficVolume(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    return PortTrafficMeter<SeaportUsage>(dialog, id, set, x, z);
}

bool SetOrGetSeaportMaintenanceCost(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    return PortMaintenance(Seaports(), dialog, id, set, x, z);
}

bool SetOrGetSeaportUsage(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    return PortNumber<SeaportUsage, false>(dialog, id, set, x, z);
}

bool SetOrGetSeaportCapacity(cIHBWin* dialog, uint32 id, bool set, int32 x, int32 z)
{
    return PortNumber<SeaportUsage, true>(dialog, id, set, x, z);
}

// The cell is unused: the landfill developer is asked for one pair of totals. If there is no
// developer the meter is set from 0 of 0.
bool SetOrGetLandfillUsage(cIHBWin* dialog, uint32 id, bool set, int32, int32)
{
    uint32 used = 0;
    uint32 capacity = 0;
    if (cIVQMLandfillDeveloper* landfills = Landfills())
        landfills->GetLandfillUsage(used, capacity);
    return set &&
           cQuery::SetPerformanceMeterValue(dialog, id, cVQMQueryBuildingTip::UsageMeter(used, capacity));
}

bool SetOrGetLandfillNetTrashThisMonth(cIHBWin* dialog, uint32 id, bool set, int32, int32)
{
    cIVQMPollutionSimulator* pollution = WL::spPollutionSim;
    // The product is formed in double and then cut to int32 for the numeric control. An amount of
    // 200 with a factor of 1.5 shows 300; without a simulator it shows 0.
    const double trash =
        pollution ? double(pollution->GetGarbageLandfilledPrevMonth()) * GarbageScale() : 0.0;
    return set && cQuery::SetStaticControlNumeric(dialog, id, uint32(VQMQueryTruncate<int32>(trash)));
}

// Dispatches one control ID. The statistics' results are dropped, so the caller does not learn
// whether a control was filled, and an ID that matches no case does nothing.
void SetOrGetCellValue(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell)
{
    using tCellStatistic = bool (*)(cIHBWin*, uint32, bool, int32, int32);
    struct Entry
    {
        uint32 id;
        tCellStatistic statistic;
    };
    // Each ID appears once, which matters because the loop below does not stop at a match: a
    // repeated ID would run both of its rows. The handlers must share the tCellStatistic
    // signature.
    static constexpr Entry kCellStatistics[] = {
        {0x1011, SetOrGetAirportAirTrafficVolume},
        {0x1012, SetOrGetAirportNoisePollution},
        {0x1013, SetOrGetAirportMaintenanceCost},
        {0x1014, SetOrGetAirportLostLuggage},
        {0x1015, SetOrGetSeaportSeaTrafficVolume},
        {0x1026, SetOrGetLandfillUsage},
        {0x1027, SetOrGetLandfillNetTrashThisMonth},
        {0x1078, SetOrGetSeaportMaintenanceCost},
        {0x107B, SetOrGetAirportUsage},
        {0x107C, SetOrGetAirportCapacity},
        {0x107D, SetOrGetSeaportUsage},
        {0x107E, SetOrGetSeaportCapacity},
    };
    // Kept out of the table because its case is a direct call on the landfill developer, with no
    // handler of the table's signature.
    constexpr uint32 kLandfillBudget = 0x1028;
    for (const Entry& entry : kCellStatistics)
        if (entry.id == id)
            entry.statistic(dialog, id, set, cell.x, cell.z);
    SetOrGetNeighborValue(dialog, id, set, cell);
    cIVQMLandfillDeveloper* landfills = Landfills();
    if (id == kLandfillBudget && set && landfills)
        cQuery::SetStaticControlCrendals(dialog, id, landfills->GetCurrentBudget());
}
} // namespace VQMQueryStatistics
