// Keeping the stored static image current: repairs of rectangles, models
// added alone, scrolling by moving the stored pixels, and the reaction to
// zoom and rotation changes.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Scrolls of this share of the view or more are redrawn whole.
constexpr int32 kScrollCopyNumerator = 14;
constexpr int32 kScrollCopyDenominator = 16;
// Pixels redrawn per frame by DoViewCleanup, which keeps the cost of each frame small.
constexpr int32 kCleanupStripWidth = 64;
constexpr uint32 kCleanupDelayMilliseconds = 10000;
} // namespace

// The fallback serves both a missing property set and an unknown name; a property that exists wins
// even when it is false.
bool cVQM3DRender::RenderBoolProperty(const char* name, bool fallback) const
{
    if (!mpRenderProperties)
        return fallback;
    const uint32 id = mpRenderProperties->BoolPropertyIDFromName(name);
    return id == cIVQMRenderProperties::kNotFound ? fallback : mpRenderProperties->BoolValue(id);
}

void cVQM3DRender::ClearFrustumRectCaches()
{
    mbViewFrustumRectValid = false;
    mbDrawFrustumRectValid = false;
}

// The cached rectangles are dropped even if the view utilities are not ready and the frustum stays
// as it was.
void cVQM3DRender::RebuildDrawFrustum(const cJXRect& rect)
{
    const int topLeft[2] = {rect.left, rect.top};
    const int bottomRight[2] = {rect.right, rect.bottom};
    if (mViewUtilities.IsReady())
        mViewUtilities.BuildDrawFrustumDataFromViewportRect(topLeft, bottomRight);
    ClearFrustumRectCaches();
}

// UpdateViewportRect leaves the frustum narrowed to its rectangle, and this widens it again. While
// ShowUpdateRegions is on, the narrowed frustum is kept. The comparison avoids a rebuild when it
// already spans the viewport.
void cVQM3DRender::RestoreWholeDrawFrustum()
{
    if (RenderBoolProperty("ShowUpdateRegions", false))
        return;
    int topLeft[2] = {};
    int bottomRight[2] = {};
    mViewUtilities.GetDrawRect(topLeft, bottomRight);
    if (cJXRect{topLeft[0], topLeft[1], bottomRight[0], bottomRight[1]} != mViewportRect)
        RebuildDrawFrustum(mViewportRect);
}

void cVQM3DRender::ApplyDriverViewport()
{
    if (!spDriver)
        return;
    // The driver counts rows from the bottom: in a viewport 600 high, a clip from row 100 to row
    // 150 starts at 450 and is 50 high.
    if (mbClipRectSet)
        spDriver->SetViewport(uint32(mClipRect.left), uint32(mViewportHeight - mClipRect.bottom),
                              uint32(mClipRect.Width()), uint32(mClipRect.Height()));
    else
        spDriver->SetViewport();
}

void cVQM3DRender::SetClipRect(const cJXRect& rect)
{
    if (!RenderBoolProperty("UseUpdateRectClipping", true))
        return;
    mbClipRectSet = true;
    mClipRect = rect;
    ApplyDriverViewport();
    const float x = float(rect.left);
    const float y = float(mViewportHeight - rect.bottom);
    // Both cameras are cut down to the same rectangle as the driver's viewport; otherwise the
    // whole view would be squeezed into it.
    for (cQ3DCamera* camera : {static_cast<cQ3DCamera*>(mpCamera), static_cast<cQ3DCamera*>(mpUICamera)})
        if (camera)
            camera->SetSubview(x, y, float(rect.Width()), float(rect.Height()));
    // The current view was set up without this subview, so it is marked as none and has to be set
    // again.
    mCurrentCameraView = kCameraViewNone;
}

void cVQM3DRender::UnsetClipRect()
{
    mbClipRectSet = false;
    ApplyDriverViewport();
    for (cQ3DCamera* camera : {static_cast<cQ3DCamera*>(mpCamera), static_cast<cQ3DCamera*>(mpUICamera)})
        if (camera)
            camera->ClearSubview();
    mCurrentCameraView = kCameraViewNone;
}

// Leaves the clip rectangle set, so that several rectangles can follow one another; the caller
// ends the series with UnsetClipRect. The clip must be in place before the clear, which would
// otherwise reach beyond the rectangle.
void cVQM3DRender::UpdateViewportRect(const cJXRect& rect)
{
    if (rect.IsEmpty())
        return;
    RebuildDrawFrustum(rect);
    SetClipRect(rect);
    ClearViewport(false);
    Set3DCameraView();
    DrawStaticPart();
}

void cVQM3DRender::DoPartialViewUpdate(const cJXRect& rect, int32 reason)
{
    if (!GetBackingStoreEnabled() || rect.IsEmpty())
        return;
    SetUpdateReason(reason);
    UpdateViewportRect(rect);
    UnsetClipRect();
    // One repaired rectangle cannot make a stale store valid, so only a valid one is updated. If
    // the copy is refused, the store becomes invalid.
    if (mbBackingStoreValid)
        mbBackingStoreValid = SaveBackingStore(rect.left, rect.top, rect.Width(), rect.Height());
    SetUpdateReason(0);
}

// Nothing under the model changed: it is drawn over the view alone, and the
// rectangle copied into the store.
void cVQM3DRender::DoSingleModelStaticDrawAddition(cIQ3DModelInstance* model, const cJXRect& rect)
{
    if (rect.IsEmpty())
        return;
    SetUpdateReason(kReasonRepairModel);
    Set3DCameraView();
    if (VQMDrawContext* context = ActiveDrawContext())
    {
        // Each pass runs only if the one before asked for another, up to kMaxModelPasses. A model
        // that asks twice and then stops is drawn three times.
        for (context->mPassNumber = 0; context->mPassNumber < kMaxModelPasses; ++context->mPassNumber)
            if (model->Draw(context, false) != cIQ3DModelInstance::kDrawAgain)
                break;
    }
    if (mbBackingStoreValid)
        mbBackingStoreValid = SaveBackingStore(rect.left, rect.top, rect.Width(), rect.Height());
    SetUpdateReason(0);
}

// True means the scroll was handed to the copying path; false means that a full redraw has been
// prepared instead.
bool cVQM3DRender::AttemptTranslatedViewUpdate(int32 dx, int32 dy)
{
    // In a view 1600 wide the limit is 1400: a scroll of 1399 pixels may still be copied, one of
    // 1400 is not.
    const bool small = std::abs(dx) < mViewportWidth * kScrollCopyNumerator / kScrollCopyDenominator &&
                       std::abs(dy) < mViewportHeight * kScrollCopyNumerator / kScrollCopyDenominator;
    if (small && mbPartialCopiesAllowed && GetBackingStoreEnabled() && mbBackingStoreValid)
    {
        // Queued repairs must follow the picture they belong to: with dx 30 and dy 10, a rectangle
        // at left 100, top 50 moves to left 70, top 60.
        for (VQMDirtyRectangleQueueItem& item : mDirtyQueue)
            item.mRect = {item.mRect.left - dx, item.mRect.top + dy, item.mRect.right - dx,
                          item.mRect.bottom + dy};
        DoTranslatedViewUpdate(dx, dy);
        return true;
    }
    SetUpdateReason(kReasonScroll);
    ResetForFullRedraw();
    return false;
}

// The pixels that stay in view move by (-dx, +dy); the strips they uncover
// are drawn anew.
void cVQM3DRender::RedrawUncoveredStrips(int32 dx, int32 dy)
{
    const int32 width = mViewportWidth;
    const int32 height = mViewportHeight;
    // The part of the width that the side strip leaves over, so the corner is not drawn twice. In
    // an 800 by 600 view with dx 100 and dy 50, the side strip covers columns 700 to 800 at full
    // height and the top strip columns 0 to 700, 50 rows high.
    cJXRect across{0, 0, width, height};
    if (dx > 0)
    {
        UpdateViewportRect({width - dx, 0, width, height});
        across.right = width - dx;
    }
    else if (dx < 0)
    {
        UpdateViewportRect({0, 0, -dx, height});
        across.left = -dx;
    }
    if (dy > 0)
        UpdateViewportRect({across.left, 0, across.right, dy});
    else if (dy < 0)
        UpdateViewportRect({across.left, height + dy, across.right, height});
    UnsetClipRect();
}

void cVQM3DRender::DoTranslatedViewUpdate(int32 dx, int32 dy)
{
    if (mbDrawing)
        return;
    mbDrawing = true;
    SetUpdateReason(kReasonScroll);
    // A shake offset would shift the saved image in the store, so it is cleared before the copy
    // and the save.
    SetShakeOffset(0, 0);
    TweakCameraPosition();
    if (VQMDrawContext* context = ActiveDrawContext())
        context->SetDefaultRenderStateUnilaterally();
    Set3DCameraView();
    SetViewFogAndLighting();
    // Where the kept pixels land. In an 800 by 600 view with dx 100 and dy 50, this is columns 0
    // to 700 and rows 50 to 600, copied from column 100, row 0 of the store.
    const cJXRect copied{std::max(-dx, 0), std::max(dy, 0), mViewportWidth - std::max(dx, 0),
                         mViewportHeight - std::max(-dy, 0)};
    RestoreBackingStore(std::max(dx, 0), std::max(-dy, 0), copied.Width(), copied.Height(), copied.left,
                        copied.top);
    RedrawUncoveredStrips(dx, dy);
    mbViewCleanupPending = true;
    mViewCleanupRect = copied;
    mViewCleanupTimer.Reset();
    // Saved before the dynamic part is drawn, so that the store holds only the static image.
    mbBackingStoreValid = SaveBackingStore();
    RestoreWholeDrawFrustum();
    Set3DCameraView();
    DrawDynamicPart();
    ResetViewFogAndLighting();
    SetUICameraView();
    SetUpdateReason(0);
    mbDrawing = false;
}

// Scrolling copied pixels drawn for the old camera position; once the view
// has rested, they are redrawn one strip per frame.
void cVQM3DRender::DoViewCleanup()
{
    if (!mbViewCleanupPending || !mbViewCleanupEnabled)
        return;
    // Each scroll resets the timer, so the wait is counted from the first call after the latest
    // scroll. It is not reset between strips, so once the delay has passed, every further call
    // redraws one.
    if (!mViewCleanupTimer.IsTimerRunning())
        mViewCleanupTimer.Start();
    if (mViewCleanupTimer.GetElapsedTime() <= kCleanupDelayMilliseconds)
        return;
    cJXRect strip = mViewCleanupRect;
    // The last strip may be narrower: 700 columns take eleven strips, the last 60 wide.
    strip.right = std::min(mViewCleanupRect.right, mViewCleanupRect.left + kCleanupStripWidth);
    DoPartialViewUpdate(strip, kReasonCleanup);
    mViewCleanupRect.left = strip.right;
    if (mViewCleanupRect.left < mViewCleanupRect.right)
        return;
    mbViewCleanupPending = false;
    mViewCleanupTimer.Reset();
}

void cVQM3DRender::DoViewRotationChange(int oldZoom, int oldRotation, int newZoom, int newRotation)
{
    if (oldRotation == newRotation)
        return;
    // Waiting model changes are dealt with before the models are placed for the new view.
    ProcessModelChangeQueue();
    ResetForViewChange(oldZoom, oldRotation, newZoom, newRotation);
}

void cVQM3DRender::DoViewZoomChange(int oldZoom, int oldRotation, int newZoom, int newRotation)
{
    if (oldZoom == newZoom)
        return;
    ProcessModelChangeQueue();
    // With the default of 5, zooms 0 to 4 use the store, provided that one exists. This is decided
    // anew at each zoom change.
    SetBackingStoreEnabled(newZoom < RenderIntProperty("BackingStoreMaxZoomAll", 5));
    ResetForViewChange(oldZoom, oldRotation, newZoom, newRotation);
}

// The models are placed again for the new view and everything is redrawn.
void cVQM3DRender::ResetForViewChange(int oldZoom, int oldRotation, int newZoom, int newRotation)
{
    // Until the full redraw has happened, the invalid store keeps AttemptTranslatedViewUpdate from
    // copying pixels of the old view.
    mbFullRedrawPending = true;
    mbBackingStoreValid = false;
    PlaceModelsForView(oldZoom, oldRotation, newZoom, newRotation);
    RebuildDrawFrustum(mViewportRect);
    ++mViewChangeCount;
    // The full redraw covers whatever the queued rectangles would have repaired, and their
    // positions belong to the old view.
    ClearDirtyRectangleQueue();
}
