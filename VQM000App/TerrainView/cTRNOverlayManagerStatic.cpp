/*
 * Keeps track of which static overlays lie on which terrain cells and has the cached image redrawn
 * where they change. mCellIndex has one bucket of overlay slots per cell, which adding, moving and
 * culled drawing all go through. Dynamic managers do not file their overlays there and list every
 * used slot instead. An overlay must be taken out with the same rectangle it was filed under, or
 * stale entries stay behind.
 */
#include "VQM000App/TerrainView/cTRNOverlayManager.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"

#include <algorithm>

cJXRect cTRNOverlayManager::ClipToTerrain(const cJXRect& rect) const
{
    const cJXRect& terrain = mTerrainRect;
    // Rectangles that only touch the terrain keep the shared edge and so
    // come out empty.
    if (rect.left > terrain.right || rect.right < terrain.left || rect.top > terrain.bottom ||
        rect.bottom < terrain.top)
        return {};
    return {std::max(rect.left, terrain.left), std::max(rect.top, terrain.top),
            std::min(rect.right, terrain.right), std::min(rect.bottom, terrain.bottom)};
}

uint32 cTRNOverlayManager::AddOverlay(const cQ3DTextureBinding* binding, const cJXRect& rect,
                                      const cQ3DMatrix4& matrix, uint8 flags)
{
    if (!binding)
        return kInvalidHandle;
    cOverlay overlay = MakeOverlay(binding, flags);
    overlay.mRect = rect;
    overlay.mTextureMatrix = matrix;
    const uint32 index = mOverlays.AddSlot(overlay);
    RegisterOverlay(index);
    return index;
}

void cTRNOverlayManager::RegisterOverlay(uint32 index)
{
    if (mbDynamic || !mOverlays.IsInUse(index))
        return;
    SDSAdd(index, mOverlays[index].mRect);
    RedisplayStaticOverlay(index);
}

void cTRNOverlayManager::RedisplayStaticOverlay(uint32 index)
{
    RedisplayRect(mOverlays[index].mRect);
}

void cTRNOverlayManager::RedisplayRect(const cJXRect& rect)
{
    if (!rect.IsEmpty() && mpTerrain)
        mpTerrain->RedisplayTerrain(false, mbOnWater,
                                    VQMRect<int>{rect.left, rect.top, rect.right, rect.bottom}, 0);
}

void cTRNOverlayManager::UpdateStaticOverlayRect(uint32 index, const cJXRect& rect)
{
    const cJXRect clipped = ClipToTerrain(rect);
    cJXRect& stored = mOverlays[index].mRect;
    // The old rectangle is unfiled and redrawn before it is overwritten, so the overlay vanishes
    // from the cells it leaves. An unchanged rectangle is still redrawn below, since the texture
    // matrix may have changed.
    if (!(clipped == stored))
    {
        SDSRemove(index, stored);
        RedisplayRect(stored);
        stored = clipped;
        SDSAdd(index, stored);
    }
    RedisplayRect(stored);
}

template <class tVisit> void cTRNOverlayManager::ForEachBucket(const cJXRect& rect, tVisit&& visit)
{
    if (mCellIndex.empty())
        return;
    // Clipping keeps the bucket numbers in range. Buckets run row by row: with 64 cells per row, x
    // = 3 and z = 2 is bucket 131.
    const cJXRect cells = ClipToTerrain(rect);
    for (int32 z = cells.top; z < cells.bottom; ++z)
        for (int32 x = cells.left; x < cells.right; ++x)
            visit(mCellIndex[size_t(x) + size_t(z) * mCellsX]);
}

void cTRNOverlayManager::SDSAdd(uint32 index, const cJXRect& rect)
{
    ForEachBucket(rect, [index](std::vector<uint32>& bucket) { bucket.push_back(index); });
}

void cTRNOverlayManager::SDSRemove(uint32 index, const cJXRect& rect)
{
    ForEachBucket(rect, [index](std::vector<uint32>& bucket) { std::erase(bucket, index); });
}

void cTRNOverlayManager::SDSFindOverlaysToDraw(std::vector<uint32>& list)
{
    list.clear();
    // Slots added since the last pass get a stamp of 0, which no pass uses, so they count as not
    // yet listed.
    mFrameStamps.resize(mOverlays.Size());
    if (++mPassNumber == 0)
    {
        // Stamps from before the wrap would hide overlays from a pass that
        // reuses their number.
        std::fill(mFrameStamps.begin(), mFrameStamps.end(), uint16(0));
        mPassNumber = 1;
    }
    if (!mpView || mCellIndex.empty())
        return;
    int firstRow = 0, endRow = 0;
    int* firstColumns = nullptr;
    int* endColumns = nullptr;
    mpView->GetCullingInfo(&firstRow, &endRow, &firstColumns, &endColumns);
    // The window's ends lie one past its last vertex.
    const int lastRow = std::min(endRow - 1, int(mCellsZ));
    // With endRow 11 the last vertex is 10 and the last cell row 9. Clamping to the city keeps the
    // bucket number in range.
    for (int row = std::max(firstRow, 0); row < lastRow; ++row)
    {
        const int lastColumn = std::min(endColumns[row] - 1, int(mCellsX));
        for (int column = std::max(firstColumns[row], 0); column < lastColumn; ++column)
        {
            const std::vector<uint32>& bucket = mCellIndex[size_t(column) + size_t(row) * mCellsX];
            // Newest first.
            for (auto entry = bucket.rbegin(); entry != bucket.rend(); ++entry)
            {
                uint16& stamp = mFrameStamps[*entry];
                // An overlay sits in a bucket for each cell it covers; the stamp lets it be listed
                // once per pass.
                if (stamp == mPassNumber)
                    continue;
                stamp = mPassNumber;
                list.push_back(*entry);
            }
        }
    }
}

void cTRNOverlayManager::FindAllOverlays(std::vector<uint32>& list) const
{
    list.clear();
    for (uint32 index = 0; index < mOverlays.Size(); ++index)
        if (mOverlays.IsInUse(index))
            list.push_back(index);
}
