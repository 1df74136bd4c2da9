#include "HBFrame/Jaxell/Objects/cJXVariant.h"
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

TEST(SerialRecord, WritesOnlyTextsItCanReadBack)
{
    for (const uint32 length : {200000u, 200001u})
    {
        auto record = Record({});
        cJXString text;
        text.FromChar(std::string(length, 'x').c_str(), length);
        const bool fits = length <= cHBPersistDBSerialRecord::kMaxTextLength;
        EXPECT_EQ(record->SetFieldString(text), fits) << length;
        EXPECT_EQ(record->mBytes.size(), fits ? length + 4 : 0) << length;
        cJXString back;
        ASSERT_TRUE(record->SeekAbsolute(0));
        ASSERT_TRUE(record->GetFieldString(back));
        EXPECT_EQ(back.Strlen(), fits ? length : 0) << length;
    }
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

namespace
{
cJXAutoRefCount<cIHBVariant> Variant(void (*fill)(cJXVariant&))
{
    auto* variant = new cJXVariant();
    fill(*variant);
    return cJXAutoRefCount<cIHBVariant>(variant);
}

TEST(SerialRecordVariant, WritesTheWireCodeThenTheValueAndReadsItBack)
{
    struct Case
    {
        const char* name;
        void (*fill)(cJXVariant&);
        bool littleEndian;
        Bytes bytes;
    };
    const Case cases[] = {
        {"bool", [](cJXVariant& v) { v.SetValBool(true); }, true, {11, 0, 0, 0, 1}},
        {"char", [](cJXVariant& v) { v.SetValChar('c'); }, true, {17, 0, 0, 0, 'c'}},
        {"UTF-16 unit",
         [](cJXVariant& v) { v.SetValJXUnicodeChar(0x263A); },
         true,
         {16, 0, 0, 0, 0x3A, 0x26}},
        {"sint16 big-endian", [](cJXVariant& v) { v.SetValSint16(-2); }, false, {0, 0, 0, 6, 0xFF, 0xFE}},
        {"float64",
         [](cJXVariant& v) { v.SetValFloat64(1.0); },
         true,
         {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"empty", [](cJXVariant&) {}, true, {0, 0, 0, 0}},
        {"text",
         [](cJXVariant& v) { v.SetValString(cJXString("ab")); },
         true,
         {0x0C, 0x80, 0, 0, 2, 0, 0, 0, 'a', 'b'}},
        {"uint16 array big-endian",
         [](cJXVariant& v)
         {
             const uint16 values[] = {0x0102, 0x0304};
             v.RefUint16(values, 2);
         },
         false,
         {0, 0, 0x80, 2, 0, 0, 0, 2, 1, 2, 3, 4}},
        {"raw bytes",
         [](cJXVariant& v) { v.SetValVoid("xyz", 3); },
         true,
         {0, 0x80, 0, 0, 3, 0, 0, 0, 'x', 'y', 'z'}},
    };
    for (const Case& c : cases)
    {
        auto written = Variant(c.fill);
        auto record = Record({}, c.littleEndian);
        ASSERT_TRUE(record->SetFieldVariant(written)) << c.name;
        EXPECT_EQ(record->mBytes, c.bytes) << c.name;

        record->SeekAbsolute(0);
        cIHBVariant* read = nullptr;
        ASSERT_TRUE(record->GetFieldVariant(&read)) << c.name;
        EXPECT_EQ(read->GetType(), written->GetType()) << c.name;
        EXPECT_EQ(read->GetCount(), written->GetCount()) << c.name;
        cJXString expected, actual;
        written->GetValString(expected);
        read->GetValString(actual);
        EXPECT_STREQ(actual.ToChar(), expected.ToChar()) << c.name;
        read->Release();
    }
}

TEST(SerialRecordVariant, RefusesWhatItCannotCarry)
{
    auto object = Variant([](cJXVariant& v) { v.SetValUnknown(new cJXString("held")); });
    auto record = Record({});
    EXPECT_FALSE(record->SetFieldVariant(object));
    EXPECT_EQ(record->mBytes, (Bytes{13, 0, 0, 0})) << "the code stays behind";

    const Bytes unreadable[] = {
        {13, 0, 0, 0},                           // an object
        {0x0D, 0x80, 0, 0, 0, 0, 0, 0},          // an array of a type without a wire form
        {3, 0, 0, 0, 1, 2},                      // a short value
        {3, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0x3F}, // a count far beyond the record
        {0x0C, 0x80, 0, 0, 9, 0, 0, 0, 'a'},     // a text longer than the record
    };
    for (const Bytes& bytes : unreadable)
    {
        auto bad = Record(bytes);
        cIHBVariant* read = reinterpret_cast<cIHBVariant*>(&read);
        EXPECT_FALSE(bad->GetFieldVariant(&read)) << int(bytes[0]);
        EXPECT_EQ(read, reinterpret_cast<cIHBVariant*>(&read));
    }
}

TEST(SerialRecordStream, StreamsWriteTheSameBytesAsFields)
{
    auto fields = Record({}, false);
    fields->SetFieldUint32(uint32(7));
    fields->SetFieldString(cJXString("hi"));
    fields->SetFieldString(cJXString("c"));

    auto streamed = Record({}, false);
    cIHBOStream* out = nullptr;
    ASSERT_TRUE(streamed->QueryInterface(cIHBOStream::kIID, reinterpret_cast<void**>(&out)));
    out->SetUint32(7);
    out->SetHBStr(cJXString("hi"));
    *streamed << "c";
    out->Release();
    EXPECT_EQ(streamed->mBytes, fields->mBytes);

    cIHBIStream* in = nullptr;
    ASSERT_TRUE(streamed->QueryInterface(cIHBIStream::kIID, reinterpret_cast<void**>(&in)));
    streamed->SeekAbsolute(0);
    uint32 seven = 0;
    cJXString hi;
    char c[2] = {};
    EXPECT_TRUE(in->GetUint32(seven));
    EXPECT_TRUE(in->GetHBStr(hi));
    EXPECT_TRUE(in->GetJXCharStr(c, 1));
    EXPECT_FALSE(in->GetUint8(*reinterpret_cast<uint8*>(c)));
    EXPECT_FALSE(in->GetError());
    EXPECT_EQ(seven, 7u);
    EXPECT_STREQ(hi.ToChar(), "hi");
    EXPECT_STREQ(c, "c");
    in->Release();
}
} // namespace
