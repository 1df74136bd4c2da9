/*
 * Keeps one water record per terrain vertex and answers depth, velocity and water type from them.
 * Init references the terrain, sizes the records, makes the grid for bodies of water, subscribes
 * and fills everything to the sea level; Shutdown undoes this and leaves an empty grid, on which
 * every position is off the map. Depth is signed, negative where the ground rises above the water
 * level, so altitude plus depth gives the level even on dry vertices. The private helpers that
 * take an index do not check it, so their callers test the position first.
 */
#include "VQM000App/Water/cTRNSurfaceWater.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>

namespace
{
constexpr int kDailyAgentInterval = 4;
constexpr uint32 kAgentRunsEstablished = 2;

// One list serves both adding and removing, so the two cannot drift apart.
constexpr uint32 kSurfaceWaterMessages[] = {
    cTRNSurfaceWater::kMsgCityInitialized,    cTRNSurfaceWater::kMsgCityEstablished,
    cTRNSurfaceWater::kMsgCityNotEstablished, cTRNSurfaceWater::kMsgNetworkPieceUsable,
    cTRNSurfaceWater::kMsgOccupantInserted,   cTRNSurfaceWater::kMsgOccupantRemoved,
};

// Prefers the global simulator and falls back on the city's own; null when there is neither, which
// Subscribe tolerates.
cIVQMSimulator* CitySimulator()
{
    if (cIVQMSimulator* simulator = WL::spSimulator)
        return simulator;
    return WL::spCity ? WL::spCity->GetSimulator() : nullptr;
}
} // namespace

cTRNSurfaceWater::cTRNSurfaceWater() = default;

cTRNSurfaceWater::~cTRNSurfaceWater()
{
    // Covers an owner that never called Shutdown; after an earlier Shutdown this returns at once.
    Shutdown();
}

bool cTRNSurfaceWater::QueryInterface(uint32 iid, void** out)
{
    // Not the serializable interface: the city's serializer must not save the water.
    if (iid == cIHBUnknown::kIID || iid == cITRNSurfaceWater::kIID)
        *out = static_cast<cITRNSurfaceWater*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cTRNSurfaceWater::AddRef()
{
    return ++mRefCount;
}

uint32 cTRNSurfaceWater::Release()
{
    // A count of 0, on an object nobody has referenced yet, also deletes it instead of wrapping
    // around.
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cTRNSurfaceWater::Init()
{
    // A repeated Init must not take a second terrain reference, since Shutdown releases just one.
    if (mbInitialised)
        return true;
    cITRNTerrain* terrain = WL::spTerrain;
    // The only failure comes before any member changes, so a failed Init leaves nothing for
    // Shutdown to undo.
    if (!terrain)
        return false;
    mpTerrain = terrain;
    mpTerrain->AddRef();
    // Vertices enclose the cells: 64 by 64 cells need 65 by 65 vertices, or 4225 records.
    mVertexCountX = int(terrain->CellCountX()) + 1;
    mVertexCountZ = int(terrain->CellCountZ()) + 1;
    mWater.assign(size_t(mVertexCountX) * size_t(mVertexCountZ), tWaterInfo{});

    if (!mpBodiesOfWater)
    {
        auto* grid = new cVQMSimGrid<uint16>(kVQMSimGridClassID<uint16>, 1);
        grid->SetTractSize(1);
        grid->SetInstanceID(kBodyOfWaterGridID);
        grid->Init();
        mpBodiesOfWater = grid;
    }
    Subscribe(true);
    // Needs the terrain, the vertex counts and the records set up above. The rectangle is
    // inclusive, hence the - 1.
    ResetWaterToSeaLevel({0, 0, mVertexCountX - 1, mVertexCountZ - 1});
    mbInitialised = true;
    return true;
}

bool cTRNSurfaceWater::Shutdown()
{
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    Subscribe(false);
    if (mpTerrain)
        mpTerrain->Release();
    mpTerrain = nullptr;
    if (mpBodiesOfWater)
    {
        mpBodiesOfWater->Shutdown();
        mpBodiesOfWater->Release();
    }
    mpBodiesOfWater = nullptr;
    mWater.clear();
    mVertexCountX = mVertexCountZ = 0;
    return true;
}

void cTRNSurfaceWater::Subscribe(bool add)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, this, kSurfaceWaterMessages, add);
    if (cIVQMSimulator* simulator = CitySimulator())
    {
        if (add)
            simulator->AddAgent(this, kDailyAgentInterval, cJXString("cTRNSurfaceWater"),
                                kAgentRunsEstablished);
        else
            simulator->RemoveAgent(this);
    }
}

bool cTRNSurfaceWater::IsVertexOnGrid(int x, int z) const
{
    return x >= 0 && z >= 0 && x < mVertexCountX && z < mVertexCountZ;
}

bool cTRNSurfaceWater::IsCellOnGrid(int x, int z) const
{
    // The last vertex of a row or column starts no cell: with 65 vertices, x runs from 0 to 63.
    // This also keeps the + 1 corners of GetWaterDepthForCell inside the records.
    return x >= 0 && z >= 0 && x < mVertexCountX - 1 && z < mVertexCountZ - 1;
}

float cTRNSurfaceWater::Altitude(int index) const
{
    // Requires mpTerrain, which is held for as long as there are records to index.
    return mpTerrain->GetAltitude(index);
}

float cTRNSurfaceWater::WaterLevel(int index) const
{
    return Altitude(index) + mWater[size_t(index)].mDepth;
}

float cTRNSurfaceWater::SeaLevel() const
{
    return mpTerrain ? mpTerrain->GetSeaLevel() : 0.0f;
}

bool cTRNSurfaceWater::IsFlatWater(int index) const
{
    return IsWet(index) && mWater[size_t(index)].mVelocity == cQ3DVector3{};
}

float cTRNSurfaceWater::GetWaterDepthAtVertex(int index) const
{
    return GetDepth(index);
}

float cTRNSurfaceWater::GetWaterDepthForCell(int x, int z) const
{
    if (!IsCellOnGrid(x, z))
        return 0.0f;
    const int corner = VertexIndex(x, z);
    const float shallowest = std::min({mWater[size_t(corner)].mDepth, mWater[size_t(corner + 1)].mDepth,
                                       mWater[size_t(corner + mVertexCountX)].mDepth,
                                       mWater[size_t(corner + mVertexCountX + 1)].mDepth});
    // One dry corner makes the whole cell dry: depths of 6, 7, 8 and -1 give -1, which is raised
    // to 0.
    return std::max(shallowest, 0.0f);
}

bool cTRNSurfaceWater::HasDraftClearance(int x, int z) const
{
    // Exactly 5 m is not enough, and a cell off the grid has depth 0 and fails too.
    return GetWaterDepthForCell(x, z) > kMinDraft;
}

cQ3DVector3 cTRNSurfaceWater::GetWaterVelocity(int x, int z) const
{
    return IsVertexOnGrid(x, z) ? mWater[size_t(VertexIndex(x, z))].mVelocity : cQ3DVector3{};
}

int cTRNSurfaceWater::GetWaterType(int x, int z) const
{
    if (!IsVertexOnGrid(x, z))
        return kWaterTypeDry;
    const int index = VertexIndex(x, z);
    if (!IsWet(index))
        return kWaterTypeDry;
    // A level equal to the sea's still counts as sea; only water standing higher is a lake.
    return WaterLevel(index) <= SeaLevel() ? kWaterTypeSea : kWaterTypeLake;
}

float cTRNSurfaceWater::GetDepth(int index) const
{
    // Indices outside the records read as 0, as does every index once Shutdown has emptied them.
    return index >= 0 && size_t(index) < mWater.size() ? mWater[size_t(index)].mDepth : 0.0f;
}

void cTRNSurfaceWater::SetDepth(int index, float depth)
{
    if (index >= 0 && size_t(index) < mWater.size())
        mWater[size_t(index)].mDepth = depth;
}

float cTRNSurfaceWater::GetSediment(int index) const
{
    return index >= 0 && size_t(index) < mWater.size() ? mWater[size_t(index)].mSediment : 0.0f;
}

void cTRNSurfaceWater::ResetWaterToSeaLevel(const VQMRect<int>& r)
{
    if (!mpTerrain)
        return;
    const float sea = SeaLevel();
    // Clamping allows a rectangle that reaches past the grid; one wholly outside gives no passes.
    for (int z = std::max(r.z1, 0); z <= std::min(r.z2, mVertexCountZ - 1); ++z)
        for (int x = std::max(r.x1, 0); x <= std::min(r.x2, mVertexCountX - 1); ++x)
        {
            const int index = VertexIndex(x, z);
            tWaterInfo& water = mWater[size_t(index)];
            // With the sea at 250, ground at 240 gets a depth of 10 and ground at 260 gets -10.
            water.mDepth = sea - Altitude(index);
            water.mSpringAmount = 0.0f;
            water.mInflow[0] = water.mInflow[1] = 0.0f;
            water.mSediment = 0.0f;
        }
}

void cTRNSurfaceWater::CreateSpring(int vertex)
{
    // Springs add up: a second one on the same vertex raises its amount to 2.
    if (vertex >= 0 && size_t(vertex) < mWater.size())
        mWater[size_t(vertex)].mSpringAmount += 1.0f;
}

void cTRNSurfaceWater::EndBrushScrub(uint32, uint32)
{
    // Strokes made before the city is established skip this work.
    if (WL::spCity && WL::spCity->GetEstablished())
        OnCityReady();
}

bool cTRNSurfaceWater::Write(cIHBOStream&) const
{
    return true; // nothing of the water is saved
}

bool cTRNSurfaceWater::Read(cIHBIStream&)
{
    // Takes nothing from the stream, matching Write, which puts nothing in.
    return true;
}
