/*
 * Fills the query dialog rows about a neighbour connection: the city beyond it, its congestion and
 * the deal made over it. The city and deal rows start from FindCityOnOtherSideOfConnection, and
 * the deal rows hand its result to ActiveDeal, which maps the connection type to a commodity and
 * looks for an active deal with that city. The rows are display only: with set false they return
 * false and change no control. They differ in what a missing city or deal leaves on screen: a text
 * of its own, a blank, a 0 or the control as it was.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>

namespace
{
using cQuery = cVQMViewInputControlQuery;
using namespace VQMQueryStatistics;

// This text has a group of its own and is not found under kTextGroup.
constexpr uint32 kNoCityGroup = 0x6A231EAA;
constexpr uint32 kNoCityText = 0x0A8E15F9;
constexpr uint32 kFirstDealType = 0x4773FFE0;
constexpr uint32 kActiveDealFlag = 2;
constexpr int32 kNoCommodity = -1;
constexpr int32 kRoadCommodity = 3;
// The top of the congestion map's uint8 range, shown as 100 %.
constexpr float kFullCongestion = 255.0f;

// The active deal of the connection's commodity with the city beyond, and
// which of the two deal types found it.
struct tDeal
{
    cJXAutoRefCount<cIVQMNeighborDeal> deal;
    // Also true when neither type gave a deal, so read it only while deal is set.
    bool second = false;
    int32 commodity = kNoCommodity;
};

tDeal ActiveDeal(cIVQMRegionalCity* city, int32 connectionType)
{
    tDeal found;
    found.commodity = VQMQueryStatistics::ConvertConnectionTypeToCommodityType(connectionType);
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    // Connection types without a commodity arrive here as -1 and must stop before the unsigned
    // arithmetic below. A null city is accepted too, so callers can pass on a failed lookup
    // unchecked.
    if (!city || !neighbors || found.commodity < 1 || found.commodity > 3)
        return found;
    // Each commodity owns two consecutive deal types: 1 starts at 0x4773FFE0, 2 at 0x4773FFE2 and
    // 3 at 0x4773FFE4, whose second type is 0x4773FFE5.
    const uint32 base = kFirstDealType + 2 * uint32(found.commodity - 1);
    cIVQMNeighborsSimulator::tDealList deals;
    neighbors->FindDeals(base, city, deals);
    // The second type is tried only if the first lists nothing at all. A first list with only
    // inactive deals ends the search without a deal.
    found.second = deals.empty();
    if (found.second)
        neighbors->FindDeals(base + 1, city, deals);
    const auto active =
        std::find_if(deals.begin(), deals.end(),
                     [](const auto& deal) { return deal && deal->CheckFlagsAnd(kActiveDealFlag); });
    if (active != deals.end())
        found.deal = *active;
    return found;
}
} // namespace

namespace VQMQueryStatistics
{
int32 ConvertConnectionTypeToCommodityType(int32 type)
{
    // Indexed by connection type: 4 gives 1, 5 gives 2, and 2, 3, 8, 10 and 12 give 3. The other
    // entries, and types outside 0 to 12, give -1.
    constexpr int32 kCommodities[] = {-1, -1, 3, 3, 1, 2, -1, -1, 3, -1, 3, -1, 3};
    return type >= 0 && type < int32(std::size(kCommodities)) ? kCommodities[type] : kNoCommodity;
}

cIVQMRegionalCity* FindCityOnOtherSideOfConnection(int32 type, int32 x, int32 z)
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    // A city is looked up only for a valid connection cell that really holds a connection of this
    // type.
    if (!neighbors || !cVQMNeighborsSimulator::IsValidConnectionCell(x, z, nullptr) ||
        !neighbors->FindConnection(type, x, z))
        return nullptr;
    return neighbors->FindCityOnOtherSideOfConnection(x, z);
}

bool SetOrGetNeighborConnectionNeighborCityName(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell)
{
    if (!set)
        return false;
    cIVQMRegionalCity* city = FindCityOnOtherSideOfConnection(cell.connectionType, cell.x, cell.z);
    if (!city)
        return SetLoadedText(dialog, id, kNoCityGroup, kNoCityText);
    cJXString name;
    city->GetCityName(name);
    return cQuery::SetStaticControlText(dialog, id, name);
}

bool SetOrGetNeighborConnectionNeighborCityMayorName(cIHBWin* dialog, uint32 id, bool set,
                                                     const tCellInfo& cell)
{
    cIVQMRegionalCity* city =
        set ? FindCityOnOtherSideOfConnection(cell.connectionType, cell.x, cell.z) : nullptr;
    cJXString name;
    if (city)
        city->GetMayorName(name);
    return city && cQuery::SetStaticControlText(dialog, id, name);
}

bool SetOrGetNeighborConnectionCongestion(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell)
{
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cIVQMCity* city = WL::City();
    cIVQMSimGrid<uint8>* congestion = traffic ? traffic->GetCongestionMap() : nullptr;
    if (!set || !city || !congestion)
        return false;
    // std::clamp needs its upper bound no lower than its lower one; the inner max ensures that
    // even for a cell count of 0.
    const int x = std::clamp(cell.x, 0, std::max(0, city->CellCountX() - 1));
    const int z = std::clamp(cell.z, 0, std::max(0, city->CellCountZ() - 1));
    // A cell value of 128 gives 50.2, which the truncation below shows as 50 %.
    const float percent = float(congestion->GetCellValue(x, z)) / kFullCongestion * 100.0f;
    return cQuery::SetStaticControlNumericPercent(dialog, id, uint32(VQMQueryTruncate<int32>(percent)));
}

bool SetOrGetNeighborConnectionDealExists(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell)
{
    cIVQMRegionalCity* city =
        set ? FindCityOnOtherSideOfConnection(cell.connectionType, cell.x, cell.z) : nullptr;
    if (!city)
        return false;
    const bool exists = ActiveDeal(city, cell.connectionType).deal;
    return SetLoadedText(dialog, id, kTextGroup, exists ? kAffirmativeText : kNegativeText);
}

bool SetOrGetNeighborConnectionDealCommodityAmount(cIHBWin* dialog, uint32 id, bool set,
                                                   const tCellInfo& cell, float factor)
{
    if (!set)
        return false;
    const tDeal found =
        ActiveDeal(FindCityOnOtherSideOfConnection(cell.connectionType, cell.x, cell.z), cell.connectionType);
    // A missing city ends here as well, since ActiveDeal then returns no deal; the row is blanked
    // rather than left alone.
    if (!found.deal)
        return cQuery::SetStaticControlText(dialog, id, cJXString());
    // An amount of 15 with a factor of 0.5 gives 7.5 and is shown as 7.
    const double amount = double(found.deal->GetAmount()) * double(factor);
    return cQuery::SetStaticControlNumeric(dialog, id, uint32(VQMQueryTruncate<int32>(amount)));
}

bool SetOrGetNeighborConnectionDealValue(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell)
{
    if (!set)
        return false;
    const tDeal found =
        ActiveDeal(FindCityOnOtherSideOfConnection(cell.connectionType, cell.x, cell.z), cell.connectionType);
    // Without a deal the row shows 0, where the amount and direction rows show a blank.
    return cQuery::SetStaticControlCrendals(dialog, id, found.deal ? found.deal->GetCost() : 0);
}

bool SetOrGetNeighborConnectionDealDirection(cIHBWin* dialog, uint32 id, bool set, const tCellInfo& cell)
{
    if (!set)
        return false;
    const tDeal found =
        ActiveDeal(FindCityOnOtherSideOfConnection(cell.connectionType, cell.x, cell.z), cell.connectionType);
    if (!found.deal)
        return cQuery::SetStaticControlText(dialog, id, cJXString());
    const bool road = found.commodity == kRoadCommodity;
    // The deal type that matched picks the direction, and the road commodity has its own pair of
    // texts.
    const uint32 text = found.second ? (road ? 0xAA5D4F47 : 0x6A5D4F54) : (road ? 0x8A5D4F4B : 0x0A5D4F4F);
    return SetLoadedText(dialog, id, kTextGroup, text);
}
} // namespace VQMQueryStatistics
