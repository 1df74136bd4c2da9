/*
 * Supplies the underground answers to the hooks of cVQMNetworkTool. Heights follow one rule,
 * terrain altitude less mNetworkDepth, unless the height solver already has a value for the
 * vertex. ReloadNetworkSpecificInfo fills that depth from the placement exemplar, so it has to run
 * before heights are asked for. Many of the other hooks are constants or empty bodies that switch
 * off surface behaviour such as water stops, bridges and highlights.
 */
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"

#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkTypeInfo.h"
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

// What sets the underground tools apart from the surface ones: the simple
// answers to the placement driver's questions, the life cycle and the tuning.

cVQMUndergroundNetworkTool::cVQMUndergroundNetworkTool(eNetworkType type) : cVQMNetworkTool(type) {}

cVQMUndergroundNetworkTool::~cVQMUndergroundNetworkTool() = default;

bool cVQMUndergroundNetworkTool::Init()
{
    // A second Init without a Shutdown between them does nothing, so the base is set up once per
    // cycle.
    if (mbInitialised)
        return true;
    mbInitialised = true;
    cVQMNetworkTool::Init();
    return true;
}

bool cVQMUndergroundNetworkTool::Shutdown()
{
    // Shutting down a tool that was never initialised, or was already shut down, succeeds without
    // reaching the base.
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    // The base clears the previews, which removes the pieces this tool
    // created from the city before they are released.
    return cVQMNetworkTool::Shutdown();
}

void cVQMUndergroundNetworkTool::ClearOccupantHighlights() {}

bool cVQMUndergroundNetworkTool::StopPickAtWater()
{
    return false;
}

// Adapts the base's out-parameter to the overload that the kinds implement. The type of piece
// selects that overload, so the call below is no recursion. On success the caller receives the
// reference that came with the piece; on failure the slot is null.
bool cVQMUndergroundNetworkTool::CreateNetworkOccupant(cVQMNetworkCellInfo* record,
                                                       cIVQMNetworkOccupant** out, float (*corners)[3],
                                                       uint32 classId)
{
    if (!out)
        return false;
    *out = nullptr;
    cVQMUndergroundOccupant* piece = nullptr;
    if (!CreateNetworkOccupant(record, piece, corners, classId) || !piece)
        return false;
    *out = piece;
    return true;
}

bool cVQMUndergroundNetworkTool::CanTilesBeSupportedOnTerrain(eNetworkType)
{
    return true;
}

void cVQMUndergroundNetworkTool::UpdateTerrainHeights(std::vector<uint32>&) {}

// There is no highlight work here, so the step count goes back unchanged.
int cVQMUndergroundNetworkTool::UpdateOccupantHighlights(int steps)
{
    return steps;
}

void cVQMUndergroundNetworkTool::DestroyHilightedOccupants() {}

bool cVQMUndergroundNetworkTool::AllowBridges()
{
    return false;
}

bool cVQMUndergroundNetworkTool::AllowTunnels()
{
    return false;
}

bool cVQMUndergroundNetworkTool::IsStoppedByWater()
{
    return false;
}

bool cVQMUndergroundNetworkTool::ShouldAutoConnect()
{
    return true;
}

// A cell counts as connectable if it holds a piece of this tool's kind or, failing that, a
// connection piece that joins this kind. The local holders release whatever was found, since only
// the answer is needed.
bool cVQMUndergroundNetworkTool::TestForAutoConnectOccupant(int x, int z)
{
    cJXAutoRefCount<cVQMUndergroundOccupant> piece;
    if (FindUndergroundOccupant(x, z, VQMAdoptedSlot(piece), NetworkHBIID()))
        return true;
    cJXAutoRefCount<cVQMUndergroundConnectionOccupant> connection;
    return FindUndergroundConnectionOccupant(x, z, NetworkHBIID(), VQMAdoptedSlot(connection));
}

// Answers true at once and leaves the step count untouched.
bool cVQMUndergroundNetworkTool::CheckForReservedTiles(int&, eNetworkType, bool)
{
    return true;
}

bool cVQMUndergroundNetworkTool::CheckForGoodTerrain(int&)
{
    return true;
}

float cVQMUndergroundNetworkTool::DepthLineAt(int vertex) const
{
    // With an altitude of 270 and a depth of 10 the line lies at 260. Without a terrain the
    // altitude counts as 0, which gives -10.
    return (mpTerrain ? mpTerrain->GetAltitude(vertex) : 0.0f) - mNetworkDepth;
}

float cVQMUndergroundNetworkTool::GetNetworkVertexHt(int vertex) const
{
    float height = 0;
    // A height from the solver wins, so that smoothed or constrained vertices are not put back on
    // the plain depth line.
    if (mHeightSatisfier.GetHeight(vertex, height))
        return height;
    return DepthLineAt(vertex);
}

float cVQMUndergroundNetworkTool::GetNetworkHeightForTerrainHeight(float height) const
{
    // The same offset as DepthLineAt, for a height the caller already has; the solver is not
    // asked.
    return height - mNetworkDepth;
}

void cVQMUndergroundNetworkTool::ApplyPlaneConstraintToRegularCells(std::vector<tImmovablePortion>&) {}

void cVQMUndergroundNetworkTool::ReloadNetworkSpecificInfo(uint32 placementExemplarId)
{
    cIKZResExemplar* exemplar =
        GetOccupantExemplar(placementExemplarId, cVQMNetworkTypeInfo::kPlacementExemplarGroup);
    // Without an exemplar all the tuning stays as it was, the depth included.
    if (!exemplar)
        return;
    // A missing property leaves its field as it was.
    if (const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder())
    {
        cKZPropertyHelp::GetPropertyValue(holder, kNetworkDepthProperty, mNetworkDepth);
        cKZPropertyHelp::GetPropertyValue(holder, kPieceDepthProperty, mPieceDepth);
        cKZPropertyHelp::GetPropertyValue(holder, kUsePieceDepthProperty, mbUsePieceDepth);
        cKZPropertyHelp::GetPropertyValue(holder, kPieceIntersectionHeightProperty, mPieceIntersectionHeight);
    }
    // Balances the reference from GetOccupantExemplar; holder is only a view of the same object
    // and must not be used after this.
    exemplar->Release();
}
