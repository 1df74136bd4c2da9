/*
 * Checks the two stored forms of a token record, binary and text, and the factory that keeps
 * resources in them. The helpers put expected bytes together by hand or run a callback on a fresh
 * cWLTokenRecord, so a test can compare exact bytes or read them back through a second record.
 * Each record is used in a fixed order: one Init call that picks reading, text or binary, then
 * setters or getters, and for writing a Shutdown before the bytes are looked at. A definition is
 * an ID, a kind and a count, and accessors match on all three.
 */
#include "HBFrame/Persist/cIHBPersistTokenResource.h"
#include "HBFrame/Persist/cWLTokenRecord.h"
#include "HBFrame/Persist/cWLTokenResourceFactory.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using Def = cHBPersistTokenDef;
using tMemoryRecordRef = cJXAutoRefCount<cMemoryRecord>;

// Copies the bytes into an in-memory record. Without an argument the record starts empty, which is
// what the writing tests need as a target.
tMemoryRecordRef MakeRecord(const std::string& bytes = {})
{
    return tMemoryRecordRef(new cMemoryRecord({}, nullptr, std::vector<uint8>(bytes.begin(), bytes.end())));
}

// Built from a range and not from a C string, so the zero bytes that fill binary records do not
// cut the result short.
std::string Contents(const cMemoryRecord& record)
{
    return {record.mBytes.begin(), record.mBytes.end()};
}

// Lays each word out low byte first, whatever the byte order of the machine: 300 is 0x12C and
// becomes 2C 01 00 00.
std::string Words(std::initializer_list<uint32> words)
{
    std::string bytes;
    // The cast to char keeps the low 8 bits of the shifted word, so shifts of 0, 8, 16 and 24 give
    // its four bytes in turn.
    for (uint32 word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(word >> shift);
    return bytes;
}

// A binary definition: ID, then kind and count as 16-bit values.
std::string DefBytes(uint32 id, uint16 kind, uint16 count)
{
    // Kind fills the low half of the second word and count the high half, so kind 3 with count 1
    // is 0x00010003, stored as 03 00 01 00.
    return Words({id, uint32(kind) | uint32(count) << 16});
}

// The four bytes that open each form. Reading picks the form by them and refuses others, such as
// the "TKX1" used further down.
const std::string kBinary = "TKB1";
const std::string kText = "TKT1";
// The binary end marker: ID 1, kind 3, count 1 and one zero element, 12 bytes in all. The text
// form spells the same token out with a name.
const std::string kEnd = DefBytes(1, 3, 1) + Words({0});

// Writes through a token record set up by fill, in text or binary form.
template <typename tFill> std::string Written(bool text, tFill fill)
{
    // The target is declared before the token record, so it is still held while the token record
    // is destroyed.
    tMemoryRecordRef record = MakeRecord();
    cJXAutoRefCount<cWLTokenRecord> tokens(new cWLTokenRecord());
    text ? tokens->InitWriteText(*record) : tokens->InitWriteBinary(*record);
    // An ASSERT inside fill leaves only the callback; the record is still shut down and the
    // caller's own comparison still runs.
    fill(*tokens);
    // Has to come before Contents. Setters can succeed on data that the text form refuses, and it
    // is Shutdown that reports it.
    EXPECT_TRUE(tokens->Shutdown());
    return Contents(*record);
}

// A token record read from bytes, or null when the read fails.
cJXAutoRefCount<cWLTokenRecord> Read(const std::string& bytes)
{
    tMemoryRecordRef record = MakeRecord(bytes);
    cJXAutoRefCount<cWLTokenRecord> tokens(new cWLTokenRecord());
    if (!tokens->InitRead(*record))
        return {};
    return tokens;
}

// Setting 30, 5, 17 must give 5, 17, 30, so the bytes do not depend on the order of the setter
// calls. The end marker has the lowest ID, 1, yet comes last: it is not sorted in with the fields.
TEST(TokenRecord, WritesFieldsInIDOrderThenTheEndMarker)
{
    const std::string bytes = Written(false,
                                      [](cWLTokenRecord& tokens)
                                      {
                                          for (uint32 id : {30u, 5u, 17u})
                                              ASSERT_TRUE(tokens.SetFieldUint32({id, 3, 1}, id * 10, 0));
                                      });
    EXPECT_EQ(bytes, kBinary + DefBytes(5, 3, 1) + Words({50}) + DefBytes(17, 3, 1) + Words({170}) +
                         DefBytes(30, 3, 1) + Words({300}) + kEnd);
}

TEST(TokenRecord, EveryKindRoundTripsInBothForms)
{
    // Covers kinds 1 to 12 once each. The IDs start at 2 because a token with ID 1 ends the
    // record.
    const Def u8{2, 1, 2}, s8{3, 9, 1}, u16{4, 2, 1}, s16{5, 10, 1}, u32{6, 3, 1}, s32{7, 4, 1},
        u64{8, 11, 1}, s64{9, 6, 1}, f32{10, 5, 1}, f64{11, 12, 1}, text{12, 7, 1}, key{13, 8, 1};
    const cHBPersistResourceKey aKey(0x6534284A, 0xE7E2C2DB, 0xFFFFFFFF);
    for (const bool textForm : {false, true})
    {
        const std::string bytes =
            Written(textForm,
                    [&](cWLTokenRecord& tokens)
                    {
                        // Sets only the second of two elements, leaving the first for the check of
                        // the starting value below.
                        EXPECT_TRUE(tokens.SetFieldUint8(u8, 200, 1));
                        EXPECT_TRUE(tokens.SetFieldSint8(s8, -5, 0));
                        // The integers sit near the ends of their ranges to catch a detour through
                        // a wrong type: 4000000000 is above the int32 limit of 2147483647, and
                        // 18000000000000000000 is above the int64 limit of 9223372036854775807.
                        EXPECT_TRUE(tokens.SetFieldUint16(u16, 65535, 0));
                        EXPECT_TRUE(tokens.SetFieldSint16(s16, -300, 0));
                        EXPECT_TRUE(tokens.SetFieldUint32(u32, 4000000000u, 0));
                        EXPECT_TRUE(tokens.SetFieldSint32(s32, -70000, 0));
                        EXPECT_TRUE(tokens.SetFieldUint64(u64, 18000000000000000000u, 0));
                        EXPECT_TRUE(tokens.SetFieldSint64(s64, -9000000000000000000, 0));
                        // 2.5 and 0.125 are exact in binary, so plain equality works here; values
                        // that need many digits have their own test.
                        EXPECT_TRUE(tokens.SetFieldFloat32(f32, 2.5f, 0));
                        EXPECT_TRUE(tokens.SetFieldFloat64(f64, 0.125, 0));
                        // A blank inside the text must survive; blanks at either end are refused
                        // by the text form.
                        EXPECT_TRUE(tokens.SetFieldString(text, cJXString("a b"), 0));
                        EXPECT_TRUE(tokens.SetFieldResKey(key, aKey, 0));
                    });
        auto tokens = Read(bytes);
        ASSERT_TRUE(tokens) << bytes;
        EXPECT_EQ(tokens->IsRecordFormatText(), textForm);
        // Both elements start as 1, so the 0 expected for the first one can only come from the
        // getter.
        uint8 u8s[2] = {1, 1};
        int8 s8v = 0;
        uint16 u16v = 0;
        int16 s16v = 0;
        uint32 u32v = 0;
        int32 s32v = 0;
        uint64 u64v = 0;
        int64 s64v = 0;
        float f32v = 0;
        double f64v = 0;
        cJXString textValue;
        cHBPersistResourceKey keyValue;
        EXPECT_TRUE(tokens->GetFieldUint8(u8, u8s[0], 0) && tokens->GetFieldUint8(u8, u8s[1], 1));
        EXPECT_EQ(u8s[0], 0) << "a new element starts at 0";
        EXPECT_EQ(u8s[1], 200);
        EXPECT_TRUE(tokens->GetFieldSint8(s8, s8v, 0));
        EXPECT_EQ(s8v, -5);
        EXPECT_TRUE(tokens->GetFieldUint16(u16, u16v, 0));
        EXPECT_EQ(u16v, 65535);
        EXPECT_TRUE(tokens->GetFieldSint16(s16, s16v, 0));
        EXPECT_EQ(s16v, -300);
        EXPECT_TRUE(tokens->GetFieldUint32(u32, u32v, 0));
        EXPECT_EQ(u32v, 4000000000u);
        EXPECT_TRUE(tokens->GetFieldSint32(s32, s32v, 0));
        EXPECT_EQ(s32v, -70000);
        EXPECT_TRUE(tokens->GetFieldUint64(u64, u64v, 0));
        EXPECT_EQ(u64v, 18000000000000000000u);
        EXPECT_TRUE(tokens->GetFieldSint64(s64, s64v, 0));
        EXPECT_EQ(s64v, -9000000000000000000);
        EXPECT_TRUE(tokens->GetFieldFloat32(f32, f32v, 0));
        EXPECT_EQ(f32v, 2.5f);
        EXPECT_TRUE(tokens->GetFieldFloat64(f64, f64v, 0));
        EXPECT_EQ(f64v, 0.125);
        EXPECT_TRUE(tokens->GetFieldString(text, textValue, 0));
        EXPECT_STREQ(textValue.ToChar(), "a b");
        EXPECT_TRUE(tokens->GetFieldResKey(key, keyValue, 0));
        EXPECT_EQ(keyValue, aKey);
        // Both types are 8 bits wide, so it is the kind, not the size, that makes this fail.
        EXPECT_FALSE(tokens->GetFieldUint8(s8, u8s[0], 0)) << "a field answers its own type only";
        // A count of 2 allows the indexes 0 and 1.
        EXPECT_FALSE(tokens->GetFieldUint8(u8, u8s[0], 2)) << "past the count";
    }
}

TEST(TokenRecord, TextFormPrintsIDsSignedAndNamesWhenGiven)
{
    // With its top bit set this ID prints as -2147483648 yet is written after ID 2, so sorting is
    // unsigned although printing is signed.
    const Def high{0x80000000, 3, 1};
    const std::string bytes = Written(true,
                                      [&](cWLTokenRecord& tokens)
                                      {
                                          ASSERT_TRUE(tokens.SetFieldUint32(high, 7, 0));
                                          ASSERT_TRUE(tokens.SetTokenString(high, cJXString("Big")));
                                          ASSERT_TRUE(tokens.SetFieldSint64({2, 6, 1}, -1, 0));
                                      });
    // A token starts on a new line with its optional name, and its value is followed by a comma
    // and a blank, the last one included.
    EXPECT_EQ(bytes, kText + "\r\n[ 2, 6, 1 ]= -1, \r\nBig[ -2147483648, 3, 1 ]= 7, " +
                         "\r\nTK_TKR_End[ 1, 3, 1 ]= 0, ");
    // Reading has to turn -2147483648 back into 0x80000000, or the lookup by the same definition
    // would miss.
    auto tokens = Read(bytes);
    ASSERT_TRUE(tokens);
    uint32 value = 0;
    EXPECT_TRUE(tokens->GetFieldUint32(high, value, 0));
    EXPECT_EQ(value, 7u);

    // Names are not kept by reading.
    cJXAutoRefCount<cWLTokenRecord> copy(new cWLTokenRecord());
    tMemoryRecordRef again = MakeRecord();
    // The copy gets the value but no SetTokenString call, so nothing stands before its bracket.
    copy->InitWriteText(*again);
    copy->SetFieldUint32(high, value, 0);
    ASSERT_TRUE(copy->Shutdown());
    EXPECT_EQ(Contents(*again), kText + "\r\n[ -2147483648, 3, 1 ]= 7, \r\nTK_TKR_End[ 1, 3, 1 ]= 0, ");
}

// The text form either gives back what was written or writes nothing at all.
TEST(TokenRecord, TextFormRefusesWhatItCouldNotReadBack)
{
    const Def text{12, 7, 1};
    const Def number{4, 3, 1};
    // Comma ends a value, semicolon starts a comment, and control characters or outer blanks would
    // not come back, so values with them are refused. Brackets and equals signs are harmless in a
    // value. A name may hold "]=," but not "[", which opens the definition, nor ";".
    const struct
    {
        const char* value;
        const char* name;
        bool writes;
    } cases[] = {
        {"plain words", "Name", true},
        {"brackets [a] and a = sign", "Name]=,", true},
        {"", "", true},
        {"a,b", "Name", false},
        {"x;y", "Name", false},
        {"line\rend", "Name", false},
        {"line\nend", "Name", false},
        {"a\ttab", "Name", false},
        {" leading blank", "Name", false},
        {"trailing blank ", "Name", false},
        {"fine", "n[a", false},
        {"fine", "n;a", false},
    };
    for (const auto& c : cases)
    {
        tMemoryRecordRef record = MakeRecord();
        cJXAutoRefCount<cWLTokenRecord> tokens(new cWLTokenRecord());
        tokens->InitWriteText(*record);
        // ID 4 sorts before the text's ID 12, so its line would come first. A refused record that
        // is still empty therefore shows that no earlier token was left behind.
        ASSERT_TRUE(tokens->SetFieldUint32(number, 7, 0));
        ASSERT_TRUE(tokens->SetFieldString(text, cJXString(c.value), 0));
        ASSERT_TRUE(tokens->SetTokenString(text, cJXString(c.name)));
        // The setters above accept the bad values; the refusal shows up here.
        EXPECT_EQ(tokens->Shutdown(), c.writes) << c.value << " named " << c.name;
        if (!c.writes)
        {
            EXPECT_EQ(Contents(*record), "") << c.value << " named " << c.name;
            continue;
        }
        auto read = Read(Contents(*record));
        ASSERT_TRUE(read) << Contents(*record);
        cJXString value;
        uint32 after = 0;
        EXPECT_TRUE(read->GetFieldString(text, value, 0));
        EXPECT_STREQ(value.ToChar(), c.value);
        // The neighbouring token must be intact too, so odd characters in the text or name have
        // not shifted the parsing.
        EXPECT_TRUE(read->GetFieldUint32(number, after, 0));
        EXPECT_EQ(after, 7u);
    }
}

TEST(TokenRecord, TextFormFloatsRoundTrip)
{
    const Def f32{10, 5, 1}, f64{11, 12, 1};
    // Extremes and awkward values: the largest float and double, the smallest normal float
    // (negated) and the smallest double above zero. 0.1 + 0.2 needs 17 significant digits to come
    // back, and 16777217 is 2^24 + 1, which a float already rounds to 16777216 before writing.
    const struct
    {
        float single;
        double twice;
    } cases[] = {
        {1e-7f, 1e-7},
        {0.123456789f, 0.123456789},
        {3.4028235e38f, 1.7976931348623157e308},
        {-1.17549435e-38f, 4.9406564584124654e-324},
        {16777217.0f, 0.1 + 0.2},
    };
    for (const auto& c : cases)
    {
        const std::string bytes = Written(true,
                                          [&](cWLTokenRecord& tokens)
                                          {
                                              EXPECT_TRUE(tokens.SetFieldFloat32(f32, c.single, 0));
                                              EXPECT_TRUE(tokens.SetFieldFloat64(f64, c.twice, 0));
                                          });
        auto tokens = Read(bytes);
        ASSERT_TRUE(tokens) << bytes;
        float single = 0;
        double twice = 0;
        EXPECT_TRUE(tokens->GetFieldFloat32(f32, single, 0));
        EXPECT_TRUE(tokens->GetFieldFloat64(f64, twice, 0));
        // Exact equality is intended: one lost digit in the text must fail the test.
        EXPECT_EQ(single, c.single) << bytes;
        EXPECT_EQ(twice, c.twice) << bytes;
    }
}

// The first comment holds brackets, an equals sign and a comma that must not be parsed. The second
// ends at a carriage return with no line feed after it; if comments ran to the line feed, the 20
// would be swallowed and the second element lost.
TEST(TokenRecord, TextCommentsRunToTheCarriageReturn)
{
    auto tokens =
        Read(kText + "; a comment, with [brackets]= and commas\r\nN[ 4, 3, 2 ]= 10, ;note\r 20,\r\n" +
             "TK_TKR_End[ 1, 3, 1 ]= 0, ");
    ASSERT_TRUE(tokens);
    uint32 second = 0;
    EXPECT_TRUE(tokens->GetFieldUint32({4, 3, 2}, second, 1));
    EXPECT_EQ(second, 20u);
}

TEST(TokenRecord, ReadsStopAtTheEndMarkerAndRefuseBadTokens)
{
    // A valid token of 12 bytes, so a case that fails does so because of what is put around it.
    const auto one = DefBytes(4, 3, 1) + Words({9});
    // The first case has a kind and count that its bytes cannot satisfy, yet it reads: ID 1 stops
    // the reader before it looks further. Kind 13 is one past the highest kind. 60000 elements of
    // 8 bytes would need 480000 bytes, and the text claims 1000 bytes where 14 are left, so sizes
    // have to be checked against what the record still holds.
    const struct
    {
        const char* what;
        std::string bytes;
        bool reads;
    } cases[] = {
        {"an ID-1 token of any kind ends the record", kBinary + one + DefBytes(1, 7, 9) + "garbage", true},
        {"the same definition twice", kBinary + one + one + kEnd, false},
        {"a count of 0", kBinary + DefBytes(4, 3, 0) + kEnd, false},
        {"kind 13", kBinary + DefBytes(4, 13, 1) + Words({9}) + kEnd, false},
        {"another cookie", "TKX1" + one + kEnd, false},
        {"no end marker", kBinary + one, false},
        {"more elements than bytes", kBinary + DefBytes(4, 11, 60000) + kEnd, false},
        {"a text longer than the record", kBinary + DefBytes(4, 7, 1) + Words({1000}) + "ab" + kEnd, false},
        {"a text definition cut short", kText + "\r\nN[ 4, 3", false},
        {"a text number that is none", kText + "\r\nN[ 4, 3, 1 ]= x, \r\nE[ 1, 3, 1 ]= 0, ", false},
    };
    for (const auto& c : cases)
    {
        auto tokens = Read(c.bytes);
        EXPECT_EQ(bool(tokens), c.reads) << c.what;
        if (tokens)
        {
            // The end marker is not kept as a token, even under its own exact definition.
            EXPECT_FALSE(tokens->IsTokenAvailable({1, 7, 9}));
        }
    }
}

TEST(TokenRecord, AccessorsNeedTheExactDefinition)
{
    auto tokens = Read(kBinary + DefBytes(4, 3, 2) + Words({1, 2}) + kEnd);
    ASSERT_TRUE(tokens);
    uint32 value = 0;
    EXPECT_TRUE(tokens->IsTokenAvailable({4, 3, 2}));
    EXPECT_FALSE(tokens->IsTokenAvailable({4, 3, 1}));
    // ID and kind match, but asking with count 1 for a token of count 2 is a miss and not a
    // partial read.
    EXPECT_FALSE(tokens->GetFieldUint32({4, 3, 1}, value, 0));
    EXPECT_FALSE(tokens->SetFieldUint32({5, 3, 0}, 1, 0)) << "a count of 0";
    EXPECT_FALSE(tokens->SetFieldUint32({5, 13, 1}, 1, 0)) << "kind 13";
    // A setter with another kind or count replaces the token.
    EXPECT_TRUE(tokens->SetFieldUint32({4, 3, 1}, 8, 0));
    // An ID holds one token at a time, so the old definition is gone once the new one is set.
    EXPECT_FALSE(tokens->IsTokenAvailable({4, 3, 2}));
    EXPECT_TRUE(tokens->GetFieldUint32({4, 3, 1}, value, 0));
    EXPECT_EQ(value, 8u);
}

// A resource kept in a token record: one uint32 under ID 4.
class cTokenResource : public cHBPersistResource, public cIHBPersistTokenResource
{
public:
    // The token interface is a second base, so its pointer differs from the main one and needs the
    // cast before it is stored in a void pointer. Other ids go to the main base.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBPersistTokenResource::kIID)
            return cHBPersistResource::QueryInterface(iid, out);
        *out = static_cast<cIHBPersistTokenResource*>(this);
        AddRef();
        return true;
    }
    // These two overrides send calls made through either base to the single count in
    // cHBPersistResource.
    uint32 AddRef() override { return cHBPersistResource::AddRef(); }
    uint32 Release() override { return cHBPersistResource::Release(); }
    bool ReadFromTokenRecord(cIHBPersistTokenRecord& record) override
    {
        // Fails unless the record holds exactly ID 4, kind 3, count 1.
        return record.GetFieldUint32(kValue, mValue, 0);
    }
    bool WriteToTokenRecord(cIHBPersistTokenRecord& record) override
    {
        return record.SetFieldUint32(kValue, mValue, 0);
    }
    bool IsTokenFormatText() override { return mbText; }

    static constexpr Def kValue{4, 3, 1};
    uint32 mValue = 0;
    bool mbText = false;
};

// A record that refuses every write.
class cFullRecord : public cMemoryRecord
{
public:
    cFullRecord() : cMemoryRecord({}, nullptr, {}) {}
    // Lets the factory test see a failure that comes from the storage below and not from the
    // resource.
    bool SetFieldVoid(const void*, uint32) override { return false; }
};

TEST(TokenResourceFactory, ReadsAndWritesTokenResources)
{
    cJXAutoRefCount<cWLTokenResourceFactory> factory(new cWLTokenResourceFactory());
    cJXAutoRefCount<cTokenResource> resource(new cTokenResource());
    resource->mValue = 77;

    // An empty record counts as success and leaves 77 in place, whereas a record with an unknown
    // opening is an error.
    tMemoryRecordRef empty = MakeRecord();
    EXPECT_TRUE(factory->SerialRead(*resource, *empty));
    EXPECT_EQ(resource->mValue, 77u) << "an empty record changes nothing";

    tMemoryRecordRef other = MakeRecord("TKX1" + kEnd);
    EXPECT_FALSE(factory->SerialRead(*resource, *other));

    for (const bool text : {false, true})
    {
        resource->mbText = text;
        tMemoryRecordRef written = MakeRecord();
        ASSERT_TRUE(factory->SerialWrite(*resource, *written));
        EXPECT_EQ(Contents(*written).substr(0, 4), text ? kText : kBinary);
        cJXAutoRefCount<cTokenResource> copy(new cTokenResource());
        // A new record over the same bytes, so reading does not depend on where writing left the
        // first one.
        tMemoryRecordRef reading = MakeRecord(Contents(*written));
        ASSERT_TRUE(factory->SerialRead(*copy, *reading));
        EXPECT_EQ(copy->mValue, 77u);
    }

    // The loop ended with mbText true, so the write refused here is a text one.
    cJXAutoRefCount<cFullRecord> full(new cFullRecord());
    EXPECT_FALSE(factory->SerialWrite(*resource, *full)) << "a write that fails is reported";
    cJXAutoRefCount<cTextResource> plain(new cTextResource());
    EXPECT_FALSE(factory->SerialWrite(*plain, *empty)) << "not a token resource";
}
} // namespace
