#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// The city view's levels: above ground and underground.
constexpr uint32 kPopulateSurfaceLevel = 1;
constexpr uint32 kPopulateUndergroundLevel = 2;
// The one layer shown underground: subway trains.
constexpr uint32 kPopulateSubwayLayer = 6;
// A layer whose clock is this quiet is not peopled at this hour.
constexpr float kPopulateQuietClock = 0.001f;
// What is left, each frame, of the longest cell the scans have met. A cell
// costs a few microseconds, but one the machine interrupts costs tenths of a
// millisecond; such a cell can strike in any frame, so a scan that judged
// the next cell by its own frame's cells alone ran past the budget whenever
// it met a slower one than those near its end. Fading by a hundredth a
// frame, one stall's allowance falls to a tenth of itself within some 230
// frames, a few seconds, rather than shortening every later scan.
constexpr double kPopulateLongestCellFade = 0.99;
// The least room a scan leaves before its budget, however short its cells
// have been: a tenth of it. Once the fading allowance has fallen to a few
// ordinary cells, a cell the machine interrupts near the frame's end would
// otherwise carry the frame to the budget or past it.
constexpr double kPopulateLeastRoomMs = cVQMTrafficAutomataManager::kPopulateBudgetMs / 10.0;
} // namespace

// The visible network is peopled one layer at a time, one pass over the
// visible cells per layer, a few milliseconds a frame.

bool cVQMTrafficAutomataManager::IsLayerVisible(uint32 layer)
{
    cIVQMView3DWin* view = WL::spView3D;
    const uint32 level = view ? view->GetCurrentViewLevel() : kPopulateSurfaceLevel;
    if (level == kPopulateSurfaceLevel)
        return layer >= kFirstPopulateLayer && layer <= kLastPopulateLayer && layer != kPopulateSubwayLayer;
    if (level == kPopulateUndergroundLevel)
        return layer == kPopulateSubwayLayer;
    return false;
}

void cVQMTrafficAutomataManager::PopulateVisibleArea(float dt)
{
    if (mLayers.empty() || sTuningParams.mVisibleAreaNetworkMask == 0)
        return;
    for (tLayerEntry& entry : mLayers)
        entry.elapsedMs += dt;
    if (!mpTrafficNetworkMap)
        return;
    const VQMRect<int>& rect = mpTrafficNetworkMap->GetVisibleCellRect();
    if (mScanX >= 0 && mScanZ >= 0)
    {
        mScanX = std::max(mScanX, rect.x1);
        mScanZ = std::max(mScanZ, rect.z1);
    }
    else
        BeginPopulatePass(rect);
    // A saved layer the list does not hold leaves no current entry: the
    // next pass starts again from the first.
    if (mCurrentLayer >= mLayers.size())
        return EndPopulatePass();
    if (PopulateCurrentLayer(rect))
        EndPopulatePass();
}

void cVQMTrafficAutomataManager::BeginPopulatePass(const VQMRect<int>& rect)
{
    mScanX = rect.x1;
    mScanZ = rect.z1;
    const size_t count = mLayers.size();
    mCurrentLayer = mCurrentLayer + 1 < count ? mCurrentLayer + 1 : 0;
    if (count == 1)
        return;
    // A mask that enables none of the layers stops after one round of the
    // list rather than searching on.
    for (size_t tried = 1; tried < count && !IsLayerEnabled(mLayers[mCurrentLayer].layer); ++tried)
        mCurrentLayer = (mCurrentLayer + 1) % count;
}

bool cVQMTrafficAutomataManager::IsLayerEnabled(uint32 layer) const
{
    return layer < 32 && (sTuningParams.mVisibleAreaNetworkMask & (1u << layer)) != 0;
}

void cVQMTrafficAutomataManager::EndPopulatePass()
{
    mScanX = -1;
    mScanZ = -1;
    if (mCurrentLayer < mLayers.size())
        mLayers[mCurrentLayer].elapsedMs = 0.0f;
}

bool cVQMTrafficAutomataManager::PopulateCurrentLayer(const VQMRect<int>& rect)
{
    const uint32 layer = mLayers[mCurrentLayer].layer;
    const float clock = GetClockMultiplier(layer);
    if (!IsLayerVisible(layer) || std::fabs(clock) < kPopulateQuietClock)
        return true;
    switch (layer)
    {
    case 1:
    case 2:
    case 3:
    case 7:
    {
        const float elapsedMs = mLayers.front().elapsedMs;
        return ScanVisibleCells(rect, [&](cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, int x,
                                          int z) { PopulateNetworkOccupant(piece, tile, x, z, elapsedMs); });
    }
    case kCrimeLayer:
        return PopulateCrimeLayer(clock);
    default:
    {
        const double density = GetEdgeDensityMultiplier(layer);
        return ScanVisibleCells(rect,
                                [&](cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, int x, int z)
                                { PopulateNetworkOccupant(piece, tile, layer, x, z, clock, density); });
    }
    }
}

bool cVQMTrafficAutomataManager::ScanVisibleCells(const VQMRect<int>& rect, const tPopulateCellVisitor& visit)
{
    const double start = NowMs();
    double cellStart = start;
    double longestCell = mLongestCellMs * kPopulateLongestCellFade;
    while (mScanZ <= rect.z2)
    {
        const int x = mScanX;
        const int z = mScanZ;
        if (x <= rect.x2)
            VisitCellTiles(x, z, visit);
        if (x < rect.x2)
            ++mScanX;
        else
        {
            mScanX = rect.x1;
            ++mScanZ;
        }
        // The next cell starts only if it should end within the budget,
        // judged by the longest cell met so far.
        const double now = NowMs();
        longestCell = std::max(longestCell, now - cellStart);
        cellStart = now;
        if (now - start + std::max(longestCell, kPopulateLeastRoomMs) >= kPopulateBudgetMs)
        {
            mLongestCellMs = longestCell;
            return false;
        }
    }
    mLongestCellMs = longestCell;
    return true;
}

void cVQMTrafficAutomataManager::VisitCellTiles(int x, int z, const tPopulateCellVisitor& visit)
{
    for (tVQMTrafficTileInfo* tile = mpTrafficNetworkMap->SafeGetTileInfoAtCell(x, z); tile;
         tile = tile->next)
        if (tile->piece)
            visit(tile->piece, tile, x, z);
}
