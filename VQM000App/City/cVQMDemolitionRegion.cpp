/*
 * Demolishes regions and lists of lots. DemolishRegion first walks the cells and gathers
 * qualifying lots and occupants without changing the city, then demolishes the occupants, then
 * prices and tears down the lots, and updates the networks last. The steps share mpFilter, which
 * is set up at the start, changed for some tests and put back each time, and cleared at the end.
 * Lots that are torn down may be unzoned or, for industry, parcelled again in single cells.
 */
#include "VQM000App/City/cVQMDemolition.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/City/cVQMDemolitionOccupantFilter.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <limits>

namespace
{
// Handed to the occupants' CanRemove, which lets them answer a player differently from the system.
constexpr int32 kDemolitionPlayerRemovalLevel = 2;
constexpr int32 kDemolitionSystemRemovalLevel = 1;
constexpr int kZoneUnzoned = 0;
constexpr int kZoneAirport = 11;
constexpr int kZoneSeaport = 12;
constexpr int kZonePloppedBuilding = 15;
// The industrial zones are tested as one range, 7 to 9, both ends included.
constexpr int kZoneFirstIndustrial = 7;
constexpr int kZoneLastIndustrial = 9;

// Gives back the references a query handed out with the list.
void ReleaseDemolitionList(ilist<cIVQMOccupant*>& list)
{
    for (cIVQMOccupant* occupant : list)
        occupant->Release();
    list.clear();
}

bool IsBuildingOrProp(cIVQMOccupant* occupant)
{
    const uint32 type = occupant->GetType();
    return type == cIVQMOccupant::kTypeBuilding || type == cIVQMOccupant::kTypeProp;
}

// The smallest rectangle holding both: cells 2 to 4 and 7 to 9 give 2 to 9, so it may also cover
// cells of neither.
VQMRect<int> UnionOfRects(const VQMRect<int>& a, const VQMRect<int>& b)
{
    return {std::min(a.x1, b.x1), std::min(a.z1, b.z1), std::max(a.x2, b.x2), std::max(a.z2, b.z2)};
}
} // namespace

// The lots go through the region path, so the same filter and pricing apply. Lots mode turns the
// view filter off and keeps loose occupants that the default filter leaves out from being taken
// along.
bool cVQMDemolition::DemolishLots(bool commit, const tLotList& lots, PrivilegeType privilege, uint32 flags,
                                  bool dezone, cIVQMOccupantFilter* filter, int64* cost,
                                  tOccupantSet* demolished)
{
    if (lots.empty())
        return true;
    VQMRect<int> bounds;
    bool first = true;
    for (cIVQMLot* lot : lots)
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        // The first lot sets the bounds by itself, because bounds holds no meaningful rectangle
        // before that.
        bounds = first ? cells : UnionOfRects(bounds, cells);
        first = false;
    }
    VQMCellRegion<int> region(bounds);
    for (cIVQMLot* lot : lots)
    {
        // Such a lot still widened the bounds, but its cells are not marked, so it is passed over
        // without making the result false.
        if (!lot->IsInDemolishableState())
            continue;
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        region.SetRectInclusion(cells, true);
    }
    return DemolishRegion(commit, region, privilege, flags | kFlagLotsMode, dezone, filter, cost, demolished,
                          nullptr, 0, 0);
}

bool cVQMDemolition::DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType privilege,
                                    uint32 flags, bool dezone, cIVQMOccupantFilter* filter, int64* cost,
                                    tOccupantSet* demolished, cIVQMOccupant* source, int x, int z)
{
    // This is the only early way out. From here on every path must reach ClearFilter, or the
    // filter would keep the caller's settings.
    if (!mpFilter)
        return false;
    mpCurrentRegion = &region;
    cVQMViewFilterInformation viewInfo;
    if (WL::spView3D)
        WL::spView3D->GetCurrentViewFilterInfo(viewInfo);
    const bool player = privilege == kPrivilegePlayer;
    const tRegionCall call{commit,
                           privilege,
                           flags,
                           dezone,
                           player && !(flags & kFlagLotsMode),
                           (flags & kFlagEffectKindMask) != 0 && commit,
                           source,
                           x,
                           z};
    PrepareFilter(call, filter, viewInfo.mpFilter);

    tCollection collection;
    const VQMRect<int>& bounds = region.Bounds();
    // The bounds are inclusive, and they may hold cells that are not part of the region, so each
    // one is asked for.
    for (int cellX = bounds.x1; cellX <= bounds.x2; ++cellX)
        for (int cellZ = bounds.z1; cellZ <= bounds.z2; ++cellZ)
            if (region.IsCellIncluded(cellX, cellZ))
                CollectCell(cellX, cellZ, call, collection);

    ilist<cIVQMOccupant*> orphans;
    int64 total = DemolishCollectedOccupants(call, collection, demolished, orphans);
    // Counts what was gathered, before orphaned poles join the set.
    if (collection.added > 0 && call.effects)
        DoDemolishGroupEffect(flags, collection.added, collection.added, bounds);
    cIVQMNetworkManager* networks = WL::NetworkManager();
    // Opens the bracket that the later call with false closes. Tearing down the lots and updating
    // the networks both happen inside it.
    if (commit && networks)
        networks->QueueRemovals(true);
    // Lots come after their occupants, which by now have been priced and, on commit, dealt with
    // one by one.
    total += DemolishListedLots(call, collection);
    for (cIVQMOccupant* orphan : orphans)
    {
        // Orphans are still in the city. Joining the set is what makes UpdateNetworks remove them.
        // Their price is not added to the total.
        collection.occupants.insert(orphan);
        if (demolished)
            demolished->insert(orphan);
    }
    if (commit)
    {
        // Pieces were only priced so far, since the occupant pass skips the network update. Here
        // they go in one batch.
        UpdateNetworks(collection.occupants);
        if (networks)
            networks->QueueRemovals(false);
    }
    if (cost)
        *cost = total;
    ClearFilter();
    mpCurrentRegion = nullptr;
    return collection.result;
}

void cVQMDemolition::PrepareFilter(const tRegionCall& call, cIVQMOccupantFilter* filter,
                                   cIVQMOccupantFilter* viewFilter)
{
    mpFilter->SetCallerFilter(filter);
    mpFilter->SetActive(true);
    mpFilter->SetRemovalLevel(call.privilege == kPrivilegePlayer ? kDemolitionPlayerRemovalLevel
                                                                 : kDemolitionSystemRemovalLevel);
    // A null view filter lets everything pass, which is what calls by the system and calls for
    // listed lots need.
    mpFilter->SetViewFilter(call.viewBound ? viewFilter : nullptr);
}

void cVQMDemolition::ClearFilter()
{
    mpFilter->SetCallerFilter(nullptr);
    mpFilter->SetViewFilter(nullptr);
    mpFilter->SetActive(false);
}

void cVQMDemolition::CollectCell(int x, int z, const tRegionCall& call, tCollection& collection)
{
    cIVQMLot* lot = WL::spLotManager ? WL::spLotManager->GetLot(x, z, false) : nullptr;
    // Keeps a lot of 3 by 3 cells from being judged nine times. Refused lots are remembered too.
    if (lot && std::find(collection.visitedLots.begin(), collection.visitedLots.end(), lot) ==
                   collection.visitedLots.end())
    {
        collection.visitedLots.push_back(lot);
        CollectLot(lot, call, collection);
    }
    ilist<cIVQMOccupant*> loose;
    GetDemolishableRectOccupants({x, z, x, z}, loose);
    for (cIVQMOccupant* occupant : loose)
    {
        // The qualified call asks the default filter alone and bypasses the demolition filter's
        // own override, which the query has already applied.
        const bool byDefault = mpFilter->cVQMDefaultOccupantFilter::IsOccupantIncluded(occupant);
        // What the default filter accepts is taken here only on a cell without a lot, since on a
        // lot CollectLot decides about it. What it leaves out is taken with or without a lot, but
        // not in lots mode.
        if ((byDefault && !lot) || (!byDefault && !(call.flags & kFlagLotsMode)))
            AddOccupant(occupant, collection);
    }
    ReleaseDemolitionList(loose);
}

void cVQMDemolition::CollectLot(cIVQMLot* lot, const tRegionCall& call, tCollection& collection)
{
    if (!LotQualifies(lot))
    {
        cIVQMBuildingOccupant* building = lot->GetBuilding();
        // A refused lot spoils the result only if a player asked and the building itself does not
        // consent. A lot that fails for another reason, such as its state or the view, is passed
        // over silently.
        if (call.privilege == kPrivilegePlayer && building &&
            !building->AsOccupant()->CanRemove(kDemolitionPlayerRemovalLevel))
            collection.result = false;
        return;
    }
    if (!AllLotObjectsPass(lot, call.viewBound))
    {
        collection.result = false;
        return;
    }
    // The lot is listed even if none of its occupants qualify, as for an empty lot.
    collection.lots.push_back(lot);
    ilist<cIVQMOccupant*> occupants;
    GetDemolishableLotOccupants(lot, occupants);
    for (cIVQMOccupant* occupant : occupants)
        AddOccupant(occupant, collection);
    ReleaseDemolitionList(occupants);
}

// With a building, its lot must be in a demolishable state and the building must pass the filter.
// Without one, only destroyed and empty lots qualify, and the view filter is asked about buildings
// as a type, since there is no occupant to test.
bool cVQMDemolition::LotQualifies(cIVQMLot* lot) const
{
    if (cIVQMBuildingOccupant* building = lot->GetBuilding())
        return lot->IsInDemolishableState() && mpFilter->IsOccupantIncluded(building->AsOccupant());
    const cIVQMLot::HabitationState state = lot->GetState();
    if (state != cIVQMLot::kDestroyed && state != cIVQMLot::kEmpty)
        return false;
    cIVQMOccupantFilter* viewFilter = mpFilter->GetViewFilter();
    return !viewFilter || viewFilter->IsOccupantTypeIncluded(cIVQMOccupant::kTypeBuilding);
}

// A lot goes whole or not at all, whatever the view shows of it.
bool cVQMDemolition::AllLotObjectsPass(cIVQMLot* lot, bool viewBound)
{
    // This reference keeps the view filter alive while mpFilter lets go of it. It is put back
    // after the test.
    cJXAutoRefCount<cIVQMOccupantFilter> viewFilter(mpFilter->GetViewFilter());
    mpFilter->SetViewFilter(nullptr);
    ilist<cIVQMOccupant*> occupants;
    lot->GetLotOccupants(occupants);
    bool pass = true;
    // Only buildings and props can hold the lot back. Other occupants that fail the filter, such
    // as flora, do not.
    for (cIVQMOccupant* occupant : occupants)
        if (IsBuildingOrProp(occupant) && !mpFilter->IsOccupantIncluded(occupant))
            pass = false;
    ReleaseDemolitionList(occupants);
    // For a call that is not bound to the view the filter was null to begin with, so there is
    // nothing to put back.
    if (viewBound)
        mpFilter->SetViewFilter(viewFilter);
    return pass;
}

void cVQMDemolition::AddOccupant(cIVQMOccupant* occupant, tCollection& collection)
{
    // The insertion reports whether the occupant is new, so one met twice is counted once.
    if (collection.occupants.insert(occupant).second)
        ++collection.added;
}

// Releases what it strikes from the list. The references of those that remain pass to the caller,
// who gives them back with ReleaseDemolitionList.
void cVQMDemolition::GetDemolishableLotOccupants(cIVQMLot* lot, ilist<cIVQMOccupant*>& list)
{
    lot->GetLotOccupants(list);
    for (auto it = list.begin(); it != list.end();)
    {
        if (mpFilter->IsOccupantIncluded(*it))
            ++it;
        else
        {
            (*it)->Release();
            it = list.erase(it);
        }
    }
}

void cVQMDemolition::GetDemolishableRectOccupants(const VQMRect<int>& cells, ilist<cIVQMOccupant*>& list)
{
    // Without the city or its occupant manager the list stays as it was, which callers treat as
    // nothing found.
    if (!mpOccupantManager || !mpCity)
        return;
    float minX = 0;
    float minZ = 0;
    float maxX = 0;
    float maxZ = 0;
    mpCity->CellCornerToPosition(cells.x1, cells.z1, minX, minZ);
    // The box must reach the far corner of the last cell: for cell 5 alone it runs from corner 5
    // to corner 6. The query below takes the cells themselves, both ends included.
    mpCity->CellCornerToPosition(cells.x2 + 1, cells.z2 + 1, maxX, maxZ);
    mpFilter->SetBox(minX, minZ, maxX, maxZ);
    mpFilter->SetBoxMode(true);
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    mpOccupantManager->GetOccupantsByStandardCityCells(list, min, max, mpFilter.operator->(),
                                                       std::numeric_limits<uint32>::max());
    // Left on, box mode would limit later tests, such as those on a lot's objects, to this one
    // cell.
    mpFilter->SetBoxMode(false);
}

int64 cVQMDemolition::DemolishCollectedOccupants(const tRegionCall& call, tCollection& collection,
                                                 tOccupantSet* demolished, ilist<cIVQMOccupant*>& orphans)
{
    int64 total = 0;
    for (cIVQMOccupant* occupant : collection.occupants)
    {
        int64 cost = 0;
        // With effects on, this first call only quotes, because the effect needs the occupant
        // while it is still there. Without effects it already commits. An occupant that is refused
        // adds nothing to the total.
        if (!DemolishOccupant(call.commit && !call.effects, occupant, call.privilege, call.flags, &cost, true,
                              &orphans))
            continue;
        if (call.effects)
        {
            ShowOccupantEffect(occupant, call);
            // The price was taken by the first call, so the second one goes to a variable that is
            // thrown away and is not counted twice.
            int64 ignored = 0;
            DemolishOccupant(true, occupant, call.privilege, call.flags, &ignored, true, &orphans);
        }
        total += cost;
        if (demolished)
            demolished->insert(occupant);
    }
    return total;
}

void cVQMDemolition::ShowOccupantEffect(cIVQMOccupant* occupant, const tRegionCall& call)
{
    cIVQMOccupantFilter* viewFilter = mpFilter->GetViewFilter();
    // Hides only the effect: the occupant is still demolished, even though the view does not show
    // it.
    if (viewFilter && !viewFilter->IsOccupantIncluded(occupant))
        return;
    cIVQMLot* lot = nullptr;
    if (mpCity && WL::spLotManager)
    {
        float position[3] = {};
        occupant->GetPosition(position);
        int cellX = 0;
        int cellZ = 0;
        mpCity->PositionToCell(position[0], position[2], cellX, cellZ);
        // Finds the lot under the occupant's position, whose condition decides about the tint. On
        // open ground it stays null.
        lot = WL::spLotManager->GetLot(cellX, cellZ, false);
    }
    DoDemolishOccupantEffect(occupant, call.flags, lot, occupant == call.source, call.x, call.z);
}

int64 cVQMDemolition::DemolishListedLots(const tRegionCall& call, const tCollection& collection)
{
    int64 total = 0;
    for (cIVQMLot* lot : collection.lots)
    {
        // Only destroyed lots have a price of their own, as buildings were priced among the
        // occupants. The state must be read before the lot is torn down.
        if (lot->GetState() == cIVQMLot::kDestroyed)
        {
            uint8 width = 0;
            uint8 depth = 0;
            lot->GetSize(width, depth);
            total += int64(width) * int64(depth) * int64(kCostToDemolishDestroyedLotTile);
        }
        if (call.commit)
            TearDownLot(lot, call.flags, call.dezone);
    }
    return total;
}

void cVQMDemolition::TearDownLot(cIVQMLot* lot, uint32 flags, bool dezone)
{
    if (!mpLotDeveloper)
        return;
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    // A lot whose configuration is compatible with water is never exploded but takes the ordinary
    // way below, whatever the flags say. A lot without a configuration does explode.
    if ((flags & kFlagExplodeLotsMask) && (!configuration || !configuration->IsCompatibleWithWater()))
    {
        mpLotDeveloper->ExplodeLot(lot, !(flags & kFlagExplodeQuietly));
        return;
    }
    // Zone, cells and facing are noted first, because the lot is demolished, and perhaps deleted,
    // before they are used.
    const int zone = lot->GetZoneType();
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int facing = lot->GetFacing();
    mpLotDeveloper->StartDemolishLot(lot);
    mpLotDeveloper->EndDemolishLot(lot);
    // Airports, seaports and plopped buildings lose their zone even if the caller did not ask for
    // it. Any other zone outside the industrial range is left as it is.
    if (dezone || zone == kZoneAirport || zone == kZoneSeaport || zone == kZonePloppedBuilding)
        UnzoneCells(cells);
    else if (!(flags & kFlagNoIndustrialRelots) && zone >= kZoneFirstIndustrial &&
             zone <= kZoneLastIndustrial)
    {
        // The old lot has to go first, since the new ones are to take over its cells.
        if (WL::spLotManager)
            WL::spLotManager->DeleteLot(lot);
        RelotIndustrialCells(cells, zone, facing);
    }
}

// Industry keeps its land parcelled in single cells, facing as before.
void cVQMDemolition::RelotIndustrialCells(const VQMRect<int>& cells, int zone, int facing)
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    cIVQMLotManager* lots = WL::spLotManager;
    if (!zones || !lots)
        return;
    // An industrial lot of 2 by 3 cells becomes up to six lots of one cell each.
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
        {
            // Leaves out cells that no longer have the lot's former zone.
            if (zones->GetZoneType(x, z) != zone)
                continue;
            cIVQMLot* created = nullptr;
            // The new lot is not kept here, so its reference is given back at once. A cell where
            // no lot is possible is simply left without one.
            if (lots->CreateLotIfPossible(x, z, 1, 1, facing, created, false, false, nullptr) && created)
                created->Release();
        }
}

void cVQMDemolition::UnzoneCells(const VQMRect<int>& cells)
{
    if (!WL::spZoneManager)
        return;
    VQMCellRegion<int> region(cells);
    // The rectangle given to the constructor sets the bounds. This marks all of its cells as
    // included.
    region.SetRectInclusion(cells, true);
    WL::spZoneManager->PlaceZone(region, kZoneUnzoned, true, true, false, true, true, nullptr, nullptr,
                                 nullptr);
}
