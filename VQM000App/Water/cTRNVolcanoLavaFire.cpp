/*
 * Sets fire to cells that lava reaches and to random cells around the crater. Lava sets off fires
 * as its depth crosses a threshold, so a vertex that stays deep does not ignite its cells again
 * each tick. The crater fires draw from an iterator that CreateBurnAroundRegion must first have
 * given its region.
 */
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cTRNVolcanoLava.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"

#include <algorithm>

bool cTRNVolcanoLava::IsCellFlammable(int x, int z) const
{
    // Cells off the city are never set alight, whatever a simulator says.
    if (x < 0 || z < 0 || x >= mCellsX || z >= mCellsZ)
        return false;
    // Without a flammability simulator no cell counts as flammable, so nothing is lit.
    cIVQMFlammabilitySimulator* flammability = WL::spFlammabilitySim;
    return flammability && flammability->IsCellFlammable(x, z);
}

void cTRNVolcanoLava::SetThingsOnFire(int vertex, float before, float added)
{
    // With a burn threshold of 0.5, going from 0.4 to 0.6 ignites, but going on to 0.8 does not. A
    // step that crosses both thresholds at once only ignites.
    const float after = before + added;
    const bool ignites =
        before < sTuning.kLavaHeightBurnThreshold && after >= sTuning.kLavaHeightBurnThreshold;
    const bool burnsDown = !ignites && before < sTuning.kLavaHeightDeepFryThreshold &&
                           after >= sTuning.kLavaHeightDeepFryThreshold;
    if (!mpFireManager || (!ignites && !burnsDown))
        return;
    int x = 0;
    int z = 0;
    mpTerrain->GetVertex(vertex, x, z);
    // Vertex (x, z) is the shared corner of cells x - 1 to x and z - 1 to z. On the city's edge
    // some of these are off the grid, and IsCellFlammable turns them away.
    for (int cellZ = z - 1; cellZ <= z; ++cellZ)
        for (int cellX = x - 1; cellX <= x; ++cellX)
        {
            if (!IsCellFlammable(cellX, cellZ))
                continue;
            if (ignites)
                mpFireManager->IgniteCell(uint32(cellX), uint32(cellZ), false, true, 0);
            else
                mpFireManager->QuickBurnCell(uint32(cellX), uint32(cellZ));
            mpFireManager->SetCause(kFireCause);
        }
}

void cTRNVolcanoLava::CreateBurnAroundRegion(int x, int z)
{
    const cJXRect region{std::max(x - mBurnRadius, 0), std::max(z - mBurnRadius, 0),
                         std::min(x + mBurnRadius, mCellsX - 1), std::min(z + mBurnRadius, mCellsZ - 1)};
    mBurnIterator.SetRect(region);
    mBurnIterator.Reset(true);
}

void cTRNVolcanoLava::BurnSurroundingStuff()
{
    if (!mpFireManager)
        return;
    // Whole-number division: a radius of 7 gives 49 / 6 = 8 draws per call.
    const int draws = mBurnRadius * mBurnRadius / 6;
    for (int draw = 0; draw < draws; ++draw)
    {
        int32 x = 0;
        int32 z = 0;
        // Running out starts a new pass, which costs the draw.
        if (!mBurnIterator.Next(x, z))
            mBurnIterator.Reset(true);
        else if (IsCellFlammable(x, z))
            mpFireManager->IgniteCell(uint32(x), uint32(z), false, true, 0);
    }
}
