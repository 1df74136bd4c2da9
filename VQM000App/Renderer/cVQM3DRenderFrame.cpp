// One frame of the city view: the static part restored from the store or
// drawn, repairs, then the moving part on top.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint32 kSnapshotQuality = 100;
} // namespace

VQMDrawContext* cVQM3DRender::ActiveDrawContext()
{
    // Null until the context has a driver, and the callers here test for that. The context object
    // itself must already exist, because it is dereferenced before the test.
    return mpDrawContext->GetDriver() ? mpDrawContext.get() : nullptr;
}

bool cVQM3DRender::Draw()
{
    // A pending scroll is tried before anything else. The offsets are cleared before the attempt,
    // so a refused one is not tried again next frame but falls through to the ordinary frame
    // below. A successful one ends the call without counting a frame.
    if (mPendingScrollX || mPendingScrollY)
    {
        const int32 dx = mPendingScrollX;
        const int32 dy = mPendingScrollY;
        mPendingScrollX = mPendingScrollY = 0;
        if (AttemptTranslatedViewUpdate(dx, dy))
        {
            mbLastFrameAtRest = false;
            AskForPresentation();
            return true;
        }
    }
    // A Draw called from inside a running frame stops here and returns false. Every path below
    // must reach the line that clears the flag, or no ordinary frame would be drawn again.
    if (mbDrawing)
        return false;
    mbDrawing = true;
    TweakCameraPosition();
    ++mFrameCount;
    FollowDriverViewportSize();
    // Judged before the model changes and repairs run, because they empty the queues that
    // IsWorkWaiting looks at; asked later, it could miss work that this frame did. The viewport
    // check has to come earlier, since it may invalidate the store.
    const bool storedImageOnly = GetBackingStoreEnabled() && mbBackingStoreValid && !IsWorkWaiting();
    if (!mModelChangeQueue.empty())
        ProcessModelChangeQueue();
    if (VQMDrawContext* context = ActiveDrawContext())
    {
        context->SetDefaultRenderStateUnilaterally();
        context->SetLighting(false);
    }
    if (DrawStaticFrame())
        RepairStaticFrame();
    const int32 drawsBefore = DriverDrawCount();
    DrawDynamicPart();
    const bool nothingMoved = DriverDrawCount() == drawsBefore;
    ResetViewFogAndLighting();
    SetUICameraView();
    UpdateShakeOffsets();
    // The new shake offsets count here, so a frame is not at rest while the next one would be
    // displaced. The second TweakCameraPosition then hands those offsets to the camera.
    mbLastFrameAtRest = storedImageOnly && nothingMoved && !mShakeOffsetX && !mShakeOffsetY;
    TweakCameraPosition();
    SetUpdateReason(0);
    mbDrawing = false;
    AskForPresentation();
    return true;
}

bool cVQM3DRender::IsAtRest() const
{
    // Work may have been queued or the store invalidated since the last frame, so the remembered
    // result is checked against the present state.
    return mbLastFrameAtRest && !IsWorkWaiting() && mbBackingStoreValid;
}

// What the next frame does besides restoring the stored image.
bool cVQM3DRender::IsWorkWaiting() const
{
    // A queued rectangle counts even while it waits for its due frame, so the view is not reported
    // at rest before the repair is done.
    return mPendingScrollX || mPendingScrollY || !mModelChangeQueue.empty() || !mDirtyQueue.empty() ||
           mbFullRedrawPending || mbViewCleanupPending;
}

// Compared before and after a part of the frame: equal when the part drew
// nothing.
int32 cVQM3DRender::DriverDrawCount() const
{
    // Stays 0 without a driver, so both readings in Draw agree and the frame counts as unmoved.
    int32 count = 0;
    if (spDriver)
        spDriver->GetInteger(kGDDrawCount, &count);
    return count;
}

// A city view with no window drawn over it would otherwise never be shown.
void cVQM3DRender::AskForPresentation()
{
    if (mpGraphicSystem2)
        mpGraphicSystem2->LazyFlush();
}

// The static part restored, or drawn and stored, or drawn alone without a
// store; true when the store is in use.
bool cVQM3DRender::DrawStaticFrame()
{
    const bool enabled = GetBackingStoreEnabled();
    const bool restored = enabled && mbBackingStoreValid;
    if (restored)
        RestoreBackingStore();
    else
    {
        RebuildDrawFrustum(mViewportRect);
        HandOverClearColor();
        // The store setting is passed as the force argument: an image about to be stored gets its
        // colour cleared even where only city ground is in view. With mbBackgroundFlag set, the
        // clear waits until the 3D camera, fog and lighting are in place.
        if (!mbBackgroundFlag)
            ClearViewport(enabled);
    }
    Set3DCameraView();
    SetViewFogAndLighting();
    if (!restored && mbBackgroundFlag)
    {
        ClearViewport(enabled);
        // Clearing may have switched to another camera. The call returns at once if the 3D view is
        // still current.
        Set3DCameraView();
    }
    if (!enabled)
    {
        // Without a store the whole static part is drawn every frame, so queued repairs have
        // nothing left to mend.
        if (!mDirtyQueue.empty())
            ClearDirtyRectangleQueue();
        mbFullRedrawPending = false;
        Set3DCameraView();
        DrawStaticPart();
        return false;
    }
    if (!restored)
    {
        DrawStaticPart();
        // If saving fails the store stays invalid, and the next frame draws the static part again
        // instead of restoring it.
        mbBackingStoreValid = SaveBackingStore();
    }
    return true;
}

void cVQM3DRender::RepairStaticFrame()
{
    if (mbViewCleanupPending && RenderBoolProperty("UseViewCleanup", false))
        DoViewCleanup();
    const int64 frame = mFrameCount;
    // Rectangles wait so that neighbours can merge. With the default of 4, one queued at frame 100
    // with urgency 0 is due at 100 and repaired at frame 105; with urgency 5 it is due at 95 and
    // repaired at 101. A due frame still ahead, as a negative urgency gives, triggers the repair
    // at once.
    if (!mDirtyQueue.empty() && (frame < mDirtyQueueDueFrame ||
                                 frame > mDirtyQueueDueFrame + RenderIntProperty("DirtyRectMergeFrames", 4)))
        ProcessDirtyRectangleQueue();
    mbFullRedrawPending = false;
    RestoreWholeDrawFrustum();
    Set3DCameraView();
}

// A window of another size needs a store of that size.
void cVQM3DRender::FollowDriverViewportSize()
{
    if (!HasBackingStore() || mbClipRectSet)
        return;
    const cJXRect viewport = spDriver->GetViewport();
    if (viewport.Width() == sBackingStoreWidth && viewport.Height() == sBackingStoreHeight)
        return;
    CreateBackingStore();
    // The old image does not fit the new size, so this same frame draws and saves the static part
    // afresh.
    mbBackingStoreValid = false;
}

void cVQM3DRender::HandOverClearColor()
{
    // Without a driver the flag stays false, so the colour is handed over once there is one.
    // SetViewportClearColor clears the flag to have a new colour sent.
    if (mbClearColorHandedOver || !spDriver)
        return;
    spDriver->ClearColor(mClearColor.x, mClearColor.y, mClearColor.z, mClearColor.w);
    spDriver->ClearDepth(mClearDepth);
    mbClearColorHandedOver = true;
}

void cVQM3DRender::DrawStage(int stage)
{
    VQMDrawContext* context = ActiveDrawContext();
    if (context)
        context->mStage = stage;
    const std::vector<VQMViewObjectInfo>* list = ViewObjectList(stage);
    // By index: an object may register another while it draws.
    for (size_t i = 0; list && i < list->size(); ++i)
    {
        // The local reference keeps the object alive through its Update even if it is taken off
        // the list meanwhile. The size is read anew each round, so an object appended while
        // drawing still gets its turn in this frame.
        cJXAutoRefCount<cIVQMViewObject3D> object = (*list)[i].mpObject;
        object->Update(context);
    }
}

void cVQM3DRender::DrawStaticPart()
{
    if (!RenderBoolProperty("RenderStaticView", true))
        return;
    // Stages run in number order: registered objects at 0 and 2 enclose the static models, which
    // set stage 1 themselves. The dynamic part does the same with 3, 4 and 5.
    DrawStage(0);
    DrawStaticModels();
    DrawStage(2);
}

void cVQM3DRender::DrawDynamicPart()
{
    if (!RenderBoolProperty("RenderDynamicView", true))
        return;
    DrawStage(3);
    DrawDynamicModels();
    DrawStage(5);
}

void cVQM3DRender::SetViewFogAndLighting()
{
    VQMDrawContext* context = ActiveDrawContext();
    if (!context)
        return;
    // Nothing is switched off here when fog or lighting is disabled; that relies on
    // ResetViewFogAndLighting at the end of the previous frame.
    if (mbViewFogEnabled)
        context->SetFog(true, &mFogColor.x, mFogStart, mFogEnd);
    if (mbLightingEnabled)
        context->SetLighting(true);
}

void cVQM3DRender::ResetViewFogAndLighting()
{
    VQMDrawContext* context = ActiveDrawContext();
    if (!context)
        return;
    context->SetLighting(false);
    context->SetFog(false, nullptr, VQMDrawContext::kFogUnchanged, VQMDrawContext::kFogUnchanged);
}

// The shake moves the camera; the stored image moves with it on restore.
void cVQM3DRender::TweakCameraPosition()
{
    // The two axes take the shake with opposite signs: with no bias, offsets of 3 and 2 give a
    // tweak of -3 and +2.
    if (mpCameraControl)
        mpCameraControl->SetCameraPositionTweakAdd(mSubpixelBiasX - float(mShakeOffsetX),
                                                   mSubpixelBiasY + float(mShakeOffsetY));
}

// On success the caller owns the buffer and must release it, as the overload below does. The
// unnamed flag has no effect.
bool cVQM3DRender::TakeSnapshot(cIHBBuffer** out, bool)
{
    if (!spSnapshotExtension || !out)
        return false;
    *out = spSnapshotExtension->CopyColorBuffer(0, 0, mViewportWidth, mViewportHeight, nullptr);
    return *out != nullptr;
}

bool cVQM3DRender::TakeSnapshot(cIHBString& path, bool flag)
{
    cIHBBuffer* snapshot = nullptr;
    if (!TakeSnapshot(&snapshot, flag))
        return false;
    // Without the WL::spGF service nothing is written and the result is false, but the snapshot is
    // still released.
    const bool saved = WL::spGF && WL::spGF->SaveToFile(path, snapshot, kSnapshotQuality);
    snapshot->Release();
    return saved;
}

void cVQM3DRender::ReturnRenderSystem()
{
    mbRenderSystemBorrowed = false;
    if (mpCameraControl)
        mpCameraControl->UpdateCameraPosition(cVQMCameraControl::kReasonTweak);
    const int32 current = mCurrentCameraView;
    // The camera setters return early when their view is already current. Forgetting the current
    // view first forces the same one to be set up again after the render system was in other
    // hands.
    mCurrentCameraView = kCameraViewNone;
    if (current == kCameraView3D)
        Set3DCameraView();
    else if (current == kCameraView2D)
        Set2DCameraView();
    else if (current == kCameraViewUI)
        SetUICameraView();
    if (VQMDrawContext* context = ActiveDrawContext())
        context->SetDefaultRenderStateUnilaterally();
}
