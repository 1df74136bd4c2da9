/*
 * Keeps lots in step with changes to zones and networks. Dezoning deletes zoned lots and can take
 * streets with them, a zone update refreshes lots and clears the zone of cells left without one,
 * and an inserted network piece displaces the lot beneath it. Both region handlers collect cells
 * while walking the region and act on them in a single call afterwards. Lots are removed through
 * DeleteLotKeepingRemnants, which may put smaller lots in their place.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

namespace
{
constexpr int32 kDezoneAirportZone = 11;
constexpr int32 kDezoneSeaportZone = 12;
// Streets and dirt roads that dezoning may take away, unless the cell also
// carries a road, rail, highway, avenue, light rail, monorail, one-way road
// or ground highway.
constexpr uint32 kDezoneStreetMask = 0x808;
constexpr uint32 kDezoneKeptNetworkMask = 0x1747;
constexpr uint32 kDezoneDemolitionFlags = 1;
// Pieces that never displace a lot: a lot's own connection node and the
// pieces that pass under or over it.
constexpr uint32 kPieceKeepsLotFlags = 0x80200090;
// How the network tool inserted a piece: by a drag or by a straight run.
constexpr uint64 kInsertedByDrag = 1;
constexpr uint64 kInsertedByDragToo = 2;
constexpr uint64 kInsertedByRun = 3;

// Visits the region's cells row by row.
template <class tVisit> void ForEachRegionCell(const VQMCellRegion<int>& region, tVisit visit)
{
    // Bounds are inclusive, and the inclusion test skips holes and notches of a region that isn't
    // a full rectangle.
    const VQMRect<int>& bounds = region.Bounds();
    for (int z = bounds.z1; z <= bounds.z2; ++z)
        for (int x = bounds.x1; x <= bounds.x2; ++x)
            if (region.IsCellIncluded(x, z))
                visit(x, z);
}

void MarkCell(VQMCellRegion<int>& marked, int x, int z, bool& any)
{
    marked.SetRectInclusion(VQMRect<int>{x, z, x, z}, true);
    any = true;
}
} // namespace

void cVQMZoneDeveloper::OnDezone(const VQMCellRegion<int>& region, bool demolishStreets)
{
    // This has to be paired with the call at the end. The returns inside the visitor leave only
    // the current cell, so the closing call is still reached; a return from the method itself
    // would leave operations deferred.
    DeferOccupantOperations(true);
    VQMCellRegion<int> marked(region.Bounds());
    bool anyMarked = false;
    ForEachRegionCell(region,
                      [&](int x, int z)
                      {
                          if (!CellIsInCity(x, z))
                              return;
                          // The lot is looked up afresh for each cell, because deleting one
                          // changes what the following cells hold: a lot covering four cells is
                          // handled at the first of them visited.
                          if (cIVQMLot* lot = GetLot(x, z, false))
                          {
                              const int32 zone = lot->GetZoneType();
                              if (IsRCIZone(zone) || zone == kDezoneAirportZone || zone == kDezoneSeaportZone)
                                  DeleteLotKeepingRemnants(lot, true);
                          }
                          // Both masks must agree: a cell with a street alone is marked, while one
                          // with a street crossing a rail keeps both.
                          if (demolishStreets && ExistsNetworkOfType(x, z, kDezoneStreetMask) &&
                              !ExistsNetworkOfType(x, z, kDezoneKeptNetworkMask))
                              MarkCell(marked, x, z, anyMarked);
                      });
    // The flag spares a demolition call when no cell was marked.
    if (anyMarked && WL::spDemolition)
        WL::spDemolition->DemolishRegion(true, marked, cIVQMDemolition::kPrivilegePlayer,
                                         kDezoneDemolitionFlags, false, nullptr, nullptr, nullptr, nullptr, 0,
                                         0);
    DeferOccupantOperations(false);
}

void cVQMZoneDeveloper::UpdateZoneType(const VQMCellRegion<int>& region)
{
    VQMCellRegion<int> marked(region.Bounds());
    bool anyMarked = false;
    ForEachRegionCell(
        region,
        [&](int x, int z)
        {
            if (!CellIsInCity(x, z))
                return;
            if (cIVQMLot* lot = GetLot(x, z, true))
            {
                // The old type has to be read before the update, or there would be nothing to
                // compare with.
                const int32 zone = lot->GetZoneType();
                lot->UpdateZoneType();
                // The base texture is renewed only on a real change of type, and for a lot past
                // the empty state only when the lot developer forces empty lot textures.
                if (lot->GetZoneType() != zone && mpLotDeveloper &&
                    (mpLotDeveloper->GetForceEmptyLotBaseTextures() || lot->GetState() <= cIVQMLot::kEmpty))
                    mpLotDeveloper->SetEmptyLotBaseTexture(lot);
            }
            // Asked again after the lookup above, so that only a cell still without a lot is
            // marked.
            if (!GetLot(x, z, false))
                MarkCell(marked, x, z, anyMarked);
        });
    // Cells on which no lot could be made lose their zone.
    if (anyMarked && mpZoneManager)
        mpZoneManager->PlaceZone(marked, 0, true, true, false, true, false, nullptr, nullptr, nullptr);
}

void cVQMZoneDeveloper::OnNetworkPieceInserted(cIHBMessage2Standard* message)
{
    cIHBUnknown* object = message->GetIHBUnknown();
    cJXAutoRefCount<cIVQMOccupant> occupant;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    // The order matters: the message type is checked before the object is queried, and the flags
    // are read only once the piece is known to be there. Both smart pointers release what they
    // hold on every way out.
    if (message->GetData3() != cIVQMOccupant::kTypeNetwork || !object ||
        !object->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()) ||
        !object->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !occupant || !piece ||
        piece->HasAnyNetworkFlag(kPieceKeepsLotFlags))
        return;
    if (mpCity)
    {
        // Elements 0 and 2 are the ground coordinates; the height in element 1 isn't needed to
        // find the cell.
        float position[3] = {};
        occupant->GetPosition(position);
        int x = 0, z = 0;
        mpCity->PositionToCell(position[0], position[2], x, z);
        // Only a residential, commercial or industrial lot leaves remnants here; any other lot
        // goes whole. The zone is read while the lot still exists, since arguments are evaluated
        // before the call.
        if (cIVQMLot* lot = GetLot(x, z, false))
            DeleteLotKeepingRemnants(lot, IsRCIZone(lot->GetZoneType()));
    }
    // Joining streets comes after the lot has been removed, and it happens even when there is no
    // city to find the cell with. Other insertion values connect nothing.
    const uint64 insertion = message->GetData4();
    if (insertion == kInsertedByDrag || insertion == kInsertedByDragToo)
        ConnectRoadToAnyAdjacentStreets(occupant);
    else if (insertion == kInsertedByRun)
        ConnectStreetsAcrossRail(occupant);
}
