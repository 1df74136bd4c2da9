/*
 * Keeps a layer of lava over the terrain, with a depth and a surface point for each vertex, and
 * manages what is needed to show it. Init loads the shared textures and tuning, then sizes the
 * grids from the terrain; starting a flow sets its rectangles and registers with the renderer and,
 * if wanted, the animation ticks. Messages then drive the ticks, the end of vapor clouds and the
 * shutdown when the city closes. Shutdown undoes the registrations and releases what the object
 * holds, while the shared data stays until the static shutdown.
 */
#include "VQM000App/Water/cTRNVolcanoLava.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kLavaImageType = 0x7AB50E44;
constexpr uint32 kLavaImageGroup = 0x891B0E1A;
constexpr uint32 kColorGradientInstance = 0xC9909FB8;
constexpr uint32 kSurfaceTextureInstance = 0x09909B00; // + zoom
constexpr uint32 kSideTextureInstance = 0x699CA236;
// Image files of the group are shape files; the gradient is read as 32-bit
// pixels.
constexpr uint32 kShapeFileCodec = 1;
constexpr int kThirtyTwoBitColor = 9;
// Opaque red.
constexpr uint8 kSideWallColor[4] = {0xFF, 0x00, 0x00, 0xFF};

// Takes the pointer by reference and clears it, so a second call does nothing.
template <class T> void ReleaseLavaHeld(T*& held)
{
    if (held)
        held->Release();
    held = nullptr;
}

// The caller owns the returned reference; null means that the factory or the image could not be
// had.
cIHBBuffer* LoadColorGradient()
{
    cJXAutoRefCount<cIHBPictavoFactory> factory =
        HBPersistCreate<cIHBPictavoFactory, cHBPictavoFactory>(cHBPictavoFactory::kCLSID);
    cHBPersistResourceKey key{kLavaImageType, kLavaImageGroup, kColorGradientInstance};
    cIHBBuffer* gradient = nullptr;
    if (!factory || !factory->CreateFromResource(key, kShapeFileCodec, &gradient, kThirtyTwoBitColor))
        return nullptr;
    return gradient;
}

cQ3DTextureBinding* LavaTexture(uint32 instance)
{
    cQ3DTextureBinding* binding = nullptr;
    if (cIQ3DTextureBindingFactory* bindings = WL::spTextureBindingFactory)
        bindings->GetBinding(cHBPersistResourceKey{kLavaImageType, kLavaImageGroup, instance}, &binding);
    return binding;
}
} // namespace

cTRNVolcanoLava::cTRNVolcanoLava() = default;

cTRNVolcanoLava::~cTRNVolcanoLava()
{
    Shutdown();
}

// The casts pick the right base, since each interface has its own address within the object. The
// base class's answer is returned without another AddRef here.
bool cTRNVolcanoLava::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cITRNVolcanoLava::kIID)
        *out = static_cast<cITRNVolcanoLava*>(this);
    else
        return cVQMViewObject3D::QueryInterface(iid, out);
    AddRef();
    return true;
}

// Forwarded so that all interfaces share the one count of the view object.
uint32 cTRNVolcanoLava::AddRef()
{
    return cVQMViewObject3D::AddRef();
}

uint32 cTRNVolcanoLava::Release()
{
    return cVQMViewObject3D::Release();
}

// Loads what all lava objects share. The flag lets it run once, until StaticShutdown clears it and
// a later Init loads everything again.
void cTRNVolcanoLava::StaticInit()
{
    if (sbStaticsInitialized)
        return;
    sbStaticsInitialized = true;
    if (WL::spVQM)
        WL::spVQM->RegisterShutdownCallbackFunction(&cTRNVolcanoLava::StaticShutdown, nullptr);
    sTuning = {};
    sTuning.ReadTuningParameters(WL::spRM);
    spColorGradient = LoadColorGradient();
    // A gradient of 64 rows gives 63; -1 marks that there is none.
    sColorGradientLastRow = spColorGradient ? int(spColorGradient->Height()) - 1 : -1;
    // One texture per zoom level under consecutive instance numbers, so zoom 3 uses 0x09909B03.
    for (int zoom = 0; zoom < kZoomLevels; ++zoom)
        spSurfaceTextures[zoom] = LavaTexture(kSurfaceTextureInstance + uint32(zoom));
    spSideTexture = LavaTexture(kSideTextureInstance);
}

bool cTRNVolcanoLava::StaticShutdown(void*)
{
    ReleaseLavaHeld(spColorGradient);
    sColorGradientLastRow = -1;
    for (cQ3DTextureBinding*& texture : spSurfaceTextures)
        ReleaseLavaHeld(texture);
    ReleaseLavaHeld(spSideTexture);
    sRowTriangleIndices = {};
    // No city is 0 cells wide, so the next SizeGrids builds the row indices again.
    sIndexedCellsX = 0;
    sTuning = {};
    sbStaticsInitialized = false;
    return true;
}

// The order matters: the grids need the terrain, and the surface points need both the vertex
// records and the grids. Without a terrain it fails before anything of the object's own is taken.
// A repeated call succeeds without doing the work again.
bool cTRNVolcanoLava::Init()
{
    StaticInit();
    if (mbInitialized)
        return true;
    cJXAutoRefCount<cITRNTerrain> terrain;
    if (!WL::spTerrain || !WL::spTerrain->QueryInterface(cTRNTerrain::kCLSID, terrain.AsPPVoidParam()) ||
        !terrain)
        return false;
    mpTerrain = static_cast<cTRNTerrain*>(static_cast<cITRNTerrain*>(terrain));
    // The local smart pointer gives up its reference on return, so the member needs one of its
    // own.
    mpTerrain->AddRef();
    TakeVertexRecords();
    SizeGrids(mpTerrain);
    InitSurfacePoints();
    AssignTexturePositions(CurrentZoom());
    TakeServices();
    Subscribe(true);
    for (tSidePoint& corner : mSideWall)
        std::copy(kSideWallColor, kSideWallColor + 4, &corner.r);
    // Set last, because DoMessage and StartLavaFlow ignore calls until then.
    mbInitialized = true;
    return true;
}

// There is one more vertex than cells each way: 256 cells give 257 vertices, 64 quarters and a
// last quarter of 63. Depths start at zero.
void cTRNVolcanoLava::SizeGrids(cTRNTerrain* terrain)
{
    mCellsX = int(terrain->CellCountX());
    mCellsZ = int(terrain->CellCountZ());
    mVertsX = mCellsX + 1;
    mVertsZ = mCellsZ + 1;
    mQuarterCountX = mCellsX / 4;
    mQuarterCountZ = mCellsZ / 4;
    mQuarterLastX = mQuarterCountX - 1;
    mQuarterLastZ = mQuarterCountZ - 1;
    mCellWidth = terrain->CellWidth();
    // The indices are shared and depend only on the row width, so they are rebuilt when that
    // differs.
    if (mCellsX != sIndexedCellsX)
        InitTriangleIndices(mCellsX);
    const size_t vertices = size_t(mVertsX) * size_t(mVertsZ);
    mLavaDepth.assign(vertices, 0.0f);
    mSurfacePoints.assign(vertices, tSurfacePoint{});
}

// With 4 cells the upper row is 0 to 4 and the lower 5 to 9; the first cell gives 0, 5, 6 and 0,
// 6, 1. The highest index is twice the cell count plus one and must fit 16 bits.
void cTRNVolcanoLava::InitTriangleIndices(int cellsX)
{
    // Two triangles per cell of a row pair, the lower row following the
    // upper one.
    sRowTriangleIndices.clear();
    const int n = cellsX;
    for (int i = 0; i < n; ++i)
        for (int corner : {i, i + n + 1, i + n + 2, i, i + n + 2, i + 1})
            sRowTriangleIndices.push_back(uint16(corner));
    sIndexedCellsX = cellsX;
}

// The points start on the bare ground, as there is no lava yet.
void cTRNVolcanoLava::InitSurfacePoints()
{
    for (int z = 0; z < mVertsZ; ++z)
        for (int x = 0; x < mVertsX; ++x)
        {
            tSurfacePoint& point = mSurfacePoints[size_t(Index(x, z))];
            point = {};
            point.x = float(x) * mCellWidth;
            point.z = float(z) * mCellWidth;
            point.y = Altitude(Index(x, z));
        }
}

// Either service may be absent and its pointer null. The query for the fire manager adds the
// reference that ReleaseServices gives back.
void cTRNVolcanoLava::TakeServices()
{
    if ((mpEffectsManager = WL::spEffectsManager))
        mpEffectsManager->AddRef();
    cIVQMDisasterManager* manager =
        WL::spDisasterLayer ? WL::spDisasterLayer->GetDisasterManager(cIVQMDisasterManagerFire::kDisasterID)
                            : nullptr;
    if (!manager ||
        !manager->QueryInterface(cIVQMDisasterManagerFire::kIID, reinterpret_cast<void**>(&mpFireManager)))
        mpFireManager = nullptr;
}

void cTRNVolcanoLava::ReleaseServices()
{
    ReleaseLavaHeld(mpFireManager);
    ReleaseLavaHeld(mpEffectsManager);
}

void cTRNVolcanoLava::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // Adding and removing share this list, so they stay matched. Animation ticks are not in it;
    // StartLavaFlow registers for those with the tick manager.
    for (uint32 type : {kMsgCityClosing, kMsgVaporFinished})
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
}

bool cTRNVolcanoLava::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared first: the decals and effects let go below may call back.
    mbInitialized = false;
    // The terrain is still used here, so it is released only near the end.
    mpTerrain->StopAccumulatingTextureUpdates();
    RemoveDecals();
    RemoveAllVaporClouds();
    Subscribe(false);
    LeaveRendererAndTicks();
    ReleaseServices();
    FreeGrids();
    ReleaseLavaHeld(mpTerrain);
    // These records belong to the terrain, so the pointer must not outlive the reference to it.
    mpVertexRecords = nullptr;
    return true;
}

// Leaves only what was joined, and clears the flags even if the manager or renderer is already
// gone.
void cTRNVolcanoLava::LeaveRendererAndTicks()
{
    if (mbRegisteredForTicks)
        if (cIVQMAnimationTickManager* ticks = WL::ATM())
            ticks->RemoveTickableObject(this, kTickPriority);
    mbRegisteredForTicks = false;
    if (mbRegisteredWithRenderer && WL::spRenderer)
        WL::spRenderer->RemoveViewObject(this);
    mbRegisteredWithRenderer = false;
}

// Empty grids make the depth getter answer 0 and the setter do nothing. A texture zoom of -1 means
// none is assigned.
void cTRNVolcanoLava::FreeGrids()
{
    mLavaDepth = {};
    mSurfacePoints = {};
    mOrificeRect = kNoVertices;
    mActiveRect = kNoVertices;
    mFrame = mFrameTimer = 0;
    mTextureZoom = -1;
    mRedisplayCount = 100;
}

// Converts the position to a vertex and restarts the active area at the orifice. With cells 16
// wide, x = 100 gives vertex 6 and a radius of 40 gives 2. The flags keep a second call from
// registering twice, and a registration that failed is tried again. Without animate, this call
// does not add the object to the ticks.
void cTRNVolcanoLava::StartLavaFlow(float x, float z, float radius, bool animate)
{
    if (!mbInitialized)
        return;
    const int vertexX = int(std::floor(x / mCellWidth));
    const int vertexZ = int(std::floor(z / mCellWidth));
    mpTerrain->CreateVertRectAroundVertex(mOrificeRect, vertexX, vertexZ, int(radius / mCellWidth));
    mActiveRect = mOrificeRect;
    CreateBurnAroundRegion(vertexX, vertexZ);
    if (!mbRegisteredWithRenderer && WL::spRenderer)
        mbRegisteredWithRenderer = WL::spRenderer->AddViewObject(this, kRenderStage, kRenderPriority);
    if (animate && !mbRegisteredForTicks)
        if (cIVQMAnimationTickManager* ticks = WL::ATM())
            mbRegisteredForTicks = ticks->AddTickableObject(this, kTickPriority);
}

float cTRNVolcanoLava::GetLavaHeightByCityCell(int x, int z) const
{
    return mLavaDepth.empty() || !IsOnGrid(x, z) ? 0.0f : mLavaDepth[size_t(Index(x, z))];
}

void cTRNVolcanoLava::SetLavaHeightByCityCell(int x, int z, float depth)
{
    if (mLavaDepth.empty() || !IsOnGrid(x, z))
        return;
    mLavaDepth[size_t(Index(x, z))] = depth;
    // The active area grows to include this vertex; the rectangle's ends are inclusive.
    mActiveRect.UnionRect(mActiveRect, {x, z, x, z});
}

bool cTRNVolcanoLava::DoMessage(cIHBMessage2* message)
{
    if (!mbInitialized || !message)
        return true;
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgVaporFinished:
        // Data1 identifies the cloud that has ended.
        VaporCloudEnded(int(uint32(standard->GetData1())));
        break;
    case kMsgCityClosing:
        // Clears the initialized flag, so later messages are ignored.
        Shutdown();
        break;
    case kMsgAnimationTick:
        DoAnimationTick(uint32(standard->GetData2()));
        break;
    default:
        break;
    }
    return true;
}

// Keeps the address of the first record, which Altitude indexes directly. This needs the records
// to lie in one block in the order that Index counts them.
void cTRNVolcanoLava::TakeVertexRecords()
{
    mpVertexRecords = &mpTerrain->GetVertexRecord(0, 0);
}

float cTRNVolcanoLava::Altitude(int vertex) const
{
    return static_cast<const cTRNTerrain::tTerrainVertex*>(mpVertexRecords)[vertex].altitude;
}

float cTRNVolcanoLava::LavaSurface(int vertex) const
{
    return Altitude(vertex) + mLavaDepth[size_t(vertex)];
}

bool cTRNVolcanoLava::IsOnCityEdge(int x, int z) const
{
    // Vertices run from 0 to the cell count inclusive, so the cell count is itself the last
    // vertex.
    return x == 0 || z == 0 || x == mCellsX || z == mCellsZ;
}

// Clipped to the grid: x from 0 to 3 becomes 0 to 4. An inverted rectangle stays empty, since
// growing it could turn it into a real one.
VQMRect<int> cTRNVolcanoLava::GrownByOne(const VQMRect<int>& r) const
{
    if (r.x1 > r.x2 || r.z1 > r.z2)
        return kNoVertices;
    return {std::max(r.x1 - 1, 0), std::max(r.z1 - 1, 0), std::min(r.x2 + 1, mCellsX),
            std::min(r.z2 + 1, mCellsZ)};
}

// Without view utilities the zoom of the assigned textures is kept, or 0 if there are none. The
// clamp keeps the result a valid index into the surface textures.
int cTRNVolcanoLava::CurrentZoom() const
{
    int zoom = 0;
    int rotation = 0;
    if (const cIVQMViewUtilities* utilities = WL::spViewUtilities)
        utilities->GetZoomAndRotation(zoom, rotation);
    else if (mTextureZoom >= 0)
        zoom = mTextureZoom;
    return std::clamp(zoom, 0, kZoomLevels - 1);
}
