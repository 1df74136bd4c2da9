/*
 * Feeds short effect scripts to the parser bed and compares what comes out with expected values or
 * error text. The tests that succeed parse a script, fetch a copy of each description from the
 * bed's collection by name and look at its fields. The two error tests walk a table of broken
 * scripts and compare the whole message, with its line number. Texture and model names must be
 * declared before use, so scripts that name them are parsed behind a fixed block of ID lines.
 */
#include "VQMEffects/Records/cVQMDecalDescription.h"
#include "VQMEffects/Records/cVQMDynamicParticleDescription.h"
#include "VQMEffects/Records/cVQMLightDescription.h"
#include "VQMEffects/Records/cVQMSequenceDescription.h"
#include "VQMEffects/tests/EffectsParserBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using tDecal = cVQMDecalDescription;

// GoogleTest builds a new fixture, and so a new bed, for each test, which is why names such as
// base and child can be used again from one test to the next.
class DescriptionBlocks : public ::testing::Test
{
protected:
    // Exactly five lines, a count that ErrorAt relies on. The mixed case is deliberate input: the
    // tests ask for RING and Rock to show that names match whatever their case.
    static constexpr const char* kIDs = "textureID glow 0x10\n"
                                        "textureID Ring 0x20\n"
                                        "modelID crate 0x31\n"
                                        "modelID barrel 0x32\n"
                                        "modelID rock 0x33\n";

    // Gives back the parser's message as text, which the error tests compare as a whole.
    std::string Parsed(const std::string& text) { return mBed.Parse(std::string(kIDs) + text); }
    std::string ErrorAt(const std::string& message, int line)
    {
        return message + " at main.fx:" + std::to_string(line + 5);
    }
    tDecal Decal(const char* name)
    {
        tDecal decal;
        // EXPECT is used because GoogleTest's ASSERT macros work only in functions returning void.
        // A missing name is reported and the test goes on with a default description, so the
        // checks after it may fail as well.
        EXPECT_TRUE(mBed.mManager.mCollection.GetDecalDescription(name, &decal)) << name;
        return decal;
    }
    cVQMDynamicParticleDescription Particle(const char* name)
    {
        cVQMDynamicParticleDescription particle;
        EXPECT_TRUE(mBed.mManager.mCollection.GetDynamicParticleDescription(name, &particle)) << name;
        return particle;
    }

    cEffectsParserBed mBed;
};

TEST_F(DescriptionBlocks, DecalLinesFillTheDescription)
{
    const std::string text = "decal Scorch\n"
                             "color (1 0 0) (0 0 1)\n"
                             "alpha255 255 51 -vary 0.25\n"
                             "size 2 4 -vary 0.5 -cityScale\n"
                             "aspect 0.5\n"
                             "rotate 0 1 -vary 1\n"
                             "life 3 -sustain -single\n"
                             "texture RING -draw decalNoOverlap -light -water -ring "
                             "-repeat 2 -offset (0.5 0.25)\n"
                             "end\n";
    // The message after the assertion is evaluated only on failure, so the second parse, made to
    // show the error text, costs nothing when the script is good.
    ASSERT_TRUE(mBed.Parses(std::string(kIDs) + text)) << Parsed(text);
    // The script writes Scorch; the lookup finds it in lower case.
    const tDecal decal = Decal("scorch");
    // ASSERT stops the test here if the size is wrong, since the next line indexes the second
    // entry.
    ASSERT_EQ(decal.mColorCurve.size(), 2u);
    EXPECT_FLOAT_EQ(decal.mColorCurve[1].z, 1.0f);
    // Vectors compare exactly, without the tolerance of EXPECT_FLOAT_EQ. The expected values
    // therefore repeat the multiplication, 51 x 0.003921569 being about 0.2, instead of stating
    // the rounded result.
    EXPECT_EQ(decal.mAlphaCurve, (std::vector<float>{255.0f * 0.003921569f, 51.0f * 0.003921569f}));
    EXPECT_FLOAT_EQ(decal.mAlphaVary, 0.25f);
    // Decal sizes are stored as written.
    EXPECT_EQ(decal.mSizeCurve, (std::vector<float>{2.0f, 4.0f}));
    EXPECT_FLOAT_EQ(decal.mSizeVary, 0.5f);
    EXPECT_EQ(decal.mAspectCurve, std::vector<float>{0.5f});
    // A vary of 1 is the top of the accepted range; BlockErrors shows 1.5 being refused.
    EXPECT_FLOAT_EQ(decal.mRotateVary, 1.0f);
    EXPECT_FLOAT_EQ(decal.mLife, 3.0f);
    // Sustain is tested after single, whatever the order on the line.
    EXPECT_EQ(decal.mLifeMode, tDecal::kLifeSustain);
    EXPECT_EQ(decal.mTextureID, 0x20u);
    EXPECT_EQ(decal.mDrawMode, 4);
    // Comparing the whole flag word also catches bits that should not be set. The -offset switch
    // adds none: its effect shows only in mTextureOffset.
    EXPECT_EQ(decal.mFlags, tDecal::kDecalCityScale | tDecal::kDecalLight | tDecal::kDecalWater |
                                tDecal::kDecalRing | tDecal::kDecalRepeat);
    EXPECT_FLOAT_EQ(decal.mTextureRepeat, 2.0f);
    EXPECT_FLOAT_EQ(decal.mTextureOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(decal.mTextureOffset.y, 0.25f);
}

TEST_F(DescriptionBlocks, DecalsStartFromTheirBaseOrFromDefaults)
{
    // The colon after plain has no name behind it, which is accepted and means no base.
    ASSERT_TRUE(mBed.Parses(std::string(kIDs) + "decal base\ntexture glow\nlife -static\nend\n"
                                                "decal child : base\ntexture -water\nend\n"
                                                "decal plain :\nend\n"));
    const tDecal child = Decal("child");
    EXPECT_EQ(child.mTextureID, 0x10u);
    // The child's texture line adds its switch to the flags taken from the base, so the static bit
    // from the base's life line survives.
    EXPECT_EQ(child.mFlags, tDecal::kDecalStatic | tDecal::kDecalWater);
    const tDecal plain = Decal("plain");
    EXPECT_EQ(plain.mTextureID, 0u);
    EXPECT_EQ(plain.mLifeMode, tDecal::kLifeLoop);
    EXPECT_EQ(plain.mSizeCurve, std::vector<float>{1.0f});
}

TEST_F(DescriptionBlocks, DynamicParticleLinesFillTheDescription)
{
    // The last three blocks cover a list over an inherited model, a single name after a list, and
    // a block with no lines at all.
    ASSERT_TRUE(mBed.Parses(std::string(kIDs) + "dynamicParticle debris\n"
                                                "effectBase Wreck\n"
                                                "model crate\n"
                                                "mass 250\n"
                                                "friction 2 3 -angular 0.5\n"
                                                "end\n"
                                                "dynamicParticle mixed : debris\n"
                                                "model barrel rock\n"
                                                "end\n"
                                                "dynamicParticle single : debris\n"
                                                "model barrel rock\n"
                                                "model Rock\n"
                                                "end\n"
                                                "dynamicParticle bare :\n"
                                                "end\n"));
    const cVQMDynamicParticleDescription debris = Particle("debris");
    EXPECT_STREQ(debris.mEffectBase.ToChar(), "Wreck");
    EXPECT_EQ(debris.mModelID, 0x31u);
    EXPECT_FLOAT_EQ(debris.mMass, 250.0f);
    EXPECT_FLOAT_EQ(debris.mFrictionForward, 2.0f);
    EXPECT_FLOAT_EQ(debris.mFrictionSide, 3.0f);
    EXPECT_FLOAT_EQ(debris.mAngularFriction, 0.5f);
    // Several names fill the list and keep the one model.
    const cVQMDynamicParticleDescription mixed = Particle("mixed");
    // The 0x31 comes from debris; the line with two names went to the list only.
    EXPECT_EQ(mixed.mModelID, 0x31u);
    EXPECT_EQ(mixed.mModelIDList, (std::vector<uint32>{0x32, 0x33}));
    const cVQMDynamicParticleDescription single = Particle("single");
    // A later line with one name sets the model and empties the list that the line before it had
    // filled.
    EXPECT_EQ(single.mModelID, 0x33u);
    EXPECT_TRUE(single.mModelIDList.empty());
    EXPECT_FLOAT_EQ(Particle("bare").mMass, 1.0f);
}

TEST_F(DescriptionBlocks, BlockErrors)
{
    // Each row holds a script, the expected message and the line within that script. A fault in
    // the opening line is reported at 1, one in the first line of the body at 2. Unknown names are
    // echoed as typed, so Missing keeps its capital.
    const struct
    {
        const char* mText;
        const char* mMessage;
        int mLine;
    } cases[] = {
        {"decal\n", "No name specified!", 1},
        {"dynamicParticle\n", "No name specified!", 1},
        {"decal a - b\n", "Expecting ':'", 1},
        {"decal a : missing\n", "Unknown particle definition: missing", 1},
        {"dynamicParticle a : Missing\n", "Unknown particle definition: Missing", 1},
        {"decal a\ntexture -light\n", "Expecting at least 1 arguments", 2},
        {"decal a\ntexture Fog\n", "No such texture: 'Fog'", 2},
        {"decal a\nsize 1 -vary 1.5\n", "argument out of range: expecting [0..1], got 1.5", 2},
        {"decal a\nalpha 1 -vary -0.5\n", "argument out of range: expecting [0..1], got -0.5", 2},
        {"decal a\ntexture glow -draw shadow\n", "Unknown enum 'shadow'", 2},
        {"decal a\ncolor\n", "Expecting at least 1 arguments", 2},
        {"decal a\naspect 1 -vary 0.5\n", "Unexpected switch: -vary", 2},
        {"dynamicParticle a\nmodel Tank\n", "No such model: 'Tank'", 2},
        {"dynamicParticle a\nfriction 1\n", "Expecting at least 2 arguments", 2},
        {"dynamicParticle a\nmass\n", "Expecting at least 1 arguments", 2},
    };
    // The rows share one bed, so the ID lines are parsed anew each time and must be accepted
    // again. EXPECT lets the remaining rows run after a mismatch.
    for (const auto& each : cases)
        EXPECT_EQ(Parsed(each.mText), ErrorAt(each.mMessage, each.mLine)) << each.mText;
}

TEST_F(DescriptionBlocks, ATextureLineOfSwitchesAloneNeedsATextureFromTheBase)
{
    // The same kind of line without a base is an error, as the texture -light row in BlockErrors
    // shows.
    ASSERT_TRUE(mBed.Parses(std::string(kIDs) + "decal base\ntexture glow\nend\n"
                                                "decal child : base\ntexture -ring\nend\n"));
    EXPECT_EQ(Decal("child").mTextureID, 0x10u);
    EXPECT_TRUE(Decal("child").mFlags & tDecal::kDecalRing);
}
} // namespace

// The fixture sits in an unnamed namespace, whose names stay visible in the rest of this source
// file, so tests outside it can still use it.
TEST_F(DescriptionBlocks, ShakesStartFromTheTextsDefaultsAndKeepTheirFadeWithinTheLength)
{
    // No texture or model is named here, so the ID lines are left out.
    ASSERT_TRUE(mBed.Parses("shake short\nlength 0.5\nend\n"
                            "shake long\nlength 3 -fade 5\namplitude 1 4\nfrequency 30\nshakeAspect 2\n"
                            "table sineY\nend\n"
                            "shake child : long\nend\n"
                            "shake bare :\nend\n"));
    // One object serves all the lookups. Each is asserted, so a failed one ends the test before
    // values left from the previous shake are compared.
    cVQMShakeDescription shake;
    ASSERT_TRUE(mBed.mManager.mCollection.GetShakeDescription("short", &shake));
    EXPECT_FLOAT_EQ(shake.mStopTime, 0.5f) << "the default fade of 1 held to the length";
    EXPECT_EQ(shake.mSpeedEnvelope, std::vector<float>{60.0f});
    ASSERT_TRUE(mBed.mManager.mCollection.GetShakeDescription("child", &shake));
    EXPECT_FLOAT_EQ(shake.mDuration, 3.0f);
    // The fade of 5 was held to the length of 3, and the child takes over that result.
    EXPECT_FLOAT_EQ(shake.mStopTime, 3.0f);
    EXPECT_EQ(shake.mAmplitudeEnvelope, (std::vector<float>{1.0f, 4.0f}));
    EXPECT_FLOAT_EQ(shake.mAspect, 2.0f);
    EXPECT_EQ(shake.mTable, cVQMShakeDescription::kSineTable);
    ASSERT_TRUE(mBed.mManager.mCollection.GetShakeDescription("bare", &shake));
    EXPECT_FLOAT_EQ(shake.mDuration, 5.0f);
}

TEST_F(DescriptionBlocks, LightsWithoutLinesAreBlueAtFullStrength)
{
    // The fade of warm is longer than its length; the length must still come out as 0.5.
    ASSERT_TRUE(
        mBed.Parses("light dim\nend\n"
                    "light warm\ncolor255 (255 0 0) (0 255 0)\nstrength 1 0\nlength 0.5 -fade 2\nend\n"
                    "light child : warm\nend\n"
                    "light repainted : warm\ncolour (0 0 0)\nend\n"));
    cVQMLightDescription light;
    ASSERT_TRUE(mBed.mManager.mCollection.GetLightDescription("dim", &light));
    EXPECT_EQ(light.mStrengthCurve, std::vector<float>{1.0f});
    ASSERT_EQ(light.mColorCurve.size(), 1u);
    // Only blue is lit in the default colour, and a single entry makes it constant.
    EXPECT_EQ(light.mColorCurve[0].z, 1.0f);
    EXPECT_EQ(light.mColorCurve[0].x, 0.0f);
    EXPECT_FLOAT_EQ(light.mLength, 2.0f);
    ASSERT_TRUE(mBed.mManager.mCollection.GetLightDescription("child", &light));
    ASSERT_EQ(light.mColorCurve.size(), 2u) << "the base's colours stay";
    EXPECT_FLOAT_EQ(light.mColorCurve[1].y, 255.0f * 0.003921569f);
    EXPECT_FLOAT_EQ(light.mLength, 0.5f);
    ASSERT_TRUE(mBed.mManager.mCollection.GetLightDescription("repainted", &light));
    // The two inherited entries give way to one black entry. The line also shows that the spelling
    // colour is accepted beside color.
    EXPECT_EQ(light.mColorCurve.size(), 1u) << "a colour line replaces them all";
}

TEST_F(DescriptionBlocks, SequencesHoldTheirStepsInOrderAndTheirSwitches)
{
    ASSERT_TRUE(mBed.Parses("sequence show -loop -hardStart\nwait 1\nplay Boom 0.5 2\nend\n"));
    cIVQMComponentDescription* found = nullptr;
    ASSERT_TRUE(mBed.mManager.mCollection.GetComponentDescription("show", kVQMComponentSequence, &found));
    // Takes its own reference before the one handed out by the lookup is released. The other way
    // round, the description could be destroyed while still in use.
    const cJXAutoRefCount<cIVQMComponentDescription> held(found);
    found->Release();
    // The cast relies on the lookup having been asked for the sequence type.
    const auto& sequence = *static_cast<cVQMSequenceDescription*>(found);
    // Both switches together give this value.
    EXPECT_EQ(sequence.mFlags, 0x5u);
    ASSERT_EQ(sequence.mItems.size(), 2u);
    // A wait of one number fills both ends of the duration range and leaves the name empty, while
    // play keeps its two numbers apart as 0.5 and 2.
    EXPECT_EQ(sequence.mItems[0].mDuration[0], 1.0f);
    EXPECT_EQ(sequence.mItems[0].mDuration[1], 1.0f);
    EXPECT_EQ(sequence.mItems[0].mEffectName.Strlen(), 0u);
    EXPECT_EQ(sequence.mItems[1].mDuration[0], 0.5f);
    EXPECT_EQ(sequence.mItems[1].mDuration[1], 2.0f);
    // No effect called Boom is declared in the script, so a step holds the name as text and
    // parsing does not need the effect to exist.
    EXPECT_STREQ(sequence.mItems[1].mEffectName.ToChar(), "Boom");
}

TEST_F(DescriptionBlocks, ShakeLightAndSequenceErrors)
{
    // The wording differs by block: a shake without a name gives its own message, a light without
    // one gives the general argument count. The play row fails because a name alone is too little;
    // a duration must follow.
    const struct
    {
        const char* mText;
        const char* mMessage;
        int mLine;
    } cases[] = {
        {"shake\n", "No name specified!", 1},
        {"shake a : missing\n", "Unknown shake definition: missing", 1},
        {"shake a\nlength\n", "Not enough arguments", 2},
        {"shake a\ntable square\n", "Unknown enum 'square'", 2},
        {"light\n", "Expecting at least 1 arguments", 1},
        {"light a - b\n", "Expecting ':'", 1},
        {"light a : Gone\n", "Unknown light definition: Gone", 1},
        {"sequence a\nplay boom\n", "Expecting at least 2 arguments", 2},
        {"sequence a\nwait\n", "Expecting at least 1 arguments", 2},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Parsed(each.mText), ErrorAt(each.mMessage, each.mLine)) << each.mText;
}
