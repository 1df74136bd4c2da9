/*
 * Feeds small effect scripts to the parser and checks either what ends up in the collection or
 * which message a bad script gives. The fixture first stores one entry each for smoke, scorch,
 * rumble and glare, so that component lines have names to resolve. Good scripts are read back
 * through mBed as components, events or head fields, while failing ones are compared by their full
 * message, including script name and line number. Parses within one test share the same
 * collection, so a later parse sees what an earlier one stored, and the next test starts with a
 * fresh fixture.
 */
#include "VQM000App/Renderer/VQMShakeDescriptionTypes.h"
#include "VQMEffects/Records/cVQMBrushDescription.h"
#include "VQMEffects/Records/cVQMCameraDescription.h"
#include "VQMEffects/Records/cVQMDecalDescription.h"
#include "VQMEffects/Records/cVQMLightDescription.h"
#include "VQMEffects/Records/cVQMParticlesDescription.h"
#include "VQMEffects/Records/cVQMScrubberDescription.h"
#include "VQMEffects/Records/cVQMSoundDescription.h"
#include "VQMEffects/tests/EffectsParserBed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using tRecord = cVQMEffectDescription::cDescriptionRec;
using tEvent = cVQMEffectDescription::cEventRec;

class EffectBlocks : public ::testing::Test
{
protected:
    // With a single entry in each table, smoke, scorch, rumble and glare have index 0 in their own
    // kind. The tests expect that 0, so a second entry added ahead of one of these would shift
    // their results.
    void SetUp() override
    {
        cTestCollection& collection = mBed.mManager.mCollection;
        collection.AddParticleDescription("smoke", cVQMParticlesDescription());
        collection.AddDecalDescription("scorch", cVQMDecalDescription());
        collection.AddShakeDescription("rumble", cVQMShakeDescription());
        collection.AddLightDescription("glare", cVQMLightDescription());
    }

    std::string ErrorAt(const std::string& message, int line)
    {
        return message + " at main.fx:" + std::to_string(line);
    }
    // The components of an effect named "e" made of the lines.
    std::vector<tRecord> ComponentsOf(const std::string& lines)
    {
        // EXPECT is used because a fatal ASSERT returns without a value, which a function
        // returning a vector can't do. The streamed text is evaluated only on failure, so the
        // second parse runs just to fetch the message.
        EXPECT_TRUE(mBed.Parses("effect e\n" + lines + "end\n"))
            << mBed.Parse("effect e\n" + lines + "end\n");
        return mBed.Components("e");
    }
    // Calling this repeatedly in one test is fine: each call redefines "e" at the same priority,
    // which replaces the stored description, so one row's weights never mix with those of the row
    // before.
    std::vector<uint16> WeightsOf(const std::string& lines)
    {
        std::vector<uint16> weights;
        for (const tRecord& record : ComponentsOf(lines))
            weights.push_back(record.mProbability);
        return weights;
    }
    // The index counts within the table of the given kind, so 0 is valid for several kinds at
    // once. Callers cast the result down to the class of that kind, so the kind and the cast must
    // be changed together.
    cIVQMComponentDescription* Described(int32 kind, int32 index)
    {
        return mBed.mManager.mCollection.ComponentDescriptions(kind).At(index);
    }

    cEffectsParserBed mBed;
};

TEST_F(EffectBlocks, SelectGroupsCompleteTheirWeightsToTheWhole)
{
    const struct
    {
        const char* lines;
        std::vector<uint16> weights;
    } cases[] = {
        {"select\nparticleEffect smoke\nparticleEffect smoke\nparticleEffect smoke\nend\n",
         {21845, 21845, 21845}},
        {"select\nparticleEffect smoke\nparticleEffect smoke\nend\n", {32768, 32767}},
        {"select\nparticleEffect smoke -prob 0.25\nparticleEffect smoke\nparticleEffect smoke\nend\n",
         {16384, 24576, 24575}},
        {"select\nparticleEffect smoke -prob 0.2\nparticleEffect smoke -prob 0.3\nend\n", {13107, 52428}},
        // Halves round to even, so two halves come to one past the whole.
        {"select\nparticleEffect smoke -prob 0.5\nparticleEffect smoke -prob 0.5\nend\n", {32768, 32767}},
        // Weights past the whole are kept as given.
        {"select\nparticleEffect smoke -prob 0.7\nparticleEffect smoke -prob 0.7\nparticleEffect "
         "smoke\nend\n",
         {45874, 45874, 0}},
        {"particleEffect smoke\nselect\nend\n", {0}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(WeightsOf(each.lines), each.weights) << each.lines;
}

// Group 0 means outside any select, so real groups start at 1 and count up per block. The lone
// component after the second group goes back to 0, which shows that "end" closes the group.
TEST_F(EffectBlocks, SelectGroupsAreNumberedWithinTheirEffect)
{
    const std::vector<tRecord> components =
        ComponentsOf("particleEffect smoke\n"
                     "select\nparticleEffect smoke\nend\n"
                     "select\nparticleEffect smoke\nparticleEffect smoke\nend\n"
                     "particleEffect smoke\n");
    std::vector<uint16> groups;
    for (const tRecord& record : components)
        groups.push_back(record.mSelectGroup);
    EXPECT_EQ(groups, (std::vector<uint16>{0, 1, 2, 2, 0}));
    EXPECT_EQ(mBed.Parse("effect f\nparticleEffect smoke -prob 0.5\nend\n"),
              ErrorAt("-prob only valid inside a select group", 2));
    EXPECT_EQ(mBed.Parse("effect f\nselect\nparticleEffect smoke -lod 2\nend\nend\n"),
              ErrorAt("Can't specify LOD in a select", 3));
}

// The stored end is one past the last level. "-lod 2" becomes 2 to 3, "-lodRange 2 4" includes
// level 4 and so ends at 5, and a line without either option covers levels 1 to 5, stored as 1 and
// 6.
TEST_F(EffectBlocks, LevelsOfDetailAreHalfOpenRanges)
{
    const std::vector<tRecord> components = ComponentsOf(
        "particleEffect smoke -lod 2\nparticleEffect smoke\nparticleEffect smoke -lodRange 2 4\n");
    ASSERT_EQ(components.size(), 3u);
    const int expected[][2] = {{2, 3}, {1, 6}, {2, 5}};
    for (size_t i = 0; i < components.size(); ++i)
    {
        EXPECT_EQ(components[i].mLODBegin, expected[i][0]) << i;
        EXPECT_EQ(components[i].mLODEnd, expected[i][1]) << i;
    }
}

// Angles are given in turns, so 0.25 is 90 degrees. The part mask names only the parts that differ
// from the identity, which is why both the values and the mask are checked.
TEST_F(EffectBlocks, PlacementOptionsBuildTheComponentsTransform)
{
    const std::vector<tRecord> components =
        ComponentsOf("particleEffect smoke -rotateY 0.25 -offset (1 2 3)\n"
                     "particleEffect smoke -scale 1\n"
                     "particleEffect smoke -scale 2 -rotateXYZ 0.25 0 0.25\n");
    ASSERT_EQ(components.size(), 3u);
    // A quarter turn about the vertical takes x to -z.
    const cQ3DTransform& turned = components[0].mTransform;
    const cQ3DVector3 x = turned.rotation * cQ3DVector3{1, 0, 0};
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.z, -1.0f, 1e-6f);
    EXPECT_EQ(turned.translation.y, 2.0f);
    EXPECT_EQ(turned.partMask, cQ3DTransform::kRotation | cQ3DTransform::kTranslation);
    // A scale of 1 changes nothing, so the option leaves the mask at 0 as if it hadn't been given.
    EXPECT_EQ(components[1].mTransform.partMask, 0);
    // Each turn multiplies on the right, so the turn about z acts first:
    // y goes to -x, which the turn about x keeps.
    const cQ3DTransform& both = components[2].mTransform;
    const cQ3DVector3 y = both.rotation * cQ3DVector3{0, 1, 0};
    EXPECT_NEAR(y.x, -1.0f, 1e-6f);
    EXPECT_EQ(both.scale, 2.0f);
    EXPECT_EQ(both.partMask, cQ3DTransform::kRotation | cQ3DTransform::kScale);
}

// A single value after -emitScale also reaches the second element, while two values after
// -sizeScale fill one element each. The shell spacing is stored as a whole number, so 2.5 becomes
// 3.
TEST_F(EffectBlocks, ScaleFlagsAndShellsOfComponents)
{
    const std::vector<tRecord> components =
        ComponentsOf("particleEffect smoke -emitScale 2 -sizeScale 3 4 -ignoreLength -shells 3 2.5\n"
                     "particleEffect smoke -respectLength -ignoreLength\n"
                     "particleSequence\nparticleEffect smoke\ndynamicParticleEffect debris\nend\n"
                     "decalEffect scorch\n");
    // The particleSequence block makes no record of its own. It only flags the two lines inside
    // it, so the count is 2 + 2 + 1, and the decal after its "end" is the fifth.
    ASSERT_EQ(components.size(), 5u);
    EXPECT_EQ(components[0].mEmitScale[1], 2.0f);
    EXPECT_EQ(components[0].mSizeScale[0], 3.0f);
    EXPECT_EQ(components[0].mSizeScale[1], 4.0f);
    EXPECT_EQ(components[0].mFlags, tRecord::kIgnoreLength);
    EXPECT_EQ(components[0].mShellCount, 3);
    EXPECT_EQ(components[0].mShellSpacing, 3);
    // -respectLength wins although -ignoreLength comes after it, so the flag stays clear.
    EXPECT_EQ(components[1].mFlags, 0u);
    EXPECT_EQ(components[2].mFlags, tRecord::kParticleSequence);
    EXPECT_EQ(components[3].mFlags, tRecord::kParticleSequence);
    EXPECT_EQ(components[3].mType, kVQMComponentDynamicParticles);
    EXPECT_EQ(components[4].mType, kVQMComponentDecal);
    EXPECT_EQ(components[4].mIndex, 0);
}

// Each row stands alone inside a block named "e", so the expected line is 2. Names are looked up
// per kind: rumble exists as a shake, yet tintEffect reports it as an unknown light. Two spellings
// of one switch count as the same switch, so the second one is left over and reported as
// unexpected. The capitals differ between messages and must match exactly.
TEST_F(EffectBlocks, LinesFailWithTheirOwnMessages)
{
    const struct
    {
        const char* lines;
        const char* message;
    } cases[] = {
        {"shakeEffect rumble -offset (1 0 0)\n", "Unexpected switch: -offset"},
        {"particleEffect Nope\n", "Unknown particle definition: Nope"},
        {"decalEffect Nope\n", "Unknown decal definition: Nope"},
        {"visualEffect Nope\n", "Unknown visual effect: Nope"},
        {"sequenceEffect Nope\n", "No such description: 'Nope'"},
        {"shakeEffect Nope\n", "unknown shake definition: Nope"},
        {"flashEffect Nope\n", "unknown light definition: Nope"},
        {"tintEffect rumble\n", "unknown light definition: rumble"},
        {"particleEffect\n", "Expecting at least 1 arguments"},
        {"effect inner\n", "Can't nest effects! (Perhaps you meant visualEffect?)"},
        {"soundEffect boom\n", "sound description unimplemented"},
        {"soundEffect\n", "Need at least -name for anonymous soundEffect"},
        {"soundEffect -name Boom\n", "Unknown sound Boom"},
        {"brushEffect -name Hill\n", "No such brush: 'Hill'"},
        {"brushEffect\n", "need at least -name for an anonymous brush effect"},
        {"scrubberEffect -dezone\n", "Need some options for anonymous scrubber effect"},
        {"mapEffect -blob 9 1 2\n", "argument out of range: expecting [1..8], got 9"},
        {"automataEffect\n", "Need at least -name or -group for anonymous attractor effect"},
        {"automataEffect -name a -group b\n", "Unexpected switch: -group"},
        {"cameraEffect -rotation 4\n", "argument out of range: expecting [0..3], got 4"},
        {"shakeEffect rumble -noEpicentre -noEpicenter\n", "Unexpected switch: -noEpicenter"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(mBed.Parse(std::string("effect e\n") + each.lines + "end\n"), ErrorAt(each.message, 2))
            << each.lines;
    EXPECT_EQ(mBed.Parse("effect e -priority 6\n"),
              ErrorAt("argument out of range: expecting [1..5], got 6", 1));
    EXPECT_EQ(mBed.Parse("particleEffect smoke\n"), ErrorAt("Unknown command 'particleEffect'", 1));
    // The failed blocks never reached the collection, and the next one opens.
    EXPECT_FALSE(mBed.mManager.HasVisualEffect("e"));
    // A failure must also leave the parser outside the block. Otherwise this "effect e" would be
    // refused as a nested effect.
    EXPECT_TRUE(mBed.Parses("effect e\nend\n"));
}

// The name is stored in lower case, as is the chain effect, and a second chainEffect line replaces
// the first. The start message holds three numbers, so the fourth one given, 10, does not appear
// in it.
TEST_F(EffectBlocks, TheHeadLineSetsFlagsStartMessageAndPriority)
{
    ASSERT_TRUE(
        mBed.Parses("effect Boom -noAutoStop -noLODStop -hardStop -startMessage 7 8 9 10 -priority 4\n"
                    "chainEffect First\nchainEffect Second\nend\n"));
    const cVQMEffectDescription boom = mBed.Effect("boom");
    EXPECT_EQ(boom.mFlags, cVQMEffectDescription::kNoAutoStop | cVQMEffectDescription::kNoLODStop |
                               cVQMEffectDescription::kHardStop);
    EXPECT_EQ(boom.mStartMessage, (std::array<uint32, 3>{7, 8, 9}));
    EXPECT_EQ(boom.mPriority, 4u);
    EXPECT_STREQ(boom.mChainEffect.ToChar(), "second");
}

// Name and priority together form the key. The first block has the default priority and stays
// beside the second, while the third has the same key as the second and replaces it whole: two
// decals remain, not three components.
TEST_F(EffectBlocks, ADescriptionPerNameAndPriority)
{
    ASSERT_TRUE(mBed.Parses("effect a\nend\n"
                            "effect a -priority 2\nparticleEffect smoke\nend\n"
                            "effect a -priority 2\ndecalEffect scorch\ndecalEffect scorch\nend\n"));
    const cVQMEffectTable& effects = mBed.mManager.mCollection.Effects();
    ASSERT_EQ(effects.Size(), 2);
    EXPECT_EQ(effects.At(1).mPriority, 2u);
    EXPECT_EQ(effects.At(1).mComponents.size(), 2u);
}

// The remap is keyed by the name in the script and must come before the block it changes. Its
// priority 3 overrides the 5 on the head line, and nothing is stored under the old name.
TEST_F(EffectBlocks, ARemapWithANewNameStoresUnderIt)
{
    ASSERT_TRUE(mBed.Parses("setPriority Old 3 New\neffect Old -priority 5\nend\n"));
    EXPECT_FALSE(mBed.mManager.HasVisualEffect("old"));
    EXPECT_EQ(mBed.Effect("new").mPriority, 3u);
}

// The defaults differ by kind. A shake has an epicentre unless told otherwise, with radius 0,
// while a flash has one only on request, with radius 1000 if no number follows. "Rumble" finds
// rumble, so names ignore case, and shakes and lights count their indices separately, which makes
// every index 0.
TEST_F(EffectBlocks, EventsCarryTheirCentres)
{
    ASSERT_TRUE(mBed.Parses(
        "effect e\nshakeEffect rumble\nshakeEffect Rumble -noEpicenter\n"
        "flashEffect glare -epicentre\nflashEffect glare -epicenter 50\ntintEffect glare\nend\n"));
    const std::vector<tEvent> events = mBed.Effect("e").mEvents;
    ASSERT_EQ(events.size(), 5u);
    const struct
    {
        uint32 flags;
        float radius;
    } expected[] = {{tEvent::kShake | tEvent::kEpicentre, 0},
                    {tEvent::kShake, 0},
                    {tEvent::kFlash | tEvent::kEpicentre, 1000},
                    {tEvent::kFlash | tEvent::kEpicentre, 50},
                    {tEvent::kTint, 0}};
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i].mFlags, expected[i].flags) << i;
        EXPECT_EQ(events[i].mRadius, expected[i].radius) << i;
        EXPECT_EQ(events[i].mIndex, 0) << i;
    }
}

// A line without a description name builds a new description from its options and stores it in the
// table of its kind. The record then has an empty name and refers to it by index. The IDs must be
// declared ahead of the effect, because -name is resolved while the line is parsed.
TEST_F(EffectBlocks, AnonymousComponentsPointAtTheirDescriptions)
{
    ASSERT_TRUE(mBed.Parses("soundID Boom 77\nbrushID HillBrush 9\n"
                            "effect e\n"
                            "soundEffect -name BOOM -locationUpdateRate 4\n"
                            "brushEffect -name Hill -apply 3 -zoom 2 -strength 0.5 -ignoreLength\n"
                            "demolishEffect -demolish 2.7 -explode -pauseSim 3\n"
                            "cameraEffect -zoom 3 -rotation 2 -target\n"
                            "automataEffect -group Crowd\n"
                            "end\n"));
    const std::vector<tRecord> components = mBed.Components("e");
    ASSERT_EQ(components.size(), 5u);
    const int32 kinds[] = {kVQMComponentSound, kVQMComponentBrush, kVQMComponentScrubber, kVQMComponentCamera,
                           kVQMComponentAttractor};
    for (size_t i = 0; i < components.size(); ++i)
    {
        EXPECT_EQ(components[i].mType, kinds[i]) << i;
        EXPECT_EQ(components[i].mIndex, 0) << i;
        EXPECT_TRUE(components[i].mName.Strlen() == 0) << i;
        // Only the brush line says -ignoreLength, yet the flag is expected on all five records.
        EXPECT_EQ(components[i].mFlags, tRecord::kIgnoreLength) << i;
    }
    const auto* sound = static_cast<cVQMSoundDescription*>(Described(kVQMComponentSound, 0));
    EXPECT_EQ(sound->mSoundID, 77u);
    // The option is a rate per second but the field is an interval, so 4 becomes 1 / 4 = 0.25.
    EXPECT_EQ(sound->mUpdateInterval, 0.25f);
    const auto* brush = static_cast<cVQMBrushDescription*>(Described(kVQMComponentBrush, 0));
    // The script asks for "Hill" while the ID was declared as "HillBrush", so the lookup also
    // tries the name with "Brush" added.
    EXPECT_EQ(brush->mBrushID, 9u);
    EXPECT_TRUE(brush->mbApplyOnce);
    EXPECT_EQ(brush->mRate, 3.0f);
    // Zoom levels count from 1 in the script and from 0 in the record, so 2 is stored as 1. The
    // camera's zoom 3 likewise becomes 2, but its rotation is kept as written.
    EXPECT_EQ(brush->mZoom, 1);
    EXPECT_EQ(brush->mStrength[1], 0.5f);
    const auto* scrubber = static_cast<cVQMScrubberDescription*>(Described(kVQMComponentScrubber, 0));
    // The radius is cut down to a whole number, not rounded: 2.7 gives 2.
    EXPECT_EQ(scrubber->mDemolishRadius, 2);
    EXPECT_EQ(scrubber->mDemolishFlags, cVQMScrubberDescription::kDemolishRubble | 2u);
    EXPECT_EQ(scrubber->mFlags, cVQMScrubberDescription::kPauseSim);
    EXPECT_EQ(scrubber->mPauseDuration, 3.0f);
    const auto* camera = static_cast<cVQMCameraDescription*>(Described(kVQMComponentCamera, 0));
    EXPECT_EQ(camera->mZoom, 2);
    EXPECT_EQ(camera->mRotation, 2);
    EXPECT_EQ(camera->mFlags, cVQMCameraDescription::kSetZoom | cVQMCameraDescription::kSetRotation |
                                  cVQMCameraDescription::kTarget);
}

// The sound description is added before the general options are read, so the missing argument of
// -lod comes too late to prevent it. The effect itself is stored only at its "end", which this
// script never reaches successfully.
TEST_F(EffectBlocks, AnAnonymousDescriptionStaysWhenItsLineFailsLater)
{
    EXPECT_EQ(mBed.Parse("soundID boom 1\neffect e\nsoundEffect -name boom -length 2 -lod\nend\n"),
              ErrorAt("Expecting at least 1 arguments for -lod", 3));
    EXPECT_EQ(mBed.mManager.mCollection.ComponentDescriptions(kVQMComponentSound).Size(), 1);
    EXPECT_FALSE(mBed.mManager.HasVisualEffect("e"));
}
} // namespace
