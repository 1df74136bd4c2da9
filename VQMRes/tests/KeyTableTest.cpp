/*
 * Checks the resource key table, the enumerator made from it and the filter that matches on type
 * and group. Tables are filled through TableOf and read back through EntriesOf as plain vectors,
 * so a test compares contents and order in one step. Enumerators are drained through Remaining,
 * which moves their position to the end. Keys are written as type, group, instance throughout,
 * while the word arrays given to AddEntries put the group first.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMRes/Exemplars/cKZResFilterFixedGroupAndTypeId.h"
#include "VQMRes/Exemplars/cKZResKeyEnumerator.h"
#include "VQMRes/Exemplars/cKZResKeyTable.h"
#include "VQMRes/tests/PropertyAnswers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Keys = std::vector<cHBPersistResourceKey>;

const Keys kThreeKeys{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

// The counted pointer it returns owns the table, so a caller that uses the result as a temporary
// loses the table at the end of the statement.
cJXAutoRefCount<cKZResKeyTable> TableOf(const Keys& keys)
{
    cJXAutoRefCount<cKZResKeyTable> table(new cKZResKeyTable);
    for (const cHBPersistResourceKey& key : keys)
        table->AddEntry(key);
    return table;
}

// The callback is a plain function pointer, so the lambda captures nothing and gets the vector
// through the data argument.
Keys EntriesOf(cIKZResKeyTable& table)
{
    Keys keys;
    table.EnumEntries([](const cHBPersistResourceKey& key, void* data)
                      { static_cast<Keys*>(data)->push_back(key); },
                      &keys);
    return keys;
}

// Every key an enumerator still has, fetched one at a time.
Keys Remaining(cIKZResKeyEnumerator& enumerator)
{
    // Next returns true just when it delivers as many keys as asked for. Asking for one at a time
    // therefore ends the loop exactly at the end, with no partly filled batch to lose.
    Keys keys;
    cHBPersistResourceKey* key = nullptr;
    uint32 fetched = 0;
    while (enumerator.Next(1, &key, fetched))
        keys.push_back(*key);
    return keys;
}

TEST(KeyTableTest, SetEntryPastTheEndGrowsWithZeroKeys)
{
    auto table = TableOf({});
    // Setting index 5 in an empty table makes six entries: 0 to 4 are default keys and the last is
    // the one given.
    table->SetEntry(5, {9, 9, 9});
    Keys expected(5);
    expected.emplace_back(9, 9, 9);
    EXPECT_EQ(EntriesOf(*table), expected);

    cHBPersistResourceKey key(1, 1, 1);
    table->GetEntry(6, key);
    EXPECT_EQ(key, cHBPersistResourceKey(1, 1, 1)) << "an entry past the end leaves the key alone";
}

TEST(KeyTableTest, AddEntriesTakesGroupTypeInstanceTriplesOfWords)
{
    // Seven words make two triples and the odd seventh is dropped. The first triple 1, 2, 3 is
    // group 1, type 2, instance 3, hence the key {2, 1, 3}.
    const struct
    {
        std::vector<uint32> words;
        Keys expected;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, {{2, 1, 3}, {5, 4, 6}}},
        {{1, 2}, {}},
        {{}, {}},
    };
    for (const auto& c : cases)
    {
        cKZProperty property;
        property.RefUint32(c.words.data(), uint32(c.words.size()));
        auto table = TableOf({});
        table->AddEntries(&property);
        EXPECT_EQ(EntriesOf(*table), c.expected) << c.words.size() << " words";
    }
}

TEST(KeyTableTest, AddEntriesReadsOnlyArraysOf32BitIntegers)
{
    // Twelve bytes, and the three floats below, would be long enough for a triple, so it is the
    // element type that must turn them away. The last property has the right type but is no array.
    const uint8 bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    cKZProperty narrow;
    narrow.RefUint8(bytes, 12);
    const float reals[3] = {1, 2, 3};
    cKZProperty real;
    real.RefFloat32(reals, 3);
    cKZProperty scalar;
    scalar.SetValUint32(7);
    auto table = TableOf({});
    table->AddEntries(&narrow);
    table->AddEntries(&real);
    table->AddEntries(&scalar);
    table->AddEntries(nullptr);
    EXPECT_EQ(table->Size(), 0u);
}

TEST(KeyTableTest, RemoveEntryByIndexOrFirstEqualKey)
{
    auto table = TableOf({{1, 1, 1}, {2, 2, 2}, {1, 1, 1}});
    // Index 3 is one past the end and the key below is not in the table; both calls leave the
    // three entries alone.
    table->RemoveEntry(3);
    table->RemoveEntry(cHBPersistResourceKey(5, 5, 5));
    EXPECT_EQ(table->Size(), 3u);
    // Two entries equal this key and the first goes; the later one keeps its place after {2, 2,
    // 2}.
    table->RemoveEntry(cHBPersistResourceKey(1, 1, 1));
    EXPECT_EQ(EntriesOf(*table), (Keys{{2, 2, 2}, {1, 1, 1}}));
    table->RemoveEntry(0u);
    EXPECT_EQ(EntriesOf(*table), (Keys{{1, 1, 1}}));
}

TEST(KeyTableTest, StreamFormRoundTripsAndIsCountThenTypeGroupInstance)
{
    auto table = TableOf(kThreeKeys);
    cJXMemOStream out;
    ASSERT_TRUE(table->Write(out));
    const std::vector<uint8>& bytes = out.GetBytes();
    // A four-byte count and then three four-byte words a key: 4 + 3 * 12 = 40 bytes. The low byte
    // comes first, so bytes 4 and 8 hold the first key's type and group.
    ASSERT_EQ(bytes.size(), 4u + 3 * 12);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[8], 2);

    // The copy starts with a key of its own to show that reading replaces the contents instead of
    // adding to them.
    auto copy = TableOf({{42, 42, 42}});
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(copy->Read(in));
    EXPECT_EQ(EntriesOf(*copy), kThreeKeys);
}

TEST(KeyTableTest, TruncatedStreamFailsKeepingTheKeysThatArrived)
{
    // The last key is cut short; the second stream claims four billion keys.
    std::vector<uint8> cut = {3, 0, 0, 0};
    // Each value becomes a four-byte word, low byte first. Seven words are two whole keys and a
    // third of the next, which must not appear in the table.
    for (uint8 word : {1, 2, 3, 4, 5, 6, 7})
        cut.insert(cut.end(), {word, 0, 0, 0});
    // The count is 0xFFFFFFFF but the data ends after one key, so reading cannot rely on the count
    // for the number of keys that follow.
    const std::vector<uint8> huge = {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    const struct
    {
        const std::vector<uint8>& bytes;
        Keys expected;
    } cases[] = {{cut, {{1, 2, 3}, {4, 5, 6}}}, {huge, {{1, 2, 3}}}};
    for (const auto& c : cases)
    {
        auto table = TableOf({});
        cJXMemIStream in(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(table->Read(in));
        EXPECT_EQ(EntriesOf(*table), c.expected);
    }
}

TEST(KeyTableTest, AnswersItsInterfacesAndClassID)
{
    auto table = TableOf({});
    for (uint32 iid : {cIHBUnknown::kIID, cIKZResKeyTable::kIID, cIHBSerializable::kIID})
    {
        cJXAutoRefCount<cIHBUnknown> answer;
        EXPECT_TRUE(table->QueryInterface(iid, answer.AsPPVoidParam())) << iid;
    }
    void* none = nullptr;
    EXPECT_FALSE(table->QueryInterface(cIKZResKeyEnumerator::kIID, &none));
    EXPECT_EQ(table->GetHBCLSID(), 0x67336285u);
}

TEST(KeyEnumeratorTest, NextFetchesWhatRemains)
{
    cJXAutoRefCount<cIKZResKeyEnumerator> enumerator;
    // The table is a temporary released after this statement, yet the enumerator must go on
    // delivering its keys.
    ASSERT_TRUE(TableOf(kThreeKeys)->CreateEnumerator(Slot(enumerator)));
    cHBPersistResourceKey* keys[2] = {};
    uint32 fetched = 0;
    EXPECT_TRUE(enumerator->Next(2, keys, fetched));
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(*keys[1], kThreeKeys[1]);
    // One key is left for a request of two. The call returns false but still hands that key over,
    // so a caller has to look at the fetched count before dropping the result.
    EXPECT_FALSE(enumerator->Next(2, keys, fetched));
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(*keys[0], kThreeKeys[2]);
}

TEST(KeyEnumeratorTest, SkipNeedsAKeyLeftAfterIt)
{
    // Of three keys, skipping two leaves the third. Skipping three would leave none, so it fails
    // and the position stays at the first key.
    const struct
    {
        uint32 skip;
        bool skipped;
        Keys remaining;
    } cases[] = {{2, true, {kThreeKeys[2]}}, {3, false, kThreeKeys}, {0, true, kThreeKeys}};
    for (const auto& c : cases)
    {
        cKZResKeyEnumerator enumerator(kThreeKeys);
        EXPECT_EQ(enumerator.Skip(c.skip), c.skipped) << c.skip;
        EXPECT_EQ(Remaining(enumerator), c.remaining) << c.skip;
    }
}

TEST(KeyEnumeratorTest, KeepsItsSnapshotAndClonesFromTheStart)
{
    auto table = TableOf(kThreeKeys);
    cJXAutoRefCount<cIKZResKeyEnumerator> enumerator;
    ASSERT_TRUE(table->CreateEnumerator(Slot(enumerator)));
    // Emptying the table after the enumerator is made must not shorten what it delivers.
    table->Clear();
    ASSERT_TRUE(enumerator->Skip(2));

    cJXAutoRefCount<cIKZResKeyEnumerator> clone;
    ASSERT_TRUE(enumerator->Clone(Slot(clone)));
    // The original stands at its third key, but the clone begins at the first.
    EXPECT_EQ(Remaining(*clone), kThreeKeys);
    enumerator->Reset();
    EXPECT_EQ(Remaining(*enumerator), kThreeKeys);
}

TEST(TypeAndGroupFilterTest, AcceptsItsTypeAndGroupWithAnyInstance)
{
    cKZResFilterFixedGroupAndTypeId filter(0x6534284A, 0xEA12F32C);
    EXPECT_TRUE(filter.IsKeyIncluded({0x6534284A, 0xEA12F32C, 1}));
    EXPECT_TRUE(filter.IsKeyIncluded({0x6534284A, 0xEA12F32C, 0xFFFFFFFF}));
    // Here the type differs, and in the next check the group differs by one; either is enough to
    // refuse the key.
    EXPECT_FALSE(filter.IsKeyIncluded({0x05342861, 0xEA12F32C, 1}));
    EXPECT_FALSE(filter.IsKeyIncluded({0x6534284A, 0xEA12F32D, 1}));
}
} // namespace
