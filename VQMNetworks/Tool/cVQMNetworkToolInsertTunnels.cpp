/*
 * Places or previews the tunnels of a drag. For real placement, the first and last steps of a
 * tunnel give its entrance and exit cells, one per lane; entrances are built first and wait in a
 * queue until the exit of the same lane is built and linked to them. Each mouth also raises the
 * terrain behind it, after its piece has entered the cell. A preview only colours the cells and
 * touches neither pieces nor ground.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"
#include "VQMNetworks/Tool/cIVQMNetworkPreview.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <deque>
#include <vector>

// Tunnel mouths: a piece at each end of every lane, linked to its partner
// at the other end, with the ground raised over the mouth.

namespace
{
constexpr uint32 kTunnelPreviewColour = 0x8000FF00;
constexpr uint32 kTunnelRedisplayTag = 6;

// Links the two mouths of one lane and runs each one's paths on to the other.
void LinkTunnelMouths(cIVQMNetworkOccupant* entrance, cIVQMNetworkOccupant* exit)
{
    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> entranceTunnel, exitTunnel;
    // Either mouth may be null, since InsertTunnelPiece can fail. Unless both are tunnel pieces
    // neither is linked, so no mouth points at a partner that does not point back.
    if (!entrance || !exit ||
        !entrance->QueryInterface(cIVQMNetworkTunnelOccupant::kIID, entranceTunnel.AsPPVoidParam()) ||
        !exit->QueryInterface(cIVQMNetworkTunnelOccupant::kIID, exitTunnel.AsPPVoidParam()))
        return;
    entranceTunnel->SetOtherEndOccupant(exit);
    exitTunnel->SetOtherEndOccupant(entrance);
    if (cIVQMPathInfo* paths = entrance->GetPathInfo())
        paths->MakeTunnelPaths(entrance, exit);
    if (cIVQMPathInfo* paths = exit->GetPathInfo())
        paths->MakeTunnelPaths(exit, entrance);
}
} // namespace

void cVQMNetworkTool::InsertTunnelPieces(eNetworkType type)
{
    for (const tTunnel& tunnel : mTunnels)
    {
        // Steps count from 0, so with 10 valid steps a tunnel ending at step 9 is built and one
        // ending at step 10 stops the loop, along with every tunnel after it.
        if (tunnel.mLastStep >= mValidStepCount)
            break;
        if (!mbPlaceForReal)
            PreviewTunnel(tunnel, type);
        else if (!InsertTunnelPortals(tunnel))
            break;
    }
}

void cVQMNetworkTool::PreviewTunnel(const tTunnel& tunnel, eNetworkType type)
{
    if (!mpPreview)
        return;
    // Covers the steps between the mouths as well as the mouths themselves, replacing whatever the
    // preview showed there.
    for (int32 step = tunnel.mFirstStep; step <= tunnel.mLastStep; ++step)
        ForEachStepCell(step,
                        [this, type](const VQMPoint<uint32>& dragged)
                        {
                            const VQMPoint<int> cell{int(dragged.x), int(dragged.z)};
                            mpPreview->Erase(cell);
                            mpPreview->AddUntexturedSelection(cell, kTunnelPreviewColour, nullptr,
                                                              PreviewAltitude(type), false);
                        });
}

bool cVQMNetworkTool::InsertTunnelPortals(const tTunnel& tunnel)
{
    std::vector<VQMPoint<uint32>> entrances, exits;
    ForEachStepCell(tunnel.mFirstStep,
                    [&entrances](const VQMPoint<uint32>& cell) { entrances.push_back(cell); });
    ForEachStepCell(tunnel.mLastStep, [&exits](const VQMPoint<uint32>& cell) { exits.push_back(cell); });
    // Having no cells at one end is not a failure, so the caller goes on to the next tunnel; only
    // ends out of line return false.
    if (entrances.empty() || exits.empty())
        return true;
    const VQMPoint<uint32> start = entrances.front(), end = exits.front();
    int rotation = 0;
    bool reversed = false;
    // The first cell of each end gives the direction: +x is rotation 1, -x is 3, +z is 2 and -z is
    // 0. Ends that share neither x nor z have no rotation and are refused.
    if (start.z == end.z)
    {
        rotation = end.x > start.x ? 1 : 3;
        reversed = end.x < start.x;
    }
    else if (start.x == end.x)
    {
        rotation = end.z > start.z ? 2 : 0;
        reversed = end.z > start.z;
    }
    else
        return false;

    // Lanes pair up across the tunnel: the entrances in one order, the
    // exits in the other.
    if (reversed)
        std::reverse(entrances.begin(), entrances.end());
    else
        std::reverse(exits.begin(), exits.end());
    // Filled in lane order and emptied from the front. A mouth that could not be built is queued
    // as null, so the lanes after it still meet their own exits.
    std::deque<cJXAutoRefCount<cIVQMNetworkOccupant>> waiting;
    for (size_t lane = 0; lane < entrances.size(); ++lane)
        if (cVQMNetworkCellInfo* record =
                GetCellInfo(cVQMNetworkCellInfo::MakeKey(entrances[lane].x, entrances[lane].z)))
        {
            record->mbHasPiece = true;
            waiting.push_back(InsertTunnelPiece(rotation, int(lane), *record));
        }
    for (size_t lane = 0; lane < exits.size(); ++lane)
        if (cVQMNetworkCellInfo* record =
                GetCellInfo(cVQMNetworkCellInfo::MakeKey(exits[lane].x, exits[lane].z)))
        {
            record->mbHasPiece = true;
            // The exit faces the other way: rotation 1 becomes 3, and 3 becomes 5 & 3 = 1.
            cJXAutoRefCount<cIVQMNetworkOccupant> exit =
                InsertTunnelPiece((rotation + 2) & 3, int(lane), *record);
            // An exit with no entrance left to pair with still stands, but unlinked.
            if (waiting.empty())
                continue;
            LinkTunnelMouths(waiting.front(), exit);
            waiting.pop_front();
        }
    return true;
}

cJXAutoRefCount<cIVQMNetworkOccupant> cVQMNetworkTool::InsertTunnelPiece(int rotation, int lane,
                                                                         cVQMNetworkCellInfo& record)
{
    // The three lists run in parallel, indexed by lane.
    const std::vector<uint32>& ids = mPlacementParams.mTunnelPieceIDs;
    const std::vector<uint32>& rotations = mPlacementParams.mTunnelPieceRotations;
    const std::vector<float>& heights = mPlacementParams.mTunnelPieceHeights;
    // A lane beyond any of the three lists has no mouth.
    if (lane < 0 || size_t(lane) >= std::min({ids.size(), rotations.size(), heights.size()}))
        return nullptr;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = CreatePiece(record, kTunnelPieceClassId);
    if (!piece)
        return piece;
    piece->ClearNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle |
                            kNetworkFlagTranslucent);
    // Set directly because tunnel pieces do not pass through InsertNetworkOccupant, which settles
    // these flags for other pieces.
    piece->SetNetworkFlag(kNetworkFlagUsable);
    // The lane's own rotation is added to the mouth's and wrapped: 3 + 2 gives 1.
    // RaiseTunnelGround gets the mouth's rotation alone.
    SetExemplarForOccupant(piece, ids[lane], kNoModelOffset, uint8((rotation + rotations[lane]) & 3), 0);
    InsertPieceIntoCell(piece, record);
    RaiseTunnelGround(rotation, heights[lane], record);
    return piece;
}

// The two corners on the mouth's back rise by the mouth's height, and the
// ground beyond them rises to meet them.
void cVQMNetworkTool::RaiseTunnelGround(int rotation, float height, cVQMNetworkCellInfo& record)
{
    // Rotation 1 raises corners 2 and 3, and rotation 0 raises 3 and 0.
    const int raised[2] = {(3 - rotation) & 3, (4 - rotation) & 3};
    // For each raised corner, its neighbour on the low side of the cell: corners 1 and 0 for
    // rotation 1.
    const int inner[2] = {(raised[0] + 3) & 3, (raised[1] + 1) & 3};
    // The record's heights rise even when there is no terrain to change.
    for (int corner : raised)
        record.mHeights[corner] += height;
    if (!mpTerrain || mVertexCountX <= 0)
        return;

    const auto vertexX = [this, &record](int corner)
    { return int(record.mVertexIndices[corner]) % mVertexCountX; };
    const auto vertexZ = [this, &record](int corner)
    { return int(record.mVertexIndices[corner]) / mVertexCountX; };
    // Corners 0 and 2 lie opposite each other, so they span the cell; the rectangle grows as
    // ground outside it is raised.
    VQMRect<int> changed{vertexX(0), vertexZ(0), vertexX(2), vertexZ(2)};
    for (int corner = 0; corner < 4; ++corner)
        mpTerrain->SetAltitude(int(record.mVertexIndices[corner]), record.mHeights[corner]);
    for (int k = 0; k < 2; ++k)
    {
        // Computed on the grid, so that a mouth at the city's edge never
        // reaches round to the far side.
        const int corner = raised[k], next = inner[k];
        // Mirrors the low neighbour through the raised corner to reach the next vertex beyond:
        // corner x 5 with neighbour x 4 gives 6.
        const int x = 2 * vertexX(corner) - vertexX(next), z = 2 * vertexZ(corner) - vertexZ(next);
        if (x < 0 || z < 0 || x >= mVertexCountX || z >= mVertexCountZ)
            continue;
        const int vertex = z * mVertexCountX + x;
        // Ground already as high as the corner is left alone, so this never lowers anything.
        if (mpTerrain->GetAltitude(vertex) < record.mHeights[corner])
        {
            mpTerrain->SetAltitude(vertex, record.mHeights[corner]);
            changed.UnionRect(changed, {x, z, x, z});
        }
    }
    mpTerrain->BeginLongTerrainOperation();
    // Redrawn once, after all altitudes are written, over just the rectangle that changed.
    mpTerrain->RedisplayTerrain(true, true, changed, kTunnelRedisplayTag);
    mpTerrain->EndLongTerrainOperation();
}
