/*
 * Checks the base services of the sound library one by one: the pool heap, the random generator,
 * the integer and series maths, mapped regions and the linked stack. The heap tests work through
 * the global sndgs.heap, which the fixture lays over a vector of its own before a test and clears
 * after it. The other tests need no fixture, and seed the generator themselves where two draws are
 * compared.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndlink.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmath.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndrandom.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndvirtual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int32 kPoolBytes = 200000;

class SndHeap : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SNDMEMI_init(mPool.data(), kPoolBytes)); }
    // The heap lives in mPool, which goes away with the fixture, so the global pointer must not
    // outlast it.
    void TearDown() override { sndgs.heap = nullptr; }

    ptrdiff_t Offset(void* block) const { return static_cast<uint8*>(block) - sndgs.heap->arena; }

    std::vector<uint8> mPool = std::vector<uint8>(kPoolBytes);
};
} // namespace

TEST_F(SndHeap, BlocksAreFirstFitInSixteenByteUnits)
{
    void* first = SNDMEMI_allocz(1);
    void* second = SNDMEMI_allocz(1);
    EXPECT_EQ(Offset(first), 0);
    EXPECT_EQ(Offset(second), 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(sndgs.heap->arena) % 16, 0u);

    // The 100 bytes round up to 112 and take offsets 32 to 143; the 40 bytes round up to 48 at
    // offset 144. Freeing third therefore leaves a gap that 112 bytes fill exactly, while the 16
    // bytes freed with second are too few for 32.
    void* third = SNDMEMI_allocz(100);
    void* fourth = SNDMEMI_allocz(40);
    SNDMEMI_free(third);
    EXPECT_EQ(SNDMEMI_allocz(112), third);
    // A block too large for the freed gap goes after the last one.
    SNDMEMI_free(second);
    EXPECT_EQ(Offset(SNDMEMI_allocz(32)), Offset(fourth) + 48);
    // The count runs downwards, one for each live block: first, third's successor, fourth and the
    // last one.
    EXPECT_EQ(sndgs.heap->count, -4);
}

TEST_F(SndHeap, FreeIgnoresWhatIsNotALiveBlock)
{
    auto* block = static_cast<uint8*>(SNDMEMI_allocz(64));
    const int32 limit = sndgs.heap->freelimit;
    // An address inside a block, null and the pool's own start must leave the limit alone. The
    // real free gives back one 16-byte descriptor, and repeating it must not give back another.
    SNDMEMI_free(block + 16);
    SNDMEMI_free(nullptr);
    SNDMEMI_free(mPool.data());
    EXPECT_EQ(sndgs.heap->freelimit, limit);
    SNDMEMI_free(block);
    SNDMEMI_free(block);
    EXPECT_EQ(sndgs.heap->freelimit, limit + 16);
    EXPECT_EQ(sndgs.heap->count, 0);
}

TEST_F(SndHeap, FullPoolRefusesAndHighWaterNeverFalls)
{
    EXPECT_EQ(SNDMEMI_restore(), 0);
    std::vector<void*> blocks;
    for (void* block = SNDMEMI_allocz(1000); block != nullptr; block = SNDMEMI_allocz(1000))
        blocks.push_back(block);
    // Each block costs its 1008 bytes and a 16-byte descriptor below the
    // first limit of length - 63.
    EXPECT_EQ(blocks.size(), static_cast<size_t>((kPoolBytes - 63 + 16) / (1008 + 16)));
    const int32 high = SNDMEMI_restore();
    EXPECT_GE(high, 95);
    for (void* block : blocks)
        SNDMEMI_free(block);
    // The figure is a peak, so freeing all blocks does not lower it.
    EXPECT_EQ(SNDMEMI_restore(), high);
    EXPECT_NE(SNDMEMI_allocz(1000), nullptr);
}

TEST(SndRandom, RangeIsClampedAndHalfOpen)
{
    SNDI_randomseed(0);
    const uint32 first = iSNDrandom();
    SNDI_randomseed(0);
    EXPECT_EQ(iSNDrandom(), first);
    for (int draw = 0; draw < 1000; ++draw)
    {
        EXPECT_EQ(randrange(0), 0);
        const int32 wide = randrange(100000);
        EXPECT_GE(wide, -65536);
        EXPECT_LT(wide, 65536);
        // A range of 10 yields -10 to 9: the lower bound can be drawn, the upper cannot.
        const int32 narrow = randrange(10);
        EXPECT_GE(narrow, -10);
        EXPECT_LT(narrow, 10);
    }
    // The same draws as a range of 65536.
    SNDI_randomseed(7);
    const int32 clamped = randrange(100000);
    SNDI_randomseed(7);
    EXPECT_EQ(randrange(65536), clamped);
}

TEST(SndNumbers, SineTableAndQuadrants)
{
    EXPECT_EQ(sndsintbl[0], 0);
    EXPECT_EQ(sndsintbl[1], 402);
    EXPECT_EQ(sndsintbl[128], 46340);
    EXPECT_EQ(sndsintbl[256], 65535);
    struct
    {
        // A full turn is 1024 steps and the table covers a quarter of it, so 640 mirrors entry 128
        // with its sign turned, and 1280 wraps round to 256.
        int32 angle, sine;
    } const cases[] = {{0, 0},       {256, 65535}, {512, 0}, {768, -65535}, {1024 + 256, 65535},
                       {128, 46340}, {640, -46340}};
    for (const auto& c : cases)
        EXPECT_EQ(iSNDsin(c.angle), c.sine) << c.angle;
}

TEST(SndNumbers, PrimesAndIntegerHelpers)
{
    // 22050 * 50 / 1000 is 1102.5, and 1103 is the next prime. A product of 1 gives 3, and 7 is
    // kept since it is prime already.
    EXPECT_EQ(SNDI_findprime(22050, 50), 1103);
    EXPECT_EQ(SNDI_findprime(1000, 1), 3);
    EXPECT_EQ(SNDI_findprime(1000, 7), 7);
    EXPECT_EQ(SNDI_findmult16(22050, 800), 16 * 1103);
    // Coarser than a floored root, which would be 3 for 11 as well.
    EXPECT_EQ(SNDI_cheapsqrt(12), 3);
    EXPECT_EQ(SNDI_cheapsqrt(13), 3);
    EXPECT_EQ(SNDI_cheapsqrt(11), 2);
    // The product needs more than 32 bits, so it must survive as a 64-bit value between the two
    // calls.
    EXPECT_EQ(iSNDdivu64(iSNDmulu64(0xFFFFFFFF, 3), 3), 0xFFFFFFFFu);
    EXPECT_EQ(iSNDdivu64(1000, 0), 0u);
    EXPECT_EQ(SNDI_clipint32(5, 0, 3), 3);
    EXPECT_EQ(SNDI_clipint32(-5, 0, 3), 0);
}

TEST(SndNumbers, SeriesFollowTheLibraryFunctions)
{
    for (float x = 0.0f; x <= 3.0f; x += 0.25f)
    {
        EXPECT_NEAR(SNDI_sin(x), std::sin(x), 1e-4f) << x;
        EXPECT_NEAR(SNDI_cos(x), std::cos(x), 1e-4f) << x;
    }
    EXPECT_NEAR(SNDI_sin(6.2831855f + 1.0f), std::sin(1.0f), 1e-4f);
    for (float x = -0.5f; x <= 0.5f; x += 0.125f)
        EXPECT_NEAR(SNDI_rootof1plusx(x), std::sqrt(1.0f + x), 1e-3f) << x;
}

TEST(SndRegions, MappedRegionsAreFreedOnce)
{
    void* region = VirtualAlloc(nullptr, 65536, 0, 0);
    ASSERT_NE(region, nullptr);
    // Writing the last byte shows that the region is usable over its full size.
    static_cast<uint8*>(region)[65535] = 1;
    int32 unknown = 0;
    EXPECT_EQ(VirtualFree(&unknown, 0, 0), 0);
    EXPECT_EQ(VirtualFree(region, 0, 0), 1);
    EXPECT_EQ(VirtualFree(region, 0, 0), 0);
}

TEST(SndLinks, StackPopsTheLastPushed)
{
    SNDLINKLIST list{};
    SNDLINKNODE a{}, b{};
    SNDLINKI_push(&list, &a);
    SNDLINKI_push(&list, &b);
    EXPECT_EQ(list.count, 2);
    // Pushing adds at the head, so the tail stays at the first node pushed until the list runs
    // empty.
    EXPECT_EQ(list.tail, &a);
    EXPECT_EQ(SNDLINKI_pop(&list), &b);
    EXPECT_EQ(SNDLINKI_pop(&list), &a);
    EXPECT_EQ(SNDLINKI_pop(&list), nullptr);
    EXPECT_EQ(list.tail, nullptr);
}
