#include "VQM000App/TrafficNetwork/cVQMTrafficTileArena.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Smaller reads share a chunk of this size rather than one of a few bytes.
constexpr size_t kSmallestChunkBytes = size_t(4) << 10;
} // namespace

cVQMTrafficTileArena::cVQMTrafficTileArena(size_t firstChunkBytes)
    : mNextChunkBytes(std::max(firstChunkBytes, kSmallestChunkBytes))
{
}

bool cVQMTrafficTileArena::Holds(const void* block) const
{
    // Compared as integers: pointers into different chunks are unordered.
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    for (const Chunk& chunk : mChunks)
    {
        const auto first = reinterpret_cast<std::uintptr_t>(chunk.bytes.get());
        if (at >= first && at - first < chunk.size)
            return true;
    }
    return false;
}

void* cVQMTrafficTileArena::do_allocate(size_t bytes, size_t alignment)
{
    if (mbSealed)
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    if (!mChunks.empty())
    {
        const auto first = reinterpret_cast<std::uintptr_t>(mChunks.back().bytes.get());
        const size_t start =
            size_t(((first + mUsed + alignment - 1) & ~(std::uintptr_t(alignment) - 1)) - first);
        if (start <= mChunks.back().size && bytes <= mChunks.back().size - start)
        {
            mUsed = start + bytes;
            return mChunks.back().bytes.get() + start;
        }
    }
    // Left unfilled: every block is constructed before it is read.
    const size_t size = std::max(mNextChunkBytes, bytes + alignment);
    mChunks.push_back(Chunk{std::make_unique_for_overwrite<std::byte[]>(size), size});
    mNextChunkBytes = size * 2;
    mUsed = 0;
    // Fits now: the chunk has room for the block at any alignment.
    return do_allocate(bytes, alignment);
}

void cVQMTrafficTileArena::do_deallocate(void* block, size_t bytes, size_t alignment)
{
    if (!Holds(block))
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
}
