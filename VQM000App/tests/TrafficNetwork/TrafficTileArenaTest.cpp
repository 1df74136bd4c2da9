#include "VQM000App/TrafficNetwork/cVQMTrafficTileArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
bool IsAligned(const void* block, size_t alignment)
{
    return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

struct tArenaRequest
{
    size_t bytes;
    size_t alignment;
};

// Blocks of every size and alignment come from the chunks, apart and
// aligned, until a block does not fit and a further chunk is made.
TEST(TrafficTileArena, HandsOutAlignedSeparateBlocksFromItsChunks)
{
    const tArenaRequest requests[] = {{1, 1}, {24, 8}, {3, 2}, {16, 16}, {160, 8}, {5, 4}, {64, 64}, {0, 1}};
    cVQMTrafficTileArena arena(4096);
    std::vector<std::pair<std::byte*, size_t>> blocks;
    for (int round = 0; round < 40; ++round)
        for (const tArenaRequest& request : requests)
        {
            auto* block = static_cast<std::byte*>(arena.allocate(request.bytes, request.alignment));
            EXPECT_TRUE(IsAligned(block, request.alignment)) << request.bytes << " " << request.alignment;
            EXPECT_TRUE(arena.Holds(block));
            std::memset(block, round, request.bytes);
            blocks.emplace_back(block, request.bytes);
        }
    // Forty rounds of about 280 bytes outgrow the first 4 KB.
    EXPECT_GT(arena.ChunkCount(), 1u);
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        if (blocks[i].second != 0 && blocks[i + 1].second != 0)
        {
            const auto first = reinterpret_cast<std::uintptr_t>(blocks[i].first);
            const auto next = reinterpret_cast<std::uintptr_t>(blocks[i + 1].first);
            EXPECT_TRUE(next >= first + blocks[i].second || next + blocks[i + 1].second <= first) << i;
        }
    for (const auto& [block, bytes] : blocks)
        arena.deallocate(block, bytes);
}

// A block larger than any chunk so far gets a chunk of its own size.
TEST(TrafficTileArena, ABlockLargerThanTheNextChunkGetsAChunkThatHoldsIt)
{
    cVQMTrafficTileArena arena(4096);
    const size_t sizes[] = {100000, 16, 1 << 20};
    for (size_t bytes : sizes)
    {
        void* block = arena.allocate(bytes, 16);
        EXPECT_TRUE(arena.Holds(block)) << bytes;
        std::memset(block, 1, bytes);
    }
}

// Once sealed, new blocks come from the heap and are freed there, while
// the blocks handed out before stay the arena's.
TEST(TrafficTileArena, ASealedArenaHandsOutAndFreesHeapBlocks)
{
    cVQMTrafficTileArena arena(0);
    void* before = arena.allocate(32, 8);
    arena.Seal();
    EXPECT_TRUE(arena.IsSealed());
    void* after = arena.allocate(32, 8);
    EXPECT_TRUE(arena.Holds(before));
    EXPECT_FALSE(arena.Holds(after));
    EXPECT_EQ(arena.ChunkCount(), 1u);
    // The sanitizers report a heap block freed wrongly or left behind.
    arena.deallocate(after, 32, 8);
    arena.deallocate(before, 32, 8);
}

// Lists made on the arena grow past what it handed out before the seal.
TEST(TrafficTileArena, ListsOnASealedArenaKeepGrowing)
{
    cVQMTrafficTileArena arena(256);
    std::pmr::vector<std::pmr::vector<int>> lists(&arena);
    lists.reserve(2);
    lists.emplace_back().assign({1, 2});
    arena.Seal();
    for (int i = 0; i < 1000; ++i)
        lists.emplace_back().push_back(i);
    lists.front().resize(5000, 7);
    EXPECT_EQ(lists.size(), 1001u);
    EXPECT_EQ(lists[0][1], 2);
    EXPECT_EQ(lists[0][4999], 7);
    EXPECT_EQ(lists[1000][0], 999);
    EXPECT_EQ(lists[1000].get_allocator().resource(), &arena);
}
} // namespace
