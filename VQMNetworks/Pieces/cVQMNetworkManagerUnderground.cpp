/*
 * Supplies the pipe and subway tools and filters, and sorts changed underground pieces by network
 * so that each tool can adjust its own to the terrain. Lookups for pipes and stations go straight
 * to the classes that know them. Tools and filters made here carry a reference for the caller.
 */
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cVQMWaterOccupantFilter.h"
#include "VQMNetworks/Underground/cVQMPipeTool.h"
#include "VQMNetworks/Underground/cVQMSubwayOccupantFilter.h"
#include "VQMNetworks/Underground/cVQMSubwayTool.h"

#include <list>
#include <vector>

// The network manager's side of the pipe and subway networks: their tools,
// filters and lookups, and refitting their pieces to changed terrain.

namespace
{
// The two containers run in step: the cell at a position belongs to the piece at the same
// position, so they must be filled together.
struct tUndergroundRefit
{
    std::vector<VQMPoint<uint32>> mCells;
    std::list<cIVQMNetworkOccupant*> mPieces;
};

void AddToUndergroundRefit(tUndergroundRefit& refit, cIVQMNetworkOccupant* piece)
{
    uint32 x = 0, z = 0;
    piece->GetOccupiedCell(x, z);
    refit.mCells.push_back({x, z});
    // The list holds plain pointers, so each entry takes its own reference.
    piece->AddRef();
    refit.mPieces.push_back(piece);
}
} // namespace

cIVQMNetworkTool* cVQMNetworkManager::MakeUndergroundTool(uint32 type)
{
    cIVQMNetworkTool* tool = nullptr;
    if (type == kPipe)
        tool = new cVQMPipeTool;
    else if (type == kSubway)
        tool = new cVQMSubwayTool;
    if (tool)
        tool->AddRef();
    return tool;
}

void cVQMNetworkManager::HandUndergroundPiecesToTools(const ilist<cIVQMOccupant*>& pieces)
{
    tUndergroundRefit pipes, subways;
    for (cIVQMOccupant* occupant : pieces)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
        if (!piece)
            continue;
        // The two tests are independent: a piece that carries both networks enters both lists,
        // with a reference for each.
        if (piece->HasNetworkFlag(kFlagForNetworkType[kPipe]))
            AddToUndergroundRefit(pipes, piece);
        if (piece->HasNetworkFlag(kFlagForNetworkType[kSubway]))
            AddToUndergroundRefit(subways, piece);
    }
    for (const auto& [type, refit] : {std::pair{kPipe, &pipes}, std::pair{kSubway, &subways}})
    {
        if (refit->mPieces.empty())
            continue;
        auto* tool = dynamic_cast<cVQMUndergroundNetworkTool*>(GetNetworkTool(type, false));
        if (!tool)
        {
            // Without a tool nobody takes over the list, so its references are dropped here.
            for (cIVQMNetworkOccupant* piece : refit->mPieces)
                piece->Release();
            continue;
        }
        // Keeps the tool alive until its Shutdown has run.
        const cJXAutoRefCount<cIVQMNetworkTool> held(tool);
        tool->Init();
        tool->UpdateUndergroundOccupantTerrainHeights(refit->mCells, refit->mPieces, type);
        tool->Shutdown();
    }
}

bool cVQMNetworkManager::IsOccupantSubwayStation(cIVQMOccupant* building)
{
    return cVQMSubwayOccupantFilter::IsOccupantSubwayStation(building);
}

bool cVQMNetworkManager::FindPipeOccupant(int x, int z, cVQMPipeOccupant*& out)
{
    return cVQMPipeTool::FindPipeOccupant(x, z, out);
}

bool cVQMNetworkManager::FindPipeConnectionOccupant(int x, int z, cVQMPipeConnectionOccupant*& out)
{
    return cVQMPipeTool::FindPipeConnectionOccupant(x, z, out);
}

namespace
{
// Takes the reference that the caller of the filter getters has to release.
cIVQMOccupantFilter* WithReference(cIVQMOccupantFilter* filter)
{
    filter->AddRef();
    return filter;
}
} // namespace

cIVQMOccupantFilter* cVQMNetworkManager::GetWaterOccupantFilter()
{
    return WithReference(new cVQMWaterOccupantFilter);
}

cIVQMOccupantFilter* cVQMNetworkManager::GetSubwayOccupantFilter()
{
    return WithReference(new cVQMSubwayOccupantFilter);
}
