// The distance maps: how far each tract lies from the nearest residential
// building of each wealth, for the growth developers.
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"

#include <algorithm>

namespace
{
// Marks a tract with no residential building of the wealth in question. It is the largest uint8,
// so it also reads as the farthest distance.
constexpr uint8 kNoResidentialBuilding = 255;
} // namespace

// First of two steps for a wealth: this seeds the shared scratch map, then ExpandDistanceMap
// spreads the distances and copies them out. As there is a single scratch map, one wealth has to
// be finished before the next is prepared.
void cVQMResidentialSimulator::PrepareDistanceMap(int32 wealthIndex)
{
    const int32 tractSize = mpProximityMaps[size_t(wealthIndex)]
                                ? mpProximityMaps[size_t(wealthIndex)]->GetTractSize()
                                : mnProximityTractSize;
    if (!mpDistanceScratchMap)
    {
        cIVQMSimGrid<uint8>* made = VQMMakeSimGrid<uint8>(tractSize, 0);
        mpDistanceScratchMap = made;
        // The member has taken its own hold on the grid by now, so the reference that came with
        // its creation is given up here.
        if (made)
            made->Release();
    }
    else
        mpDistanceScratchMap->SetTractSize(tractSize);
    if (!mpDistanceScratchMap)
        return;
    cIVQMSimGrid<uint8>* source =
        mpBuildingDevelopmentSimulator ? mpBuildingDevelopmentSimulator->GetBuildingMap() : nullptr;
    if (!source)
    {
        // Without a building map no building of any wealth is known.
        mpDistanceScratchMap->SetTractValues(kNoResidentialBuilding);
        return;
    }
    // wealthIndex counts from 0 while WealthType counts its wealths from 1, so index 0 asks for
    // the key of wealth type 1.
    const uint8 key = mpBuildingDevelopmentSimulator->GetBuildingMapKey(
        kResidentialPurpose, cIVQMBuildingDevelopmentSimulator::WealthType(wealthIndex + 1));
    if (wealthIndex + 1 == kWealthCount)
        cVQMMapUtilities::FloodFillDistance(mpDistanceScratchMap, source, key);
    else
        cVQMMapUtilities::FloodFillDistanceSetup(mpDistanceScratchMap, source, key);
}

// Returns false when time runs out and expects to be called again with the same index; the scratch
// map keeps the progress in between. The timer is checked after a pass, so even a call with no
// time left moves the work on. The proximity map keeps its earlier values until the last pass is
// done. Without a scratch map it reports completion, so a caller does not wait on it.
bool cVQMResidentialSimulator::ExpandDistanceMap(int32 wealthIndex, cVQMDynamicLimitTimer& timer)
{
    cIVQMSimGrid<uint8>* work = mpDistanceScratchMap;
    if (!work)
        return true;
    while (cVQMMapUtilities::ExpandFastOnePass(work->GetGridData(), work->GetTractCountX(),
                                               work->GetTractCountZ()))
        if (timer.IsExpired())
            return false;
    CopyDistanceMap(wealthIndex);
    return true;
}

void cVQMResidentialSimulator::CopyDistanceMap(int32 wealthIndex)
{
    const cIVQMSimGrid<uint8>* work = mpDistanceScratchMap;
    cIVQMSimGrid<uint8>* target = mpProximityMaps[size_t(wealthIndex)];
    if (!work || !target)
        return;
    // Positive when the target's tracts are larger than the scratch map's. With shifts 4 and 2 the
    // difference is 2 and the block 4, so target tract 1 averages scratch tracts 4 to 7 on each
    // axis. With a difference of -1 the block is 1, and target tracts 4 and 5 both read scratch
    // tract 2.
    const int32 coarser = target->GetTractShift() - work->GetTractShift();
    const int32 block = coarser > 0 ? 1 << coarser : 1;
    const uint8* const* values = work->GetGridData();
    for (int32 x = 0; x < target->GetTractCountX(); ++x)
        for (int32 z = 0; z < target->GetTractCountZ(); ++z)
        {
            const int32 firstX = coarser >= 0 ? x << coarser : x >> -coarser;
            const int32 firstZ = coarser >= 0 ? z << coarser : z >> -coarser;
            const int32 endX = std::min(firstX + block, work->GetTractCountX());
            const int32 endZ = std::min(firstZ + block, work->GetTractCountZ());
            uint32 sum = 0, count = 0;
            for (int32 i = firstX; i < endX; ++i)
                for (int32 j = firstZ; j < endZ; ++j, ++count)
                    sum += values[i][j];
            // The mean is cut to a whole number, so a sum of 10 over 4 tracts gives 2. A block
            // lying wholly past the scratch map's edge has count 0 and is marked as having no
            // building, which also avoids a division by zero.
            target->SetTractValue(x, z, count ? uint8(sum / count) : kNoResidentialBuilding);
        }
}
