// The repair queue of the stored static image: rectangles gathered over a
// few frames, merged where that wastes little, then redrawn together.
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "VQM000App/Renderer/VQMDrawContext.h"

#include <algorithm>

namespace
{
// A merge may cost this many pixels more than the two rectangles apart.
constexpr int64 kDirtyMergeWaste = 2500;
// From this many queued rectangles on, every new one merges.
constexpr size_t kDirtyQueueMergeAll = 16;

int64 AreaOf(const cJXRect& rect)
{
    return rect.IsEmpty() ? 0 : int64(rect.Width()) * rect.Height();
}

cJXRect UnionOf(const cJXRect& a, const cJXRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}
} // namespace

void cVQM3DRender::SetUpdateReason(int32 reason)
{
    mUpdateReason = reason;
    if (VQMDrawContext* context = ActiveDrawContext())
        context->mViewUpdateReason = reason;
}

void cVQM3DRender::DoFullViewUpdate(int32 reason)
{
    SetUpdateReason(reason);
    if (mbFullRedrawPending)
        return;
    ResetForFullRedraw();
}

void cVQM3DRender::ResetForFullRedraw()
{
    mbFullRedrawPending = true;
    mbBackingStoreValid = false;
    RebuildDrawFrustum(mViewportRect);
    ClearDirtyRectangleQueue();
}

bool cVQM3DRender::ClipToViewport(cJXRect& rect) const
{
    if (rect.right <= 0 || rect.left >= mViewportWidth || rect.bottom <= 0 || rect.top >= mViewportHeight)
        return false;
    rect = {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, mViewportWidth),
            std::min(rect.bottom, mViewportHeight)};
    return true;
}

// False when the queue overflowed into a full redraw.
bool cVQM3DRender::GrowDirtyQueueArea(int64 area)
{
    mDirtyQueueArea += area;
    if (mDirtyQueueArea < mDirtyQueueAreaLimit)
        return true;
    DoFullViewUpdate(kReasonOverflow);
    return false;
}

void cVQM3DRender::AddDirtyRectangle(int32 type, const cJXRect& rect, cIQ3DModelInstance* model,
                                     int32 urgency)
{
    if (mbFullRedrawPending)
        return;
    cJXRect clipped = rect;
    if (!ClipToViewport(clipped))
        return;
    mDirtyQueueDueFrame = (mDirtyQueue.empty() ? int64(mFrameCount) : mDirtyQueueDueFrame) - urgency;
    AddsDirtyRectangle(type, clipped, type == kDirtyAddedModel ? model : nullptr);
}

// Merges into the queued rectangle that wastes least, or appends.
bool cVQM3DRender::AddsDirtyRectangle(int32 type, const cJXRect& rect, cIQ3DModelInstance* model)
{
    const int64 area = AreaOf(rect);
    int64 bestScore = -mDirtyQueueAreaLimit;
    size_t best = mDirtyQueue.size();
    for (size_t i = 0; i < mDirtyQueue.size(); ++i)
    {
        const VQMDirtyRectangleQueueItem& queued = mDirtyQueue[i];
        const int64 queuedArea = AreaOf(queued.mRect);
        int64 score = area + queuedArea - AreaOf(UnionOf(rect, queued.mRect));
        // A model drawn alone is cheaper than its area redrawn.
        if (type == kDirtyAddedModel || queued.mType == kDirtyAddedModel)
            score -= std::min(area, queuedArea);
        if (score > bestScore)
        {
            bestScore = score;
            best = i;
        }
    }
    if (best < mDirtyQueue.size() &&
        (bestScore >= -kDirtyMergeWaste || mDirtyQueue.size() >= kDirtyQueueMergeAll))
        return MergeDirtyRectangle(best, rect);
    if (!GrowDirtyQueueArea(area))
        return false;
    VQMDirtyRectangleQueueItem item;
    item.mViewChangeCount = mViewChangeCount;
    item.mType = type;
    item.mRect = rect;
    item.mpModel = model;
    mDirtyQueue.push_back(std::move(item));
    return true;
}

bool cVQM3DRender::MergeDirtyRectangle(size_t index, const cJXRect& rect)
{
    const cJXRect merged = UnionOf(rect, mDirtyQueue[index].mRect);
    const int64 queuedArea = AreaOf(mDirtyQueue[index].mRect);
    if (!GrowDirtyQueueArea(AreaOf(merged) - queuedArea))
        return false;
    VQMDirtyRectangleQueueItem& queued = mDirtyQueue[index];
    queued.mpModel = nullptr;
    if (AreaOf(merged) <= queuedArea || mDirtyQueue.size() < 2)
    {
        queued.mType = kDirtyMerged;
        queued.mRect = merged;
        return true;
    }
    // The grown rectangle may now overlap others: it is queued again.
    mDirtyQueue.erase(mDirtyQueue.begin() + std::ptrdiff_t(index));
    return AddsDirtyRectangle(kDirtyMerged, merged, nullptr);
}

void cVQM3DRender::ClearDirtyRectangleQueue()
{
    mDirtyQueue.clear();
    mDirtyQueueArea = 0;
}

void cVQM3DRender::ProcessDirtyRectangleQueue()
{
    mbProcessingDirtyQueue = true;
    // Taken out first: a repair may queue further rectangles.
    std::vector<VQMDirtyRectangleQueueItem> items;
    items.swap(mDirtyQueue);
    mDirtyQueueArea = 0;
    for (VQMDirtyRectangleQueueItem& item : items)
    {
        if (!ClipToViewport(item.mRect))
            continue;
        if (item.mType == kDirtyAddedModel)
        {
            if (item.mpModel)
                DoSingleModelStaticDrawAddition(item.mpModel, item.mRect);
        }
        else
            DoPartialViewUpdate(item.mRect,
                                item.mType == kDirtyModelArea ? kReasonRepairModel : kReasonRepair);
    }
    items.clear();
    if (!mbBackingStoreValid)
        mbBackingStoreValid = SaveBackingStore();
    mbProcessingDirtyQueue = false;
}
