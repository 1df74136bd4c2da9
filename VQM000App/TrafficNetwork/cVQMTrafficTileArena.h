#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

// The storage of the tiles one record read makes, and of their lists: a
// few large chunks instead of several small blocks a tile, given back all
// at once when the map lets go of the tiles. Once sealed, new blocks and
// the frees of blocks it did not hand out go to the global heap, so that a
// list growing in play never grows the arena. Main thread only, like the map.
class cVQMTrafficTileArena final : public std::pmr::memory_resource
{
public:
    // The first chunk holds at least firstChunkBytes; each later one doubles.
    explicit cVQMTrafficTileArena(size_t firstChunkBytes);
    cVQMTrafficTileArena(const cVQMTrafficTileArena&) = delete;
    cVQMTrafficTileArena& operator=(const cVQMTrafficTileArena&) = delete;

    void Seal() { mbSealed = true; }
    bool IsSealed() const { return mbSealed; }
    // Whether the block lies in one of the arena's chunks.
    bool Holds(const void* block) const;
    size_t ChunkCount() const { return mChunks.size(); }

private:
    struct Chunk
    {
        std::unique_ptr<std::byte[]> bytes;
        size_t size = 0;
    };

    void* do_allocate(size_t bytes, size_t alignment) override;
    // A block of a chunk stays until the arena goes.
    void do_deallocate(void* block, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    std::vector<Chunk> mChunks;
    size_t mNextChunkBytes;
    // Bytes used of the last chunk.
    size_t mUsed = 0;
    bool mbSealed = false;
};
