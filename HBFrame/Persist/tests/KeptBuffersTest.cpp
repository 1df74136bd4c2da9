/*
 * Exercises a pool of byte vectors kept for reuse: which buffer a request gets, which buffers are
 * refused or pushed out, and whether threads can share one pool. Buffers are told apart by
 * capacity, so the checks compare capacities and the total of kept bytes.
 */
#include "HBFrame/Persist/cHBDBKeptBuffers.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr size_t kSmallest = cHBDBKeptBuffers::kSmallest;
constexpr size_t kMost = cHBDBKeptBuffers::kMostBytes;

std::vector<uint8> Buffer(size_t capacity)
{
    std::vector<uint8> buffer;
    buffer.reserve(capacity);
    // Half filled, so an empty vector from Take shows that the pool cleared it.
    buffer.resize(capacity / 2, 7);
    return buffer;
}
} // namespace

TEST(KeptBuffers, TakeHandsOutTheSmallestKeptBufferThatIsLargeEnoughAndEmpty)
{
    cHBDBKeptBuffers kept;
    kept.Give(Buffer(4 * kSmallest));
    kept.Give(Buffer(2 * kSmallest));
    kept.Give(Buffer(8 * kSmallest));
    EXPECT_EQ(kept.KeptBytes(), 14 * kSmallest);

    // Of the kept 2, 4 and 8 units, 4 is the smallest that holds 3, which leaves 14 - 4 = 10.
    const std::vector<uint8> taken = kept.Take(3 * kSmallest);
    EXPECT_EQ(taken.capacity(), 4 * kSmallest);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(kept.KeptBytes(), 10 * kSmallest);
    EXPECT_EQ(kept.Take(9 * kSmallest).capacity(), 0u);
    EXPECT_EQ(kept.Take(0).capacity(), 2 * kSmallest);
}

TEST(KeptBuffers, KeepsNoSmallOrOversizedBufferAndStaysWithinItsBound)
{
    cHBDBKeptBuffers kept;
    kept.Give(Buffer(kSmallest - 1));
    kept.Give(Buffer(kMost + 1));
    EXPECT_EQ(kept.KeptBytes(), 0u);

    // A larger buffer pushes smaller ones out; a smaller one that does not
    // fit is dropped instead.
    kept.Give(Buffer(kMost / 4));
    kept.Give(Buffer(kMost / 2));
    kept.Give(Buffer(kMost / 2));
    // A quarter and two halves would make 1.25 times the bound, so the quarter goes and two halves
    // fill it exactly.
    EXPECT_EQ(kept.KeptBytes(), kMost);
    kept.Give(Buffer(kMost / 8));
    EXPECT_EQ(kept.KeptBytes(), kMost);
    EXPECT_EQ(kept.Take(kMost / 4).capacity(), kMost / 2);

    kept.FreeAll();
    EXPECT_EQ(kept.KeptBytes(), 0u);
    EXPECT_EQ(kept.Take(0).capacity(), 0u);
}

TEST(KeptBuffers, ThreadsTakeAndGiveBackWithoutLosingOrSharingABuffer)
{
    cHBDBKeptBuffers kept;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&kept, t]
            {
                for (int i = 0; i < 200; ++i)
                {
                    std::vector<uint8> buffer = kept.Take(kSmallest);
                    // A miss returns a vector without enough capacity, so the thread makes its
                    // own.
                    if (buffer.capacity() < kSmallest)
                        buffer.reserve(kSmallest);
                    // Written by this thread alone while it holds it.
                    buffer.assign(kSmallest, uint8(t));
                    kept.Give(std::move(buffer));
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    // A thread holds at most one buffer and makes a new one only on a miss, so four threads never
    // need more than four.
    EXPECT_LE(kept.KeptBytes(), 4 * kSmallest);
    EXPECT_EQ(kept.KeptBytes() % kSmallest, 0u);
}
