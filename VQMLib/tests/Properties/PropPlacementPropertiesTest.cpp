/*
 * Checks that the factory makes only its own type and interface, and that a record written through
 * it reads back equal in both byte orders. Create supplies empty properties, SerialWrite fills a
 * memory record, and the record is rewound before SerialRead fills a second object from it.
 */
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMLib/Properties/cVQMPropPlacementProperties.h"
#include "VQMLib/Properties/cVQMPropPlacementPropertiesFactory.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
using Properties = cJXAutoRefCount<cVQMPropPlacementProperties>;

// The factory hands over a reference in resource. The returned smart pointer takes its own, so the
// raw one is released here; if the cast yields null, the result is null and the caller has to
// check it.
Properties Create(cVQMPropPlacementPropertiesFactory& factory)
{
    cIHBPersistResource* resource = nullptr;
    EXPECT_TRUE(factory.CreateInstance(cVQMPropPlacementProperties::kType, cIHBPersistResource::kIID,
                                       reinterpret_cast<void**>(&resource)));
    Properties properties(dynamic_cast<cVQMPropPlacementProperties*>(resource));
    if (resource)
        resource->Release();
    return properties;
}

TEST(PropPlacementProperties, OnlyTheirTypeIsMadeAndItsRecordReadsBackFieldByField)
{
    cJXAutoRefCount<cVQMPropPlacementPropertiesFactory> factory(new cVQMPropPlacementPropertiesFactory);
    // Starts non-null so that the null check after the first refusal proves the factory cleared
    // it.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_FALSE(factory->CreateInstance(0x6534284A, cIHBPersistResource::kIID, &other));
    EXPECT_EQ(other, nullptr);
    EXPECT_FALSE(factory->CreateInstance(cVQMPropPlacementProperties::kType, 0x12345678, &other))
        << "an interface it lacks";
    EXPECT_EQ(other, nullptr);

    Properties written = Create(*factory);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->GetType(), cVQMPropPlacementProperties::kType);
    EXPECT_EQ(written->mVectors[3][2], 0.0f);
    written->mFirstFlag = 1;
    written->mSecondFlag = 2;
    written->mBytes[3] = 7;
    written->mVectors[2][1] = 1.5f;
    written->mValues[0] = -4.0f;
    std::iota(written->mBlock, written->mBlock + cVQMPropPlacementProperties::kBlockSize, uint8(0));

    for (const bool littleEndian : {true, false})
    {
        cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, {}, littleEndian));
        ASSERT_TRUE(factory->SerialWrite(*written, *record));
        // The parts add up to 150 bytes, with no padding between them.
        EXPECT_EQ(record->GetPosition(), 2u + 4 + 48 + 16 + 80);
        ASSERT_TRUE(record->SeekAbsolute(0));
        Properties read = Create(*factory);
        ASSERT_TRUE(factory->SerialRead(*read, *record));
        EXPECT_EQ(read->mFirstFlag, 1);
        EXPECT_EQ(read->mSecondFlag, 2);
        EXPECT_EQ(read->mBytes[3], 7);
        EXPECT_EQ(read->mVectors[2][1], 1.5f);
        EXPECT_EQ(read->mValues[0], -4.0f);
        EXPECT_EQ(read->mBlock[79], 79);
        EXPECT_EQ(read->mBlock[1], 1) << "the block is copied as it stands in either order";
    }

    // One byte less than the 150 a full record takes, so the read must fail at the very end.
    cJXAutoRefCount<cMemoryRecord> shortRecord(new cMemoryRecord({}, nullptr, std::vector<uint8>(149)));
    EXPECT_FALSE(factory->SerialRead(*Create(*factory), *shortRecord));
}
} // namespace
