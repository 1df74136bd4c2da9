/*
 * Checks the sprite animation and sprite table records, from their bytes through the factory to
 * the values a sprite looks up. The fixture's Read creates a resource, gives it its key and reads
 * it from a memory record, with null standing for a refusal. An animation's key matters for the
 * result, because table numbers are derived from its instance. The layout tests leave the factory
 * out and derive the lookup straight from a table's bytes after the four-byte tag.
 */
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/SpriteRecordBuilder.h"
#include "Q3DLib/cQ3DResSpriteAnim.h"
#include "Q3DLib/cQ3DResSpriteAnimFactory.h"
#include "Q3DLib/cQ3DResSpriteAnimTable.h"
#include "Q3DLib/cQ3DSpriteTableLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace nSpriteRecordBuilder;

struct SpriteRecords : ::testing::Test
{
    cJXAutoRefCount<cQ3DResSpriteAnimFactory> factory{new cQ3DResSpriteAnimFactory};

    // The resource read from the bytes under the key through the factory;
    // null when refused. The record is kept for a look at where reading
    // stopped.
    template <class tResource>
    cJXAutoRefCount<tResource> Read(const cHBPersistResourceKey& key, const std::vector<uint8>& bytes)
    {
        cJXAutoRefCount<cIHBPersistResource> resource;
        // An ASSERT macro would not compile here, as it returns nothing from a function that has
        // to return a value.
        EXPECT_TRUE(factory->CreateInstance(key.type, cIHBPersistResource::kIID, resource.AsPPVoidParam()));
        resource->SetKey(key);
        record = new cMemoryRecord(key, nullptr, bytes);
        if (!factory->SerialRead(*resource, *record))
            return {};
        // A resource of another class makes the cast null, which a caller sees just like a refused
        // read.
        return cJXAutoRefCount<tResource>(dynamic_cast<tResource*>(resource.operator->()));
    }
    cJXAutoRefCount<cQ3DResSpriteAnim> ReadAnim(uint32 instance, const cAnim& anim)
    {
        return Read<cQ3DResSpriteAnim>({kAnimTag, 1, instance}, Build(anim));
    }
    cJXAutoRefCount<cQ3DResSpriteAnimTable> ReadTable(const std::vector<uint8>& bytes)
    {
        return Read<cQ3DResSpriteAnimTable>({kTableTag, 1, 1}, bytes);
    }

    cJXAutoRefCount<cMemoryRecord> record;
};

cTable TableOf(uint32 directions, uint32 pitchDivisions, float pitchMax, size_t entries)
{
    // The number of entries is independent of directions and pitch divisions, so that a test can
    // also build tables that do not fit together. Fields not set here keep the builder's defaults.
    cTable table;
    table.mDirections = directions;
    table.mPitchDivisions = pitchDivisions;
    table.mPitchMax = pitchMax;
    table.mEntries.assign(entries, tEntry{});
    return table;
}
} // namespace

TEST_F(SpriteRecords, TheFactoryMakesBothKindsEmptyAndNeverWritesThem)
{
    // Starts as a non-null pointer, so the null expected below shows that the factory cleared it
    // on failure.
    void* out = &out;
    EXPECT_FALSE(factory->CreateInstance(0x5AD0E817, cIHBPersistResource::kIID, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(factory->CreateInstance(kAnimTag, 0x12345678, &out));
    cJXAutoRefCount<cIQ3DResSpriteAnimTable> table;
    ASSERT_TRUE(factory->CreateInstance(kTableTag, cIQ3DResSpriteAnimTable::kIID, table.AsPPVoidParam()));
    // A table that was created but not read has no data, while an animation still gives out a
    // structure, with a frame count of zero.
    EXPECT_EQ(table->Data(), nullptr);
    cJXAutoRefCount<cIQ3DResSpriteAnim> anim;
    ASSERT_TRUE(factory->CreateInstance(kAnimTag, cIQ3DResSpriteAnim::kIID, anim.AsPPVoidParam()));
    EXPECT_EQ(anim->Data().mFrameCount, 0u);

    cAnim valid;
    valid.mTables = {0, 0, 5, 5, 7};
    cJXAutoRefCount<cQ3DResSpriteAnim> read = ReadAnim(100, valid);
    ASSERT_TRUE(read);
    EXPECT_FALSE(factory->SerialWrite(*read, *record));
}

TEST_F(SpriteRecords, ZoomsWithoutTablesBorrowTheNearestAtTheRatioOfCellWidths)
{
    // Under instance 100 a stored 5 becomes 105, while 200 stays as it is. In each case the two
    // farthest zooms take the animation's own instance, whatever is stored for them. In the first
    // case zooms 2 and 3 store the same table, so zoom 2 shows zoom 3's cells shrunk from a width
    // of 73 to 32. In the second, zooms 3 and 4 enlarge zoom 2's cells from 32 to 73 and 146.
    const struct
    {
        std::array<uint32, 5> stored;
        std::array<uint32, 5> tables;
        std::array<float, 5> scales;
    } cases[] = {
        {{9, 9, 5, 5, 7}, {100, 100, 105, 105, 107}, {0.5f, 1, 32.0f / 73, 1, 1}},
        // The most detailed zoom has none: less detailed tables are enlarged.
        {{9, 9, 3, 0, 0}, {100, 100, 103, 103, 103}, {0.5f, 1, 1, 73.0f / 32, 146.0f / 32}},
        {{0, 0, 200, 201, 202}, {100, 100, 200, 201, 202}, {0.5f, 1, 1, 1, 1}},
    };
    for (const auto& c : cases)
    {
        cAnim anim;
        anim.mTables = c.stored;
        anim.mFrameCount = 12;
        cJXAutoRefCount<cQ3DResSpriteAnim> read = ReadAnim(100, anim);
        ASSERT_TRUE(read);
        const cQ3DSpriteAnimData& data = read->Data();
        EXPECT_EQ(data.mFrameCount, 12u);
        for (int zoom = 0; zoom < 5; ++zoom)
        {
            SCOPED_TRACE(zoom);
            EXPECT_EQ(data.mTableInstances[zoom], c.tables[zoom]);
            EXPECT_FLOAT_EQ(data.mScales[zoom], c.scales[zoom]);
        }
    }
}

TEST_F(SpriteRecords, AnAnimationWithoutAnyTableOrCutShortFails)
{
    // Instance 0 matters here: the two farthest zooms take the animation's own instance, and any
    // other number would give them a table.
    EXPECT_FALSE(ReadAnim(0, cAnim{}));
    cAnim anim;
    anim.mTables = {0, 0, 5, 5, 7};
    std::vector<uint8> bytes = Build(anim);
    // These table numbers were read successfully in the first test, so the missing last byte is
    // what makes the read fail.
    bytes.pop_back();
    EXPECT_FALSE((Read<cQ3DResSpriteAnim>({kAnimTag, 1, 100}, bytes)));
}

TEST_F(SpriteRecords, AWrongTagFailsBeforeAnyTableValueIsRead)
{
    for (uint32 type : {kAnimTag, kTableTag})
    {
        std::vector<uint8> bytes = type == kAnimTag ? Build(cAnim{}) : Build(TableOf(1, 1, 0, 1));
        // Changing one bit of the first byte spoils the tag and leaves all later values as built.
        bytes[0] ^= 1;
        cJXAutoRefCount<cIHBPersistResource> resource;
        ASSERT_TRUE(factory->CreateInstance(type, cIHBPersistResource::kIID, resource.AsPPVoidParam()));
        resource->SetKey({type, 1, 100});
        cJXAutoRefCount<cMemoryRecord> wrong(new cMemoryRecord(resource->GetKey(), nullptr, bytes));
        EXPECT_FALSE(factory->SerialRead(*resource, *wrong));
        // Just the four bytes of the tag have been consumed.
        EXPECT_EQ(wrong->mPosition, 4u);
    }
}

TEST_F(SpriteRecords, TablesAreRefusedWhenTheirEntriesCannotServeEveryLookup)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        cTable table;
        bool read;
    };
    // The entries must cover directions times pitch steps. Four divisions of the circle over a
    // half turn give three steps, both ends included, so two directions need 6 entries and 5 are
    // refused.
    Case cases[] = {
        {"one entry per direction", TableOf(8, 1, 0, 8), true},
        {"three pitch steps", TableOf(2, 4, 2 * 1.5707964f, 6), true},
        {"too few for the pitch steps", TableOf(2, 4, 2 * 1.5707964f, 5), false},
        {"too few for the directions", TableOf(8, 1, 0, 7), false},
        {"no directions", TableOf(0, 1, 0, 1), false},
        {"no pitch divisions", TableOf(1, 0, 0, 1), false},
        {"endless pitch range", TableOf(1, 1, kInfinity, 1), false},
        {"pitch range below its minimum", TableOf(1, 1, -20, 1), false},
        {"a count that overflows 32 bits", TableOf(1, 1, 0, 1), false},
        {"a count beyond the entries", TableOf(1, 1, 0, 1), false},
    };
    // At 8 bytes an entry this count makes 0x100000008 bytes, which wraps to 8 in 32 bits, exactly
    // the one entry present. A size check in 32 bits would let it pass.
    cases[8].table.mCountWritten = 0x20000001;
    cases[9].table.mCountWritten = 2;
    Case noSecond{"no second divisions", TableOf(1, 1, 0, 1), false};
    noSecond.table.mSecondDivisions = 0;
    Case endlessSecond{"endless second range", TableOf(1, 1, 0, 1), false};
    endlessSecond.table.mSecondMin = -kInfinity;
    for (const Case& c : {cases[0], cases[1], cases[2], cases[3], cases[4], cases[5], cases[6], cases[7],
                          cases[8], cases[9], noSecond, endlessSecond})
    {
        SCOPED_TRACE(c.name);
        cJXAutoRefCount<cQ3DResSpriteAnimTable> table = ReadTable(Build(c.table));
        EXPECT_EQ(bool(table), c.read);
    }
}

TEST_F(SpriteRecords, ATableKeepsItsDataAfterTheTag)
{
    cTable built = TableOf(1, 1, 0, 2);
    built.mEntries[1] = {1, 6, 2, 3, -4, 5, 6, 7};
    cJXAutoRefCount<cQ3DResSpriteAnimTable> table = ReadTable(Build(built));
    ASSERT_TRUE(table);
    // The data leaves out the tag: 32 bytes of header, then two entries of 8 bytes each.
    ASSERT_EQ(table->DataSize(), 32u + 16u);
    // The entry count is the last header value, at offset 28, with its low byte first.
    EXPECT_EQ(table->Data()[28], 2);
    // The second entry starts at 32 + 8, and its fifth byte holds the negative value in signed
    // form.
    EXPECT_EQ(table->Data()[32 + 8 + 4], uint8(-4));
}

TEST(SpriteTableLayout, DirectionsCountFromTheViewRotationAndWrapAroundTheCircle)
{
    constexpr float kPi = 3.1415927f;
    const cTable eight = TableOf(8, 1, 0, 8);
    const std::vector<uint8> bytes = Build(eight);
    cQ3DSpriteTableLayout layout;
    ASSERT_TRUE(layout.Derive(bytes.data() + 4, bytes.size() - 4));
    // A direction spans kPi / 4 and each view rotation takes two directions away: heading 0 at
    // rotation 1 gives -2, which wraps to 6, and kPi / 4 at rotation 2 gives 1 - 4, or 5. A
    // heading of 2 * kPi - 0.2 rounds up to 8 and wraps to 0.
    const struct
    {
        float heading;
        int rotation;
        uint32 entry;
    } cases[] = {
        {0, 0, 0},       {0, 1, 6}, {kPi / 4, 0, 1}, {kPi / 4, 2, 5}, {-0.1f, 0, 0}, {2 * kPi - 0.2f, 0, 0},
        {kPi / 8, 0, 0}, // a tie goes to the even direction
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout.EntryIndex(0, c.heading, c.rotation), c.entry) << c.heading << " " << c.rotation;
    // A pitch no index can hold still lands on an entry of the table.
    EXPECT_LT(layout.EntryIndex(std::nanf(""), 0, 0), 8u);
}

TEST(SpriteTableLayout, PitchStepsOrderTheEntriesOfEachDirection)
{
    constexpr float kPi = 3.1415927f;
    // Four divisions of the circle over a half turn: three pitch steps.
    cTable table = TableOf(2, 4, kPi, 6);
    // Sets the lower end explicitly, so that the range up to kPi is exactly a half turn.
    table.mPitchMin = 0;
    const std::vector<uint8> bytes = Build(table);
    cQ3DSpriteTableLayout layout;
    ASSERT_TRUE(layout.Derive(bytes.data() + 4, bytes.size() - 4));
    EXPECT_EQ(layout.mPitchCount, 3u);
    EXPECT_EQ(layout.mPitchSecondCount, 3u);
    // The step is three times the pitch's offset from -pi over a full turn.
    EXPECT_EQ(layout.EntryIndex(-kPi, 0, 0), 0u);
    // A quarter turn above -kPi gives 3 x 0.25 = 0.75, rounded to step 1. Pitch 0 below gives 1.5,
    // rounded to step 2.
    EXPECT_EQ(layout.EntryIndex(-kPi / 2, 0, 0), 1u);
    EXPECT_EQ(layout.EntryIndex(0, 0, 0), 2u);
    // Heading kPi is the second of two directions. Each direction's three steps lie together, so
    // the entry is 1 x 3 + 2.
    EXPECT_EQ(layout.EntryIndex(0, kPi, 0), 5u);
}
