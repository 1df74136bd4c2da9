/*
 * Sets up, queries and tears down a connection between a surface building and the underground
 * network of its kind. Init derives the cell and corner heights from the position, looks for a
 * piece in the cell and, if there is none, lays runs towards the neighbours and looks again. The
 * corners computed here feed the bounding box, trench, walls and highlight. Init leaves the
 * rebuild flag set, and the next draw builds the geometry. The position has to be set before Init,
 * because the cell comes from it.
 */
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"

#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <algorithm>
#include <array>
#include <utility>

// The connection piece's life: its creation, its cell and corners, the runs
// it lays to its neighbours, the piece and building it holds.

const cQ3DVector3 cVQMUndergroundConnectionOccupant::sWateredStateRGBs[2] = {{0.8f, 0.23f, 0.23f},
                                                                             {1.0f, 1.0f, 1.0f}};

namespace
{
constexpr float kConnectionTextureU[4] = {0, 0, 1, 1};
constexpr float kConnectionTextureV[4] = {0, 1, 1, 0};
// The neighbours a new connection joins: edges first, then diagonals, which
// a run never reaches.
constexpr std::array<std::pair<int, int>, 8> kConnectionNeighbours = {
    {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
} // namespace

// The kind is held by reference, so it must outlive the connection.
cVQMUndergroundConnectionOccupant::cVQMUndergroundConnectionOccupant(const tKind& kind)
    : cVQMOccupant(kind.mOccupantType), mKind(kind)
{
}

bool cVQMUndergroundConnectionOccupant::Init()
{
    return Init(mKind.mClassId, mKind.mpInfo);
}

uint32 cVQMUndergroundConnectionOccupant::GetHBIID() const
{
    return mKind.mClassId;
}

uint32 cVQMUndergroundConnectionOccupant::GetNetworkOccupantHBIID() const
{
    return mKind.mPieceKindIID;
}

cIVQMNetworkManager::eNetworkType cVQMUndergroundConnectionOccupant::GetNetworkType() const
{
    return mKind.mNetworkType;
}

cVQMUndergroundConnectionOccupant::~cVQMUndergroundConnectionOccupant() = default;

bool cVQMUndergroundConnectionOccupant::QueryInterface(uint32 iid, void** out)
{
    // Each successful answer adds a reference, which the caller has to release. IDs not handled
    // here go to the occupant base first and to the model instance base after it.
    if (iid == cIVQMNetworkManager::kIID || iid == kCLSID || iid == GetHBIID())
    {
        *out = static_cast<cVQMUndergroundConnectionOccupant*>(this);
        AddRef();
        return true;
    }
    if (iid == cIHBMessageTarget2::kIID)
    {
        *out = static_cast<cIHBMessageTarget2*>(this);
        AddRef();
        return true;
    }
    return cVQMOccupant::QueryInterface(iid, out) || cQ3DModelInstanceBasic::QueryInterface(iid, out);
}

uint32 cVQMUndergroundConnectionOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMUndergroundConnectionOccupant::Release()
{
    return cVQMOccupant::Release();
}

uint32 cVQMUndergroundConnectionOccupant::GetHBCLSID() const
{
    return mClassId ? mClassId : kCLSID;
}

bool cVQMUndergroundConnectionOccupant::Init(uint32 classId, tCustomGeometryInfo* info)
{
    if (IsInitialized())
        return true;
    cVQMOccupant::Init();
    mClassId = classId;
    mpInfo = info;
    // A loaded connection keeps the building it already holds; the piece is dropped in both cases
    // further down and looked up afresh.
    if (!mbLoaded)
    {
        mpPiece = nullptr;
        mpBuilding = nullptr;
    }
    ReadCellAndCorners();
    mTopModelMatrix = mPieceMatrix = cQ3DMatrix4{};
    for (int i = 0; i < 4; ++i)
        mTopModelMatrix.m[i][i] = mPieceMatrix.m[i][i] = 1.0f;
    mShadeIndex = 1;
    // Makes the first draw build the geometry, and keeps ModelStateChanged from acting until then.
    mbRebuildPending = true;

    mpPiece = nullptr;
    cVQMUndergroundNetworkTool::FindUndergroundOccupant(mCellX, mCellZ, VQMAdoptedSlot(mpPiece),
                                                        GetNetworkOccupantHBIID());
    if (!mpPiece)
        LayRunsToNeighbours();
    if (mpPiece)
        UpdateNetworkOccupant();
    ComputeBoundingBox(mBBoxMin, mBBoxMax);
    SetSubscribed(true);
    return true;
}

void cVQMUndergroundConnectionOccupant::ReadCellAndCorners()
{
    cIVQMCity* city = WL::spCity;
    if (city)
        city->PositionToCell(mPosition[0], mPosition[2], mCellX, mCellZ);
    // First values for the two ends of the shaft, 270 and 255 for a position at height 270;
    // CreatePieceModel may replace both later.
    mTopHeight = mPosition[1];
    mBottomHeight = mPosition[1] - kTrenchDepth;
    if (cITRNTerrain* terrain = WL::spTerrain)
        terrain->GetCellCornerAltitudes(uint32(mCellX), uint32(mCellZ), mTerrainHeights.data());
    float x0 = 0, z0 = 0, width = 0, depth = 0;
    if (city)
    {
        city->CellCornerToPosition(mCellX, mCellZ, x0, z0);
        width = float(int(city->CellWidthX()));
        depth = float(int(city->CellWidthZ()));
    }
    // The corners go round the cell: low x low z, low x high z, high x high z, high x low z.
    // Consecutive numbers share an edge, and the texture tables, the wall pairs and the highlight
    // order depend on this numbering.
    const float xs[4] = {x0, x0, x0 + width, x0 + width};
    const float zs[4] = {z0, z0 + depth, z0 + depth, z0};
    for (int corner = 0; corner < 4; ++corner)
    {
        sVF_V3F_C4UB_T2F& vertex = mCorners[size_t(corner)];
        vertex.x = xs[corner];
        // Each floor corner lies 15 below the terrain at that same corner, so the floor follows
        // the slope: terrain at 270 and 274 gives 255 and 259.
        vertex.y = mTerrainHeights[size_t(corner)] - kTrenchDepth;
        vertex.z = zs[corner];
        vertex.u = kConnectionTextureU[corner];
        vertex.v = kConnectionTextureV[corner];
    }
}

void cVQMUndergroundConnectionOccupant::LayRunsToNeighbours()
{
    for (const auto& [dx, dz] : kConnectionNeighbours)
    {
        const int x = mCellX + dx, z = mCellZ + dz;
        cJXAutoRefCount<cVQMUndergroundOccupant> piece;
        cJXAutoRefCount<cVQMUndergroundConnectionOccupant> connection;
        // The connection is searched for only when no piece was found. Both serve as a yes or no
        // here, and their references end with this pass of the loop.
        if (!cVQMUndergroundNetworkTool::FindUndergroundOccupant(x, z, VQMAdoptedSlot(piece),
                                                                 GetNetworkOccupantHBIID()) &&
            !cVQMUndergroundNetworkTool::FindUndergroundConnectionOccupant(x, z, GetNetworkOccupantHBIID(),
                                                                           VQMAdoptedSlot(connection)))
            continue;
        // Without a shared tool (the city is closing) no run is laid.
        cIVQMNetworkManager* manager = WL::NetworkManager();
        // A loaded connection gets no tool either, so it lays nothing and just does the lookup at
        // the end.
        const cJXAutoRefCount<cIVQMNetworkTool> tool =
            mbLoaded || !manager ? nullptr : manager->GetNetworkTool(GetNetworkType(), false);
        if (!tool)
            continue;
        tool->Init();
        tool->PlaceNetworkOccupants(mCellX, mCellZ, x, z, 0, nullptr, true, -1);
        tool->Shutdown();
    }
    // A run starts in this connection's own cell and may have put a piece there, so the cell is
    // searched again.
    mpPiece = nullptr;
    cVQMUndergroundNetworkTool::FindUndergroundOccupant(mCellX, mCellZ, VQMAdoptedSlot(mpPiece),
                                                        GetNetworkOccupantHBIID());
}

bool cVQMUndergroundConnectionOccupant::Shutdown()
{
    mpWallTexture = nullptr;
    mpTrenchTexture = nullptr;
    mpPieceTexture = nullptr;
    for (tVertexList& wall : mWalls)
        wall.clear();
    mTrench.clear();
    mHighlightList.clear();
    mPiece.clear();
    mpTopModel = nullptr;
    mpBottomModel = nullptr;
    mpPiece = nullptr;
    // Released directly and not through SetBuildingOccupant(nullptr), which would ask the manager
    // to remove the connection from the city.
    mpBuilding = nullptr;
    if (IsInitialized())
        SetSubscribed(false);
    return cVQMOccupant::Shutdown();
}

void cVQMUndergroundConnectionOccupant::SetBuildingOccupant(cIVQMOccupant* building)
{
    // Setting null twice ends here the second time. As mpBuilding is already null when
    // RemoveOccupant runs, a nested call with null cannot start a second removal.
    if (building == mpBuilding)
        return;
    mpBuilding = building;
    if (building)
        return;
    // The removal may drop the manager's last reference.
    const cJXAutoRefCount<cVQMUndergroundConnectionOccupant> self(this);
    if (cIVQMOccupantManager* manager = WL::OccupantManager())
        manager->RemoveOccupant(this, true, 0);
}

void cVQMUndergroundConnectionOccupant::UpdateNetworkOccupant()
{
    if (mpPiece)
        mpPiece->ModelStateChanged(true);
}

bool cVQMUndergroundConnectionOccupant::QueryOccupantInterface(cIVQMOccupant* occupant,
                                                               cVQMUndergroundOccupant** piece)
{
    *piece = nullptr;
    // Two queries in a row: the first checks that the occupant is of this connection's kind, the
    // second gets it as an underground piece. The first reference ends with kind; the second
    // passes to the caller. On failure the result stays null.
    cJXAutoRefCount<cIHBUnknown> kind;
    if (!occupant || !occupant->QueryInterface(GetNetworkOccupantHBIID(), kind.AsPPVoidParam()))
        return false;
    void* found = nullptr;
    if (!kind->QueryInterface(VQMUnderground::kIIDUndergroundPiece, &found))
        return false;
    *piece = cVQMUndergroundOccupant::FromQueried(found);
    return true;
}

void cVQMUndergroundConnectionOccupant::GetPosition(float pos[3])
{
    std::copy(std::begin(mPosition), std::end(mPosition), pos);
}

void cVQMUndergroundConnectionOccupant::SetPosition(const float pos[3])
{
    std::copy(pos, pos + 3, mPosition);
}

void cVQMUndergroundConnectionOccupant::ComputeBoundingBox(float min[3], float max[3])
{
    std::copy(std::begin(mPosition), std::end(mPosition), min);
    std::copy(std::begin(mPosition), std::end(mPosition), max);
    for (size_t corner = 0; corner < mCorners.size(); ++corner)
    {
        // The corners hold the trench floor, so the lower limit comes from them and the upper one
        // from the terrain. With position height 270 and terrain from 268 to 272, y runs from 253
        // to 272.
        const sVF_V3F_C4UB_T2F& vertex = mCorners[corner];
        min[0] = std::min(min[0], vertex.x);
        min[1] = std::min(min[1], vertex.y);
        min[2] = std::min(min[2], vertex.z);
        max[0] = std::max(max[0], vertex.x);
        max[1] = std::max(max[1], mTerrainHeights[corner]);
        max[2] = std::max(max[2], vertex.z);
    }
}

void cVQMUndergroundConnectionOccupant::GetBoundingBox(float min[3], float max[3])
{
    ComputeBoundingBox(min, max);
}

void cVQMUndergroundConnectionOccupant::SetHighlight(int highlight, bool asChange)
{
    cVQMOccupant::SetHighlight(highlight, asChange);
    // CreateHighlight already reports the change itself; the call at the end matters for the
    // branch that clears the list.
    if (highlight)
        CreateHighlight();
    else
        mHighlightList.clear();
    ModelStateChanged();
}

void cVQMUndergroundConnectionOccupant::GetHiddenTriangles(bool& quadFlipped, bool& hideFirst,
                                                           bool& hideSecond)
{
    quadFlipped = false;
    hideFirst = true;
    hideSecond = true;
}

bool cVQMUndergroundConnectionOccupant::HasViewDependentModel()
{
    return false;
}

bool cVQMUndergroundConnectionOccupant::GetModelInstances(int, int, cIQ3DModelInstance** out, int capacity,
                                                          int& count)
{
    // Set before the capacity is tested, so a caller without room still learns how many entries
    // are needed.
    count = 1;
    if (!out || capacity < 1)
        return false;
    out[0] = this;
    AddRef();
    return true;
}

void cVQMUndergroundConnectionOccupant::GetWorldBounds(cQ3DBoundingBox& out)
{
    float min[3], max[3];
    GetBoundingBox(min, max);
    out.minimum = {min[0], min[1], min[2]};
    out.maximum = {max[0], max[1], max[2]};
}

void cVQMUndergroundConnectionOccupant::GetBounds(cQ3DBoundingBox& out)
{
    // The bounds are computed in world space and brought back into model space with the inverse of
    // mTransform. For translation x 10 and scale 2 without rotation, the inverse has scale 0.5 and
    // translation -5, so world x 14 becomes 2.
    GetWorldBounds(out);
    cQ3DTransform inverse = mTransform;
    if (mTransform.partMask & cQ3DTransform::kRotation)
    {
        inverse.rotation = mTransform.rotation.Transposed();
        inverse.translation = -(inverse.rotation * mTransform.translation);
    }
    else
        inverse.translation = -mTransform.translation;
    // A scale of zero has no reciprocal and is left as it is.
    if ((mTransform.partMask & cQ3DTransform::kScale) && mTransform.scale != 0.0f)
    {
        inverse.scale = 1.0f / mTransform.scale;
        inverse.translation = inverse.translation * inverse.scale;
    }
    nQ3D::TransformBoundingBox(&inverse, out);
}

void cVQMUndergroundConnectionOccupant::GetTransform(cQ3DTransform& out) const
{
    out = mTransform;
}

void cVQMUndergroundConnectionOccupant::SetTransform(const cQ3DTransform& transform)
{
    mTransform = transform;
}

uint32 cVQMUndergroundConnectionOccupant::GetSortValue(uint32& out) const
{
    out = mClassId ? mClassId : kCLSID;
    return out;
}

cIQ3DResModel* cVQMUndergroundConnectionOccupant::GetResModel() const
{
    return nullptr;
}

void cVQMUndergroundConnectionOccupant::ChangeZoomLevel(cIQ3DModelRenderer*) {}
