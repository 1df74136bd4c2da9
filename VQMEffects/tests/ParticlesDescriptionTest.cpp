/*
 * Checks the stored form of particle descriptions by writing them to bytes and reading them back.
 * Round trips are mostly judged by writing the result again and comparing bytes, which covers the
 * stored fields at once. Other tests cover the older first form, damaged records and plain
 * assignment.
 */
#include "VQMEffects/Records/cVQMParticlesDescription.h"
#include "VQMEffects/tests/ParticleRecordSamples.h"
#include "VQMEffects/tests/RecordStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using namespace nRecordStreams;
using tDescription = cVQMParticlesDescription;
using nParticleRecordSamples::Busy;
using nParticleRecordSamples::FirstForm;

float FloatAt(const tBytes& bytes, size_t offset)
{
    // Copying the bytes avoids a misaligned read. The offset isn't checked, so four bytes must
    // remain after it.
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

uint32 Uint32At(const tBytes& bytes, size_t offset)
{
    uint32 value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

TEST(ParticlesDescription, DefaultsWriteTheirOneValueCurvesAndReadBackTheSame)
{
    const tDescription defaults;
    const tBytes bytes = Written(defaults);
    // The rate curve is stored as a count followed by its values: one float, 30.
    EXPECT_EQ(Uint32At(bytes, 136), 1u);
    EXPECT_EQ(FloatAt(bytes, 140), 30.0f);
    EXPECT_EQ(FloatAt(bytes, 12), 2.0f);
    EXPECT_EQ(FloatAt(bytes, 32), -1.0f);

    // Starting from a filled description shows that reading replaces old lists instead of adding
    // to them.
    tDescription read = Busy();
    ASSERT_TRUE(ReadFrom(bytes, read));
    EXPECT_EQ(Written(read), bytes);
    EXPECT_EQ(read.mRateCurve, std::vector<float>{30.0f});
    EXPECT_EQ(read.mColorCurve, (std::vector<cQ3DVector3>{{1, 1, 1}}));
    EXPECT_EQ(read.mAlphaCurve, std::vector<float>{1.0f});
    EXPECT_EQ(read.mSizeCurve, std::vector<float>{1.0f});
    EXPECT_EQ(read.mAspectCurve, std::vector<float>{1.0f});
    EXPECT_EQ(read.mRotateCurve, std::vector<float>{0.0f});
    EXPECT_EQ(read.mExplosionCurve, std::vector<float>{400.0f});
    EXPECT_TRUE(read.mTimedEffects.empty());
    EXPECT_STREQ(read.mEffectBase.ToChar(), "");
}

TEST(ParticlesDescription, FilledListsAndLongNamesRoundTrip)
{
    const tDescription busy = Busy();
    tDescription read;
    ASSERT_TRUE(ReadFrom(Written(busy), read));
    EXPECT_EQ(Written(read), Written(busy));
    EXPECT_STREQ(read.mEffectBase.ToChar(), "smoke_of_a_rather_long_name");
    ASSERT_EQ(read.mTimedEffects.size(), 1u);
    EXPECT_STREQ(read.mTimedEffects[0].mName.ToChar(), "spark");
    EXPECT_EQ(read.mTractorPoints, busy.mTractorPoints);
    // An empty curve must stay empty and not fall back to the default single value of 400.
    EXPECT_TRUE(read.mExplosionCurve.empty());
}

TEST(ParticlesDescription, FirstFormHasTwoFlagWordsAndNoTimedEffects)
{
    const tDescription busy = Busy();
    const tBytes first = FirstForm(busy);
    // The first form lacks the second flag word, so life moves from byte 12 to byte 8.
    EXPECT_EQ(FloatAt(first, 8), busy.mLife.x);

    tDescription read;
    read.mFlags2 = 0;
    auto in = RecordOver(first);
    ASSERT_TRUE(read.ReadVersion1(*in));
    EXPECT_EQ(read.mFlags, busy.mFlags);
    EXPECT_EQ(read.mFlags2, 0u);
    EXPECT_EQ(read.mFlags3, busy.mFlags3);
    EXPECT_EQ(read.mLife, busy.mLife);
    EXPECT_TRUE(read.mTimedEffects.empty());
    EXPECT_EQ(read.mModelIDList, busy.mModelIDList);
    // This field is stored after the place of the missing timed-effect count, so it comes out
    // right only if the reader skips nothing there.
    EXPECT_EQ(read.mExplosionFrontFalloff, busy.mExplosionFrontFalloff);
}

TEST(ParticlesDescription, DamagedRecordsFailAndLeaveTheDescriptionAlone)
{
    const tBytes whole = Written(Busy());
    tBytes huge = Written(tDescription());
    // The rate curve's count claims more floats than the record holds.
    huge[136] = 0xFF;
    huge[137] = 0xFF;
    huge[138] = 0x0F;
    // The cases are a record one byte short, one cut before the rate curve's count at 136, the
    // inflated count, and no bytes at all.
    for (const tBytes& damaged :
         {tBytes(whole.begin(), whole.end() - 1), tBytes(whole.begin(), whole.begin() + 100), huge, tBytes()})
    {
        tDescription read;
        read.mDrag = 9.0f;
        EXPECT_FALSE(ReadFrom(damaged, read));
        // The marker value and the default rate curve must both survive, so a failed read may not
        // leave half its fields behind.
        EXPECT_EQ(read.mDrag, 9.0f);
        EXPECT_EQ(read.mRateCurve, std::vector<float>{30.0f});
    }
}

TEST(ParticlesDescription, AssignmentCopiesFieldsButNotReferences)
{
    tDescription held = Busy();
    held.AddRef();
    held.AddRef();
    tDescription other;
    other.AddRef();
    held = other;
    // held had two references and other has one; keeping 2 shows that the count belongs to the
    // object and isn't copied.
    EXPECT_EQ(held.RefCount(), 2u);
    EXPECT_EQ(Written(held), Written(other));

    tDescription& self = other;
    other = Busy();
    // This assigns the object to itself. Clearing the lists before copying them would lose the one
    // wiggle checked below.
    other = self;
    EXPECT_EQ(Written(other), Written(Busy()));
    EXPECT_EQ(other.mWiggles.size(), 1u);
}
