/*
 * Checks that freed blocks are kept for reuse up to a limit, and that a block is large enough for
 * the link that chains it while free.
 */
#include "HBFrame/Jaxell/Memory/cJXFastFixedAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

TEST(FastFixedAllocator, GivenBackBlocksAreReusedUpToTheKeptLimit)
{
    cJXFastFixedAllocator allocator(48, 2);
    void* first = allocator.Allocate();
    void* second = allocator.Allocate();
    void* third = allocator.Allocate();
    ASSERT_TRUE(first && second && third);
    // Overwrites the whole block, including any part that holds the link once it is free.
    std::memset(first, 0xAB, 48);

    allocator.Free(first);
    allocator.Free(second);
    allocator.Free(third); // past the limit: back to the heap
    EXPECT_EQ(allocator.KeptBlocks(), 2u);

    // Compared as a set, because the order in which kept blocks come back is left open.
    const std::set<void*> kept{allocator.Allocate(), allocator.Allocate()};
    EXPECT_EQ(kept, (std::set<void*>{first, second}));
    EXPECT_EQ(allocator.KeptBlocks(), 0u);
    for (void* block : kept)
        allocator.Free(block);
    // Freeing null is allowed and must not add to the kept blocks.
    allocator.Free(nullptr);
    EXPECT_EQ(allocator.KeptBlocks(), 2u);
}

TEST(FastFixedAllocator, ABlockHoldsAtLeastTheFreeListLink)
{
    EXPECT_EQ(cJXFastFixedAllocator(1, 4).BlockSize(), sizeof(void*));
    EXPECT_EQ(cJXFastFixedAllocator(200, 4).BlockSize(), 200u);
}
