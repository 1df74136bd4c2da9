/*
 * Does the map's periodic work from one animation tick: intersections first, then the visible
 * tiles' estimates when a new traffic map is flagged, then a timed pass that releases path info.
 * That pass is spread over many calls, since its cell cursor, mCollectionX and mCollectionZ, is
 * kept between them.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

namespace
{
bool TrafficAutomataActive()
{
    return (WL::spVehicleManager && WL::spVehicleManager->IsActive()) ||
           (WL::spPedestrianManager && WL::spPedestrianManager->IsActive());
}
} // namespace

void cVQMTrafficNetworkMap::DoAnimationTick(uint32 elapsedMs, float)
{
    if (TrafficAutomataActive())
        TickIntersections(elapsedMs);
    // The occupancy and flow estimates of the visible tiles follow each new
    // traffic map.
    if (mbTrafficUpdated)
    {
        mbTrafficUpdated = false;
        UpdateVisibleOccupancy();
    }
    mCollectionTimerMs += float(elapsedMs);
    if (mCollectionTimerMs < kCollectionIntervalMs)
        return;
    // The surplus is dropped rather than carried over, so after a long frame the next pass is
    // still a full interval away.
    mCollectionTimerMs = 0.0f;
    GarbageCollectPathInfo();
}

void cVQMTrafficNetworkMap::GarbageCollectPathInfo()
{
    // A finished sweep leaves the row cursor at mHeight; the checks here start the next one at the
    // first row.
    if (mCollectionX < 0 || mCollectionX >= mWidth)
        mCollectionX = 0;
    if (mCollectionZ < 0 || mCollectionZ >= mHeight)
        mCollectionZ = 0;
    const bool active = TrafficAutomataActive();
    cJXTimer timer;
    timer.Start();
    while (IsCellInside(mCollectionX, mCollectionZ))
    {
        // Automata in view need their pieces' paths; tunnels keep their
        // through paths, which only a loaded map's start rebuilds.
        if (!active || !IsInsideRect(mCollectionX, mCollectionZ, mVisibleCells))
            for (tVQMTrafficTileInfo* tile = CellHead(mCollectionX, mCollectionZ); tile; tile = tile->next)
                if (!tile->piece->HasNetworkFlag(kFlagTunnel))
                    tile->piece->ReleasePathInfo();
        if (++mCollectionX >= mWidth)
        {
            mCollectionX = 0;
            ++mCollectionZ;
        }
        // Tested after the cell is done and the cursor has moved on, so even a budget of zero
        // advances the sweep by one cell.
        if (timer.GetElapsedTime() >= mCollectionBudgetMs)
            break;
    }
}
