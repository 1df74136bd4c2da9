/*
 * Prices a request to zone a region and, when asked to commit it, carries it out. PlaceZone walks
 * the region cell by cell, gathering the accepted cells, the lots they displace and the cost in
 * one tZoning, which the helpers share and through which they report failure. A refused cell is
 * dropped from the caller's region and the walk goes on, while Stop ends the whole request with a
 * result code. The price must be complete before PayForZoning compares it with the funds, and
 * CommitZoning withdraws the money before it touches the grid, the zone counts or the lots.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/City/cJXMessage2ZoneChange.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"

#include <set>
#include <vector>

namespace
{
// Who demolishes the lots a zoning displaces, and how.
constexpr uint32 kZoningEstimateDemolitionFlags = 1;
constexpr uint32 kZoningDemolitionFlags = 0x2000;

// The estimate and the real demolition both take their privilege from here, so lots are priced
// under the same privilege they are removed with.
cIVQMDemolition::PrivilegeType ZoningPrivilege(bool player)
{
    return player ? cIVQMDemolition::kPrivilegePlayer : cIVQMDemolition::kPrivilegeSystem;
}

// Shared edges count as inside: x 2..5 lies inside x 2..8, while x 1..5 does not.
bool RectInside(const VQMRect<int>& inner, const VQMRect<int>& outer)
{
    return inner.x1 >= outer.x1 && inner.z1 >= outer.z1 && inner.x2 <= outer.x2 && inner.z2 <= outer.z2;
}

// A lot without a building never blocks the player.
bool BuildingBlocksPlayer(cIVQMLot* lot)
{
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    return building && !building->AsOccupant()->CanRemove(2);
}
} // namespace

// What one PlaceZone call learns on its walk over the region.
struct cVQMZoneManager::tZoning
{
    ZoneType zone = kUnzoned;
    bool player = false;
    bool wholeLots = false;
    // Starts true and is cleared only by Stop; WalkRegion tests it before each cell, so a Stop
    // ends the walk at the current cell.
    bool success = true;
    int result = kPlaceZoneOk;
    int64 cost = 0;
    // The accepted cells with the zone they had before, which CommitZoning needs to move the zone
    // counts.
    std::vector<tRecordedCell> cells;
    // The lots to demolish, in the order first met, each once.
    cIVQMDemolition::tLotList lots;
    std::set<cIVQMLot*> lotsSeen;
    // The cell's road-like piece, found by the network check.
    cIVQMNetworkOccupant* cellNetwork = nullptr;
    // Finds that piece among the cell's occupants when there is no map.
    cJXAutoRefCount<cVQMNetworkORFilter> networkFilter;

    void Stop(int code)
    {
        success = false;
        result = code;
    }
    bool IsLandfill() const { return zone == kLandfill; }
    void RememberLot(cIVQMLot* lot)
    {
        // A lot is met once for every accepted cell it covers. The set lets only the first meeting
        // through, so a lot on six cells is priced and demolished once.
        if (lotsSeen.insert(lot).second)
            lots.emplace_back(lot);
    }
};

// Returns whether the request can go ahead, or did when commit is set. The region is changed even
// without commit, because refused cells are taken out of it. The cost, result and lots pointers
// may each be null.
bool cVQMZoneManager::PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool commit, bool free,
                                bool player, bool ignoreSize, bool wholeLots, int64* cost, int* result,
                                tLotSet* lots)
{
    tZoning zoning;
    zoning.zone = IsZoneType(type) ? type : kUnzoned;
    zoning.player = player;
    zoning.wholeLots = wholeLots;
    int sizeResult = kPlaceZoneOk;
    // A region of the wrong size is not walked at all, so no cells or lots are recorded for it.
    if (!ignoreSize && !RegionSizeFits(region, zoning.zone, sizeResult))
        zoning.Stop(sizeResult);
    else
    {
        WalkRegion(region, zoning);
        PriceRememberedLots(zoning, lots);
    }
    // Asked after the walk, so the landfill developer sees the region without its refused cells.
    if (zoning.IsLandfill())
        if (cIVQMLandfillDeveloper* landfill = WL::spLandfillDeveloper)
            zoning.cost += landfill->GetZoningCost(&region);
    // The funds are checked without commit too, so a mere estimate also reports a lack of money.
    // The outputs are filled in afterwards because CommitZoning can still fail and change the
    // result.
    if (PayForZoning(zoning, free) && commit)
        CommitZoning(region, zoning);
    if (cost)
        *cost = zoning.cost;
    if (result)
        *result = zoning.result;
    return zoning.success;
}

bool cVQMZoneManager::RegionSizeFits(const VQMCellRegion<int>& region, ZoneType zone, int& result) const
{
    const VQMRect<int>& bounds = region.Bounds();
    // Both bounds are included, hence the 1: x 5..5 is one cell wide and too small for a minimum
    // of 2. The subtraction is done in 64 bits so that far-apart bounds cannot overflow an int.
    const int64 width = int64(bounds.x2) - bounds.x1 + 1;
    const int64 depth = int64(bounds.z2) - bounds.z1 + 1;
    if (width < mSaved.minZoneSize[zone] || depth < mSaved.minZoneSize[zone])
        result = kPlaceZoneTooSmall;
    else if (width > mSaved.maxZoneSize[zone] || depth > mSaved.maxZoneSize[zone])
        result = kPlaceZoneTooLarge;
    else
        return true;
    return false;
}

void cVQMZoneManager::WalkRegion(VQMCellRegion<int>& region, tZoning& zoning)
{
    // A copy, so the loop limits stay fixed while cells are excluded from the region below.
    const VQMRect<int> bounds = region.Bounds();
    for (int x = bounds.x1; x <= bounds.x2 && zoning.success; ++x)
        for (int z = bounds.z1; z <= bounds.z2 && zoning.success; ++z)
        {
            if (!region.IsCellIncluded(x, z))
                continue;
            if (!CellTakesZone(x, z, region, zoning))
            {
                // A cell that stopped the request stays in the region; one that was merely refused
                // is excluded.
                if (zoning.success)
                    region.SetRectInclusion({x, z, x, z}, false);
                continue;
            }
            const ZoneType stored = GetZoneType(x, z);
            // The old zone indexes the cost and count arrays, so a stored value that is no zone
            // type is treated as unzoned.
            const ZoneType old = IsZoneType(stored) ? stored : kUnzoned;
            zoning.cells.push_back({x, z, old});
            // A cell that already has the zone costs nothing here but is still recorded. At commit
            // its count goes down and up by one, which leaves it unchanged.
            if (old != zoning.zone)
                zoning.cost += mSaved.dezoningCost[old] + mSaved.zoningCost[zoning.zone];
        }
}

// The network check must come before the lot checks, because it sets cellNetwork for this cell and
// CellWithoutLotAllowsZone reads it.
bool cVQMZoneManager::CellTakesZone(int x, int z, const VQMCellRegion<int>& region, tZoning& zoning)
{
    // The grid has no cells beyond the city's edge to zone.
    if (!mpZoneGrid || !mpZoneGrid->TractIsInBounds(x, z) || !CellNetworkAllowsZone(x, z, zoning))
        return false;
    const bool wet = mReferences.terrain && mReferences.terrain->CellHasWater(uint32(x), uint32(z));
    // Water refuses the cell for zones other than seaport and unzoned, but a landfill touching
    // water fails as a whole.
    if (wet && zoning.zone != kUnzoned && zoning.zone != kSeaport)
    {
        if (zoning.IsLandfill())
            zoning.Stop(kPlaceZoneLandfillOnWater);
        return false;
    }
    cIVQMLotDeveloper* developer = LotDeveloper();
    // The slope limit binds only the player, and not for unzoning or plopped buildings. A slope
    // equal to the limit still passes.
    if (zoning.player && zoning.zone != kUnzoned && zoning.zone != kPloppedBuilding && developer &&
        developer->GetAreaSlope({x, z, x, z}, true) > mMaxSlope[zoning.zone])
        return false;
    cIVQMLotManager* lots = WL::spLotManager;
    // CellLotAllowsZone uses the lot manager and the lot without testing them again, so it may be
    // called only after this check.
    if (lots && lots->GetLot(x, z, false))
        return CellLotAllowsZone(x, z, region, zoning);
    return CellWithoutLotAllowsZone(x, z, zoning);
}

bool cVQMZoneManager::CellNetworkAllowsZone(int x, int z, tZoning& zoning)
{
    if (cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap)
        zoning.cellNetwork = map->FindNetworkOccupant(x, z, kSurfaceNetworkMask, true);
    else
    {
        // Without the map the pieces filed in the cell answer, so that zoning
        // never takes a road. The occupant manager keeps the piece alive.
        if (!zoning.networkFilter)
            zoning.networkFilter = new cVQMNetworkORFilter(kSurfaceNetworkMask);
        zoning.cellNetwork = VQMFirstNetworkPieceInCell(x, z, zoning.networkFilter).operator->();
    }
    cIVQMNetworkOccupant* piece = zoning.cellNetwork;
    // Landfill zoning passes here even over a road; CellWithoutLotAllowsZone then stops it if the
    // cell holds no landfill. A piece that is not filed does not hold the cell.
    if (!piece || !piece->AsOccupant()->IsFlagSet(cIVQMOccupant::kFlagFiled) || zoning.IsLandfill())
        return true;
    if (zoning.zone != kUnzoned)
        return false;
    // Unzoning is let through on a network cell, and a street there adds its own demolition cost.
    if (piece->IsOfType(cIVQMNetworkManager::kStreet))
        zoning.cost += piece->GetCostOfDemolition();
    return true;
}

bool cVQMZoneManager::CellLotAllowsZone(int x, int z, const VQMCellRegion<int>& region, tZoning& zoning)
{
    cIVQMLot* lot = WL::spLotManager->GetLot(x, z, false);
    VQMRect<int> lotCells;
    lot->GetBoundingRect(lotCells);
    const int lotZone = lot->GetZoneType();
    const bool ownZone = lotZone == kAirport || lotZone == kSeaport || lotZone == kPloppedBuilding;
    // With wholeLots set, a lot reaching outside the region keeps its cells. Airport, seaport and
    // plopped building lots keep theirs in either case.
    if ((zoning.wholeLots && !RectInside(lotCells, region.Bounds())) || ownZone)
    {
        if (zoning.IsLandfill())
            zoning.Stop(kPlaceZoneLandfillBlocked);
        return false;
    }
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    // These lots stay standing: the cell is accepted but the lot is not remembered, so it is
    // neither priced nor demolished. Unzoning skips the compatibility test and so goes on to
    // displace the lot.
    if (!configuration || (zoning.zone != kUnzoned && configuration->IsCompatibleWithZoneType(zoning.zone)))
        return true;
    if (zoning.player && BuildingBlocksPlayer(lot))
        return false;
    zoning.RememberLot(lot);
    return true;
}

bool cVQMZoneManager::CellWithoutLotAllowsZone(int x, int z, tZoning& zoning)
{
    cIVQMOccupant* landfill = nullptr;
    if (mReferences.occupantManager)
        mReferences.occupantManager->GetFirstOccupantByStandardCityCell(landfill, x, z,
                                                                        cIVQMOccupant::kTypeLandfill);
    if (landfill)
    {
        // The answer is taken before Release, since the occupant must not be used once this
        // reference is given up.
        const bool fixed = !landfill->CanRemove(2);
        landfill->Release();
        if (fixed)
        {
            zoning.Stop(kPlaceZoneLandfillBlocked);
            return false;
        }
    }
    else if (zoning.IsLandfill() && zoning.cellNetwork)
    {
        zoning.Stop(kPlaceZoneLandfillBlocked);
        return false;
    }
    return true;
}

// The caller's set is added to, not cleared, and receives the lots even when there is no
// demolition service to price them.
void cVQMZoneManager::PriceRememberedLots(tZoning& zoning, tLotSet* lots)
{
    cIVQMDemolition* demolition = WL::spDemolition;
    if (zoning.lots.empty())
        return;
    if (demolition)
    {
        int64 estimate = 0;
        demolition->DemolishLots(false, zoning.lots, ZoningPrivilege(zoning.player),
                                 kZoningEstimateDemolitionFlags, false, nullptr, &estimate, nullptr);
        zoning.cost += estimate;
    }
    if (lots)
        lots->insert(zoning.lots.begin(), zoning.lots.end());
}

bool cVQMZoneManager::PayForZoning(tZoning& zoning, bool free)
{
    if (free)
        zoning.cost = 0;
    else if (zoning.cost > (mReferences.budgetSim ? mReferences.budgetSim->GetTotalFunds() : 0))
        zoning.Stop(kPlaceZoneNoMoney);
    return zoning.success;
}

void cVQMZoneManager::CommitZoning(const VQMCellRegion<int>& region, tZoning& zoning)
{
    // Withdrawn before anything changes, so a refused withdrawal leaves the grid, counts and lots
    // as they were.
    const bool paid =
        mReferences.budgetSim ? mReferences.budgetSim->WithdrawFunds(zoning.cost) : zoning.cost == 0;
    if (!paid)
    {
        zoning.Stop(kPlaceZoneNoMoney);
        return;
    }
    if (zoning.cells.empty() || !mpZoneGrid)
        return;
    auto changed = std::make_unique<VQMCellRegion<int>>(region.Bounds());
    for (const tRecordedCell& cell : zoning.cells)
    {
        changed->SetRectInclusion({cell.x, cell.z, cell.x, cell.z}, true);
        mpZoneGrid->SetTractValue(cell.x, cell.z, int8(zoning.zone));
        --mSaved.zoneCounts[cell.oldZone];
        ++mSaved.zoneCounts[zoning.zone];
    }
    // The new zones are already in the grid when the lots go, and the lots go before
    // DoParcellization runs over the changed cells.
    if (cIVQMDemolition* demolition = WL::spDemolition; demolition && !zoning.lots.empty())
        demolition->DemolishLots(true, zoning.lots, ZoningPrivilege(zoning.player), kZoningDemolitionFlags,
                                 false, nullptr, nullptr, nullptr);
    if (cIVQMZoneDeveloper* developer = WL::spZoneDeveloper)
        developer->DoParcellization(*changed, zoning.zone, zoning.player);
    // The region is handed to the message last, because the developer above still reads it.
    PostZoneChange(std::move(changed), zoning.zone, zoning.player);
}

void cVQMZoneManager::PostZoneChange(std::unique_ptr<VQMCellRegion<int>> changed, ZoneType zone, bool player)
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2ZoneChange> message(
        new cJXMessage2ZoneChange(this, std::move(changed), zone, player));
    mpMessageServer->MessagePost(message, false);
}
