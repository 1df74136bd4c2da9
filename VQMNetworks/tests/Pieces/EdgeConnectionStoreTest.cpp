/*
 * Checks how the store spreads edge words over one primary slot and an array of extra entries, one
 * entry for each network type. Most tests set a few types in a chosen order and then look at the
 * slot, the array and the combined word, because the order of the calls decides where a type ends
 * up. The last test writes a store to memory, reads it back, and then reads damaged copies into a
 * filled store that must stay as it was.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMEdgeConnectionStore.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using eType = cIVQMNetworkManager::eNetworkType;
using Entries = std::vector<std::pair<uint32, uint32>>;

// The extra entries in array order.
Entries Extras(const cVQMEdgeConnectionStore& store)
{
    Entries entries;
    for (int i = 0; i < store.GetExtraCount(); ++i)
        entries.emplace_back(store.GetExtra(i).type, store.GetExtra(i).edgeWord);
    return entries;
}

// The bytes double as a way to compare two stores, primary slot and extra entries together.
std::vector<uint8> Written(const cVQMEdgeConnectionStore& store)
{
    cJXMemOStream out;
    EXPECT_TRUE(store.Write(out));
    return out.GetBytes();
}
} // namespace

TEST(EdgeConnectionStore, KeepsTheFirstTypeInPlaceAndFurtherTypesInTheArray)
{
    cVQMEdgeConnectionStore store;
    store.SetEdgeTypeConfig(eType::kRoad, 0x00020002);
    store.SetEdgeTypeConfig(eType::kRail, 0x02000200);
    // Road already holds the primary slot, so this replaces its word and leaves rail in the array.
    store.SetEdgeTypeConfig(eType::kRoad, 0x00000202);
    EXPECT_EQ(store.GetPrimaryType(), eType::kRoad);
    EXPECT_EQ(store.GetPrimaryConfig(), 0x00000202u);
    EXPECT_EQ(Extras(store), (Entries{{eType::kRail, 0x02000200}}));
    EXPECT_EQ(store.GetEdgeTypeConfig(eType::kRail), 0x02000200u);
    EXPECT_EQ(store.GetEdgeTypeConfig(eType::kPipe), 0u);
    // The combined word is the bitwise OR of all the types: 0x00000202 | 0x02000200 = 0x02000202.
    EXPECT_EQ(store.GetCombinedEdgeTypeConfig(), 0x02000202u);
}

TEST(EdgeConnectionStore, AZeroPrimaryWordFreesThePrimarySlot)
{
    cVQMEdgeConnectionStore store;
    // Setting a zero word must not claim the slot, or rail would land in the array instead.
    store.SetEdgeTypeConfig(eType::kRoad, 0);
    store.SetEdgeTypeConfig(eType::kRail, 0x00020002);
    EXPECT_EQ(store.GetPrimaryType(), eType::kRail);
    EXPECT_EQ(store.GetExtraCount(), 0);
    EXPECT_EQ(store.GetEdgeTypeConfig(eType::kRoad), 0u);
}

TEST(EdgeConnectionStore, ATypeTakingTheFreePrimarySlotLeavesNoExtraEntryBehind)
{
    // A road/rail crossing whose road is removed, then the rail changes twice.
    cVQMEdgeConnectionStore store;
    store.SetEdgeTypeConfig(eType::kRoad, 0x00020002);
    store.SetEdgeTypeConfig(eType::kPipe, 0x04000400);
    store.SetEdgeTypeConfig(eType::kRail, 0x02000200);
    store.SetEdgeTypeConfig(eType::kRoad, 0);
    // Rail sits in the array while the primary slot is free. Setting it moves it into the slot,
    // and its old entry must go, or 0x02000200 would linger beside the new word.
    store.SetEdgeTypeConfig(eType::kRail, 0x00000200);
    EXPECT_EQ(store.GetPrimaryType(), eType::kRail);
    EXPECT_EQ(store.GetPrimaryConfig(), 0x00000200u);
    EXPECT_EQ(Extras(store), (Entries{{eType::kPipe, 0x04000400}}));
    EXPECT_EQ(store.GetCombinedEdgeTypeConfig(), 0x04000600u);
    // With rail cleared only pipe may remain. A leftover rail entry would show here as 0x02000200
    // in the combined word.
    store.SetEdgeTypeConfig(eType::kRail, 0);
    EXPECT_EQ(store.GetCombinedEdgeTypeConfig(), 0x04000400u);
    EXPECT_EQ(Extras(store), (Entries{{eType::kPipe, 0x04000400}}));
}

TEST(EdgeConnectionStore, ClearingAnExtraEntryMovesTheLastIntoItsPlace)
{
    cVQMEdgeConnectionStore store;
    store.SetEdgeTypeConfig(eType::kRoad, 1);
    store.SetEdgeTypeConfig(eType::kRail, 2);
    store.SetEdgeTypeConfig(eType::kPipe, 3);
    store.SetEdgeTypeConfig(eType::kAvenue, 4);
    // The array held rail, pipe, avenue. Avenue, the last, fills rail's place, so the order
    // becomes avenue, pipe.
    store.SetEdgeTypeConfig(eType::kRail, 0);
    EXPECT_EQ(Extras(store), (Entries{{eType::kAvenue, 4}, {eType::kPipe, 3}}));
    store.SetEdgeTypeConfig(eType::kMonorail, 0); // absent: left alone
    store.SetEdgeTypeConfig(eType::kAvenue, 0);
    store.SetEdgeTypeConfig(eType::kPipe, 0);
    EXPECT_EQ(store.GetExtraCount(), 0);
    EXPECT_EQ(store.GetEdgeTypeConfig(eType::kPipe), 0u);
}

TEST(EdgeConnectionStore, RaisedWordCombinesOnlyRaisedTypes)
{
    cVQMEdgeConnectionStore store;
    store.SetEdgeTypeConfig(eType::kHighway, 0x01);
    store.SetEdgeTypeConfig(eType::kRoad, 0x0200);
    store.SetEdgeTypeConfig(eType::kMonorail, 0x030000);
    // Highway and monorail count as raised, 0x01 | 0x030000 = 0x030001. Road's 0x0200 is left out.
    EXPECT_EQ(store.GetRaisedEdgeTypeConfig(), 0x030001u);
}

TEST(EdgeConnectionStore, CopiesAreDeep)
{
    cVQMEdgeConnectionStore store;
    store.SetEdgeTypeConfig(eType::kRoad, 1);
    store.SetEdgeTypeConfig(eType::kRail, 2);
    cVQMEdgeConnectionStore copy(store);
    // Changes an extra entry of the source after the copy. If both shared one array, the copy
    // would read 5 instead of 2.
    store.SetEdgeTypeConfig(eType::kRail, 5);
    EXPECT_EQ(copy.GetEdgeTypeConfig(eType::kRail), 2u);
    copy = store;
    EXPECT_EQ(Written(copy), Written(store));
}

TEST(EdgeConnectionStore, RecordRoundTripsAndRefusesOtherVersionsAndShortRecords)
{
    cVQMEdgeConnectionStore store;
    store.SetEdgeTypeConfig(eType::kRoad, 0x00020002);
    store.SetEdgeTypeConfig(eType::kRail, 0x02000200);
    store.SetEdgeTypeConfig(eType::kSubway, 0x04040404);
    const std::vector<uint8> bytes = Written(store);
    // 18 bytes: the version in 0 and 1, a single byte at 2, the primary type at 3 with its word in
    // 4 to 7, then two extra entries of five bytes each, a type and its word.
    ASSERT_EQ(bytes.size(), 2u + 1 + 1 + 4 + 2 * 5);

    cVQMEdgeConnectionStore read;
    cJXMemIStream in(bytes.data(), uint32(bytes.size()));
    ASSERT_TRUE(read.Read(in));
    EXPECT_EQ(Written(read), bytes);

    cVQMEdgeConnectionStore kept;
    kept.SetEdgeTypeConfig(eType::kPipe, 7);
    kept.SetEdgeTypeConfig(eType::kRail, 8);
    const std::vector<uint8> keptBytes = Written(kept);
    std::vector<uint8> version1 = bytes;
    version1[0] = 1;
    // One byte short, so the record ends inside the last extra entry's word.
    const std::vector<uint8> truncated(bytes.begin(), bytes.end() - 1);
    // The primary type byte sits at 3, the extra entries' type bytes at 8 and 13.
    std::vector<uint8> extraNamesPrimary = bytes;
    // The last extra entry now repeats the primary type. A type may appear only once in a record,
    // whether in the slot or in the array.
    extraNamesPrimary[13] = bytes[3];
    std::vector<uint8> extraNamedTwice = bytes;
    extraNamedTwice[13] = bytes[8];
    for (const auto& bad : {version1, truncated, extraNamesPrimary, extraNamedTwice})
    {
        cJXMemIStream badIn(bad.data(), uint32(bad.size()));
        EXPECT_FALSE(kept.Read(badIn));
        // A refused record must leave the store untouched, including when the damage only shows in
        // the last entry, after the earlier ones have been read.
        EXPECT_EQ(Written(kept), keptBytes);
    }
}
