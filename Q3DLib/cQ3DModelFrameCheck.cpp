/*
 * Decides whether a frame entry's block numbers, and the ranges behind them, stay within the
 * model's contents. IsSound() checks the four places first, because the steps after it index the
 * lists with them unchecked. Results are remembered per pair of index and primitive blocks, so
 * those blocks must not change while a check object is in use.
 */
#include "Q3DLib/cQ3DModelFrameCheck.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
constexpr uint32 kLastPrimitiveType = 7;

template <class T> bool IsIn(int16 place, const std::vector<T>& list)
{
    return place >= 0 && size_t(place) < list.size();
}

// The largest index in the union of the ranges, plus one; 0 for none. Each
// entry is looked at once, however much the groups overlap.
int64 ReachedThroughIndices(const std::vector<uint16>& indices,
                            std::vector<std::pair<uint64, uint64>>& ranges)
{
    // Sorted by start, so that seen only moves forward: ranges 0 to 6 and 3 to 9, ends excluded,
    // scan entries 0 to 5 and then 6 to 8.
    std::sort(ranges.begin(), ranges.end());
    uint16 largest = 0;
    bool any = false;
    uint64 seen = 0;
    for (const auto& [first, end] : ranges)
    {
        for (uint64 i = std::max(first, seen); i < end; ++i)
            largest = std::max(largest, indices[i]);
        any = any || end > std::max(first, seen);
        seen = std::max(seen, end);
    }
    // Index 0 alone still needs one vertex; the flag tells that case from no entries at all.
    return any ? int64(largest) + 1 : 0;
}
} // namespace

bool cQ3DModelFrameCheck::IsSound(const cQ3DModelFrameEntry& entry)
{
    if (!IsIn(entry.mVertexBlock, mContents.mVertexBlocks) ||
        !IsIn(entry.mIndexBlock, mContents.mIndexBlocks) ||
        !IsIn(entry.mPrimitiveBlock, mContents.mPrimitiveBlocks) ||
        !IsIn(entry.mMaterial, mContents.mMaterials))
        return false;
    const int64 reached = ReachedVertices(entry.mIndexBlock, entry.mPrimitiveBlock);
    return reached != kUnsound && reached <= mContents.mVertexBlocks[size_t(entry.mVertexBlock)]->GetCount();
}

int64 cQ3DModelFrameCheck::ReachedVertices(int16 indexBlock, int16 primitiveBlock)
{
    // Index block 2 with primitive block 5 gives the key 0x00020005.
    const uint32 key = uint32(uint16(indexBlock)) << 16 | uint16(primitiveBlock);
    const auto known = mReached.find(key);
    if (known != mReached.end())
        return known->second;
    const int64 reached = WorkOutReachedVertices(mContents.mIndexBlocks[size_t(indexBlock)],
                                                 *mContents.mPrimitiveBlocks[size_t(primitiveBlock)]);
    mReached.emplace(key, reached);
    return reached;
}

int64 cQ3DModelFrameCheck::WorkOutReachedVertices(const cQ3DIndexArray* indices,
                                                  const cQ3DPrimitiveArray& groups) const
{
    const uint64 entries = indices ? indices->mIndices.size() : 0;
    std::vector<std::pair<uint64, uint64>> ranges;
    int64 reached = 0;
    for (const cQ3DPrimitiveData& group : groups.mGroups)
    {
        // Widened before adding, so a large first and count cannot wrap round and pass the range
        // test.
        const uint64 end = uint64(group.mFirst) + group.mCount;
        if (uint32(group.mType) > kLastPrimitiveType || (indices && end > entries))
            return kUnsound;
        ranges.emplace_back(group.mFirst, end);
        reached = std::max(reached, int64(end));
    }
    // Without indices the group ends are vertex numbers themselves: first 4 and count 6 reach 10
    // vertices.
    return indices ? ReachedThroughIndices(indices->mIndices, ranges) : reached;
}
