#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
cJXVariant Text(const char* text)
{
    return cJXVariant(cJXString(text));
}

std::string TextOf(const cJXVariant& value)
{
    cJXString text;
    cJXVariant::ConvertToString(value, text);
    return std::string(text.Data(), text.Strlen());
}
} // namespace

TEST(Variant, NumericConversions)
{
    const cJXVariant minusFive(int32(-5));
    EXPECT_EQ(minusFive.GetValUint8(), 251);
    EXPECT_EQ(minusFive.GetValFloat64(), -5.0);
    EXPECT_TRUE(minusFive.GetValBool());
    EXPECT_EQ(minusFive.GetValUint64(), ~uint64(0) - 4);

    struct Case
    {
        double value;
        int32 asSint32;
    };
    const Case cases[] = {{3.99, 3}, {-3.99, -3}, {1e20, 0}, {-1e300, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(cJXVariant(c.value).GetValSint32(), c.asSint32) << c.value;

    EXPECT_EQ(cJXVariant(uint32(65)).GetValChar(), 'A');
    EXPECT_EQ(cJXVariant(uint64(~uint64(0))).GetValFloat64(), 18446744073709551615.0);
    EXPECT_EQ(cJXVariant(2.5).GetValFloat32(), 2.5f);
    cJXVariant character;
    character.SetValJXChar(char(0xF0));
    EXPECT_EQ(character.GetValSint32(), -16);
}

TEST(Variant, TextConversions)
{
    struct Case
    {
        const char* text;
        int32 asSint32;
        uint32 asUint32;
        uint8 asUint8;
        bool asBool;
    };
    const Case cases[] = {
        {"1e20", INT32_MIN, 0, 0, true},    {"0x1F", 31, 31, 31, true}, {"1.5e2", 150, 150, 150, true},
        {"-7", -7, 4294967289u, 249, true}, {"abc", 0, 0, 0, false},    {"true", 1, 1, 1, true},
        {"True", 0, 0, 0, false},           {"f", 0, 0, 0, false},      {"0.5", 0, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        const cJXVariant value = Text(c.text);
        int32 sint32 = 99;
        EXPECT_TRUE(value.GetValSint32(sint32)) << c.text;
        EXPECT_EQ(sint32, c.asSint32) << c.text;
        EXPECT_EQ(value.GetValUint32(), c.asUint32) << c.text;
        EXPECT_EQ(value.GetValUint8(), c.asUint8) << c.text;
        EXPECT_EQ(value.GetValBool(), c.asBool) << c.text;
    }
    EXPECT_EQ(Text("A").GetValChar(), 0);
    EXPECT_DOUBLE_EQ(Text("-2.25").GetValFloat64(), -2.25);
    EXPECT_EQ(cJXVariant(uint32(123)).GetValVoidPtr(), reinterpret_cast<void*>(0x123));

    // Nothing converts to or from the pointer-sized integer.
    cJXVariant pointerSized;
    pointerSized.SetValUintPtr(5);
    unsigned long out = 7;
    EXPECT_FALSE(cJXVariant(uint32(5)).GetValUintPtr(out));
    EXPECT_EQ(out, 7u);
    EXPECT_EQ(pointerSized.GetValUint32(), 0u);
}

TEST(Variant, TextForms)
{
    cJXVariant unicode;
    unicode.SetValJXUnicodeChar(0x263A);
    cJXVariant letter;
    letter.SetValJXUnicodeChar(0x41);
    cJXVariant bools;
    const bool flags[] = {true, false};
    bools.RefBool(flags, 2);
    cJXVariant noUints;
    noUints.RefUint32(nullptr, 0);
    cJXVariant pointer(reinterpret_cast<void*>(0xABC));
    cJXVariant wide;
    const uint16 units[] = {0x41, 0xE9};
    wide.RefJXUnicodeChar(units, 2);
    cJXVariant block;
    block.SetValVoid("xy", 2);

    struct Case
    {
        const cJXVariant& value;
        const char* text;
    };
    const Case cases[] = {
        {cJXVariant(0.5), "0.5"},
        {cJXVariant(2.0), "2"},
        {cJXVariant(-0.25), "-0.25"},
        {cJXVariant(0.1f), "0.100000001490116119384765"},
        {cJXVariant(int64(-9)), "-9"},
        {cJXVariant(true), "1"},
        {unicode, "?"},
        {letter, "A"},
        {bools, "1"},
        {noUints, "0"},
        {pointer, "0x0000000000000abc"},
        {wide, "A?"},
        {block, ""},
        {cJXVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(c.value), c.text) << c.text;
    // Large values keep all their integer digits.
    const std::string large = TextOf(cJXVariant(-1e300));
    EXPECT_EQ(large.size(), 302u);
    EXPECT_DOUBLE_EQ(Text(large.c_str()).GetValFloat64(), -1e300);
}

TEST(Variant, StringAccess)
{
    cJXString text;
    const cJXVariant seven(uint32(7));
    EXPECT_FALSE(seven.GetValString(text));
    EXPECT_STREQ(text.ToChar(), "7");
    cIHBString* created = reinterpret_cast<cIHBString*>(1);
    EXPECT_FALSE(seven.CreateValString(&created));
    EXPECT_EQ(created, nullptr);

    cJXString source;
    source.FromChar("a\0b", 3);
    const cJXVariant held(source);
    EXPECT_EQ(held.GetType(), tagJXVariant::kVoid | tagJXVariant::kJXChar);
    ASSERT_TRUE(held.CreateValString(&created));
    EXPECT_EQ(created->Strlen(), 3u);
    created->Release();

    // A string object converts as its text, and text converts into it.
    auto* object = new cJXString("42");
    cJXVariant reference(static_cast<cIHBUnknown*>(object));
    EXPECT_TRUE(reference.GetValString(text));
    EXPECT_STREQ(text.ToChar(), "42");
    EXPECT_EQ(reference.GetValSint32(), 42);
    EXPECT_TRUE(cJXVariant::ConvertFromString(cJXString("new"), reference));
    EXPECT_STREQ(object->ToChar(), "new");
}

TEST(Variant, ConversionIntoTargetsByType)
{
    struct Case
    {
        uint16 target;
        bool result;
        uint16 typeAfter;
    };
    const Case cases[] = {
        {tagJXVariant::kVoid | tagJXVariant::kUint32, true, tagJXVariant::kUint32},
        {tagJXVariant::kVoid | tagJXVariant::kVoidPtr, true, tagJXVariant::kVoidPtr},
        {tagJXVariant::kVoid | tagJXVariant::kIHBUnknown, true, tagJXVariant::kIHBUnknown},
        {tagJXVariant::kVoid | tagJXVariant::kChar, true, tagJXVariant::kVoid | tagJXVariant::kChar},
        {tagJXVariant::kEmpty, false, tagJXVariant::kSint32},
        {tagJXVariant::kUintPtr, false, tagJXVariant::kSint32},
        {tagJXVariant::kVoid, false, tagJXVariant::kSint32},
    };
    for (const Case& c : cases)
    {
        cJXVariant to;
        to.mType = c.target;
        if (c.target & tagJXVariant::kVoid)
            to.RefVoid(nullptr, 0), to.mType = c.target;
        EXPECT_EQ(cJXVariant::ConvertFromString(cJXString("12"), to), c.result) << c.target;
        EXPECT_EQ(to.GetType(), c.typeAfter) << c.target;
    }
    cJXVariant wide;
    wide.RefJXUnicodeChar(nullptr, 0);
    cJXString high;
    high.FromChar("\xE9", 1);
    EXPECT_TRUE(cJXVariant::ConvertFromString(high, wide));
    ASSERT_EQ(wide.GetCount(), 1u);
    EXPECT_EQ(wide.RefJXUnicodeChar()[0], 0xFFE9);
}

TEST(Variant, ArraysAndBlocks)
{
    cJXVariant value;
    const uint32 three[] = {1, 2, 3};
    uint32* storage = value.RefUint32(three, 3);
    EXPECT_EQ(value.RefUint32(three, 3), storage);
    const uint32 four[] = {4, 5, 6, 7};
    EXPECT_NE(value.RefUint32(four, 4), nullptr);
    EXPECT_EQ(value.GetCount(), 4u);
    EXPECT_EQ(value.RefUint32()[3], 7u);

    cJXVariant copy(value);
    EXPECT_NE(copy.RefUint32(), value.RefUint32());
    EXPECT_EQ(copy.RefUint32()[0], 4u);
    copy = copy; // self-assignment keeps the value
    EXPECT_EQ(copy.RefUint32()[0], 4u);

    cJXVariant scalar(uint32(5));
    EXPECT_EQ(scalar.RefUint32(), nullptr);

    // The raw block: count in bytes, read back at most the buffer's length.
    const cJXVariant block("abcdef", 6, tagJXVariant::kVoid);
    char buffer[4];
    uint32 length = sizeof buffer;
    EXPECT_TRUE(block.GetValVoid(buffer, length));
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_FALSE(value.GetValVoid(buffer, length));

    // A typed array from bytes counts whole elements only.
    const cJXVariant shorts("abcde", 5, tagJXVariant::kUint16);
    EXPECT_EQ(shorts.GetCount(), 2u);
}

TEST(Variant, ObjectReferencesAreHeldAndReleased)
{
    auto* object = new cJXString("held");
    object->AddRef();
    {
        cJXVariant value(static_cast<cIHBUnknown*>(object));
        cJXVariant copy;
        copy.CopyFrom(value);
        EXPECT_EQ(object->AddRef(), 4u);
        object->Release();
        value.SetValUint32(1);
        EXPECT_EQ(object->AddRef(), 3u);
        object->Release();
        void* found = nullptr;
        EXPECT_TRUE(copy.GetValUnknown(cIHBString::kIID, &found));
        object->Release();
        EXPECT_FALSE(value.GetValUnknown(cIHBUnknown::kIID, &found));
    }
    EXPECT_EQ(object->Release(), 0u);

    cIHBVariant* copy = nullptr;
    const cJXVariant original(int32(3));
    ASSERT_TRUE(original.CreateCopy(&copy));
    EXPECT_EQ(copy->GetValSint32(), 3);
    EXPECT_EQ(copy->Release(), 0u);
}
