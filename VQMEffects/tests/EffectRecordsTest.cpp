/*
 * Checks the byte form of the effect, camera, light and message trigger records by writing them
 * with Written and reading them back with ReadFrom. Exact sizes pin the layout, round trips pin
 * the fields, and cut or oversized input must fail without touching the target. Targets are often
 * filled with other values first, so that a field the reader skips cannot pass by chance.
 */
#include "VQMEffects/Records/cVQMCameraParams.h"
#include "VQMEffects/Records/cVQMEffectDescription.h"
#include "VQMEffects/Records/cVQMLightDescription.h"
#include "VQMEffects/Records/cVQMMessageTriggerDescription.h"
#include "VQMEffects/tests/EffectRecordSamples.h"
#include "VQMEffects/tests/RecordStreams.h"

#include <gtest/gtest.h>

using namespace nRecordStreams;
using tComponent = cVQMEffectDescription::cDescriptionRec;
using tEvent = cVQMEffectDescription::cEventRec;

namespace
{
// Compares with EXPECT and not ASSERT, so one run reports every field that differs. Names are
// compared by their text, not their address.
void ExpectSameComponent(const tComponent& a, const tComponent& b)
{
    EXPECT_STREQ(a.mName.ToChar(), b.mName.ToChar());
    EXPECT_EQ(a.mType, b.mType);
    EXPECT_EQ(a.mFlags, b.mFlags);
    EXPECT_TRUE(a.mTransform.rotation == b.mTransform.rotation);
    EXPECT_TRUE(a.mTransform.translation == b.mTransform.translation);
    EXPECT_EQ(a.mTransform.scale, b.mTransform.scale);
    EXPECT_EQ(a.mLODBegin, b.mLODBegin);
    EXPECT_EQ(a.mLODEnd, b.mLODEnd);
    EXPECT_EQ(a.mShellCount, b.mShellCount);
    EXPECT_EQ(a.mShellSpacing, b.mShellSpacing);
    EXPECT_EQ(a.mEmitScale[1], b.mEmitScale[1]);
    EXPECT_EQ(a.mSizeScale[0], b.mSizeScale[0]);
    EXPECT_EQ(a.mSelectGroup, b.mSelectGroup);
    EXPECT_EQ(a.mProbability, b.mProbability);
    EXPECT_EQ(a.mIndex, b.mIndex);
}
} // namespace

TEST(EffectRecords, DefaultComponentIsAnEmptyNameAndNinetyOneBytes)
{
    const tBytes bytes = Written(tComponent());
    // The name takes four bytes for its length and none for text; the fixed fields take the other
    // 91.
    ASSERT_EQ(bytes.size(), 4u + 91u);
    EXPECT_EQ(tBytes(bytes.begin(), bytes.begin() + 4), tBytes(4, 0));
    tComponent read;
    // The target starts with a value that differs from the default, so equality below proves the
    // reader really stored the index.
    read.mIndex = 99;
    ASSERT_TRUE(ReadFrom(bytes, read));
    ExpectSameComponent(read, tComponent());
}

TEST(EffectRecords, EmptyDescriptionSizesInBothForms)
{
    cVQMEffectDescription empty;
    // The start message is three 32-bit numbers, the last 12 of the 32 bytes. Cutting them off
    // gives the 20 bytes of the first form.
    empty.mStartMessage = {0xAB, 1, 2};
    const tBytes current = Written(empty);
    ASSERT_EQ(current.size(), 32u);

    // The first form is the current one without its start message.
    const tBytes version1(current.begin(), current.end() - 12);
    EXPECT_EQ(version1.size(), 20u);
    cVQMEffectDescription read;
    read.mStartMessage = {7, 8, 9};
    auto in = RecordOver(version1);
    ASSERT_TRUE(read.ReadVersion1(*in));
    // The old form carries no start message, so reading it clears the message type to 0, which
    // stops a stale one from staying in force. The other two numbers keep what the target held.
    EXPECT_EQ(read.mStartMessage, (std::array<uint32, 3>{0, 8, 9}));
    EXPECT_EQ(read.mPriority, 1u);
}

TEST(EffectRecords, DescriptionRoundTripsItsComponentsEventsAndMessages)
{
    const cVQMEffectDescription written = nEffectRecordSamples::FullDescription();
    cVQMEffectDescription read;
    ASSERT_TRUE(ReadFrom(Written(written), read));
    EXPECT_EQ(read.mFlags, written.mFlags);
    EXPECT_EQ(read.mPriority, 3u);
    ASSERT_EQ(read.mComponents.size(), 2u);
    ExpectSameComponent(read.mComponents[0], written.mComponents[0]);
    ExpectSameComponent(read.mComponents[1], written.mComponents[1]);
    ASSERT_EQ(read.mEvents.size(), 1u);
    EXPECT_EQ(read.mEvents[0].mFlags, written.mEvents[0].mFlags);
    EXPECT_STREQ(read.mEvents[0].mName.ToChar(), "rumble");
    EXPECT_EQ(read.mEvents[0].mRadius, 1000.0f);
    EXPECT_EQ(read.mEvents[0].mIndex, 2);
    EXPECT_EQ(read.mStartMessage, written.mStartMessage);
    EXPECT_STREQ(read.mChainEffect.ToChar(), "embers");
    // Compares lengths only; the fields themselves are checked one by one above.
    EXPECT_EQ(Written(read).size(), Written(written).size());
}

TEST(EffectRecords, CameraParamsKeepZoomListsOfAnyLength)
{
    // The lengths run from none to one more than the five values of the default list, so both
    // shrinking and growing the target's list are covered.
    for (size_t count = 0; count <= 6; ++count)
    {
        SCOPED_TRACE(count);
        cVQMCameraParams written;
        written.mZoomValues.assign(count, 0.0f);
        for (size_t i = 0; i < count; ++i)
            written.mZoomValues[i] = 100.0f * float(i + 1);
        written.mParallaxStart = 3.0f;
        written.mSideSwipe = 9.0f;
        const tBytes bytes = Written(written);
        // Two leading bytes, a four-byte count, four bytes a value and four closing floats. A list
        // of five comes to 2 + 4 + 20 + 16 = 42 bytes.
        EXPECT_EQ(bytes.size(), 2 + 4 + 4 * count + 16);
        cVQMCameraParams read;
        ASSERT_TRUE(ReadFrom(bytes, read));
        EXPECT_EQ(read.mZoomValues, written.mZoomValues);
        EXPECT_EQ(read.mParallaxStart, 3.0f);
        // The size is left at its default between two changed fields, so closing floats read in
        // the wrong order would show.
        EXPECT_EQ(read.mSize, 4.0f);
        EXPECT_EQ(read.mSideSwipe, 9.0f);
    }
}

TEST(EffectRecords, CameraDefaultsAndValueAtZoom)
{
    const cVQMCameraParams defaults;
    EXPECT_EQ(defaults.mZoomValues, (std::vector<float>{2500, 1250, 625, 312, 156}));
    EXPECT_EQ(defaults.mParallaxStart, 0.0f);
    EXPECT_EQ(defaults.mParallaxRange, 0.0f);
    EXPECT_EQ(defaults.mSize, 4.0f);
    EXPECT_EQ(defaults.mSideSwipe, 7.0f);

    struct Case
    {
        std::vector<float> values;
        float zoom;
        float expected;
    };
    // The list is stretched over zooms 0 to 4, and values between entries are interpolated. Two
    // entries at zoom 2 are half way, 100 + 0.5 * 100 = 150, while five entries line up with one
    // zoom each. A single entry holds for every zoom.
    const Case cases[] = {
        {{2500, 1250, 625, 312, 156}, 2.0f, 625.0f},
        {{2500, 1250, 625, 312, 156}, 4.0f, 156.0f},
        {{2500, 1250, 625, 312, 156}, 0.0f, 2500.0f},
        {{100, 200}, 2.0f, 150.0f},
        {{42}, 3.0f, 42.0f},
        // An empty list answers as the default list would.
        {{}, 2.0f, 625.0f},
    };
    for (const Case& c : cases)
    {
        cVQMCameraParams params;
        params.mZoomValues = c.values;
        EXPECT_FLOAT_EQ(params.ValueAtZoom(c.zoom), c.expected) << c.values.size() << " values at " << c.zoom;
    }
}

TEST(EffectRecords, LightsAndTriggersRoundTrip)
{
    const cVQMLightDescription empty;
    const tBytes emptyBytes = Written(empty);
    // Two empty lists and a zero length leave twelve bytes of zero.
    EXPECT_EQ(emptyBytes, (tBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    cVQMLightDescription light;
    // The target is given curves first, since reading an empty record must clear old entries and
    // not append to them.
    light.mColorCurve = {{1.0f, 0.5f, 0.0f}};
    light.mStrengthCurve = {1.0f, 0.0f};
    ASSERT_TRUE(ReadFrom(emptyBytes, light));
    EXPECT_TRUE(light.mColorCurve.empty());
    EXPECT_TRUE(light.mStrengthCurve.empty());

    light.mColorCurve = {{1.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    light.mStrengthCurve = {1.0f, 0.0f};
    light.mLength = 2.0f;
    cVQMLightDescription read;
    ASSERT_TRUE(ReadFrom(Written(light), read));
    ASSERT_EQ(read.mColorCurve.size(), 2u);
    EXPECT_EQ(read.mColorCurve[1].z, 1.0f);
    EXPECT_EQ(read.mStrengthCurve, light.mStrengthCurve);
    EXPECT_EQ(read.mLength, 2.0f);

    cVQMMessageTriggerDescription trigger;
    trigger.mMessageType = 0x26D31EC1;
    trigger.mEffectName = "fireworks";
    cVQMMessageTriggerDescription readTrigger;
    ASSERT_TRUE(ReadFrom(Written(trigger), readTrigger));
    EXPECT_EQ(readTrigger.mMessageType, 0x26D31EC1u);
    EXPECT_STREQ(readTrigger.mEffectName.ToChar(), "fireworks");
}

// Package records come from plug-ins: a damaged one fails as a whole and
// leaves the record as it was.
TEST(EffectRecords, DamagedRecordsFailAndChangeNothing)
{
    const cVQMEffectDescription original = nEffectRecordSamples::FullDescription();
    const tBytes whole = Written(original);

    // Tries every cut from no bytes at all to one byte short of the whole record.
    for (size_t length = 0; length < whole.size(); ++length)
    {
        cVQMEffectDescription read = original;
        // The record says 3, so a reader that stored the priority before finding the damage would
        // turn this 5 into 3.
        read.mPriority = 5;
        EXPECT_FALSE(ReadFrom(tBytes(whole.begin(), whole.begin() + length), read)) << length;
        EXPECT_EQ(read.mPriority, 5u) << length;
        EXPECT_EQ(read.mComponents.size(), 2u) << length;
    }

    // Counts past what the record holds fail before anything is made.
    tBytes huge;
    PutUint32(huge, 0);
    PutUint32(huge, 1);
    // This is the largest count 32 bits can claim, with no bytes behind it.
    PutUint32(huge, 0xFFFFFFFF);
    cVQMEffectDescription read = original;
    EXPECT_FALSE(ReadFrom(huge, read));
    EXPECT_EQ(read.mComponents.size(), 2u);

    tBytes colours;
    // Claims 268,435,456 colours in a record that ends right after the count.
    PutUint32(colours, 0x10000000);
    cVQMLightDescription light;
    EXPECT_FALSE(ReadFrom(colours, light));
}

TEST(EffectRecords, FloatListsOverTheirLimitFailEvenWithTheBytes)
{
    constexpr uint32 kTooMany = 1000000;
    tBytes bytes{0, 0};
    PutUint32(bytes, kTooMany);
    // All the promised values and the closing 16 bytes are present, so only the limit on the count
    // can make this read fail.
    bytes.resize(bytes.size() + 4 * size_t(kTooMany) + 16, 0);
    cVQMCameraParams params;
    EXPECT_FALSE(ReadFrom(bytes, params));
    // The default list of five values survives the failed read.
    EXPECT_EQ(params.mZoomValues.size(), 5u);

    tBytes limit{0, 0};
    // One fewer, 999,999, is the longest list accepted.
    PutUint32(limit, kTooMany - 1);
    limit.resize(limit.size() + 4 * size_t(kTooMany - 1) + 16, 0);
    EXPECT_TRUE(ReadFrom(limit, params));
    EXPECT_EQ(params.mZoomValues.size(), size_t(kTooMany - 1));
}
