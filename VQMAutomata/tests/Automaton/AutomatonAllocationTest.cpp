/*
 * Counts heap allocations while 20 walkers run for 100 frames and expects none. It is built only
 * with the address sanitizer, whose hooks report each allocation, and a flag limits the count to
 * the frames and a probe before them.
 */
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <atomic>
#include <cstddef>

// The sanitizer runtime's allocation hooks; its header ships with clang only.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace
{
std::atomic<bool> sbCountAutomatonAllocations{false};
std::atomic<int> snAutomatonAllocations{0};

void CountAutomatonAllocation(const volatile void*, size_t)
{
    // Runs inside the allocator, on whichever thread allocates, so it must not allocate itself.
    if (sbCountAutomatonAllocations.load(std::memory_order_relaxed))
        snAutomatonAllocations.fetch_add(1, std::memory_order_relaxed);
}

void IgnoreAutomatonFree(const volatile void*) {}

TEST(AutomatonAllocationTest, SteadyFramesAllocateNothing)
{
    // The hooks stay for the life of the process, so the static keeps a repeated run from
    // installing them twice.
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(CountAutomatonAllocation, IgnoreAutomatonFree) != 0;
    ASSERT_TRUE(installed);

    cAutomatonWorld world;
    std::vector<cTestAutomaton*> walkers;
    for (int i = 0; i < 20; ++i)
    {
        cTestAutomaton* walker = new cTestAutomaton;
        walker->AddRef();
        walker->Init();
        const float start[3] = {float(10 * i), 0.0f, 10.0f};
        const float destination[3] = {float(10 * i), 0.0f, 5000.0f};
        walker->MoveTo(start, nullptr);
        walker->SetDestination(destination);
        walker->SetSelfControlling(true);
        walkers.push_back(walker);
    }
    sbCountAutomatonAllocations = true;
    // The volatile pointer keeps the compiler from dropping the unused new and delete.
    int* volatile probe = new int(1); // the hook must see allocations at all
    delete probe;
    const int probed = snAutomatonAllocations.exchange(0);
    ASSERT_GT(probed, 0);
    for (int frame = 0; frame < 100; ++frame)
        for (cTestAutomaton* walker : walkers)
            walker->DoAnimationTick(uint32(frame), 33.0f);
    sbCountAutomatonAllocations = false;
    EXPECT_EQ(snAutomatonAllocations.load(), 0);
    // Of 2000 ticks more than 1900 must move a walker, so standing still cannot explain the zero.
    EXPECT_GT(world.mOccupants.mMoves, 100 * 19);
    for (cTestAutomaton* walker : walkers)
        walker->Release();
}
} // namespace
#endif
