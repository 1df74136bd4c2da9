/*
 * Checks how the slot array hands out indices: freed slots are reused in the order they were
 * freed, and the array grows only when none is left.
 */
#include "VQM000App/City/cVQMSlotArray.h"

#include <gtest/gtest.h>

namespace
{
struct SlotRecord
{
    int32 mLink = 0;
    int mValue = 0;
};
} // namespace

TEST(SlotArray, ReusesFreedSlotsOldestFirstThenGrows)
{
    cVQMSlotArray<SlotRecord> slots;
    for (int value = 0; value < 4; ++value)
        EXPECT_EQ(slots.AddSlot({7, value}), uint32(value)) << "the link is the array's, not the caller's";
    EXPECT_TRUE(slots.FreeSlot(2));
    EXPECT_TRUE(slots.FreeSlot(0));
    EXPECT_FALSE(slots.FreeSlot(2)) << "a free slot is not freed twice";
    EXPECT_FALSE(slots.FreeSlot(9));
    EXPECT_FALSE(slots.IsInUse(0));
    EXPECT_TRUE(slots.IsInUse(1));

    // Slots 2 and 0 were freed in that order and come back in it; the third addition finds none
    // free and opens slot 4.
    EXPECT_EQ(slots.AddSlot({0, 20}), 2u);
    EXPECT_EQ(slots.AddSlot({0, 10}), 0u);
    EXPECT_EQ(slots.AddSlot({0, 40}), 4u);
    EXPECT_EQ(slots[0].mValue, 10);
    EXPECT_EQ(slots[2].mValue, 20);
    EXPECT_EQ(slots.Size(), 5u);
    for (uint32 index = 0; index < slots.Size(); ++index)
        EXPECT_TRUE(slots.IsInUse(index));

    slots.Clear();
    EXPECT_EQ(slots.Size(), 0u);
    EXPECT_EQ(slots.AddSlot({}), 0u);
}
