/*
 * Checks the packed form of an effects resource by writing resources to bytes, reading them back
 * and comparing mostly the bytes themselves. Record builds the same form by hand, which pins the
 * layout and supplies older versions and damaged variants to read. A read that fails must leave
 * the resource's contents alone. The factory comes last, with the type it accepts.
 */
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMEffects/Records/cVQMEffectsResourceFactory.h"
#include "VQMEffects/tests/EffectsResourceSamples.h"
#include "VQMEffects/tests/TestCollection.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace nRecordStreams;
using nEffectsResourceSamples::Bytes;
using nEffectsResourceSamples::Filled;

cJXAutoRefCount<cVQMEffectsResource> Empty()
{
    return cJXAutoRefCount<cVQMEffectsResource>(new cVQMEffectsResource);
}

// Low byte first, so 0x1234 goes out as 34 12.
void PutUint16(tBytes& bytes, uint16 value)
{
    bytes.push_back(uint8(value));
    bytes.push_back(uint8(value >> 8));
}

// An empty collection's record of the version, its particle and effect
// sections of the versions given with the records' bytes.
tBytes Record(uint16 version, uint16 particleSection = 2, const tBytes& particle = {},
              uint16 effectSection = 2, const tBytes& effect = {})
{
    // An empty version 4 record adds up to 84 bytes: 2 of version, 6 for particles, 18 for three
    // sections, 24 for six bare counts, 6 for the dynamic section, 6 for effects and 22 from the
    // length of "end" onwards. The order matters, as the first test compares byte for byte.
    tBytes bytes;
    PutUint16(bytes, version);
    PutUint16(bytes, particleSection);
    // The count is 0 or 1: whatever bytes are given pass as a single record.
    PutUint32(bytes, particle.empty() ? 0 : 1);
    bytes.insert(bytes.end(), particle.begin(), particle.end());
    for (uint16 section : {1, 0, 0})
    {
        PutUint16(bytes, section);
        PutUint32(bytes, 0);
    }
    for (int kind = 0; kind < 6; ++kind)
        PutUint32(bytes, 0);
    // Version 3 goes without these 6 bytes, so its empty record is 78 long.
    if (version == 4)
    {
        PutUint16(bytes, 1);
        PutUint32(bytes, 0);
    }
    PutUint16(bytes, effectSection);
    PutUint32(bytes, effect.empty() ? 0 : 1);
    bytes.insert(bytes.end(), effect.begin(), effect.end());
    PutUint32(bytes, 3);
    bytes.insert(bytes.end(), {'e', 'n', 'd'});
    PutUint32(bytes, 0xFFFFFFFF);
    bytes.push_back(0);
    PutUint32(bytes, 0);
    PutUint16(bytes, 0);
    PutUint32(bytes, 0);
    return bytes;
}
} // namespace

TEST(EffectsResource, AnEmptyCollectionIsEightyFourBytes)
{
    const tBytes written = Bytes(*Empty());
    EXPECT_EQ(written.size(), 84u);
    EXPECT_EQ(written, Record(4));
}

TEST(EffectsResource, AWrittenCollectionReadsBackWhole)
{
    const cJXAutoRefCount<cVQMEffectsResource> filled = Filled();
    const tBytes written = Bytes(*filled);
    const cJXAutoRefCount<cVQMEffectsResource> read = Empty();
    ASSERT_TRUE(ReadFrom(written, *read));
    // A transform read counts as changed once; nothing else moves.
    const tBytes rewritten = Bytes(*read);
    // Only the size can be compared after the first round trip; the second one has to give
    // identical bytes.
    EXPECT_EQ(rewritten.size(), written.size());
    const cJXAutoRefCount<cVQMEffectsResource> again = Empty();
    ASSERT_TRUE(ReadFrom(rewritten, *again));
    EXPECT_EQ(Bytes(*again), rewritten);

    // "Boom" and "boom" fold to one name, held at priorities 3 and 1, hence two entries.
    EXPECT_EQ(read->Effects().Size(), 2);
    EXPECT_EQ(read->Effects().EntriesOf("boom"), filled->Effects().EntriesOf("boom"));
    EXPECT_EQ(read->Particles().Size(), 1);
    EXPECT_EQ(read->Particles().IndexOf("fire"), cVQMEffectTable::kAbsent) << "only effects keep names";
    EXPECT_EQ(read->ComponentDescriptions(kVQMComponentSequence).Size(), 1);
    EXPECT_EQ(read->DynamicParticles().Size(), 1);
    EXPECT_EQ(read->Shakes().At(0).mTable, cVQMShakeDescription::kSineTable);
    EXPECT_EQ(read->Decals().At(0).mTextureOffset.x, 0.5f);
    EXPECT_TRUE(read->IsCameraParamsSet());
    EXPECT_EQ(read->CameraParams().mZoomValues, (std::vector<float>{100.0f, 50.0f}));
    ASSERT_EQ(read->Bindings().size(), 1u);
    EXPECT_EQ(read->Bindings()[0].mKey.mInstance, 0x5678u);
    ASSERT_EQ(read->MessageTriggers().size(), 1u);
    EXPECT_EQ(read->MessageTriggers()[0].mMessageType, 0xAB12u);

    cTestCollection target;
    read->AddToCollection(&target);
    EXPECT_TRUE(target.GetEffectDescription("BOOM", nullptr));
}

TEST(EffectsResource, OlderFormsReadWithTheirOwnReaders)
{
    const cJXAutoRefCount<cVQMEffectsResource> read = Empty();
    ASSERT_TRUE(ReadFrom(Record(3), *read)) << "no dynamic section in version 3";

    const cVQMParticlesDescription busy = nParticleRecordSamples::Busy();
    cVQMEffectDescription effect;
    // Set to non-zero values so that the 0 expected after the read shows the older form did not
    // carry them.
    effect.mStartMessage = {0xAB, 1, 2};
    tBytes effectBytes = Written(effect);
    // The start message, three values of 4 bytes, is the tail of the current form; without those
    // 12 bytes the record has the older one.
    effectBytes.resize(effectBytes.size() - 12);
    ASSERT_TRUE(ReadFrom(Record(4, 1, nParticleRecordSamples::FirstForm(busy), 1, effectBytes), *read));
    ASSERT_EQ(read->Particles().Size(), 1);
    EXPECT_EQ(read->Particles().At(0)->mFlags3, busy.mFlags3);
    EXPECT_TRUE(read->Particles().At(0)->mTimedEffects.empty());
    EXPECT_EQ(read->Effects().At(0).mStartMessage[0], 0u);
}

TEST(EffectsResource, DamagedRecordsLeaveTheResourceAsItWas)
{
    const tBytes whole = Bytes(*Filled());
    tBytes otherVersion = whole;
    tBytes twoVersion = whole;
    // Byte 0 is the low byte of the version. Records of versions 3 and 4 are read, so 5 and 2 lie
    // just outside on either side.
    otherVersion[0] = 5;
    twoVersion[0] = 2;
    tBytes unclosed = Record(4);
    // Leaves 62 of the 84 bytes, cut just before the length of "end".
    unclosed.resize(unclosed.size() - 22);
    tBytes huge = Record(4);
    // The particle count starts at byte 4, so the record now claims 65535 particles while none
    // follow.
    huge[4] = 0xFF;
    huge[5] = 0xFF;
    for (const tBytes& bytes :
         {otherVersion, twoVersion, tBytes(whole.begin(), whole.end() - 1), unclosed, huge})
    {
        // The target is filled, not empty, so a table cleared or partly replaced before the
        // failure would show in the bytes.
        const cJXAutoRefCount<cVQMEffectsResource> read = Filled();
        EXPECT_FALSE(ReadFrom(bytes, *read));
        EXPECT_EQ(Bytes(*read), whole);
    }
}

TEST(EffectsResource, IndicesOutsideTheTablesReadUnresolved)
{
    const cJXAutoRefCount<cVQMEffectsResource> written = Empty();
    // The sample's decal component names decal 7 and its event shake 2;
    // the resource has neither.
    written->AddEffectDescription("boom", nEffectRecordSamples::FullDescription());
    const cJXAutoRefCount<cVQMEffectsResource> read = Empty();
    ASSERT_TRUE(ReadFrom(Bytes(*written), *read));
    const cVQMEffectDescription& boom = read->Effects().At(0);
    // Indices are checked against the tables read with them; 7 and 2 kept as they were would reach
    // past empty tables.
    EXPECT_EQ(boom.mComponents[0].mIndex, -1);
    EXPECT_EQ(boom.mEvents[0].mIndex, cVQMEffectDescription::cEventRec::kUnresolved);
}

TEST(EffectsResource, TheFactoryMakesReadsAndWritesOnlyItsType)
{
    const cJXAutoRefCount<cVQMEffectsResourceFactory> factory(new cVQMEffectsResourceFactory);
    // Starts out non-null, so the null checked below can only come from the factory.
    void* made = &made;
    EXPECT_FALSE(factory->CreateInstance(0x12345678, cIVQMEffectsResource::kIID, &made));
    EXPECT_EQ(made, nullptr);
    cIVQMEffectsResource* resource = nullptr;
    ASSERT_TRUE(factory->CreateInstance(cVQMEffectsResource::kType, cIVQMEffectsResource::kIID,
                                        reinterpret_cast<void**>(&resource)));
    cJXAutoRefCount<cIVQMEffectsResource> held(resource);
    // held has a reference of its own, so the one CreateInstance gave is dropped here and the
    // resource lives as long as held.
    resource->Release();
    auto& persistent = *dynamic_cast<cVQMEffectsResource*>(resource);
    persistent.SetType(cVQMEffectsResource::kType);

    auto record = RecordOver({});
    ASSERT_TRUE(factory->SerialWrite(persistent, *record));
    EXPECT_EQ(record->mBytes.size(), 84u);
    auto again = RecordOver(record->mBytes);
    EXPECT_TRUE(factory->SerialRead(persistent, *again));
    // The bytes are the ones just read with success, so the refusal comes from the type alone.
    persistent.SetType(0x12345678);
    auto other = RecordOver(record->mBytes);
    EXPECT_FALSE(factory->SerialRead(persistent, *other));
}
