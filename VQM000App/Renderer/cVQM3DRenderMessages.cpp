/*
 * Turns incoming messages into updates of the view, the terrain references and the regions to
 * redraw. DoMessage picks a handler by type, and the handlers unpack what they need from the
 * message's generic data slots. The city message has to arrive before terrain redraws have an
 * effect, since it is what fetches the terrain. Scroll handlers only add to a pending offset,
 * which a zoom or rotation message resets.
 */
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
constexpr int32 kTerrainDirtyType = 3;
constexpr int32 kUrgentRepair = 8;

using cViewState = cVQMCameraControl::cViewState;

// Only for the rotating and the zoomed-or-rotated messages, whose two pointer slots hold view
// states. The reference is borrowed from the message and must not be kept.
const cViewState& OldState(const cIHBMessage2Standard& message)
{
    return *static_cast<const cViewState*>(message.GetVoid1());
}

const cViewState& NewState(const cIHBMessage2Standard& message)
{
    return *static_cast<const cViewState*>(message.GetVoid2());
}

// Two 16-bit values share a word: 0x00050009 gives 5 here and 9 from LowHalf. Both results lie
// between 0 and 65535.
int HighHalf(uint64 word)
{
    return int(word >> 16 & 0xFFFF);
}

int LowHalf(uint64 word)
{
    return int(word & 0xFFFF);
}
} // namespace

bool cVQM3DRender::DoMessage(cIHBMessage2* message)
{
    const auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgCityInitialized:
        OnCityInitialized();
        break;
    case kMsgCameraMoved:
        // Before a city is loaded there is no terrain to measure.
        if (mpTerrain)
            UpdateVisibleTerrainMetrics();
        break;
    case kMsgRedrawA:
    case kMsgRedrawB:
        ForceFullRedraw();
        break;
    case kMsgTerrainRedisplayed:
        OnTerrainRedisplayed(standard);
        break;
    case kMsgDeviceRestored:
        OnDeviceRestored();
        break;
    case kMsgViewRotating:
        OnViewRotating(standard);
        break;
    case kMsgViewZoomedOrRotated:
        OnViewZoomedOrRotated(standard);
        break;
    case kMsgViewScrolled:
        OnViewScrolled();
        break;
    case kMsgExemplarChanged:
        ReadProperties();
        break;
    case kMsgRenderPropertiesChanged:
        OnRenderPropertiesChanged();
        break;
    default:
        break;
    }
    return true;
}

void cVQM3DRender::OnCityInitialized()
{
    if (cIVQMCity* city = WL::spCity)
    {
        mCitySizeX = city->SizeX();
        mCitySizeZ = city->SizeZ();
        mViewUtilities.SetCitySize(mCitySizeX, mCitySizeZ);
        // The control may have built its scroll bounds from the corners the
        // utilities had before: rebuilt on this city's, the player cannot
        // scroll far off it.
        if (mpCameraControl)
            mpCameraControl->SetCitySize(mCitySizeX, mCitySizeZ);
    }
    // A terrain already held is kept, so a repeated message does not exchange it.
    if (!mpTerrain)
        mpTerrain = WL::spTerrain;
    // The terrain makes its view in its own post-initialisation, which may
    // not have run yet when this message reaches the renderer first: without
    // the view the renderer could draw but never pick the ground.
    if (mpTerrain)
        mpTerrain->DoPostCityInit();
    if (mpTerrain && !mpTerrainView)
    {
        if (cITRNTerrainView* view = mpTerrain->GetView())
            view->QueryInterface(cIVQMViewObject3D::kIID, mpTerrainView.AsPPVoidParam());
    }
    mpDrawContext->SetTerrain(mpTerrain, mpTerrainView);
    // Last, because it picks through the terrain view and cuts its result to the city size, both
    // set above.
    UpdateVisibleTerrainMetrics();
}

void cVQM3DRender::OnTerrainRedisplayed(const cIHBMessage2Standard& message)
{
    if (!mpTerrain || !mpTerrain->IsInitialized())
        return;
    const float cell = mpTerrain->CellWidth();
    const uint64 xs = message.GetData1();
    const uint64 zs = message.GetData2();
    const uint64 altitudes = message.GetData3();
    const uint64 kind = message.GetData4();
    // High halves are the minimum and low halves the maximum. Horizontal values count cells and
    // altitudes are used unscaled: with cells 16 wide, 0x00020006 covers x from 32 to 96.
    const float min[3] = {float(HighHalf(xs)) * cell, float(HighHalf(altitudes)), float(HighHalf(zs)) * cell};
    const float max[3] = {float(LowHalf(xs)) * cell, float(LowHalf(altitudes)), float(LowHalf(zs)) * cell};
    int topLeft[2] = {};
    int bottomRight[2] = {};
    mViewUtilities.ProjectBoundingBoxToViewportRectangle(min, max, topLeft, bottomRight);
    // Kinds 1 to 3 are queued with the urgent value 8, all others with 0.
    const bool urgent = kind >= 1 && kind <= 3;
    AddDirtyRectangle(kTerrainDirtyType, {topLeft[0], topLeft[1], bottomRight[0], bottomRight[1]}, nullptr,
                      urgent ? kUrgentRepair : 0);
}

void cVQM3DRender::OnDeviceRestored()
{
    if (!mpBackgroundPicture || !mBackgroundTexture)
        return;
    // This reference keeps the picture alive while the first call below clears the member. The
    // flag is saved for the same reason, and the second call then sets the picture afresh.
    cJXAutoRefCount<cIHBBuffer> picture = mpBackgroundPicture;
    const bool flag = mbBackgroundFlag;
    SetBackgroundPicture(nullptr, flag);
    SetBackgroundPicture(picture, flag);
}

void cVQM3DRender::OnViewRotating(const cIHBMessage2Standard& message)
{
    const cViewState& from = OldState(message);
    const cViewState& to = NewState(message);
    // A change of zoom alone is left to OnViewZoomedOrRotated.
    if (from.rotation != to.rotation)
        DoViewRotationChange(from.zoom, from.rotation, to.zoom, to.rotation);
}

void cVQM3DRender::OnViewZoomedOrRotated(const cIHBMessage2Standard& message)
{
    // The pending offset was measured in pixels of the former view and means nothing in the new
    // one.
    mPendingScrollX = mPendingScrollY = 0;
    const cViewState& from = OldState(message);
    const cViewState& to = NewState(message);
    if (from.zoom != to.zoom)
        DoViewZoomChange(from.zoom, from.rotation, to.zoom, to.rotation);
    // The rotation itself is handled in OnViewRotating; here only the queued model changes are
    // worked off.
    if (from.rotation != to.rotation)
        ProcessModelChangeQueue();
}

void cVQM3DRender::OnViewScrolled()
{
    if (mpCameraControl)
    {
        const cQ3DVector2& now = mpCameraControl->GetPixelPosition();
        const cQ3DVector2& before = mpCameraControl->GetPreviousPixelPosition();
        // Adds up, so several scrolls before the next use are all counted. Each step is rounded to
        // the nearest pixel: a move from 8.0 to 10.6 adds 3.
        mPendingScrollX += int32(std::lround(now.x - before.x));
        mPendingScrollY += int32(std::lround(now.y - before.y));
    }
    ++mViewChangeCount;
}

void cVQM3DRender::OnRenderPropertiesChanged()
{
    ReadPartialCopyFlag();
    const int zoom = mpCameraControl ? mpCameraControl->GetZoom() : 0;
    // With the default limit of 5, zooms 0 to 4 use the backing store and higher ones do not.
    // Without a camera control the zoom counts as 0.
    SetBackingStoreEnabled(zoom < RenderIntProperty("BackingStoreMaxZoomAll", 5));
}
