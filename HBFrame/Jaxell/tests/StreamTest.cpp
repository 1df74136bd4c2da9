/*
 * Tests the binary, null and text streams through their typed calls. Binary cases write with a
 * memory output stream and either compare the raw bytes or feed them to a memory input stream, in
 * both byte orders where that matters. Others feed in damaged or short data and check that the
 * call fails, that the error stays, and what is left in the target. The last two tests cover
 * reference counts on user data and on the streams themselves.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Files/cJXNullIStream.h"
#include "HBFrame/Jaxell/Files/cJXNullOStream.h"
#include "HBFrame/Jaxell/Files/cJXTextOStream.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using tBytes = std::vector<uint8>;

// Runs the given writes on a new memory stream and returns its bytes by value, so they outlive the
// stream.
tBytes Written(bool littleEndian, const std::function<void(cIHBOStream&)>& write)
{
    cJXMemOStream stream(littleEndian);
    write(stream);
    EXPECT_FALSE(stream.GetError());
    return stream.GetBytes();
}

// Collects the texts a text stream hands to its framing.
class cCollectingTextOStream : public cJXTextOStream
{
public:
    void Flush() override {}
    bool SetVoid(const void*, uint32) override { return true; }
    bool GetError() const override { return false; }
    bool SetJXCharStr(const char* text) override
    {
        // Appends without a separator, so the test sees exactly what each call produced.
        mText += text;
        return true;
    }

    std::string mText;
};
} // namespace

TEST(Stream, WireFormInBothByteOrders)
{
    struct Case
    {
        const char* name;
        std::function<void(cIHBOStream&)> write;
        tBytes big;
        tBytes little;
    };
    const Case cases[] = {
        {"uint32", [](cIHBOStream& s) { s.SetUint32(1); }, {0, 0, 0, 1}, {1, 0, 0, 0}},
        {"sint16", [](cIHBOStream& s) { s.SetSint16(-2); }, {0xFF, 0xFE}, {0xFE, 0xFF}},
        {"float32", [](cIHBOStream& s) { s.SetFloat32(1.0f); }, {0x3F, 0x80, 0, 0}, {0, 0, 0x80, 0x3F}},
        {"float64",
         [](cIHBOStream& s) { s.SetFloat64(1.0); },
         {0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"uint64",
         [](cIHBOStream& s) { s.SetUint64(0x0102030405060708); },
         {1, 2, 3, 4, 5, 6, 7, 8},
         {8, 7, 6, 5, 4, 3, 2, 1}},
        {"int8", [](cIHBOStream& s) { s.SetSint8(-1); }, {0xFF}, {0xFF}},
        {"empty text", [](cIHBOStream& s) { s.SetJXCharStr(""); }, {0}, {0}},
        {"text", [](cIHBOStream& s) { s.SetJXCharStr("ab"); }, {2, 'a', 'b'}, {2, 'a', 'b'}},
    };
    for (const Case& c : cases)
    {
        // Byte order affects only numbers wider than a byte; the int8 and text cases expect the
        // same bytes both ways.
        EXPECT_EQ(Written(false, c.write), c.big) << c.name;
        EXPECT_EQ(Written(true, c.write), c.little) << c.name;
    }
}

TEST(Stream, TypedValuesReadBackInTheirOrder)
{
    for (const bool littleEndian : {false, true})
    {
        const tBytes bytes = Written(littleEndian,
                                     [](cIHBOStream& s)
                                     {
                                         s.SetUint8(200);
                                         s.SetSint16(-300);
                                         s.SetUint32(0xDEADBEEF);
                                         s.SetSint64(-5);
                                         s.SetFloat32(0.25f);
                                         s.SetFloat64(-1.5);
                                     });
        cJXMemIStream in(bytes.data(), bytes.size(), littleEndian);
        uint8 u8 = 0;
        int16 s16 = 0;
        uint32 u32 = 0;
        int64 s64 = 0;
        float f32 = 0;
        double f64 = 0;
        // The stream holds no type marks, so reads must repeat the order of the writes; && keeps
        // them left to right and stops at the first failure.
        EXPECT_TRUE(in.GetUint8(u8) && in.GetSint16(s16) && in.GetUint32(u32) && in.GetSint64(s64) &&
                    in.GetFloat32(f32) && in.GetFloat64(f64));
        EXPECT_EQ(u8, 200);
        EXPECT_EQ(s16, -300);
        EXPECT_EQ(u32, 0xDEADBEEFu);
        EXPECT_EQ(s64, -5);
        EXPECT_EQ(f32, 0.25f);
        EXPECT_EQ(f64, -1.5);
        // The six values take 1 + 2 + 4 + 8 + 4 + 8 = 27 bytes, and nothing may be left over.
        EXPECT_EQ(in.GetRemaining(), 0u);
        EXPECT_FALSE(in.GetUint8(u8));
        EXPECT_TRUE(in.GetError());
    }
}

// The length goes seven bits to a byte, lowest first, with the top bit set while more follow. 300
// is 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC, then 0x02.
TEST(Stream, LengthPrefixes)
{
    struct Case
    {
        size_t length;
        tBytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases)
    {
        std::string text(c.length, 'q');
        // For length 0 this writes a zero over the string's own terminator, which std::string
        // allows, and the text stays empty.
        text[c.length / 2] = 0; // an embedded NUL is part of the text
        cJXString source;
        source.FromChar(text.data(), uint32(text.size()));
        const tBytes bytes = Written(true, [&](cIHBOStream& s) { s.SetHBStr(source); });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;

        cJXMemIStream in(bytes.data(), bytes.size());
        // Starts with a text so that reading the empty string must also replace what was there.
        cJXString read("old");
        EXPECT_TRUE(in.GetHBStr(read));
        EXPECT_EQ(std::string(read.Data(), read.Strlen()), text);
    }
}

TEST(Stream, CharTextIsCutToTheBufferAndTheRestSkipped)
{
    const tBytes bytes = Written(true,
                                 [](cIHBOStream& s)
                                 {
                                     s.SetJXCharStr("hello");
                                     s.SetUint8(9);
                                 });
    cJXMemIStream in(bytes.data(), bytes.size());
    // The limit of 4 passed below does not include the terminator, so the buffer needs a fifth
    // byte.
    char buffer[5];
    EXPECT_TRUE(in.GetJXCharStr(buffer, 4));
    EXPECT_STREQ(buffer, "hell");
    uint8 next = 0;
    // Reading 9 proves that the unread "o" was skipped; otherwise it would come back here.
    EXPECT_TRUE(in.GetUint8(next));
    EXPECT_EQ(next, 9);
}

TEST(Stream, BadLengthPrefixesSetTheError)
{
    // In the five-byte case the last byte supplies bits 28 to 34, of which only the lowest four
    // fit in 32 bits.
    const tBytes cases[] = {
        {0x05, 'a', 'b'},                  // runs past the data
        {0x80, 0x80, 0x80, 0x80, 0x80, 0}, // more than five prefix bytes
        {0xFF, 0xFF, 0xFF, 0xFF, 0x7F},    // beyond 32 bits
        {0x80},                            // cut inside the prefix
    };
    for (const tBytes& bytes : cases)
    {
        cJXMemIStream text(bytes.data(), bytes.size());
        cJXString read;
        EXPECT_FALSE(text.GetHBStr(read));
        EXPECT_TRUE(text.GetError());
        EXPECT_EQ(read.Strlen(), 0u);

        cJXMemIStream chars(bytes.data(), bytes.size());
        // Holds a text beforehand, so the check below shows that a failed read empties the buffer.
        char buffer[8] = "x";
        EXPECT_FALSE(chars.GetJXCharStr(buffer, 7));
        EXPECT_STREQ(buffer, "");
    }
}

TEST(Stream, MemoryReaderStaysInsideItsBlock)
{
    const uint8 bytes[] = {1, 2, 3};
    cJXMemIStream in(bytes, sizeof bytes);
    // A recognisable value: a read of four bytes from a block of three must fail without touching
    // it.
    uint32 value = 0x11111111;
    EXPECT_FALSE(in.GetUint32(value));
    EXPECT_EQ(value, 0x11111111u);
    EXPECT_TRUE(in.GetError());

    cJXMemIStream skipping(bytes, sizeof bytes);
    EXPECT_TRUE(skipping.Skip(3));
    EXPECT_FALSE(skipping.Skip(1));
    EXPECT_FALSE(skipping.SetPosition(0)); // an error stays
    cJXMemIStream seeking(bytes, sizeof bytes);
    // The position just past the last byte is valid, as the end of the data; one further is not.
    EXPECT_TRUE(seeking.SetPosition(3));
    EXPECT_FALSE(seeking.SetPosition(4));
}

TEST(Stream, NullStreams)
{
    cJXNullOStream out;
    cJXString text("x");
    // The null output accepts each value and reports success, so code can write to it as to a real
    // stream.
    EXPECT_TRUE(out.SetUint8(1) && out.SetSint64(2) && out.SetFloat64(3) && out.SetJXCharStr("x") &&
                out.SetHBStr(text));
    EXPECT_FALSE(out.GetError());

    cJXNullIStream in;
    uint16 u16 = 0;
    double f64 = 0;
    // The buffer and text hold old content here; the null input fails each read but still empties
    // both.
    char buffer[4] = "abc";
    EXPECT_FALSE(in.GetUint16(u16));
    EXPECT_FALSE(in.GetFloat64(f64));
    EXPECT_FALSE(in.GetJXCharStr(buffer, 3));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(in.GetHBStr(text));
    EXPECT_EQ(text.Strlen(), 0u);
    EXPECT_TRUE(in.GetError());
}

TEST(Stream, TextModeWritesDecimals)
{
    cCollectingTextOStream out;
    out.SetSint8(-5);
    out.SetUint64(~uint64(0));
    out.SetFloat64(0.1);
    out.SetFloat32(1e20f);
    out.SetUint16(7);
    // The five texts run together: -5, 18446744073709551615, 0.1, 1e+20 and 7. The float shows as
    // 1e+20, without the digits a widening to double would add.
    EXPECT_EQ(out.mText, "-5184467440737095516150.11e+207");
}

TEST(Stream, UserDataHoldsOneReference)
{
    auto* data = new cJXVariant(uint32(4));
    // The test's own reference, which keeps the object alive after the stream is gone.
    data->AddRef();
    {
        cJXMemOStream out;
        out.SetUserData(data);
        // Setting the same object again must not add a second reference, nor drop the one held.
        out.SetUserData(data);
        EXPECT_EQ(out.GetUserData(), data);
        // AddRef serves to read the count: the test's reference, the stream's and this one make 3.
        // The Release after it restores the balance.
        EXPECT_EQ(data->AddRef(), 3u);
        data->Release();
    }
    EXPECT_EQ(data->AddRef(), 2u); // the stream's reference went with it
    data->Release();
    // Gives up the test's own reference, the last one; the Release before it undid the AddRef used
    // for counting.
    data->Release();
}

TEST(Stream, QueryInterfaceAnswersTheStreamIDs)
{
    auto* out = new cJXNullOStream;
    out->AddRef();
    void* found = nullptr;
    // A successful query adds a reference for the caller, making two with the one above.
    EXPECT_TRUE(out->QueryInterface(cIHBOStream::kIID, &found));
    EXPECT_EQ(found, static_cast<cIHBOStream*>(out));
    EXPECT_FALSE(out->QueryInterface(cIHBIStream::kIID, &found));
    // The result of 1 shows that the refused query added no reference; the second Release then
    // brings the count to 0.
    EXPECT_EQ(out->Release(), 1u);
    EXPECT_EQ(out->Release(), 0u);
}
