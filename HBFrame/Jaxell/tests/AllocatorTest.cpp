/*
 * Exercises the memory layer through its public calls: inline and heap storage, the packed cell
 * map, reference counts, the heap service and the two slab allocators. Address checks go through
 * two helpers, one for "inside this object" and one for the distance between blocks in 16K units.
 * The slab tests share a counting subclass, so they can tell a slab that went back to the heap
 * from one that is merely empty. The small slab allocator draws on a large one, which therefore
 * has to outlive it.
 */
#include "HBFrame/Jaxell/Memory/cHBAllocatorService.h"
#include "HBFrame/Jaxell/Memory/cHBDefaultAllocator.h"
#include "HBFrame/Jaxell/Memory/cHBStandardSTLAllocator.h"
#include "HBFrame/Jaxell/Memory/cJXCellMap.h"
#include "HBFrame/Jaxell/Memory/cJXSlabAllocatorLarge.h"
#include "HBFrame/Jaxell/Memory/cJXSlabAllocatorSmall.h"
#include "HBFrame/Jaxell/Memory/cJXStackAllocator.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknownAutoObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using GridAllocator = cJXStackAllocator<unsigned int, 64, 1>;

// Compares addresses as integers, because ordering pointers into unrelated objects with < has no
// specified result. The range is half open: the address just past the object counts as outside.
bool IsInside(const void* pointer, const void* object, std::size_t size)
{
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    const auto start = reinterpret_cast<std::uintptr_t>(object);
    return address >= start && address < start + size;
}

TEST(StackAllocator, FirstRequestUsesTheInlineBufferOnlyWhenItFitsStrictly)
{
    struct Case
    {
        unsigned int count;
        bool inline_;
    };
    // 63 and 64 sit on either side of the limit: a request for 64 elements already leaves the
    // inline buffer, although the template argument is 64.
    for (const Case c : {Case{1, true}, Case{63, true}, Case{64, false}, Case{1000, false}})
    {
        GridAllocator allocator;
        unsigned int* first = allocator.New(c.count);
        first[c.count - 1] = 7; // the whole request is usable
        EXPECT_EQ(IsInside(first, &allocator, sizeof allocator), c.inline_) << c.count;

        // Later requests are the caller's heap blocks, even small ones.
        unsigned int* second = allocator.New(1);
        EXPECT_FALSE(IsInside(second, &allocator, sizeof allocator));
        delete[] second;
    }
}

TEST(CellMap, KeepsBitsPerColumnAndCopiesByAssignment)
{
    // 33 rows need two 32-bit words per column, and row 32 is the one that falls into the second
    // word.
    cJXCellMap<bool> map(1, 33, true);
    EXPECT_EQ(map.WordsPerColumn(), 2u);
    EXPECT_TRUE(map.GetValue(0, 32));
    map.SetValue(0, 32, false);
    map.SetValue(0, 5, false);
    EXPECT_FALSE(map.GetValue(0, 32));
    // Row 31 is the last bit of the first word, so it must keep its value when its neighbour 32 is
    // cleared.
    EXPECT_TRUE(map.GetValue(0, 31));
    EXPECT_FALSE(map.GetValue(1, 0)); // outside

    // Self-assignment must keep both size and bits; an assignment that dropped its own storage
    // before reading the source would fail here.
    map = map;
    EXPECT_EQ(map.Height(), 33u);
    EXPECT_FALSE(map.GetValue(0, 5));
    EXPECT_TRUE(map.GetValue(0, 6));

    // Starts with another size and other values, so the assignment has to take over the dimensions
    // as well as the cells.
    cJXCellMap<bool> other(3, 2, false);
    other = map;
    ASSERT_EQ(other.Width(), 1u);
    ASSERT_EQ(other.Height(), 33u);
    for (uint32 row = 0; row < 33; ++row)
        EXPECT_EQ(other.GetValue(0, row), map.GetValue(0, row)) << row;
}

TEST(UnknownAutoObject, AnswersOnlyTheBaseInterfaceAndGoesWithItsLastReference)
{
    // A new object already holds one reference. The successful query raises it to two, so the two
    // releases report 1 and then 0; a reference taken by the refused query would spoil that count.
    auto* object = new cJXUnknownAutoObject<std::vector<cJXString>>();
    object->Get().emplace_back("layout");
    void* out = nullptr;
    EXPECT_FALSE(object->QueryInterface(0x3AE4BEAA, &out));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(object->QueryInterface(cIHBUnknown::kIID, &out));
    EXPECT_EQ(object->Release(), 1u);
    // The leak checker reports the vector if this does not destroy it.
    EXPECT_EQ(object->Release(), 0u);
}

TEST(Allocators, AnswerTheirInterfacesAndServeTheCHeap)
{
    cJXAutoRefCount<cHBAllocatorService> service(new cHBAllocatorService);
    EXPECT_EQ(service->GetServiceID(), 0x3AE4BEA3u);
    EXPECT_EQ(service->GetServicePriority(), 9000000);
    void* out = nullptr;
    EXPECT_TRUE(service->QueryInterface(cIHBAllocatorService::kIID, &out));
    // The query added a reference, which has to be given back. The void pointer carries no type,
    // so the cast names the same interface that was asked for.
    static_cast<cIHBAllocatorService*>(out)->Release();
    EXPECT_TRUE(service->QueryInterface(cIHBSystemService::kIID, &out));
    static_cast<cIHBSystemService*>(out)->Release();

    cHBDefaultAllocator& plain = cHBStandardSTLAllocator::mAllocator;
    for (const uint32 iid : {cIHBUnknown::kIID, cIHBAllocator::kIID})
    {
        ASSERT_TRUE(plain.QueryInterface(iid, &out));
        // The process's allocator is static: its last release must not delete it.
        EXPECT_EQ(plain.Release(), 0u);
    }
    EXPECT_FALSE(plain.QueryInterface(cIHBAllocatorService::kIID, &out));

    // Writes the last of the 16 bytes, then grows the block to show that the old contents move
    // along with it.
    auto* block = static_cast<char*>(service->Allocate(16));
    block[15] = 'x';
    block = static_cast<char*>(service->Reallocate(block, 4096));
    EXPECT_EQ(block[15], 'x');
    service->Deallocate(block);
}

// Counts the slabs handed back, so a test can see a slab return to the heap.
class cCountingLargeSlabs : public cJXSlabAllocatorLarge
{
public:
    int mFreedSlabs = 0;

protected:
    void FreeBlock(void* slab) override
    {
        ++mFreedSlabs;
        // Forwarding does the actual release; counting alone would leak the slab.
        cJXSlabAllocatorLarge::FreeBlock(slab);
    }
};

// Block sizes are passed as powers of two: 14 stands for 1 << 14 = 16384 bytes, 16 for 65536.
constexpr int k16K = 14;
constexpr int k32K = 15;
constexpr int k64K = 16;

std::uintptr_t UnitOf(const void* block, const void* first)
{
    return (reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(first)) >> k16K;
}

TEST(SlabAllocator, AlignsBlocksToTheirSizeAndReturnsEmptySlabs)
{
    cCountingLargeSlabs slabs;
    void* small = slabs.Alloc(k16K);
    void* large = slabs.Alloc(k64K);
    void* middle = slabs.Alloc(k32K);
    ASSERT_TRUE(small && large && middle);
    // The small block takes unit 0, and a 64K block must begin at a multiple of four units, hence
    // 4. The 32K block only needs an even unit.
    EXPECT_EQ(UnitOf(large, small), 4u);
    EXPECT_EQ(UnitOf(middle, small) % 2, 0u);
    EXPECT_EQ(slabs.SlabCount(), 1u);

    EXPECT_EQ(slabs.Alloc(k64K + 1), nullptr);
    slabs.Free(small, k16K);
    slabs.Free(middle, k32K);
    // The 64K block still occupies the slab, so it stays until that last block is freed.
    EXPECT_EQ(slabs.mFreedSlabs, 0);
    slabs.Free(large, k64K);
    EXPECT_EQ(slabs.mFreedSlabs, 1);
    EXPECT_EQ(slabs.SlabCount(), 0u);
}

TEST(SlabAllocator, MovesFullSlabsAsideAndBackWhenABlockIsFreed)
{
    cCountingLargeSlabs slabs;
    std::vector<void*> blocks;
    // Eight 64K blocks fill one slab, so the ninth request below has to open a second.
    for (int i = 0; i < 8; ++i)
        blocks.push_back(slabs.Alloc(k64K));
    for (void* block : blocks)
        EXPECT_EQ(UnitOf(block, blocks[0]) % 4, 0u);
    EXPECT_EQ(slabs.SlabCount(), 1u);

    void* spill = slabs.Alloc(k64K); // the first slab is full
    EXPECT_EQ(slabs.SlabCount(), 2u);
    slabs.Free(spill, k64K);
    EXPECT_EQ(slabs.mFreedSlabs, 1);
    slabs.Free(blocks[3], k64K);
    // The freed block is the only hole in the first slab, so getting the same address back shows
    // that the slab is in use again.
    EXPECT_EQ(slabs.Alloc(k64K), blocks[3]);

    int stray = 0;
    slabs.Free(&stray, k16K); // not ours: ignored
    // Clear runs while the derived object is alive, so the counting override sees it; a virtual
    // call from the base destructor would not reach it. The total is one slab from the spill and
    // one from here.
    slabs.Clear();
    EXPECT_EQ(slabs.mFreedSlabs, 2);
}

TEST(SlabAllocator, SmallSlabsComeFromALargeAllocator)
{
    cCountingLargeSlabs large;
    {
        // The inner scope destroys the small allocator before the large one it borrows from. Block
        // b is deliberately still allocated then, so the slab comes back without a matching Free.
        cJXSlabAllocatorSmall small(large);
        void* a = small.Alloc(9);
        void* b = small.Alloc(14);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(large.SlabCount(), 1u);
        small.Free(a, 9);
    }
    // The small allocator gave its slabs back when it went.
    EXPECT_EQ(large.SlabCount(), 0u);
}
} // namespace
