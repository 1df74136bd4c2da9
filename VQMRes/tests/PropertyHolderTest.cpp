/*
 * Covers property holders from several sides: order and replacement of properties, falling back to
 * a default exemplar, typed reads and writes through cKZPropertyHelp, and saving. Helpers turn a
 * holder's contents into ID vectors or single values for comparison. Stream tests use memory
 * streams for hand-built records, and a real save segment where values must be written in full.
 * Tests that need resources put a fake manager in the global WL::spRM and set it back to null at
 * the end.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXUnknownList.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cKZExemplarPropertyHolder.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZResProperty.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMRes/tests/JoinResourceLibDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using IDs = std::vector<uint32>;
using Holder = cJXAutoRefCount<cKZPropertyHolder>;

cJXAutoRefCount<cIKZProperty> MakeProperty(uint32 id, const cJXVariant& value)
{
    return cJXAutoRefCount<cIKZProperty>(new cKZProperty(id, value));
}

// The length is given in bytes, hence four a word. An empty vector makes an array with no
// elements, which is not the same as an empty variant.
cJXVariant WordArray(std::vector<uint32> words)
{
    return cJXVariant(words.data(), uint32(words.size() * 4), tagJXVariant::kUint32);
}

void AddValue(cIKZPropertyHolder& holder, uint32 id, const cJXVariant& value)
{
    holder.AddProperty(id, &value, false);
}

IDs Listed(const cIKZPropertyHolder& holder)
{
    cIHBUnknownList* made = nullptr;
    EXPECT_TRUE(holder.GetPropertyList(&made));
    // The list arrives with a reference for the caller. The counted pointer adds its own first,
    // and then the original one is released; in the opposite order the list could be gone before
    // it is used.
    cJXAutoRefCount<cIHBUnknownList> list(made);
    made->Release();
    IDs ids;
    for (uint32 i = 0; i < list->Size(); ++i)
    {
        cJXAutoRefCount<cIKZProperty> property;
        EXPECT_TRUE(list->GetElement(i, cIKZProperty::kIID, property.AsPPVoidParam()));
        ids.push_back(property->GetPropertyID());
    }
    return ids;
}

IDs Enumerated(const cIKZPropertyHolder& holder)
{
    IDs ids;
    holder.EnumProperties([](cIKZProperty* property, void* data)
                          { static_cast<IDs*>(data)->push_back(property->GetPropertyID()); },
                          &ids);
    return ids;
}

// A missing property gives 0xFFFFFFFF, so tests must not store that number as a real value.
uint32 Uint32Of(const cIKZPropertyHolder& holder, uint32 id)
{
    uint32 value = 0xFFFFFFFF;
    holder.GetProperty(id, value);
    return value;
}
} // namespace

TEST(PropertyHolder, KeepsUnsignedIDOrderListingHighestFirst)
{
    Holder holder(new cKZPropertyHolder);
    // The IDs lie on both sides of 0x80000000 and are added out of order. Compared as signed
    // numbers, 0x80000000 would come first instead of last.
    for (const uint32 id : {0x80000000u, 2u, 0x7FFFFFFFu, 1u, 3u})
        holder->AddProperty(id, id, false);
    EXPECT_EQ(Enumerated(*holder), (IDs{1, 2, 3, 0x7FFFFFFF, 0x80000000}));
    // The list runs from the highest ID down, the reverse of the enumeration above.
    EXPECT_EQ(Listed(*holder), (IDs{0x80000000, 0x7FFFFFFF, 3, 2, 1}));
    EXPECT_EQ(Uint32Of(*holder, 0x7FFFFFFF), 0x7FFFFFFFu);
    EXPECT_EQ(Uint32Of(*holder, 0x80000000), 0x80000000u);
    EXPECT_FALSE(holder->HasProperty(4));

    EXPECT_TRUE(holder->RemoveProperty(2, false));
    EXPECT_FALSE(holder->RemoveProperty(2, false));
    EXPECT_EQ(Enumerated(*holder), (IDs{1, 3, 0x7FFFFFFF, 0x80000000}));
}

TEST(PropertyHolder, AddingAnObjectReplacesButTypedAdditionsChangeInPlace)
{
    Holder holder(new cKZPropertyHolder);
    auto first = MakeProperty(5, cJXVariant(uint32(1)));
    auto second = MakeProperty(5, cJXVariant(uint32(2)));
    holder->AddProperty(first, false);
    holder->AddProperty(second, false);
    // Two objects share ID 5; the later one takes the place of the first, and the holder keeps
    // that very object.
    EXPECT_EQ(holder->GetProperty(5), second);

    // A copy shares the objects, so an in-place change shows in both.
    Holder copy(new cKZPropertyHolder(*holder));
    // The typed overload finds the object already stored under ID 5 and changes its value, so the
    // copy, which shares it, reads 9 as well.
    holder->AddProperty(5, uint32(9), false);
    EXPECT_EQ(holder->GetProperty(5), second);
    EXPECT_EQ(Uint32Of(*copy, 5), 9u);

    // This puts a new object with the value of first into this holder. The copy still has the
    // second object, so it goes on reading 9 while the holder reads 1.
    holder->CopyAddProperty(first, false);
    EXPECT_NE(holder->GetProperty(5), first);
    EXPECT_EQ(Uint32Of(*holder, 5), 1u);
    EXPECT_EQ(Uint32Of(*copy, 5), 9u);
}

TEST(PropertyHolder, AnExemplarBackedHolderAnswersLocalFirst)
{
    cFakeExemplar exemplar;
    exemplar.mProperties.AddProperty(4, uint32(40), false);
    exemplar.mProperties.AddProperty(5, uint32(50), false);
    cJXAutoRefCount<cKZExemplarPropertyHolder> holder(new cKZExemplarPropertyHolder);
    // ID 5 is now in both places with different values and ID 4 just in the exemplar, so the
    // checks can tell which side answered.
    holder->AddProperty(5, uint32(5), false);
    holder->SetDefaultExemplar(&exemplar);

    // Own properties come first and the exemplar's follow; 5 is listed once although both have it.
    EXPECT_EQ(Listed(*holder), (IDs{5, 4}));
    EXPECT_EQ(Enumerated(*holder), (IDs{5, 4}));
    EXPECT_EQ(Uint32Of(*holder, 5), 5u);
    EXPECT_EQ(Uint32Of(*holder, 4), 40u);
    // A property that is seen through the exemplar cannot be removed from the holder.
    EXPECT_FALSE(holder->RemoveProperty(4, false));

    // The exemplar's property is shared: setting it gives the holder its own.
    cJXAutoRefCount<cKZExemplarPropertyHolder> other(new cKZExemplarPropertyHolder);
    other->SetDefaultExemplar(&exemplar);
    // Writing to a property that comes from the exemplar creates one in the holder. The exemplar
    // and the second holder, which uses the same exemplar, must keep 40.
    cKZPropertyHelp::SetPropertyValue(holder, 4, uint32(41));
    EXPECT_EQ(Uint32Of(*holder, 4), 41u);
    // The qualified call bypasses the override and so asks for the holder's own properties alone.
    EXPECT_TRUE(holder->cKZPropertyHolder::HasProperty(4));
    EXPECT_EQ(Uint32Of(exemplar.mProperties, 4), 40u);
    EXPECT_EQ(Uint32Of(*other, 4), 40u);
    cIKZProperty* own = holder->GetProperty(5);
    cKZPropertyHelp::SetPropertyValue(holder, 5, uint32(6));
    EXPECT_EQ(holder->GetProperty(5), own) << "an own property changes in place";
    EXPECT_EQ(Uint32Of(*holder, 5), 6u);
}

TEST(PropertyHelp, TypedReadsConvertOrRefuse)
{
    Holder holder(new cKZPropertyHolder);
    cJXString text("town");
    AddValue(*holder, 1, WordArray({7, 8}));
    AddValue(*holder, 2, WordArray({}));
    AddValue(*holder, 3, cJXVariant(uint8(50)));
    AddValue(*holder, 4, cJXVariant(true));
    AddValue(*holder, 5, cJXVariant(text));
    AddValue(*holder, 6, cJXVariant(-2.5f));

    // An array read as a single value gives its first element, 7, and an empty array gives 0 and
    // still succeeds. A missing property returns false and leaves the 0xABCD put there beforehand.
    const struct
    {
        uint32 id;
        bool read;
        uint32 value;
    } uint32s[] = {{1, true, 7}, {2, true, 0}, {3, true, 50}, {4, true, 1}, {99, false, 0xABCD}};
    for (const auto& c : uint32s)
    {
        uint32 value = 0xABCD;
        EXPECT_EQ(cKZPropertyHelp::GetPropertyValue(holder, c.id, value), c.read) << c.id;
        EXPECT_EQ(value, c.value) << c.id;
    }

    // Numbers are taken as percent and divided by 100: 50 becomes 0.5 and -2.5 becomes -0.025. A
    // bool, an array and a string are refused and leave the starting fraction of 9.
    const struct
    {
        uint32 id;
        bool read;
        float fraction;
    } percentages[] = {
        {3, true, 0.5f}, {6, true, -0.025f}, {4, false, 9.0f}, {1, false, 9.0f}, {5, false, 9.0f}};
    for (const auto& c : percentages)
    {
        VQMPercentage percentage(9.0f);
        EXPECT_EQ(cKZPropertyHelp::GetPropertyValue(holder, c.id, percentage), c.read) << c.id;
        EXPECT_FLOAT_EQ(percentage.GetFraction(), c.fraction) << c.id;
    }

    cJXString read;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, 5, read));
    EXPECT_STREQ(read.ToChar(), "town");
    // A number is refused as a string, yet its text is left in the output, so the argument is not
    // preserved when this read returns false.
    EXPECT_FALSE(cKZPropertyHelp::GetPropertyValue(holder, 3, read));
    EXPECT_STREQ(read.ToChar(), "50");
}

TEST(PropertyHelp, KeyAndVectorReadsTakeOnlyWhatIsStoredAtTheirWidth)
{
    Holder holder(new cKZPropertyHolder);
    cKZPropertyHelp::SetPropertyValue(holder, 1, std::vector<uint32>{1, 2, 3, 4});
    cKZPropertyHelp::SetPropertyValue(holder, 2, std::vector<uint8>{1, 0, 2});
    cKZPropertyHelp::SetPropertyValue(holder, 3, uint32(12));
    cKZPropertyHelp::SetPropertyValue(holder, 4, std::vector<uint32>{1, 2});
    cKZPropertyHelp::SetPropertyValue(holder, 5, std::vector<int64>{-1, 1LL << 40});

    cHBPersistResourceKey key(9, 9, 9);
    // A key needs three words; the fourth one in this array is ignored.
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, 1, key));
    EXPECT_EQ(key, cHBPersistResourceKey(1, 2, 3));
    // None of these gives a key: three bytes, a single number, an array of two words, and two
    // 64-bit integers.
    for (const uint32 narrow : {2u, 3u, 4u, 5u})
    {
        cHBPersistResourceKey untouched(9, 9, 9);
        EXPECT_FALSE(cKZPropertyHelp::GetPropertyValue(holder, narrow, untouched)) << narrow;
        EXPECT_EQ(untouched, cHBPersistResourceKey(9, 9, 9));
    }

    std::vector<uint32> words{99};
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, 1, words));
    EXPECT_EQ(words, (std::vector<uint32>{1, 2, 3, 4}));
    // The vector has held one element before, and must end with exactly the room for the four it
    // now holds.
    EXPECT_EQ(words.capacity(), words.size());
    // A single uint32 read as a vector succeeds but comes out empty, wiping what was there. This
    // differs from the refusals below, which leave the vector alone.
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, 3, words));
    EXPECT_TRUE(words.empty());
    words = {99};
    EXPECT_FALSE(cKZPropertyHelp::GetPropertyValue(holder, 2, words));
    EXPECT_FALSE(cKZPropertyHelp::GetPropertyValue(holder, 5, words));
    EXPECT_EQ(words, (std::vector<uint32>{99}));

    std::vector<bool> flags;
    // Flags are read from an array of bytes, where a nonzero byte counts as true: 1, 0, 2 becomes
    // true, false, true.
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, 2, flags));
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
    std::vector<int64> wide;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(holder, 5, wide));
    EXPECT_EQ(wide, (std::vector<int64>{-1, 1LL << 40}));
    EXPECT_FALSE(cKZPropertyHelp::GetPropertyValue(holder, 1, wide));
}

TEST(PropertyHolder, AStreamOfAnotherVersionChangesNothing)
{
    Holder holder(new cKZPropertyHolder);
    holder->AddProperty(1, uint32(1), false);
    // A two-byte version of 1 and a count of zero. Apart from its version this is a well-formed
    // empty record, so if it were accepted the property added above would be lost.
    const uint8 bytes[] = {1, 0, 0, 0, 0, 0};
    cJXMemIStream stream(bytes, sizeof bytes);
    EXPECT_FALSE(holder->Read(stream));
    EXPECT_EQ(Uint32Of(*holder, 1), 1u);
}

TEST(PropertyHolder, AStreamThatCannotKeepValuesRefusesThem)
{
    Holder written(new cKZPropertyHolder);
    cJXMemOStream empty;
    EXPECT_TRUE(written->Write(empty)) << "an empty holder needs no values";
    written->AddProperty(1, uint32(10), false);
    cJXMemOStream out;
    // The same kind of stream took an empty holder a moment ago; one property with a value is
    // enough to make writing fail.
    EXPECT_FALSE(written->Write(out));

    // Version 2, one entry of ID 1, property 1, then what a value would be.
    cJXMemOStream record;
    record.SetUint16(2);
    for (const uint32 word : {1u, 1u, 1u, 0u, 10u})
        record.SetUint32(word);
    cJXMemIStream in(record.GetBytes().data(), record.GetBytes().size());
    Holder read(new cKZPropertyHolder);
    EXPECT_FALSE(read->Read(in)) << "a property the stream cannot give is not read as none";
}

TEST(ExemplarPropertyHolder, AZeroKeyDropsTheDefaultExemplarAndAnUnloadableOneKeepsIt)
{
    cJXAutoRefCount<cRecordingResourceManager> resources(new cRecordingResourceManager);
    // The global must be reset before the manager goes out of scope at the end of the test.
    WL::spRM = resources;
    const cHBPersistResourceKey kKnown(0x6534284A, 1, 2);
    cFakeExemplar exemplar(kKnown);
    // The cast fixes which base pointer is stored for this key.
    resources->mObjects[kKnown] = static_cast<cIKZResExemplar*>(&exemplar);
    cFakeExemplar current;

    // A zero key clears the exemplar, a key the manager does not know keeps the current one, and a
    // known key replaces it. Reading reports success in each of these cases.
    const struct
    {
        cHBPersistResourceKey key;
        cIKZResExemplar* after;
    } cases[] = {
        {{}, nullptr},
        {{0x6534284A, 7, 7}, &current},
        {kKnown, &exemplar},
    };
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cKZExemplarPropertyHolder> holder(new cKZExemplarPropertyHolder);
        holder->SetDefaultExemplar(&current);
        cJXMemOStream out;
        // The record starts with two version numbers, followed by a property count of zero and
        // then the exemplar's key.
        const uint16 versions[] = {2, 2};
        out.SetUint16(versions[0]);
        out.SetUint16(versions[1]);
        out.SetUint32(0);
        // In this record the key is stored group first, unlike its constructor, which takes the
        // type first.
        for (const uint32 word : {c.key.group, c.key.type, c.key.instance})
            out.SetUint32(word);
        cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
        EXPECT_TRUE(holder->Read(in));
        EXPECT_EQ(holder->GetDefaultExemplar(), c.after) << c.key.instance;
    }
    WL::spRM = nullptr;
}

namespace
{
// Holders written to and read from a record of a game save segment.
class HolderStreams : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        mSegment = Open("holders.vqm", true, true);
    }
    void TearDown() override
    {
        // The segment is closed and released before the base class tears down, the reverse of the
        // order in SetUp.
        mSegment->Close();
        mSegment = nullptr;
        SaveTest::TearDown();
    }

    Segment mSegment;
};
} // namespace

TEST_F(HolderStreams, ValuesReadBackAndEntriesWithoutOneAreSkipped)
{
    Holder written(new cKZPropertyHolder);
    cJXString text("street");
    written->AddProperty(1, uint32(10), false);
    written->AddProperty(2, text, false);
    // An empty variant here and a null object below: two entries without a usable value, which
    // must not keep the others from being saved.
    AddValue(*written, 3, cJXVariant());
    written->AddProperty(4, static_cast<cIHBUnknown*>(nullptr), false);
    cKZPropertyHelp::SetPropertyValue(written, 5, std::vector<float>{0.5f, 2.0f});

    OStream out;
    ASSERT_TRUE(mSegment->OpenOStream(kRootKey, Slot(out), true));
    EXPECT_TRUE(written->Write(*out));
    // The record has to be closed before it can be opened again for reading.
    EXPECT_TRUE(mSegment->CloseOStream(out));

    Holder read(new cKZPropertyHolder);
    // Reading has to drop this property, which is why ID 9 is absent from the list checked below.
    read->AddProperty(9, uint32(9), false);
    IStream in;
    ASSERT_TRUE(mSegment->OpenIStream(kRootKey, Slot(in)));
    EXPECT_TRUE(read->Read(*in));
    mSegment->CloseIStream(in);

    // 3 and 4 had no value to bring back, and 9 was there before the read.
    EXPECT_EQ(Enumerated(*read), (IDs{1, 2, 5}));
    EXPECT_EQ(Uint32Of(*read, 1), 10u);
    cJXString readText;
    EXPECT_TRUE(read->GetProperty(2, readText));
    EXPECT_STREQ(readText.ToChar(), "street");
    std::vector<float> floats;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(read, 5, floats));
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 2.0f}));
}

TEST(ResProperty, LoadsItsResourceOnTheFirstReadAndCountsInOnePlace)
{
    cJXAutoRefCount<cRecordingResourceManager> resources(new cRecordingResourceManager);
    WL::spRM = resources;
    const cHBPersistResourceKey kKey(0x77, 1, 2);
    cJXAutoRefCount<cHBPersistResource> resource(new cHBPersistResource);
    resource->SetKey(kKey);
    resources->mObjects[kKey] = static_cast<cIHBPersistResource*>(resource);

    cJXAutoRefCount<cKZResProperty> property(new cKZResProperty(0x10, kKey));
    cJXAutoRefCount<cIKZProperty> asProperty;
    ASSERT_TRUE(property->QueryInterface(cIKZProperty::kIID, asProperty.AsPPVoidParam()));
    // Both pointers lead to the same object through different interfaces, so the count must be 2
    // whichever of them is asked.
    EXPECT_EQ(property->GetRefCount(), 2u);
    EXPECT_EQ(asProperty->GetPropertyID(), 0x10u);
    // The const overload reports what is held without loading, so it must be checked before the
    // non-const call below, which fetches the resource.
    EXPECT_EQ(static_cast<const cIKZProperty*>(asProperty.operator->())->GetPropertyValue()->RefIHBUnknown(),
              nullptr);
    EXPECT_EQ(asProperty->GetPropertyValue()->RefIHBUnknown(), static_cast<cIHBPersistResource*>(resource));
    // The value is tied to the resource key, so setting another one is refused.
    EXPECT_FALSE(asProperty->SetPropertyValue(cJXVariant(uint32(5))));

    cJXAutoRefCount<cKZResProperty> missing(new cKZResProperty(0x11, {0x77, 9, 9}));
    // A resource that cannot be found gives a null object, but the value keeps its object type and
    // does not turn into an empty variant.
    EXPECT_EQ(missing->GetPropertyValue()->RefIHBUnknown(), nullptr);
    EXPECT_EQ(missing->GetPropertyValue()->GetType(), tagJXVariant::kIHBUnknown);
    WL::spRM = nullptr;
}

TEST_F(HolderStreams, APluginDefaultExemplarIsCopiedIntoTheSave)
{
    // The exemplar library's binary factory, found by class ID, writes the copy.
    JoinResourceLibDirector();
    // An exemplar whose pack property is 0 is left out of the save; one with pack 3 is copied.
    const struct
    {
        uint32 pack;
        bool copied;
    } cases[] = {{0, false}, {3, true}};
    for (const auto& c : cases)
    {
        // The pack number is part of the instance, 0x55 or 0x58, so the two rounds cannot find
        // each other's record.
        const cHBPersistResourceKey key(cIKZResExemplar::kType, 0x44, 0x55 + c.pack);
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        exemplar->SetKey(key);
        exemplar->AddProperty(cKZExemplarPropertyHolder::kPluginPackProperty, c.pack, false);
        exemplar->GenerateCachedMap(nullptr);
        cJXAutoRefCount<cKZExemplarPropertyHolder> holder(new cKZExemplarPropertyHolder);
        holder->SetDefaultExemplar(exemplar);

        OStream out;
        ASSERT_TRUE(mSegment->OpenOStream(kRootKey, Slot(out), true));
        EXPECT_TRUE(holder->Write(*out));
        EXPECT_TRUE(mSegment->CloseOStream(out));
        // The copy is looked up in the same segment under the exemplar's own key, not under the
        // key of the holder's record.
        const std::string copy = Get(*mSegment, key);
        // Both expected strings are eight characters long, so one cut of the record serves for the
        // signature and for the absent case.
        EXPECT_EQ(copy.substr(0, 8), c.copied ? "EQZB1###" : "<absent>") << c.pack;
    }
}

namespace
{
// Lets every record go on close, but reports the one under mKey as not
// stored, as a package does when it cannot write; keeps that record.
class cCopyRefusingSegment : public cVQMDBSegment
{
public:
    explicit cCopyRefusingSegment(const cHBPersistResourceKey& key) : mKey(key) {}

    // Holds a reference to the refused record, so a test can count who else still has one after
    // the close.
    cJXAutoRefCount<cIHBPersistDBRecord> mUnstored;

protected:
    // The base class does the real closing first, so the record is finished and just the answer to
    // the caller is changed.
    bool DoCloseRecord(cIHBPersistDBRecord* record) override
    {
        const bool closed = cVQMDBSegment::DoCloseRecord(record);
        if (record->GetKey() != mKey)
            return closed;
        mUnstored = record;
        return false;
    }

private:
    cHBPersistResourceKey mKey;
};
} // namespace

TEST_F(HolderStreams, ACopyThatFailsToCloseLetsItsRecordGo)
{
    JoinResourceLibDirector();
    const cHBPersistResourceKey key(cIKZResExemplar::kType, 0x44, 0x58);
    cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
    exemplar->SetKey(key);
    exemplar->AddProperty(cKZExemplarPropertyHolder::kPluginPackProperty, uint32(3), false);
    exemplar->GenerateCachedMap(nullptr);
    cJXAutoRefCount<cKZExemplarPropertyHolder> holder(new cKZExemplarPropertyHolder);
    holder->SetDefaultExemplar(exemplar);

    // This test opens a segment of its own in place of the fixture's, since the refusal is built
    // into the segment class.
    cJXAutoRefCount<cCopyRefusingSegment> segment(new cCopyRefusingSegment(key));
    segment->Init();
    segment->SetPath(JXPath("unstoring.vqm"));
    ASSERT_TRUE(segment->Open(true, true));
    OStream out;
    ASSERT_TRUE(segment->OpenOStream(kRootKey, Slot(out), true));
    // The exemplar copy fails to close during this write, but the holder still reports success for
    // its own record.
    EXPECT_TRUE(holder->Write(*out)) << "the copy is not part of the holder's record";
    EXPECT_TRUE(segment->CloseOStream(out));
    // Shows that a copy was attempted at all; without it the count below would have no record to
    // look at.
    ASSERT_TRUE(segment->mUnstored);
    // AddRef returns the new count: one for mUnstored and one for this call. A reference still
    // held by the copying code would make it 3.
    EXPECT_EQ(segment->mUnstored->AddRef(), 2u) << "nothing but the segment's probe holds the record";
    // Undoes the AddRef made for counting, after which the probe drops its own reference before
    // the segment closes.
    segment->mUnstored->Release();
    segment->mUnstored = nullptr;
    segment->Close();
}
