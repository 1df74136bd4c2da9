/*
 * Checks the package index against a std::map that receives the same operations, then checks that
 * entries keep their address. Keys and values come from a generator with a fixed seed, so a
 * failure repeats exactly. Lookups are compared after every step, the ordered listing once at the
 * end.
 */
#include "HBFrame/Persist/cHBDBPackedFileIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

using Key = cHBPersistResourceKey;

namespace
{
using Info = cHBDBPackedFileIndex::RecordDataInfo;

// Few distinct keys, so that probe runs collide and wrap, and erasures must
// shift entries back; the index must agree with a plain ordered map
// throughout, both in lookups and in its ordered listing.
TEST(PackedFileIndex, AgreesWithAMapThroughInsertsAndErasures)
{
    std::mt19937 engine(11);
    const auto random = [&engine] { return uint32(engine()); };
    cHBDBPackedFileIndex index;
    std::map<Key, Info, ResourceKeyOrder> expected;
    for (int step = 0; step < 40000; ++step)
    {
        // 3 * 4 * 64 gives 768 possible keys for 40000 steps, so duplicates and erasures of
        // present keys are frequent.
        const Key key{random() % 3, random() % 4, random() % 64};
        if (random() % 3 == 0)
        {
            index.Erase(key);
            expected.erase(key);
        }
        else
        {
            const Info info{uint32(step), random() % 100};
            // emplace keeps the old value when the key exists, so Insert must likewise return
            // false and leave the first info in place.
            EXPECT_EQ(index.Insert(key, info), expected.emplace(key, info).second);
        }
        const Key probe{random() % 3, random() % 4, random() % 64};
        const Info* found = index.Find(probe);
        const auto wanted = expected.find(probe);
        ASSERT_EQ(found != nullptr, wanted != expected.end());
        if (found)
        {
            EXPECT_EQ(std::pair(found->position, found->size),
                      std::pair(wanted->second.position, wanted->second.size));
        }
    }
    ASSERT_EQ(index.size(), expected.size());
    auto wanted = expected.begin();
    for (const auto& [key, info] : index)
    {
        EXPECT_EQ(key, wanted->first);
        // Compares addresses: iteration and lookup must reach the same stored object, not equal
        // copies.
        EXPECT_EQ(index.Find(key), &info);
        ++wanted;
    }
}

// Callers may hold the pointer from Find across growth and erasure of other keys, so neither may
// move an entry.
TEST(PackedFileIndex, AnEntryStaysPutWhileOthersComeAndGo)
{
    cHBDBPackedFileIndex index;
    index.Insert({1, 2, 3}, {40, 50});
    const Info* kept = index.Find({1, 2, 3});
    for (uint32 i = 0; i < 5000; ++i)
        index.Insert({1, 2, 100 + i}, {i, i});
    for (uint32 i = 0; i < 5000; i += 2)
        index.Erase({1, 2, 100 + i});
    EXPECT_EQ(index.Find({1, 2, 3}), kept);
    EXPECT_EQ(kept->position, 40u);
    EXPECT_FALSE(index.Find({1, 2, 100}));
    EXPECT_TRUE(index.Find({1, 2, 101}));
}
} // namespace
