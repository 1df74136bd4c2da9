/*
 * Keeps the state of one underground piece, builds its geometry and tells the renderer when it
 * changes. The tool calls Init with the cell's corners, then sets terrain heights, piece id and
 * rotation, and CreateGeometry builds the model, walls and floor from them. Terrain heights are
 * stored apart from the piece's own corner heights, and the bounding box spans both. Changes are
 * collected in mbRedrawPending and mbRebuildPending, which also hold back repeated notices.
 */
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Underground/VQMUndergroundPieces.h"

#include <algorithm>
#include <cmath>

namespace
{
// For corners laid out as in MakeUndergroundCorners, u grows with x and v with z: corner 2, the
// far one on both axes, gets (1, 1).
constexpr float kUndergroundCornerU[4] = {0, 0, 1, 1};
constexpr float kUndergroundCornerV[4] = {0, 1, 1, 0};
constexpr uint32 kUndergroundPipeStateBits = kNetworkFlagPipeDistressed | kNetworkFlagPipeBurst;
constexpr uint32 kUndergroundTriangleFlags = kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle;
// The renderer's change kind for a model whose geometry changed.
constexpr int kUndergroundGeometryChange = 3;
} // namespace

float cVQMUndergroundOccupant::kPieceDepth = 3.0f;
bool cVQMUndergroundOccupant::kUsePieceDepth = true;
float cVQMUndergroundOccupant::kPieceIntersectionHeight = 10.0f;
bool cVQMUndergroundOccupant::sbPiecesInited = false;

cVQMUndergroundOccupant::cVQMUndergroundOccupant()
{
    mPieceMatrix = IdentityMatrix();
    VQMDrawAttributes cleared;
    cleared.mColor = {0, 0, 0};
    cleared.mValue = 0;
    SetDrawAttributes(cleared);
}

cVQMUndergroundOccupant::~cVQMUndergroundOccupant() = default;

cQ3DMatrix4 cVQMUndergroundOccupant::IdentityMatrix()
{
    cQ3DMatrix4 identity;
    for (int k = 0; k < 4; ++k)
        identity.m[k][k] = 1;
    return identity;
}

// The pointer is converted to the interface before it is stored as void, and FromQueried must undo
// the two steps in reverse. The caller owns the added reference.
bool cVQMUndergroundOccupant::QueryInterface(uint32 iid, void** out)
{
    if (iid != kIID)
        return cVQMNetworkOccupant::QueryInterface(iid, out);
    *out = static_cast<cIVQMUndergroundOccupant*>(this);
    AddRef();
    return true;
}

// Takes a pointer obtained through QueryInterface with kIID. Casting the void pointer straight to
// the class would miss the offset the interface base may have within it.
cVQMUndergroundOccupant* cVQMUndergroundOccupant::FromQueried(void* found)
{
    return static_cast<cVQMUndergroundOccupant*>(static_cast<cIVQMUndergroundOccupant*>(found));
}

uint32 cVQMUndergroundOccupant::AddRef()
{
    return cVQMNetworkOccupant::AddRef();
}

uint32 cVQMUndergroundOccupant::Release()
{
    return cVQMNetworkOccupant::Release();
}

void cVQMUndergroundOccupant::SetTuningParams(float depth, bool useDepth, float intersectionHeight)
{
    kPieceDepth = depth;
    kUsePieceDepth = useDepth;
    kPieceIntersectionHeight = intersectionHeight;
}

void cVQMUndergroundOccupant::StaticInitUnderground()
{
    // The render states live in the renderer's network draw context.
    sbPiecesInited = true;
}

void cVQMUndergroundOccupant::ComputeDiagonalPercentages(tCustomGeometryInfo& info)
{
    const int n = info.diagonalEdgeIndexCount;
    if (n <= 0 || !info.diagonalEdgePercentages || !info.diagonalCapEdgePercentages)
        return;
    std::vector<float> lengths(size_t(n), 0.0f);
    for (int k = 0; k < n; ++k)
    {
        const sVF_V3F_C4UB_T2F& edge = info.diagonalPieceVerts[info.diagonalEdge0Indices[k]];
        const sVF_V3F_C4UB_T2F& hinge = info.diagonalPieceVerts[info.diagonalHingeIndices[k]];
        lengths[size_t(k)] = std::hypot(edge.x - hinge.x, edge.z - hinge.z);
    }
    float* pct = info.diagonalEdgePercentages;
    pct[0] = 1;
    for (int k = 1; k < n; ++k)
        pct[k] = lengths[size_t(k)] / (lengths[size_t(k)] + lengths[size_t(n - k)]);
    for (int k = 0; k < n; ++k)
        info.diagonalCapEdgePercentages[k] = pct[n - 1 - k];
}

bool cVQMUndergroundOccupant::Init()
{
    if (!sbPiecesInited)
        StaticInitUnderground();
    if (IsInitialized())
        return true;
    const bool initialized = cVQMNetworkOccupant::Init();
    mpCustomGeometryInfo = GetCustomGeometryInfo();
    return initialized;
}

bool cVQMUndergroundOccupant::Init(const float (*corners)[3], uint32 kindIID, tCustomGeometryInfo* info)
{
    if (!sbPiecesInited)
        StaticInitUnderground();
    // A piece already set up ignores the new corners and kind, yet the call reports success.
    if (IsInitialized())
        return true;
    mKindIID = kindIID;
    mpCustomGeometryInfo = info;
    // The piece's own corner heights stand in for the ground until SetTerrainHeights brings the
    // real ones; GetPosition, used below, already reads them.
    for (int k = 0; k < 4; ++k)
        mTerrainHeights[size_t(k)] = corners[k][1];
    cVQMNetworkOccupant::Init(corners);
    for (int k = 0; k < 4; ++k)
    {
        sVF_V3F_C4UB_T2F& corner = CornerToUpdate(k);
        corner.u = kUndergroundCornerU[k];
        corner.v = kUndergroundCornerV[k];
        // Opaque white, as loading leaves a piece's corners.
        std::fill(std::begin(corner.color), std::end(corner.color), uint8(0xFF));
    }
    float position[3];
    GetPosition(position);
    if (cIVQMCity* city = WL::City())
        city->PositionToCell(position[0], position[2], mCellX, mCellZ);
    mPieceMatrix = IdentityMatrix();
    mbQuadFlipped = mbHideFirstTriangle = mbHideSecondTriangle = false;
    mpCustomGeometryInfo = GetCustomGeometryInfo();
    BindTrenchAndWalls();
    ReleaseBodyBindings();
    for (auto& wall : mWalls)
        wall.clear();
    mWallCount = 0;
    mTrench.clear();
    mHighlight.clear();
    mPieceA.clear();
    mPieceB.clear();
    // A redraw flag left set would make ModelStateChanged return early, so the piece starts with
    // nothing pending.
    mbRedrawPending = mbRebuildPending = false;
    UpdateBoundingBox();
    return true;
}

bool cVQMUndergroundOccupant::Shutdown()
{
    mpWallTexture = nullptr;
    mpTrenchTexture = nullptr;
    ReleaseBodyBindings();
    ReleasePrebuiltModel();
    for (auto& wall : mWalls)
        wall.clear();
    mTrench.clear();
    mHighlight.clear();
    mPieceA.clear();
    mPieceB.clear();
    return cVQMNetworkOccupant::Shutdown();
}

uint32 cVQMUndergroundOccupant::GetHBIID() const
{
    return mKindIID;
}

void cVQMUndergroundOccupant::AddModel(cIKZResExemplar*, const float*, uint8) {}

// Refreshes walls and floor but does not call CreateUndergroundModel, so the tool follows it with
// CreateGeometry once the heights are final.
void cVQMUndergroundOccupant::SetVertexHeights(const float* heights)
{
    cVQMNetworkOccupant::SetVertexHeights(heights);
    ComputeModelYPosition();
    CreateWalls(true);
    CreateFloor(true);
}

void cVQMUndergroundOccupant::CreateGeometry(bool notify)
{
    const int rotation = GetRotation();
    const bool flip = GetFlip();
    ComputeModelYPosition();
    CreateTransformationMatrix();
    CreateUndergroundModel(rotation, flip, notify);
    CreateWalls(notify);
    CreateFloor(notify);
}

void cVQMUndergroundOccupant::CreateHighlight(bool) {}

void cVQMUndergroundOccupant::GetHiddenTriangles(bool& quadFlipped, bool& hideFirst, bool& hideSecond)
{
    quadFlipped = mbQuadFlipped;
    hideFirst = mbHideFirstTriangle;
    hideSecond = mbHideSecondTriangle;
}

void cVQMUndergroundOccupant::GetTerrainHeights(float* out)
{
    std::copy(mTerrainHeights.begin(), mTerrainHeights.end(), out);
}

void cVQMUndergroundOccupant::SetTerrainHeights(const float* heights)
{
    std::copy(heights, heights + 4, mTerrainHeights.begin());
    UpdateBoundingBox();
    ComputeModelYPosition();
}

void cVQMUndergroundOccupant::GetQueryData(uint32& pieceId, int& queryWord, float* cornerHeights,
                                           float& modelHeight)
{
    pieceId = PieceId();
    queryWord = int(mQueryWord);
    GetVertexHeights(cornerHeights);
    modelHeight = mModelHeight;
}

bool cVQMUndergroundOccupant::CellInCity() const
{
    const cIVQMCity* city = WL::City();
    return city && city->CellIsInBounds(mCellX, mCellZ);
}

cJXAutoRefCount<cVQMUndergroundOccupant> cVQMUndergroundOccupant::NeighbourAcross(int edge)
{
    // Wraps the edge number into 0 to 3, past either end: 4 becomes 0 and -1 becomes 3.
    edge &= 3;
    return VQMUndergroundPieces::FindPiece(mCellX + nVQMNetworks::kNextX[size_t(edge)],
                                           mCellZ + nVQMNetworks::kNextZ[size_t(edge)], mKindIID);
}

bool cVQMUndergroundOccupant::HasConnectionInCell()
{
    return VQMUndergroundPieces::HasConnection(mCellX, mCellZ, mKindIID);
}

void cVQMUndergroundOccupant::NotifyRenderer()
{
    if (IsFlagSet(kFlagShown) && WL::spRenderer)
        WL::spRenderer->ChangeModel(this, kUndergroundGeometryChange);
}

// Propagation goes one step: connected neighbours are called with false and do not pass the change
// on, so it does not run along the whole network. Outside the city the pending flags are dropped
// and nobody is told.
void cVQMUndergroundOccupant::ModelStateChanged(bool propagate)
{
    if (!CellInCity())
    {
        mbRedrawPending = mbRebuildPending = false;
        return;
    }
    if (mbRedrawPending)
        return;
    mbRedrawPending = mbRebuildPending = true;
    UpdateBoundingBox();
    NotifyRenderer();
    if (!propagate)
        return;
    for (int edge = 0; edge < 4; ++edge)
        if (ConnectsToNeighbor(edge, GetNetworkType()))
            if (cJXAutoRefCount<cVQMUndergroundOccupant> neighbour = NeighbourAcross(edge))
                neighbour->ModelStateChanged(false);
}

void cVQMUndergroundOccupant::PostOccupantMessage(uint32 type, uint32 data)
{
    // The base handles the message first; insertion and removal are then posted once more under
    // the underground message types.
    cVQMNetworkOccupant::PostOccupantMessage(type, data);
    if (type == kMsgInserted)
        PostWithOccupantLayout(kMsgUndergroundPieceInserted, data);
    else if (type == kMsgRemoved)
        PostWithOccupantLayout(kMsgUndergroundPieceRemoved, data);
}

// The tint stays white; distressed and burst pipes differ by the textures picked in
// GetCurrentTextureBindings.
cQ3DVector3 cVQMUndergroundOccupant::GetDrawColor() const
{
    return {1, 1, 1};
}

void cVQMUndergroundOccupant::GetCurrentTextureBindings(cQ3DTextureBinding*& first,
                                                        cQ3DTextureBinding*& second)
{
    // Burst wins over distressed when both flags are set. The textures lie in pairs: normal uses
    // slots 0 and 1, distressed 2 and 3, burst 4 and 5.
    size_t pair = 0;
    if (NetworkFlags() & kNetworkFlagPipeBurst)
        pair = 2;
    else if (NetworkFlags() & kNetworkFlagPipeDistressed)
        pair = 1;
    first = mPieceTextures[2 * pair];
    second = mPieceTextures[2 * pair + 1];
}

// Compares the pipe state bits before and after, as they choose the textures; setting a bit that
// was already set asks for no redraw.
void cVQMUndergroundOccupant::SetNetworkFlag(uint32 flags)
{
    const uint32 before = NetworkFlags() & kUndergroundPipeStateBits;
    cVQMNetworkOccupant::SetNetworkFlag(flags);
    if ((NetworkFlags() & kUndergroundPipeStateBits) != before)
        mbRedrawPending = true;
}

void cVQMUndergroundOccupant::ClearNetworkFlag(uint32 flags)
{
    const uint32 before = NetworkFlags() & kUndergroundPipeStateBits;
    cVQMNetworkOccupant::ClearNetworkFlag(flags);
    if ((NetworkFlags() & kUndergroundPipeStateBits) != before)
        mbRedrawPending = true;
}

// Stores the shape without building it; CreateGeometry has to follow before the model matches the
// new piece id and rotation.
void cVQMUndergroundOccupant::SetQuadDraw(uint32 pieceId, uint8 rotationFlip)
{
    StorePieceId(pieceId);
    SetRotationAndFlip(rotationFlip);
    ComputeModelYPosition();
}

void cVQMUndergroundOccupant::GetPosition(float pos[3])
{
    // x and z are the mean of the corners: x values 32, 32, 48 and 48 give 40. The height is the
    // lowest terrain corner, not the piece's own depth.
    pos[0] = pos[2] = 0;
    for (int k = 0; k < 4; ++k)
    {
        pos[0] += GetCorner(k).x / 4;
        pos[2] += GetCorner(k).z / 4;
    }
    pos[1] = *std::min_element(mTerrainHeights.begin(), mTerrainHeights.end());
}

void cVQMUndergroundOccupant::GetBoundingBox(float min[3], float max[3])
{
    ComputeBoundingBox(min, max);
}

// Reaches from the piece up to the ground. With corners at 80 and terrain between 95 and 100, y
// starts at 95 in both results and ends up spanning 80 to 100.
void cVQMUndergroundOccupant::ComputeBoundingBox(float min[3], float max[3])
{
    GetPosition(min);
    GetPosition(max);
    for (int k = 0; k < 4; ++k)
    {
        const sVF_V3F_C4UB_T2F& corner = GetCorner(k);
        min[0] = std::min(min[0], corner.x);
        min[1] = std::min(min[1], corner.y);
        min[2] = std::min(min[2], corner.z);
        max[0] = std::max(max[0], corner.x);
        max[1] = std::max(max[1], mTerrainHeights[size_t(k)]);
        max[2] = std::max(max[2], corner.z);
    }
}

// With neither triangle flag set, as when SetQuadTrianglesToDraw finds both triangles hidden, the
// fixed value passed in replaces the base's.
uint32 cVQMUndergroundOccupant::SortValueOr(uint32& out, uint32 withoutTriangles) const
{
    if (NetworkFlags() & kUndergroundTriangleFlags)
        return cVQMNetworkOccupant::GetSortValue(out);
    return out = withoutTriangles;
}

uint32 cVQMUndergroundOccupant::GetSortValue(uint32& out) const
{
    return SortValueOr(out, kIID);
}

bool cVQMUndergroundOccupant::IsPlaced()
{
    return IsFlagSet(kFlagFiled) && (mpPrebuiltModel || mpCustomGeometryInfo);
}

bool cVQMUndergroundOccupant::HasViewDependentModel()
{
    return false;
}

// Does nothing, so the preview code can call it on an underground piece without changing its look.
void cVQMUndergroundOccupant::SetHighlight(int, bool) {}

bool cVQMUndergroundOccupant::GetModelInstances(int, int, cIQ3DModelInstance** out, int capacity, int& count)
{
    count = 0;
    if (!out || capacity < 1)
        return false;
    out[0] = static_cast<cIQ3DModelInstance*>(this);
    // The piece serves as its own single instance, and the caller must release the reference added
    // here.
    AddRef();
    count = 1;
    return true;
}
