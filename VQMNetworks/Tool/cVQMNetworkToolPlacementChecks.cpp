#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <cmath>

// The validation phases of the placement driver: water at the start,
// tunnels, reserved cells and water under the drag.

namespace
{
constexpr uint32 kAllOccupants = 0xFFFFFFFF;

// Landfill, and immovable network pieces other than the type's own
// connection nodes, keep a drag out of their cell.
bool IsReservingOccupant(cIVQMOccupant* occupant, cVQMNetworkTool::eNetworkType type)
{
    const uint32 occupantType = occupant->GetType();
    if (occupantType == cIVQMOccupant::kTypeLandfill)
        return true;
    if (occupantType != cIVQMOccupant::kTypeNetwork)
        return false;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
    return piece && piece->IsImmovable() &&
           !(piece->HasNetworkFlag(kNetworkFlagConnectionNode) && piece->IsOfType(type));
}
} // namespace

bool cVQMNetworkTool::IsTerrainOK(uint32 x, uint32 z)
{
    if (!mpTerrain || !IsCellInCity(int(x), int(z)) || !mpTerrain->CellHasWater(x, z))
        return true;
    const cVQMNetworkCellInfo* cell = GetCellInfo(cVQMNetworkCellInfo::MakeKey(x, z));
    return cell && cell->mbConnectionNode;
}

bool cVQMNetworkTool::IdentifyStartingConditions(int& steps)
{
    if (!IsStoppedByWater() || mDraggedCells.empty())
        return true;
    if (IsTerrainOK(mDraggedCells.front().x, mDraggedCells.front().z))
        return true;
    steps = 0;
    return false;
}

bool cVQMNetworkTool::CheckForReservedTiles(int& steps, eNetworkType type, bool cellsDone)
{
    for (int32 step = 0; !cellsDone && step < steps && size_t(step) < mDraggedSteps.size(); ++step)
    {
        if (mDraggedSteps[step].mKind == tDraggedStep::kTunnelInterior)
            continue;
        bool reserved = false;
        ForEachStepCell(step, [&](const VQMPoint<uint32>& cell)
                        { reserved = reserved || CheckForReservedTiles(int(cell.x), int(cell.z), type); });
        if (reserved)
        {
            steps = step;
            return false;
        }
    }
    for (const tAdditionalDraw& draw : mAdditionalDraws)
        if (CheckForReservedTiles(draw.mX, draw.mZ, draw.mType))
        {
            steps = 0;
            return false;
        }
    return true;
}

bool cVQMNetworkTool::CheckForReservedTiles(int x, int z, eNetworkType type)
{
    if (!mpOccupantManager || !IsCellInCity(x, z))
        return false;
    ilist<cIVQMOccupant*> occupants;
    const int cell[2] = {x, z};
    mpOccupantManager->GetOccupantsByStandardCityCells(
        occupants, cell, cell, static_cast<cIVQMOccupantFilter*>(nullptr), kAllOccupants);
    bool reserved = false;
    for (cIVQMOccupant* occupant : occupants)
    {
        reserved = reserved || IsReservingOccupant(occupant, type);
        occupant->Release();
    }
    return reserved;
}

bool cVQMNetworkTool::CheckForGoodTerrain(int& steps)
{
    if (!IsStoppedByWater())
        return true;
    // Bridges and tunnels cross water by design.
    for (int32 step = 0; step < steps && size_t(step) < mDraggedSteps.size(); ++step)
    {
        if (mDraggedSteps[step].mKind != tDraggedStep::kRegular)
            continue;
        bool wet = false;
        ForEachStepCell(step,
                        [&](const VQMPoint<uint32>& cell) { wet = wet || !IsTerrainOK(cell.x, cell.z); });
        if (wet)
        {
            steps = step;
            return false;
        }
    }
    for (const tAdditionalDraw& draw : mAdditionalDraws)
        if (IsCellInCity(draw.mX, draw.mZ) && !IsTerrainOK(uint32(draw.mX), uint32(draw.mZ)))
        {
            steps = 0;
            return false;
        }
    return true;
}

float cVQMNetworkTool::GetStepHeight(int32 step, int32 direction) const
{
    if (!mpTerrain || step < 0 || size_t(step) >= mDraggedSteps.size())
        return 0;
    const int32 offsetA = mEdgeVertexOffsetA[direction & 7];
    const int32 offsetB = mEdgeVertexOffsetB[direction & 7];
    float sum = 0;
    for (const VQMPoint<uint32>& cell : {StepFirstCell(step), StepLastCell(step)})
    {
        const int32 vertex = int32(cell.z) * mVertexCountX + int32(cell.x);
        sum += mpTerrain->GetAltitude(vertex + offsetA) + mpTerrain->GetAltitude(vertex + offsetB);
    }
    return sum / 4;
}

bool cVQMNetworkTool::StepHasWater(int32 step) const
{
    bool wet = false;
    if (mpTerrain)
        ForEachStepCell(step, [&](const VQMPoint<uint32>& cell)
                        { wet = wet || (IsCellInCity(cell) && mpTerrain->CellHasWater(cell.x, cell.z)); });
    return wet;
}

// Two regular steps in a row (three after the first), in the straight part.
bool cVQMNetworkTool::CanStepStartTunnel(int32 step) const
{
    const auto regular = [this](int32 index) { return mDraggedSteps[index].mKind == tDraggedStep::kRegular; };
    return step < mStraightStepCount && regular(step) && regular(step - 1) &&
           (step - 1 < 1 || regular(step - 2));
}

void cVQMNetworkTool::IdentifyTunnelCells(int& steps)
{
    if (!AllowTunnels() || steps < 4)
        return;
    const int32 limit = std::min(int32(steps), int32(mDraggedSteps.size()));
    int32 first = 0;
    while (first < limit && mDraggedSteps[first].mKind != tDraggedStep::kRegular)
        ++first;
    if (first >= limit)
        return;
    float previous = GetStepHeight(first, mStraightDirection);
    for (int32 step = first + 1; step < limit; ++step)
    {
        if (!CanStepStartTunnel(step))
            continue;
        const float height = GetStepHeight(step, mStraightDirection);
        if (step - 1 > 0 && height - previous > mSlopeRisePerCell)
            AddTunnelIfFound(step - 1, previous);
        previous = height;
    }
}

bool cVQMNetworkTool::AddTunnelIfFound(int32 firstStep, float startHeight)
{
    tTunnel tunnel;
    tunnel.mStartHeight = startHeight;
    tunnel.mFirstStep = firstStep;
    if (!FindTunnelEnd(tunnel) || tunnel.mLastStep - tunnel.mFirstStep <= 3)
        return false;
    mTunnels.push_back(tunnel);
    mDraggedSteps[tunnel.mFirstStep].mKind = tDraggedStep::kTunnelPortal;
    mDraggedSteps[tunnel.mLastStep].mKind = tDraggedStep::kTunnelPortal;
    for (int32 step = tunnel.mFirstStep + 1; step < tunnel.mLastStep; ++step)
        mDraggedSteps[step].mKind = tDraggedStep::kTunnelInterior;
    return true;
}

// The exit is the descending step whose height comes closest to the
// entry's, searched until the ground is back down near the entry.
bool cVQMNetworkTool::FindTunnelEnd(tTunnel& tunnel)
{
    const int32 direction = (mStraightDirection + 4) % 8;
    const std::vector<float>& portalHeights = mPlacementParams.mTunnelPieceHeights;
    const float lowEnough = tunnel.mStartHeight + (portalHeights.empty() ? 0.0f : portalHeights.front());
    const int32 limit = std::min(mValidStepCount - 1, int32(mDraggedSteps.size()));
    float best = 3.4028235e38f;
    int32 last = -1;
    float above = tunnel.mStartHeight;
    for (int32 step = tunnel.mFirstStep + 1; step < limit; ++step)
    {
        if (mDraggedSteps[step].mKind != tDraggedStep::kRegular || step >= mStraightStepCount ||
            StepHasWater(step))
            break;
        const float height = GetStepHeight(step, direction);
        if (above > height)
        {
            const float gap = std::fabs(height - tunnel.mStartHeight);
            if (gap < best)
            {
                last = step;
                tunnel.mEndHeight = height;
                best = gap;
            }
            if (height <= lowEnough)
                break;
        }
        above = height;
    }
    if (last < 0 ||
        best > std::tan(mPlacementParams.mMaxTunnelSlopeAngle) * float(last - tunnel.mFirstStep) * mCellSize)
        return false;
    tunnel.mLastStep = last;
    return last - tunnel.mFirstStep > 2;
}
