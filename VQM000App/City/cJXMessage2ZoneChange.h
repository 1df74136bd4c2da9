#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Utility/VQMCellRegion.h"

#include <memory>

class cIVQMZoneManager;

// A zone change: the zone manager is the first pointer and the object, the
// changed cells the second pointer, data 3 the new zone type and data 4 1
// when the player zoned. The message owns the region, so it lives as long
// as the posted message does and goes with it.
class cJXMessage2ZoneChange : public cJXMessage2Standard
{
public:
    static constexpr uint32 kType = 0x07699455;

    cJXMessage2ZoneChange(cIVQMZoneManager* manager, std::unique_ptr<VQMCellRegion<int>> region, int32 zone,
                          bool player);

    const VQMCellRegion<int>& GetRegion() const { return *mpRegion; }

private:
    ~cJXMessage2ZoneChange() override = default;

    std::unique_ptr<VQMCellRegion<int>> mpRegion;
};
