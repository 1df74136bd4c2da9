/*
 * Feeds short effect texts to the parser and compares the particle description or the error
 * message that comes out. Parsed wraps lines in a block named p, parses the text and fetches p
 * from the bed's collection, while ErrorOf puts one line into a block and returns the parser's
 * message with its position. SetUp registers a base description, smoke, before the test body runs,
 * so that blocks can inherit from it.
 */
#include "VQMEffects/Records/cVQMParticlesDescription.h"
#include "VQMEffects/tests/EffectsParserBed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using tDescription = cVQMParticlesDescription;

class ParticleBlocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A plain block has drag 0 and gets bounce 0.3 from collide, so 3 and 0.5 show that a
        // value came from this base.
        tDescription smoke;
        smoke.mDrag = 3.0f;
        smoke.mBounce = 0.5f;
        smoke.mTextureID = 9;
        mBed.mManager.mCollection.AddParticleDescription("smoke", smoke);
    }

    // The description a "particles p" block of the lines leaves.
    tDescription Parsed(const std::string& lines, const std::string& head = "particles p")
    {
        // The lines must bring their own final newline, because end is appended directly after
        // them.
        const std::string text =
            "textureID spark 5\nmodelID car 11\nmodelID bus 12\n" + head + "\n" + lines + "end\n";
        EXPECT_TRUE(mBed.Parses(text)) << mBed.Parse(text);
        tDescription found;
        mBed.mManager.mCollection.GetParticleDescription("p", &found);
        return found;
    }
    // The error of the block's first line, with its position.
    std::string ErrorOf(const std::string& line)
    {
        // The texture line and the head come first, so the tested line is the third, the position
        // At3 expects. Unlike Parsed, this adds the newline itself.
        return mBed.Parse("textureID spark 5\nparticles p\n" + line + "\nend\n");
    }
    static std::string At3(const std::string& message) { return message + " at main.fx:3"; }

    cEffectsParserBed mBed;
};

void ExpectVector(const cQ3DVector3& actual, const cQ3DVector3& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}
} // namespace

TEST_F(ParticleBlocks, HeadsStartFromDefaultsOrCopyTheirBaseInAnyCase)
{
    EXPECT_EQ(Parsed("", "particles p : SMOKE").mDrag, 3.0f);
    EXPECT_EQ(Parsed("", "particles p :").mDrag, 0.0f);
    EXPECT_EQ(mBed.Parse("particles\nend\n"), "No name specified! at main.fx:1");
    EXPECT_EQ(mBed.Parse("particles p smoke\nend\n"), "Expecting ':' at main.fx:1");
    EXPECT_EQ(mBed.Parse("particles p : fog\nend\n"), "Unknown particle definition: fog at main.fx:1");
}

TEST_F(ParticleBlocks, LookCurvesAreScaledAsWritten)
{
    // Colour and alpha are divided by 255, so 128 becomes 0.50196 and 51 becomes 0.2, while the
    // -vary values stay as written. Sizes are stored fifty times larger. In life 3 1 the numbers
    // are a middle and a spread: 3 - 1 = 2 to 3 + 1 = 4, with the preroll at 3.
    const tDescription d = Parsed("color255 (255 128 0) -vary (0.5 0 1)\nalpha255 51\nsize 1 2 -vary 0.25\n"
                                  "rotate 0 1 -offset 0.5\nlife 3 1\n");
    ASSERT_EQ(d.mColorCurve.size(), 1u);
    ExpectVector(d.mColorCurve[0], {1.0f, 0.50196081f, 0.0f});
    ExpectVector(d.mColorVary, {0.5f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(d.mAlphaCurve[0], 0.2f);
    EXPECT_EQ(d.mSizeCurve, (std::vector<float>{50.0f, 100.0f}));
    EXPECT_EQ(d.mSizeVary, 0.25f);
    EXPECT_EQ(d.mRotateOffset, 0.5f);
    EXPECT_EQ(d.mLife, (tDescription::cVec2{2.0f, 4.0f}));
    EXPECT_EQ(d.mPreroll, 3.0f);
}

TEST_F(ParticleBlocks, SourcesSetTheirVolumesAndHeightLimits)
{
    // Sizes are half extents around an optional centre: -box (1 2 3) (1 1 1) spans 1 - 1 = 0 to 2
    // on x, 1 - 2 = -1 to 3 on y and 1 - 3 = -2 to 4 on z. Square and quad stay flat on y, and the
    // city sources take their y range from the given heights, one height serving as both ends.
    struct
    {
        const char* line;
        cQ3DBoundingBox volume;
    } cases[] = {
        {"source", {{-1, 0, -1}, {1, 0, 1}}},
        {"source -point (1 2 3)", {{1, 2, 3}, {1, 2, 3}}},
        {"source -square 2 (0 1 0)", {{-2, 1, -2}, {2, 1, 2}}},
        {"source -quad (2 3)", {{-2, 0, -3}, {2, 0, 3}}},
        {"source -cube 1", {{-1, -1, -1}, {1, 1, 1}}},
        {"source -box (1 2 3) (1 1 1)", {{0, -1, -2}, {2, 3, 4}}},
        {"source -city 5 7", {{-1, 5, -1}, {1, 7, 1}}},
        {"source -cityWindySide 4", {{-1, 4, -1}, {1, 4, 1}}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Parsed(std::string(each.line) + "\n").mEmitVolume, each.volume) << each.line;

    const tDescription windy = Parsed("source -cityWindySide -seaOnly -aboveHeight 2\n");
    // The mask leaves out flags that other parts of the block may set, but an extra bit inside it
    // still fails the comparison.
    EXPECT_EQ(windy.mFlags & 0x33000u,
              tDescription::kParticleSourceCity | tDescription::kParticleCityWindySide |
                  tDescription::kParticleHeightLimited | tDescription::kParticleSeaOnly);
    EXPECT_EQ(windy.mHeightRange, (tDescription::cVec2{2.0f, 0.0f}));
}

TEST_F(ParticleBlocks, EmitSwitchesApplyInTheirOrder)
{
    // The unit direction is widened by 0.5 on each axis, and the same 0.5 is a fraction of the
    // speed: 10 - 5 = 5 to 10 + 5 = 15.
    const tDescription velocity = Parsed("emit -velocity (0 1 0) 10 0.5\n");
    EXPECT_EQ(velocity.mEmitDirection, (cQ3DBoundingBox{{-0.5f, 0.5f, -0.5f}, {0.5f, 1.5f, 0.5f}}));
    EXPECT_EQ(velocity.mEmitSpeed, (tDescription::cVec2{5.0f, 15.0f}));
    // A speed given by -speed, here 3 - 1 to 3 + 1, survives a -velocity written after it.
    EXPECT_EQ(Parsed("emit -speed 3 1 -velocity (0 1 0) 10 0.5\n").mEmitSpeed,
              (tDescription::cVec2{2.0f, 4.0f}));

    // A zero vector has no direction to normalise, so the box stays zero while the speed is still
    // taken.
    const tDescription still = Parsed("emit -velocity (0 0 0) 4\n");
    EXPECT_EQ(still.mEmitDirection, (cQ3DBoundingBox{}));
    EXPECT_EQ(still.mEmitSpeed, (tDescription::cVec2{4.0f, 4.0f}));

    const tDescription single = Parsed("emit -rate 5 10 -single -sustain -delay 2 -retrigger 1 3\n");
    EXPECT_EQ(single.mRateCurve, (std::vector<float>{5.0f, 10.0f}));
    EXPECT_FLOAT_EQ(single.mRateCurveTime, 0.001f);
    EXPECT_EQ(single.mRateCurveLoops, 1u);
    EXPECT_EQ(single.mDelay, (tDescription::cVec2{2.0f, 2.0f}));
    EXPECT_EQ(single.mRetrigger, (tDescription::cVec2{1.0f, 3.0f}));
    EXPECT_TRUE(single.mFlags & tDescription::kParticleSustain);

    EXPECT_EQ(ErrorOf("emit -dir (0 1 0) (1 1)"), At3("Expecting float or vector3 for second -dir argument"));
    // The vector is normalised before it is widened: (0 2 0) becomes (0 1 0), hence 0.5 to 1.5 on
    // y.
    EXPECT_EQ(Parsed("emit -dir (0 2 0) 0.5\n").mEmitDirection,
              (cQ3DBoundingBox{{-0.5f, 0.5f, -0.5f}, {0.5f, 1.5f, 0.5f}}));
}

TEST_F(ParticleBlocks, ForcesAddUpAndRefuseRepeatedSwitches)
{
    // Separate force lines accumulate, -9.8 twice giving -19.6, whereas a switch repeated within
    // one line is an error.
    EXPECT_FLOAT_EQ(Parsed("force -gravity 9.8\nforce -gravity 9.8\n").mForce.y, -19.6f);
    EXPECT_EQ(ErrorOf("force -gravity 1 -gravity 2"), At3("Unexpected switch: -gravity"));
    ExpectVector(Parsed("force -wind (0 0 0) 5\n").mForce, {0, 0, 0});
    // The wind vector gives just the direction: (3 0 4) has length 5, so strength 10 yields (6 0
    // 8). The zero wind after it must add nothing.
    ExpectVector(Parsed("force -wind (3 0 4) 10\nforce -wind (0 0 0) 5\n").mForce, {6, 0, 8});
    EXPECT_FLOAT_EQ(Parsed("force -screw 3\n").mScrew, 0.06f);
}

TEST_F(ParticleBlocks, TractorTimeScaleStretchesPointsAndLife)
{
    // The time scale comes last yet acts on points already read: times and life are multiplied by
    // 2, velocities divided by it. The first point's speed 5 becomes 2.5. The relative point lies
    // 10 beyond the first, at z 20, and lasts from 1 to 1 + 2 = 3, stored as 2 to 6. The third
    // gives one number after its position and keeps end time 0.
    const tDescription d =
        Parsed("life 1\nforce -tractor (0 0 10) 5 1\nforce -tractorRel (0 0 10) (0 0 4) 2\n"
               "force -tractor (0 10 0) 1\nforce -tractorTimeScale 2\n");
    ASSERT_EQ(d.mTractorPoints.size(), 3u);
    ExpectVector(d.mTractorPoints[0].mVelocity, {0, 0, 2.5f});
    ExpectVector(d.mTractorPoints[1].mPosition, {0, 0, 20});
    ExpectVector(d.mTractorPoints[1].mVelocity, {0, 0, 2});
    EXPECT_EQ(d.mTractorPoints[1].mStartTime, 2.0f);
    EXPECT_EQ(d.mTractorPoints[1].mEndTime, 6.0f);
    EXPECT_EQ(d.mTractorPoints[2].mStartTime, 6.0f);
    EXPECT_EQ(d.mTractorPoints[2].mEndTime, 0.0f);
    EXPECT_EQ(d.mLife, (tDescription::cVec2{2.0f, 2.0f}));
    EXPECT_TRUE(d.mFlags & tDescription::kParticleTractor);

    for (const char* scale : {"0", "1/0"})
        EXPECT_NE(ErrorOf(std::string("force -tractorTimeScale ") + scale).find("tractorTimeScale"),
                  std::string::npos)
            << scale;
}

TEST_F(ParticleBlocks, CollideBouncesUnlessABaseBounces)
{
    EXPECT_FLOAT_EQ(Parsed("collide\n").mBounce, 0.3f);
    // The inherited bounce wins over the 0.3 fallback, and an explicit 0 must not be mistaken for
    // a missing value.
    EXPECT_FLOAT_EQ(Parsed("collide\n", "particles p : smoke").mBounce, 0.5f);
    EXPECT_FLOAT_EQ(Parsed("collide -bounce 0\n").mBounce, 0.0f);
    EXPECT_EQ(Parsed("collide -destroyBuildings\n").mFlags2, tDescription::kParticleDestroyBuildings);
    EXPECT_EQ(ErrorOf("collide -death 2"), At3("argument out of range: expecting [0..1], got 2"));
}

TEST_F(ParticleBlocks, TimedEffectsKeepTimeOrderAndWrittenOrderOfTies)
{
    // Sorting by time puts b first; a and c share time 2 and must keep their written order.
    const tDescription d = Parsed("timedEffect a 2\ntimedEffect b 1\ntimedEffect c 2\n");
    std::string order;
    for (const auto& timed : d.mTimedEffects)
        order += timed.mName.ToChar();
    EXPECT_EQ(order, "bac");
    EXPECT_TRUE(d.mFlags & tDescription::kParticleTimedEffects);
}

TEST_F(ParticleBlocks, TexturesAndModelsLookUpTheirNames)
{
    const tDescription one = Parsed("model CAR\n");
    EXPECT_EQ(one.mTextureID, 11u);
    EXPECT_EQ(one.mDrawMode, tDescription::kDrawDepthDecal);
    // Two models fill the ID list and leave the texture ID alone, unlike the single model above,
    // whose ID lands in mTextureID.
    const tDescription two = Parsed("texture spark -draw additive\nmodel car bus\n");
    EXPECT_EQ(two.mTextureID, 5u);
    EXPECT_EQ(two.mModelIDList, (std::vector<uint32>{11, 12}));
    // The name may be left out when the base already supplies a texture; without a base the same
    // line is an error.
    EXPECT_EQ(Parsed("texture -hflip\n", "particles p : smoke").mTextureID, 9u);
    EXPECT_EQ(ErrorOf("texture -hflip"), At3("Expecting at least 1 arguments"));
    EXPECT_EQ(ErrorOf("texture fog"), At3("No such texture: 'fog'"));
    EXPECT_EQ(ErrorOf("model Fog"), At3("No such model: 'Fog'"));
    EXPECT_EQ(ErrorOf("align sideways"), At3("Unknown enum 'sideways'"));
    EXPECT_EQ(ErrorOf("stretch"), At3("Not enough arguments"));
}
