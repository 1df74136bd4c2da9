// The repair queue of the stored static image. It keeps what is added;
// clipping against the frame, merging and processing come with the frame
// buffer.
#include "VQM000App/cVQM3DRender.h"

#include "VQM000App/cVQMCameraControl.h"

// A full redraw replaces partial repair, so the stored image is marked invalid and the queued
// rectangles are dropped.
void cVQM3DRender::DoFullViewUpdate(int32 reason)
{
    // Stored before the pending check, so the latest reason wins even when the rest of the work is
    // skipped.
    mUpdateReason = reason;
    if (mbFullRedrawPending)
        return;
    mbFullRedrawPending = true;
    mbBackingStoreValid = false;
    RebuildDrawFrustum();
    ClearDirtyRectangleQueue();
}

void cVQM3DRender::AddDirtyRectangle(int32 type, const cJXRect& rect, cIQ3DModelInstance* model,
                                     int32 urgency)
{
    // A pending full redraw covers this rectangle too, so it is dropped.
    if (mbFullRedrawPending)
        return;
    VQMDirtyRectangleQueueItem item;
    item.mViewChangeCount = mViewChangeCount;
    item.mType = type;
    item.mRect = rect;
    // The model is recorded for type 0 alone; for other types the argument is ignored.
    if (type == 0)
        item.mpModel = model;
    item.mUrgency = urgency;
    // Widening before the multiplication keeps large areas exact: 70000 by 70000 is 4900000000,
    // more than 32 bits hold.
    const int64 area = int64(rect.Width()) * rect.Height();
    // Reaching the limit counts as overflow. With a limit of 1000 and 900 queued, an area of 99 is
    // queued, while 100 starts a full update and the new item is discarded with the rest.
    if (mDirtyQueueArea + area >= mDirtyQueueAreaLimit)
    {
        DoFullViewUpdate(kReasonOverflow);
        return;
    }
    mDirtyQueueArea += area;
    mDirtyQueue.push_back(std::move(item));
}

void cVQM3DRender::ClearDirtyRectangleQueue()
{
    mDirtyQueue.clear();
    // The running total must fall to zero together with the list, or later additions would
    // overflow too early.
    mDirtyQueueArea = 0;
}

void cVQM3DRender::SetBackingStoreEnabled(bool enable)
{
    sbBackingStoreEnabled = enable && HasBackingStore();
}

// Both reactions reset the view and place the models again for it.
void cVQM3DRender::DoViewRotationChange(int oldZoom, int oldRotation, int newZoom, int newRotation)
{
    if (oldRotation == newRotation)
        return;
    ProcessModelChangeQueue();
    mbFullRedrawPending = true;
    mbBackingStoreValid = false;
    PlaceModelsForView(oldZoom, oldRotation, newZoom, newRotation);
    RebuildDrawFrustum();
    // Queued items are stamped with this count, which ties them to the view they were added in.
    ++mViewChangeCount;
    ClearDirtyRectangleQueue();
}

void cVQM3DRender::DoViewZoomChange(int oldZoom, int oldRotation, int newZoom, int newRotation)
{
    if (oldZoom == newZoom)
        return;
    ProcessModelChangeQueue();
    // The comparison is strict: if the property yields 5, zoom 4 asks for the backing store and
    // zoom 5 turns it off.
    SetBackingStoreEnabled(newZoom < RenderIntProperty("BackingStoreMaxZoomAll", 5));
    mbFullRedrawPending = true;
    mbBackingStoreValid = false;
    PlaceModelsForView(oldZoom, oldRotation, newZoom, newRotation);
    RebuildDrawFrustum();
    ++mViewChangeCount;
    ClearDirtyRectangleQueue();
}
