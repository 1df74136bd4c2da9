/*
 * Runs a heap inside a pool handed in by the caller, bookkeeping included: the SNDHEAP header sits
 * at the start, data above it, and one 16-byte descriptor per live block at the far end.
 * Allocation walks the descriptors in offset order and takes the first gap that fits. Freeing only
 * drops the descriptor, so neighbouring free space needs no merging. SNDMEMI_init must succeed
 * first, since the other routines reach the heap through sndgs.heap and give up when it is null.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
constexpr int32 kUnit = 16;
constexpr int32 kHeaderBytes = 32;
// Covers 32 header bytes, up to 15 bytes of alignment and 16 bytes for the next descriptor: 32 +
// 15 + 16 = 63. Data that ends at freelimit therefore stays clear of the descriptor about to be
// written.
constexpr int32 kFreeLimitMargin = 63;
constexpr int32 kLowWaterMargin = 15;

struct sBlockDescriptor
{
    uint64 offset;
    int32 size;
    int32 unused;
};

SNDHEAP* Heap()
{
    return sndgs.heap;
}

int32 LiveBlocks(const SNDHEAP& heap)
{
    return -heap.count;
}

// Entry 0 sits at the top; later entries lie below it. Copied in and out:
// a pool of any length puts them on any boundary.
uint8* DescriptorAt(const SNDHEAP& heap, int32 index)
{
    return heap.top - static_cast<ptrdiff_t>(index) * kUnit;
}

sBlockDescriptor ReadDescriptor(const SNDHEAP& heap, int32 index)
{
    sBlockDescriptor descriptor{};
    std::memcpy(&descriptor, DescriptorAt(heap, index), sizeof(descriptor));
    return descriptor;
}

void WriteDescriptor(const SNDHEAP& heap, int32 index, const sBlockDescriptor& descriptor)
{
    std::memcpy(DescriptorAt(heap, index), &descriptor, sizeof(descriptor));
}

void InsertDescriptor(SNDHEAP& heap, int32 index, uint64 offset, int32 size)
{
    // Runs from the far end towards index, so that no entry is overwritten before it has moved.
    for (int32 entry = LiveBlocks(heap); entry > index; --entry)
        WriteDescriptor(heap, entry, ReadDescriptor(heap, entry - 1));
    WriteDescriptor(heap, index, sBlockDescriptor{offset, size, 0});
    heap.count -= 1;
    heap.freelimit -= kUnit;
    // With a pool of 1024 bytes and a first block of 112, freelimit drops from 961 to 945 and the
    // headroom is 945 - 0 - 112 = 833.
    const int32 headroom = heap.freelimit - static_cast<int32>(offset) - size;
    if (headroom < heap.lowwater)
        heap.lowwater = headroom;
}

void RemoveDescriptor(SNDHEAP& heap, int32 index)
{
    const int32 live = LiveBlocks(heap);
    for (int32 entry = index; entry + 1 < live; ++entry)
        WriteDescriptor(heap, entry, ReadDescriptor(heap, entry + 1));
    heap.count += 1;
    heap.freelimit += kUnit;
}
} // namespace

bool SNDMEMI_init(void* pool, int32 length)
{
    if (pool == nullptr || length < kHeaderBytes + kFreeLimitMargin + kUnit)
    {
        sndgs.heap = nullptr;
        return false;
    }
    auto* start = static_cast<uint8*>(pool);
    auto* heap = reinterpret_cast<SNDHEAP*>(start);
    const uintptr_t first = reinterpret_cast<uintptr_t>(start + kHeaderBytes);
    // The outer remainder makes the padding 0 for an aligned start; a start 4 bytes past a
    // boundary gets 12.
    heap->arena = start + kHeaderBytes + ((kUnit - first % kUnit) % kUnit);
    heap->top = start + length - kUnit;
    heap->length = length;
    heap->freelimit = length - kFreeLimitMargin;
    heap->lowwater = length - kLowWaterMargin;
    heap->count = 0;
    sndgs.heap = heap;
    return true;
}

// Rounds the size up to whole units, so 100 becomes 112, and returns null when no gap holds it.
// The memory is not cleared.
void* SNDMEMI_allocz(int32 size)
{
    SNDHEAP* heap = Heap();
    if (heap == nullptr || size < 0 || size > heap->length)
        return nullptr;
    const int32 rounded = (size + kUnit - 1) & ~(kUnit - 1);
    int64 previousEnd = 0;
    const int32 live = LiveBlocks(*heap);
    for (int32 index = 0; index < live; ++index)
    {
        const sBlockDescriptor block = ReadDescriptor(*heap, index);
        // Descriptors added later may have pulled freelimit below this block, so the gap counts
        // only up to the lower of the two.
        const int64 gapEnd = std::min<int64>(static_cast<int64>(block.offset), heap->freelimit);
        if (gapEnd - previousEnd >= rounded)
        {
            InsertDescriptor(*heap, index, static_cast<uint64>(previousEnd), rounded);
            return heap->arena + previousEnd;
        }
        previousEnd = static_cast<int64>(block.offset) + block.size;
    }
    if (heap->freelimit - previousEnd < rounded)
        return nullptr;
    InsertDescriptor(*heap, live, static_cast<uint64>(previousEnd), rounded);
    return heap->arena + previousEnd;
}

void SNDMEMI_free(void* pointer)
{
    SNDHEAP* heap = Heap();
    if (heap == nullptr || pointer == nullptr || static_cast<uint8*>(pointer) < heap->arena)
        return;
    const auto offset = static_cast<uint64>(static_cast<uint8*>(pointer) - heap->arena);
    const int32 live = LiveBlocks(*heap);
    for (int32 index = 0; index < live; ++index)
        if (ReadDescriptor(*heap, index).offset == offset)
        {
            RemoveDescriptor(*heap, index);
            return;
        }
}

int32 SNDMEMI_restore()
{
    const SNDHEAP* heap = Heap();
    if (heap == nullptr || heap->length <= 0)
        return 0;
    // Freeing does not lower the figure, because lowwater only falls after init; 1024 bytes with
    // lowwater 833 give 191 * 100 / 1024 = 18.
    return static_cast<int32>(static_cast<int64>(heap->length - heap->lowwater) * 100 / heap->length);
}

int32 SNDMEM_gethighwater()
{
    return sndgs.inited ? SNDMEMI_restore() : SNDERR_NOTINITED;
}

void* SNDI_New(size_t size)
{
    return size > static_cast<size_t>(INT32_MAX) ? nullptr : SNDMEMI_allocz(static_cast<int32>(size));
}

void SNDI_Delete(void* pointer)
{
    SNDMEMI_free(pointer);
}
