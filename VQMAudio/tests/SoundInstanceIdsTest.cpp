/*
 * Checks that instance ids count upward, pass over zero and a reserved block, and stay unique when
 * two threads draw from one counter.
 */
#include "VQMAudio/Manager/cVQMSoundInstanceIds.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(SoundInstanceIds, CountFromOneAndSkipZeroAndTheTorchesIds)
{
    struct Case
    {
        uint32 first;
        uint32 expected[3];
    };
    // After 1535 the count jumps over 1536 to 1539, and after 0xFFFFFFFF it wraps past 0 to 1.
    const Case cases[] = {{1, {1, 2, 3}},
                          {0, {1, 2, 3}},
                          {1534, {1534, 1535, 1540}},
                          {0xFFFFFFFE, {0xFFFFFFFE, 0xFFFFFFFF, 1}}};
    for (const Case& c : cases)
    {
        cVQMSoundInstanceIds ids(c.first);
        for (uint32 expected : c.expected)
            EXPECT_EQ(ids.Next(), expected) << "from " << c.first;
    }
}

// The sound thread, the main thread and the automata draw at once.
TEST(SoundInstanceIds, AreNeverHandedOutTwiceAcrossThreads)
{
    constexpr int kPerThread = 5000;
    cVQMSoundInstanceIds ids;
    // Each thread fills its own list, so the id counter is all they share; the lists are read
    // together after the join.
    std::vector<uint32> drawn[2];
    std::thread other(
        [&]
        {
            for (int i = 0; i < kPerThread; ++i)
                drawn[1].push_back(ids.Next());
        });
    for (int i = 0; i < kPerThread; ++i)
        drawn[0].push_back(ids.Next());
    other.join();
    std::set<uint32> all(drawn[0].begin(), drawn[0].end());
    all.insert(drawn[1].begin(), drawn[1].end());
    // A set drops duplicates, so it reaches 10000 entries just when no id was drawn twice.
    EXPECT_EQ(all.size(), size_t(2 * kPerThread));
    EXPECT_EQ(all.count(cVQMSoundInstanceIds::kFirstReserved), 0u);
}
