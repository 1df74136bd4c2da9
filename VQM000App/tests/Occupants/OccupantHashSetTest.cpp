/*
 * Checks a set of pointers in its two forms, a small array that reports no buckets and, from the
 * 17th element on, a hash table that is rebuilt as it grows.
 */
#include "VQM000App/Occupants/cVQMOccupantHashSet.h"

#include <gtest/gtest.h>

namespace
{
// Makes distinct addresses 16 bytes apart; the test never dereferences them, so no objects need to
// exist.
const void* Address(uintptr_t n)
{
    return reinterpret_cast<const void*>(n * 16);
}

TEST(OccupantHashSet, GrowsFromArrayToTableAndClearsBackToArray)
{
    cVQMOccupantHashSet set;
    for (uintptr_t n = 1; n <= 16; ++n)
        EXPECT_TRUE(set.insert(Address(n)));
    EXPECT_EQ(set.bucket_count(), 0u);
    EXPECT_FALSE(set.insert(Address(3)));
    EXPECT_TRUE(set.insert(Address(17)));
    EXPECT_EQ(set.bucket_count(), 17u);
    // More insertions than buckets since the last rebuild: 2 x 17 + 1.
    for (uintptr_t n = 18; n <= 40; ++n)
        EXPECT_TRUE(set.insert(Address(n)));
    EXPECT_EQ(set.bucket_count(), 35u);
    // Past a pool block of nodes, everything is still found once.
    for (uintptr_t n = 41; n <= 600; ++n)
        set.insert(Address(n));
    EXPECT_EQ(set.size(), 600u);
    // Each repeat must be refused, which shows that no rebuild lost an element.
    for (uintptr_t n = 1; n <= 600; ++n)
        EXPECT_FALSE(set.insert(Address(n))) << n;
    EXPECT_FALSE(set.contains(Address(601)));

    set.clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_EQ(set.bucket_count(), 0u);
    EXPECT_FALSE(set.contains(Address(5)));
    for (uintptr_t n = 1; n <= 300; ++n)
        EXPECT_TRUE(set.insert(Address(n)));
    EXPECT_TRUE(set.contains(Address(300)));
}
} // namespace
