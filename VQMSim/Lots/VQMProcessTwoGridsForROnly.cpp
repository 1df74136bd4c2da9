/*
 * Answers, for the grid template in the header, whether a city cell lies on a residential lot, and
 * instantiates that template for float and uint8 sources.
 */
#include "VQMSim/Lots/VQMProcessTwoGridsForROnly.h"

#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

namespace
{
constexpr int kFirstResidentialZone = 1;
constexpr int kLastResidentialZone = 3;
} // namespace

cIVQMLotManager* nVQMResidentialLotCells::LotManager()
{
    return WL::spLotManager;
}

bool nVQMResidentialLotCells::IsResidentialLotCell(cIVQMLotManager* lots, int32 x, int32 z)
{
    // With false, any cell the lot covers finds it, not just its location. The manager must not be
    // null; the template checks that before its loops.
    const cIVQMLot* lot = lots->GetLot(x, z, false);
    if (!lot)
        return false;
    const int zone = lot->GetZoneType();
    return zone >= kFirstResidentialZone && zone <= kLastResidentialZone;
}

template void ProcessTwoGridsForROnly<float>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<float>*,
                                             void (*)(int8&, float, void*), void*);
template void ProcessTwoGridsForROnly<uint8>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<uint8>*,
                                             void (*)(int8&, uint8, void*), void*);
