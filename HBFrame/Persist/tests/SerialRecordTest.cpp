#include "HBFrame/Persist/tests/MemorySegment.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Bytes = std::vector<uint8>;

cJXAutoRefCount<cMemoryRecord> Record(Bytes bytes, bool littleEndian = true)
{
    return cJXAutoRefCount<cMemoryRecord>(
        new cMemoryRecord({1, 2, 3}, nullptr, std::move(bytes), littleEndian));
}

Bytes Header(uint32 header, Bytes tail = {})
{
    Bytes bytes = {uint8(header), uint8(header >> 8), uint8(header >> 16), uint8(header >> 24)};
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

TEST(SerialRecord, TextsHaveALengthInTheRecordsByteOrder)
{
    const cJXString abc("abc");
    for (const bool littleEndian : {true, false})
    {
        auto record = Record({}, littleEndian);
        ASSERT_TRUE(record->SetFieldString(abc));
        const Bytes expected =
            littleEndian ? Bytes{3, 0, 0, 0, 'a', 'b', 'c'} : Bytes{0, 0, 0, 3, 'a', 'b', 'c'};
        EXPECT_EQ(record->mBytes, expected);

        cJXString back;
        ASSERT_TRUE(record->SeekAbsolute(0));
        ASSERT_TRUE(record->GetFieldString(back));
        EXPECT_STREQ(back.ToChar(), "abc");
    }
}

TEST(SerialRecord, ReadsEveryTextForm)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {"short record", {'h', 'i'}, true, "hi"},
        {"empty text", Header(0), true, ""},
        {"wide text", Header(0x10000002, {'a', 0, 'b', 0}), true, "ab"},
        {"no header", {'H', 'e', 'l', 'l', 'o'}, true, "Hello"},
        {"too long", Header(200001), false, ""},
        {"longer than the record", Header(5, {'a', 'b'}), false, ""},
        {"wide longer than the record", Header(0x10000003, {'a', 0, 'b', 0}), false, ""},
        {"huge wide length", Header(0x10FFFFFF), false, ""},
    };
    for (const Case& c : cases)
    {
        auto record = Record(c.bytes);
        cJXString text;
        EXPECT_EQ(record->GetFieldString(text), c.ok) << c.name;
        if (c.ok)
        {
            EXPECT_EQ(std::string(text.Data(), text.Strlen()), c.text) << c.name;
        }
    }
}

TEST(SerialRecord, TakesTheLongestTextAllowed)
{
    auto record = Record(Header(200000, Bytes(200000, 'x')));
    cJXString text;
    ASSERT_TRUE(record->GetFieldString(text));
    EXPECT_EQ(text.Strlen(), 200000u);
}

TEST(SerialRecord, BigEndianFieldsAreSwappedBothWays)
{
    auto record = Record({}, false);
    const uint32 values[] = {0x01020304, 0xA0B0C0D0};
    ASSERT_TRUE(record->SetFieldUint16(uint16(0x0102)));
    ASSERT_TRUE(record->SetFieldUint32(values, 2));
    ASSERT_TRUE(record->SetFieldFloat32(1.0f));
    ASSERT_TRUE(record->SetFieldResKey({5, 6, 7}));
    EXPECT_EQ(values[0], 0x01020304u) << "the caller's array stays as it was";
    const Bytes expected = {1, 2, 1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0, 0x3F, 0x80, 0,
                            0, 0, 0, 0, 5, 0, 0,    0,    6,    0,    0,    0,    7};
    EXPECT_EQ(record->mBytes, expected);

    record->SeekAbsolute(0);
    uint16 half = 0;
    uint32 back[2] = {};
    float one = 0;
    cHBPersistResourceKey key;
    ASSERT_TRUE(record->GetFieldUint16(half));
    ASSERT_TRUE(record->GetFieldUint32(back, 2));
    ASSERT_TRUE(record->GetFieldFloat32(one));
    ASSERT_TRUE(record->GetFieldResKey(key));
    EXPECT_EQ(half, 0x0102);
    EXPECT_EQ(back[1], 0xA0B0C0D0u);
    EXPECT_EQ(one, 1.0f);
    EXPECT_EQ(key, cHBPersistResourceKey(5, 6, 7));
}

TEST(SerialRecord, ShortReadsFail)
{
    auto record = Record({1, 2, 3, 4, 5, 6});
    uint64 wide = 0;
    EXPECT_FALSE(record->GetFieldUint64(wide));
    uint32 many[4];
    EXPECT_FALSE(record->GetFieldUint32(many, 4));
    // A count whose byte size overflows 32 bits is refused as well.
    EXPECT_FALSE(record->GetFieldUint32(many, 0x40000001));
    cHBPersistResourceKey key;
    EXPECT_FALSE(record->GetFieldResKey(key));
}

TEST(SerialRecord, AnswersRecordAndSerialInterfacesOnOneCount)
{
    auto record = Record({});
    void* serial = nullptr;
    void* plain = nullptr;
    ASSERT_TRUE(record->QueryInterface(cIHBPersistDBSerialRecord::kIID, &serial));
    ASSERT_TRUE(record->QueryInterface(cIHBPersistDBRecord::kIID, &plain));
    EXPECT_EQ(static_cast<cIHBPersistDBSerialRecord*>(serial)->AsIHBPersistDBRecord(), plain);
    EXPECT_EQ(record->AddRef(), 4u);
    record->Release();
    record->Release();
    record->Release();
    EXPECT_FALSE(record->Close()) << "a record without a segment cannot be closed";
}
} // namespace
