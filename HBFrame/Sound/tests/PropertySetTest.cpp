/*
 * Pins down how typed values and the property set behave. The TypedValue tests cover the values
 * alone: their images, byte-wise comparison, refusal of other kinds and shared strings. The
 * PropertySet tests then store such values and check replacement, key order, the cursor, copying
 * and interface lookup. Each test builds its own objects, so none depends on another having run.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/AnyBoolean.h"
#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/AnySint32.h"
#include "HBFrame/Sound/AnyString.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/cHBPropertySetT.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
cJXAutoRefCount<cHBPropertySetT> NewSet()
{
    // The counted pointer holds the set's one reference, so the set goes away with it at the end
    // of the test.
    return cJXAutoRefCount<cHBPropertySetT>(new cHBPropertySetT);
}

std::vector<uint32> KeysOf(cIHBPropertySetT& set)
{
    // Walks with the set's single cursor, so a call here ends whatever walk the caller had under
    // way.
    std::vector<uint32> keys;
    uint32 key = 0;
    cIHBAny* value = nullptr;
    for (bool more = set.FirstKeyAndValue(&key, &value); more; more = set.NextKeyAndValue(&key, &value))
        keys.push_back(key);
    return keys;
}
} // namespace

TEST(TypedValue, EveryKindHasOneImageSizeAndAnswersItsKindThroughItsImage)
{
    const AnyUint32 u(5);
    const AnySint32 s(-5);
    const AnyFloat32 f(1.5f);
    const AnyBoolean b(true);
    const AnyString t("abc");
    const cIHBAny* all[] = {&u, &s, &f, &b, &t};
    for (const cIHBAny* value : all)
    {
        EXPECT_EQ(value->DataSize(), u.DataSize());
        // An object is one virtual table pointer followed by its members: with 8-byte pointers, an
        // image of 16 bytes must report 8.
        EXPECT_EQ(value->MemberDataSize(), value->DataSize() - sizeof(void*));
        // CopyTo builds a real object here, so the buffer needs its alignment and at least
        // DataSize() bytes. A kind larger than 32 bytes would need a bigger buffer.
        alignas(std::max_align_t) unsigned char image[32];
        value->CopyTo(image);
        EXPECT_EQ(reinterpret_cast<cIHBAny*>(image)->TypeID(), value->TypeID());
        EXPECT_EQ(value->CompareTo(image), 0);
        // The image is a live object in raw storage and nothing else destroys it. Without this
        // call the string image would keep its reference to the shared string.
        reinterpret_cast<cIHBAny*>(image)->~cIHBAny();
    }
    // Written out as literals, because the checks above compare each ID only with itself and would
    // still pass if a constant changed.
    EXPECT_EQ(AnyUint32::kTypeID, 0xEB61E4F7u);
    EXPECT_EQ(AnySint32::kTypeID, 0x0C264712u);
    EXPECT_EQ(AnyFloat32::kTypeID, 0xABC78708u);
    EXPECT_EQ(AnyBoolean::kTypeID, 0xCBA908E1u);
    EXPECT_EQ(AnyString::kTypeID, 0x0B8BEA18u);
}

TEST(TypedValue, CompareOrdersTheMembersBytesAsSignedBytesNotTheNumbers)
{
    struct Case
    {
        uint32 mine;
        uint32 theirs;
        int32 result;
    };
    // On a little-endian machine 1 is stored as 01 00 00 00 and 256 as 00 01 00 00, so the first
    // byte decides and 1 ranks higher. As signed bytes 0x80 is -128 and 0x7F is 127, hence -1.
    const Case cases[] = {
        {1, 256, 1},      // first byte 1 against 0
        {256, 1, -1},     //
        {0x80, 0x7F, -1}, // 0x80 is a negative byte
        {7, 7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnyUint32(c.mine).CompareTo(AnyUint32(c.theirs)), c.result) << c.mine << " vs " << c.theirs;
    EXPECT_EQ(AnyString("abc").CompareTo(AnyString("abd")), -1);
    EXPECT_EQ(AnyString("abc").CompareTo(AnyString("ABC")), 1) << "case-sensitive";
}

TEST(TypedValue, CopyFromAnotherKindFailsAndLeavesTheTargetAlone)
{
    AnyUint32 target(9);
    EXPECT_FALSE(target.CopyFrom(AnyString("x")));
    EXPECT_FALSE(target.CopyFrom(static_cast<const void*>(nullptr)));
    EXPECT_EQ(target.Get(), 9u);
    EXPECT_TRUE(target.CopyFrom(AnyUint32(3)));
    EXPECT_EQ(target.Get(), 3u);
}

TEST(TypedValue, StringCopiesShareOneStringThatOutlivesItsSource)
{
    AnyString copy;
    {
        AnyString source("shared");
        ASSERT_TRUE(copy.CopyFrom(source));
        // Compares the addresses of the strings and not their text, which proves that the copy
        // shares the string.
        EXPECT_EQ(copy.Get().operator cIHBString*(), source.Get().operator cIHBString*());
    }
    EXPECT_STREQ(copy.Text(), "shared");
    EXPECT_STREQ(AnyString().Text(), "") << "an empty value holds no string";
}

TEST(PropertySet, SettingAKeyAgainReplacesItsValueAndItsKind)
{
    auto set = NewSet();
    ASSERT_TRUE(set->SetValue(7, AnyUint32(5)));
    ASSERT_TRUE(set->SetValue(7, AnyString("abc")));
    EXPECT_EQ(set->NumValues(), 1u);
    // 42 differs from the 5 stored earlier, so a stale or partial write would show.
    AnyUint32 number(42);
    EXPECT_FALSE(set->Value(7, &number));
    EXPECT_EQ(number.Get(), 42u) << "target unchanged";
    AnyString text;
    ASSERT_TRUE(set->Value(7, &text));
    EXPECT_STREQ(text.Text(), "abc");
    EXPECT_FALSE(set->Value(8, &text)) << "absent key";
}

TEST(PropertySet, KeysComeInUnsignedOrderAndTheCursorSurvivesClearing)
{
    auto set = NewSet();
    // Inserted out of order. Signed keys would come out as 0x80000000, 0xFFFFFFFF, 1, since the
    // first two would be negative.
    for (uint32 key : {0xFFFFFFFFu, 1u, 0x80000000u})
        set->SetValue(key, AnyUint32(key));
    EXPECT_EQ(KeysOf(*set), (std::vector<uint32>{1u, 0x80000000u, 0xFFFFFFFFu}));

    uint32 key = 0;
    cIHBAny* value = nullptr;
    ASSERT_TRUE(set->FirstKeyAndValue(&key, &value));
    EXPECT_EQ(value->TypeID(), AnyUint32::kTypeID) << "the stored value itself";
    // Removes the very entry the cursor has just delivered. From here the pointer in value must
    // not be used until the next successful step sets it again.
    EXPECT_TRUE(set->ClearValue(1));
    ASSERT_TRUE(set->NextKeyAndValue(&key, &value)) << "the walk goes on past a cleared entry";
    EXPECT_EQ(key, 0x80000000u);
    ASSERT_TRUE(set->NextKeyAndValue(&key, &value));
    EXPECT_FALSE(set->NextKeyAndValue(&key, &value));
    EXPECT_FALSE(set->NextKeyAndValue(&key, &value)) << "stays at the end";
    EXPECT_FALSE(set->ClearValue(1));
    set->ClearAll();
    EXPECT_EQ(set->NumValues(), 0u);
}

TEST(PropertySet, WalkingNeedsBothPointersAndAnEntry)
{
    auto set = NewSet();
    uint32 key = 0;
    cIHBAny* value = nullptr;
    EXPECT_FALSE(set->FirstKeyAndValue(&key, &value)) << "empty";
    set->SetValue(1, AnyBoolean(true));
    EXPECT_FALSE(set->FirstKeyAndValue(nullptr, &value));
    EXPECT_FALSE(set->FirstKeyAndValue(&key, nullptr));
    // The set has an entry by now, but the two refused calls above must not have placed the
    // cursor.
    EXPECT_FALSE(set->NextKeyAndValue(&key, &value)) << "no walk started";
}

TEST(PropertySet, ACopyHasItsOwnEntriesAndCountButSharesStrings)
{
    cJXAutoRefCount<cHBPropertySetT> copy;
    {
        auto source = NewSet();
        source->SetValue(1, AnyString("kept"));
        source->SetValue(2, AnyFloat32(0.5f));
        copy = new cHBPropertySetT(*source);
        // Changes the source after the copy was made; if entries were shared, the copy would read
        // 9 below and not 0.5.
        source->SetValue(2, AnyFloat32(9.0f));
    }
    AnyString text;
    AnyFloat32 number;
    ASSERT_TRUE(copy->Value(1, &text));
    EXPECT_STREQ(text.Text(), "kept");
    ASSERT_TRUE(copy->Value(2, &number));
    EXPECT_EQ(number.Get(), 0.5f);
    // The copy starts with its own count: one reference from the pointer and one from this call
    // make 2. Had the source's count been copied along, this would be 3.
    EXPECT_EQ(copy->AddRef(), 2u);
    EXPECT_EQ(copy->Release(), 1u);
}

TEST(PropertySet, AnswersItsInterfaceAndTheBaseOnly)
{
    auto set = NewSet();
    void* face = nullptr;
    EXPECT_TRUE(set->QueryInterface(cIHBPropertySetT::kIID, &face));
    // A successful query adds a reference that has to be given back. The void pointer is cast to
    // the interface that was asked for, because its address belongs to that face.
    static_cast<cIHBPropertySetT*>(face)->Release();
    EXPECT_TRUE(set->QueryInterface(cIHBUnknown::kIID, &face));
    static_cast<cIHBUnknown*>(face)->Release();
    EXPECT_FALSE(set->QueryInterface(0x12345678, &face));
}
