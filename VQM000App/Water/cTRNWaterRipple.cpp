/*
 * Runs the life of the shoreline ribbons: it ties the object to a terrain, takes in messages and
 * decides when the ribbons must be built again. A sea level change rebuilds at once, while terrain
 * edits and growing water mark a rebuild as pending, which the animation tick carries out after a
 * delay. The ribbons live in mShores, emptied by DropShores, refilled by DetectShores and given
 * ribbons by CreateRipples, in that order because detection appends. Init has to come first, since
 * it supplies the terrain, tuning and templates those steps read.
 */
#include "VQM000App/Water/cTRNWaterRipple.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Terrain/TRNMessageRect.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
constexpr uint32 kWaterRippleMessages[] = {cTRNWaterRipple::kMsgTerrainChanged,
                                           cTRNWaterRipple::kMsgSeaLevelChanged};
// A pending edit rectangle this large (cells) rebuilds even without a
// touched ribbon.
constexpr int64 kRippleLargeEditArea = 401;
} // namespace

cTRNWaterRipple::cTRNWaterRipple() = default;

cTRNWaterRipple::~cTRNWaterRipple()
{
    Shutdown();
}

bool cTRNWaterRipple::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    if (iid != cIHBMessageTarget2::kIID)
        return cVQMViewObject3D::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

// Both bases declare reference counting; forwarding to the view object gives the two interfaces
// one shared count.
uint32 cTRNWaterRipple::AddRef()
{
    return cVQMViewObject3D::AddRef();
}

uint32 cTRNWaterRipple::Release()
{
    return cVQMViewObject3D::Release();
}

void cTRNWaterRipple::StaticInit()
{
    if (sbStaticInitDone)
        return;
    sbStaticInitDone = true;
    if (cIVQMApp* app = WL::spVQM)
        app->RegisterShutdownCallbackFunction(&cTRNWaterRipple::StaticShutdown, nullptr);
    // Resetting first keeps values from an earlier run out of the new read.
    sTuning = {};
    sTuning.Read(WL::spRM);
}

bool cTRNWaterRipple::StaticShutdown(void*)
{
    if (!sbStaticInitDone)
        return true;
    sbStaticInitDone = false;
    sTuning = {};
    if (cIVQMApp* app = WL::spVQM)
        app->UnregisterShutdownCallbackFunction(&cTRNWaterRipple::StaticShutdown, nullptr);
    return true;
}

bool cTRNWaterRipple::Init(cTRNTerrain* terrain)
{
    // A null terrain is refused too, before anything has been changed.
    if (mbInitialized || !terrain)
        return false;
    // Has to precede TakeSeaLevel, which reads the land vertex height from sTuning.
    StaticInit();
    mbInitialized = true;
    terrain->AddRef();
    mpTerrain = terrain;
    mCellsX = terrain->CellCountX();
    mCellsZ = terrain->CellCountZ();
    // Vertices sit on cell corners, so 64 cells in a row have 65 vertices.
    mVertsX = mCellsX + 1;
    mVertsZ = mCellsZ + 1;
    // The city's world size is its terrain's.
    mExtentX = float(mCellsX) * terrain->CellWidth();
    mExtentZ = float(mCellsZ) * terrain->CellWidth();
    constexpr float kPlacementMargin = 0.2f;
    mMinX = kPlacementMargin;
    mMaxX = mExtentX - kPlacementMargin;
    mMinZ = kPlacementMargin;
    mMaxZ = mExtentZ - kPlacementMargin;
    for (tRippleVertex* vertex : {&mWaterTemplate, &mLandTemplate})
        vertex->r = vertex->g = vertex->b = 255;
    // The texture's v runs across the ribbon and stays fixed on each side; the walk along the
    // shore changes u alone.
    mWaterTemplate.v = 1.0f;
    mLandTemplate.v = 0.0f;
    TakeSeaLevel();
    if (const cIVQMViewUtilities* utilities = WL::spViewUtilities)
    {
        int rotation = 0;
        utilities->GetZoomAndRotation(mZoom, rotation);
        SetZoomLevel(mZoom);
    }
    JoinTicks(true);
    Subscribe(true);
    return true;
}

// Repeated calls do nothing, so the destructor can call it after an explicit shutdown. Messages
// and ticks are stopped before the terrain reference taken in Init is given back.
bool cTRNWaterRipple::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    Subscribe(false);
    JoinTicks(false);
    if (mpTerrain)
        mpTerrain->Release();
    mpTerrain = nullptr;
    ReleaseTexture();
    return true;
}

void cTRNWaterRipple::Subscribe(bool on)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), kWaterRippleMessages, on);
}

void cTRNWaterRipple::JoinTicks(bool on)
{
    cIVQMAnimationTickManager* ticks = WL::ATM();
    if (!ticks)
        return;
    if (on)
        ticks->AddTickableObject(this, kTickPriority);
    else
        ticks->RemoveTickableObject(this, kTickPriority);
}

// The zoom indexes the per-zoom tuning arrays, hence the clamp. Ribbons already built keep the
// widths and alphas of the old zoom until CreateRipples runs again.
void cTRNWaterRipple::SetZoomLevel(int zoom)
{
    mZoom = std::clamp(zoom, 0, TRNRippleTuning::kZoomLevels - 1);
}

void cTRNWaterRipple::TakeSeaLevel()
{
    const float seaLevel = mpTerrain ? mpTerrain->GetSeaLevel() : 0.0f;
    mWaterTemplate.y = seaLevel;
    mLandTemplate.y = seaLevel + sTuning.kLandVertexHtAboveSeaLevel;
}

bool cTRNWaterRipple::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return true;
    switch (message->GetType())
    {
    case kMsgTerrainChanged:
        DoOnTerrainEdit(TRNUnpackMessageRect(*standard));
        break;
    case kMsgSeaLevelChanged:
        DoOnSeaLevelChanged();
        break;
    case kMsgAnimationTick:
        DoAnimationTick(uint32(standard->GetData2()));
        break;
    default:
        break;
    }
    return true;
}

void cTRNWaterRipple::DoOnSeaLevelChanged()
{
    DropShores();
    TakeSeaLevel();
    DetectShores();
    CreateRipples();
}

void cTRNWaterRipple::RebuildAll()
{
    // Cleared first, or CreateRipples would drop and detect the shores a second time.
    mbRebuildPending = false;
    DropShores();
    DetectShores();
    CreateRipples();
}

void cTRNWaterRipple::SetRebuildPending()
{
    mbRebuildPending = true;
    mRebuildTimer = 0;
}

// Tells whether the water has grown noticeably since the last detection. With a minimum shore size
// of 20 the margin is 20 * 20 / 10 = 40, so the 41st additional water vertex asks for a rebuild.
// Shrinking water does not count here.
bool cTRNWaterRipple::NeedsRebuildForWater() const
{
    if (!mpTerrain)
        return false;
    const int64 shoreSize = sTuning.kMinShoreSizeForPlacement;
    return int64(mpTerrain->NumberOfWaterVertices()) >
           int64(mRecordedWaterVertexCount) + shoreSize * shoreSize / 10;
}

void cTRNWaterRipple::DoAnimationTick(uint32 elapsed)
{
    if (!mbFirstUpdateDone)
        return;
    if (mbRebuildPending)
    {
        // Capping the step keeps the sum from wrapping after a very long tick: the timer is at
        // most kRebuildDelay beforehand, so it ends at 4000001 or less.
        mRebuildTimer += std::min(elapsed, kRebuildDelay + 1);
        if (mRebuildTimer > kRebuildDelay)
            RebuildAll();
    }
    else if (NeedsRebuildForWater())
        SetRebuildPending();
    for (tShore& shore : mShores)
        for (tRipple& ripple : shore.ripples)
            TickRipple(ripple, elapsed);
}

void cTRNWaterRipple::TickRipple(tRipple& ripple, uint32 elapsed)
{
    ripple.frameTimer += elapsed;
    if (ripple.frameTimer < ripple.frameDuration)
        return;
    const uint32 frames = FrameCount();
    // Without frames there is nothing to step through.
    ripple.currentFrame = frames ? (ripple.currentFrame + 1) % frames : 0;
    ripple.frameDuration = NewFrameDuration();
    // Time beyond the frame's duration is dropped, so a long tick advances a ribbon by one frame
    // at most.
    ripple.frameTimer = 0;
}

void cTRNWaterRipple::DoOnTerrainEdit(const VQMRect<int>& rect)
{
    const int64 area = int64(rect.x2 - rect.x1) * int64(rect.z2 - rect.z1);
    if (area < 1)
        return;
    // Small edits add up until they pass the threshold. With a threshold of 100, a first edit of
    // 60 cells is just stored; a second makes 120, clears the sum and goes on to the tests below.
    const int64 sum = int64(mAccumulatedEditArea) + area;
    if (sum <= int64(sTuning.kTerrainUpdateAreaThreshold))
    {
        mAccumulatedEditArea = int(sum);
        return;
    }
    mAccumulatedEditArea = 0;
    // This call also erases the ribbons it finds, so touched ribbons vanish now and return with
    // the delayed rebuild. It runs before the pending check so that this happens during a wait as
    // well, which then starts over.
    if (IntersectsRipples(rect))
    {
        SetRebuildPending();
        return;
    }
    if (mbRebuildPending)
        return;
    mPendingEditRect.UnionRect(mPendingEditRect, rect);
    // Holds the width alone; the depth is multiplied in below. A union of 20 by 20 cells gives 400
    // and is not enough, 21 by 20 gives 420 and is.
    const int64 pendingArea = int64(mPendingEditRect.x2) - mPendingEditRect.x1;
    if (pendingArea * (int64(mPendingEditRect.z2) - mPendingEditRect.z1) >= kRippleLargeEditArea)
        SetRebuildPending();
}

// Not a pure test: it removes each ribbon the rectangle touches and returns whether any went. The
// shore's rectangle is tried first to skip distant shores cheaply.
bool cTRNWaterRipple::IntersectsRipples(const VQMRect<int>& rect)
{
    bool erased = false;
    for (tShore& shore : mShores)
    {
        VQMRect<int> common;
        if (!common.IntersectRect(shore.cellRect, rect))
            continue;
        const size_t before = shore.ripples.size();
        shore.ripples.remove_if([&](const tRipple& ripple) { return IntersectsRipple(rect, ripple); });
        erased |= shore.ripples.size() != before;
    }
    return erased;
}

bool cTRNWaterRipple::IntersectsRipple(const VQMRect<int>& rect, const tRipple& ripple) const
{
    VQMRect<int> common;
    if (!common.IntersectRect(ripple.cellRect, rect))
        return false;
    // A long curved ribbon has a large overall rectangle that is mostly empty, so the hit is
    // decided by the tighter rectangles of its runs.
    return std::any_of(ripple.runRects.begin(), ripple.runRects.end(),
                       [&](const VQMRect<int>& run) { return VQMRect<int>{}.IntersectRect(run, rect); });
}
