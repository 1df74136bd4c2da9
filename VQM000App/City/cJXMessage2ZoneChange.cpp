/*
 * Packs a zone change into the standard message fields, all at construction.
 */
#include "VQM000App/City/cJXMessage2ZoneChange.h"

#include "VQM000App/City/cIVQMZoneManager.h"

cJXMessage2ZoneChange::cJXMessage2ZoneChange(cIVQMZoneManager* manager,
                                             std::unique_ptr<VQMCellRegion<int>> region, int32 zone,
                                             bool player)
    : mpRegion(std::move(region))
{
    SetType(kType);
    SetVoid1(manager);
    SetIHBUnknown(manager);
    // Taken from mpRegion because the region parameter is already null after the move.
    SetVoid2(mpRegion.get());
    SetData3(uint64(int64(zone)));
    SetData4(player ? 1 : 0);
}
