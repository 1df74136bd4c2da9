/*
 * Runs whole earthquakes in a fake city and checks the traces they leave in its recorders:
 * strokes, effects, repulsors, sounds and registered places. The quake tests build a
 * cEarthquakeWorld, start a quake through its manager and, where time matters, feed it ticks, so
 * simulated time passes only as a test sends it. Tests that change the static tuning do so after
 * building the world, which writes its own values, and before the start. The last two tests need
 * no world: one reads the tuning from an exemplar, the other walks a cVQMFaultLine directly.
 */
#include "VQMDisasters/cVQMEarthquakeTuning.h"
#include "VQMDisasters/cVQMFaultLine.h"
#include "VQMDisasters/tests/EarthquakeWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using tQuake = cVQMDisasterInstanceEarthquake;

float Distance(float x1, float z1, float x2, float z2)
{
    return std::hypot(x2 - x1, z2 - z1);
}

TEST(EarthquakeDisaster, StartsOneAtATimeWithItsEffectsRepulsorsAndRumbles)
{
    // Drawn from one seed, every run walks the same fault line, whose
    // length the controllers' count follows.
    tQuake::Random() = cJXRandom(7);
    cEarthquakeWorld world;
    EXPECT_FALSE(world.mManager->AttemptDisasterStart());
    ASSERT_TRUE(world.mManager->AttemptDisasterStart(500, 400));
    tQuake* quake = world.Quake();
    ASSERT_NE(quake, nullptr);
    EXPECT_EQ(quake->GetState(), tQuake::kStateDeforming);
    EXPECT_EQ(world.mLayer.mBegun, 1);
    EXPECT_EQ(world.mLayer.mPlaces.size(), 1u);
    EXPECT_EQ(world.EffectsNamed("QuakeStart"), 1u);
    EXPECT_EQ(world.EffectsNamed("Quaker"), 2u);
    EXPECT_EQ(world.mGround.mLongOperations, 1);
    // A third of 100 m of the walk apart along a line of some 1000 m.
    EXPECT_GE(world.mControllers.mControllers.size(), 25u);
    // About 1000 m at 33 m apiece gives some 30 controllers; the range leaves room for bends and
    // for where the line meets the city's edge.
    EXPECT_LE(world.mControllers.mControllers.size(), 40u);

    // The two rumbles need separate instance numbers because the place and stop events name a
    // sound by its instance alone.
    const uint32 a = quake->GetSoundInstance(0), b = quake->GetSoundInstance(1);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    using tPosted = cRecordingSndSys::PostedEvent;
    EXPECT_EQ(world.SoundsOf(tQuake::kSoundEventStart),
              (std::vector<tPosted>{{tQuake::kSoundEventStart, tQuake::kSoundRumbleA, a, 0, 0},
                                    {tQuake::kSoundEventStart, tQuake::kSoundRumbleB, b, 0, 0}}));
    EXPECT_EQ(world.SoundsOf(tQuake::kSoundEventPlace),
              (std::vector<tPosted>{{tQuake::kSoundEventPlace, a, 500, 5, 400},
                                    {tQuake::kSoundEventPlace, b, 500, 5, 400}}));

    // A second start changes nothing.
    const size_t posted = world.mSounds.mPosted.size();
    EXPECT_FALSE(world.mManager->AttemptDisasterStart(100, 100));
    EXPECT_EQ(world.Quake(), quake);
    EXPECT_EQ(world.mManager->GetInstances()->size(), 1u);
    EXPECT_EQ(world.mLayer.mBegun, 1);
    EXPECT_EQ(world.mSounds.mPosted.size(), posted);
}

TEST(EarthquakeDisaster, EpicentreOutsideTheCityMovesToItsEdge)
{
    // A start in whole metres and the epicentre it should become. Each axis is clamped by itself,
    // so 5000, -1 turns into 1023, 0.
    struct tCase
    {
        int32 x, z;
        float epicentreX, epicentreZ;
    };
    // The city's last metre is 1023.
    const tCase cases[] = {{-50, 300, 0.0f, 300.0f},
                           {5000, -1, 1023.0f, 0.0f},
                           {2000, 2000, 1023.0f, 1023.0f},
                           {10, 1024, 10.0f, 1023.0f}};
    for (const tCase& c : cases)
    {
        cEarthquakeWorld world;
        ASSERT_TRUE(world.mManager->AttemptDisasterStart(c.x, c.z));
        EXPECT_EQ(world.Quake()->GetEpicenterX(), c.epicentreX) << c.x << ", " << c.z;
        EXPECT_EQ(world.Quake()->GetEpicenterZ(), c.epicentreZ) << c.x << ", " << c.z;
    }
}

TEST(EarthquakeDisaster, AtTwentyFiveMetresASecondTheBrushesStrokeEightMetresThreeTimesASecond)
{
    cEarthquakeWorld world;
    ASSERT_TRUE(world.mManager->AttemptDisasterStart(512, 512));
    tQuake* quake = world.Quake();
    // 30 ticks of 33,334 us make 1,000,020 us, or 25.0005 m at 25 m/s. Only whole 8 m strokes
    // count, so the distance stands at 24 m.
    for (int frame = 0; frame < 30; ++frame)
        world.Tick(33334);
    EXPECT_EQ(quake->GetDistanceTravelled(), 24.0);
    for (uint32 brush : {tQuake::kBrushA, tQuake::kBrushB})
    {
        const std::vector<cStrokeTerrain::tStroke> strokes = world.mGround.Strokes(brush);
        ASSERT_EQ(strokes.size(), 3u) << brush;
        // The first stroke starts where it ends, at the epicentre; each one
        // after picks up where the last one ended, a third of 8 m along a
        // walk whose curves span the city.
        EXPECT_EQ(strokes[0].parameters.startX, 512.0f);
        EXPECT_EQ(strokes[0].parameters.endX, 512.0f);
        for (size_t i = 1; i < strokes.size(); ++i)
        {
            EXPECT_EQ(strokes[i].parameters.startX, strokes[i - 1].parameters.endX);
            EXPECT_EQ(strokes[i].parameters.startZ, strokes[i - 1].parameters.endZ);
            // The walk steps evenly in the curve's parameter, not in metres, so the chord varies
            // along the bends; the margin accepts 1.67 to 3.67 m.
            EXPECT_NEAR(Distance(strokes[i].parameters.startX, strokes[i].parameters.startZ,
                                 strokes[i].parameters.endX, strokes[i].parameters.endZ),
                        8.0f / 3.0f, 1.0f);
        }
        EXPECT_FALSE(strokes[0].parameters.redisplay);
    }
    // Each pass redisplays what its strokes changed, in mode 3, and the
    // textures wait for the end.
    EXPECT_FALSE(world.mGround.mRedisplayed.empty());
    for (uint32 mode : world.mGround.mRedisplayModes)
        EXPECT_EQ(mode, 3u);
    EXPECT_TRUE(world.mGround.mbAccumulating);
}

TEST(EarthquakeDisaster, ABranchLeavingTheCityStopsWhileTheOtherGoesOn)
{
    cEarthquakeWorld world;
    // With no variation and no bends the line runs straight along the typical slope, so the slope
    // alone decides which branch leaves first.
    tQuake::Tuning().mMaxSlopeVariation = 0.0f;
    tQuake::Tuning().mCurviness = 0.0f;
    // From the corner that B heads away from, A leaves the city at once.
    const int32 x = std::cos(tQuake::TypicalSlope()) >= 0.0f ? 0 : 1023;
    // The typical slope lies between 0 and pi, so B's z does not fall and z = 0 suits it; the
    // cosine's sign tells which way B's x goes. At a slope of 2 the cosine is about -0.42, B heads
    // for smaller x, and the start is at 1023.
    ASSERT_TRUE(world.mManager->AttemptDisasterStart(x, 0));
    tQuake* quake = world.Quake();
    for (int stroke = 0; stroke < 10; ++stroke)
        world.Tick(cEarthquakeWorld::kStrokeMicroseconds);
    const cVQMFaultLine& line = quake->GetFaultLine();
    // Exactly one branch may be done; with both or neither, the choice of the going and gone
    // brushes below would mean nothing.
    ASSERT_NE(line.IsDoneA(), line.IsDoneB());
    const uint32 going = line.IsDoneA() ? tQuake::kBrushB : tQuake::kBrushA;
    const uint32 gone = line.IsDoneA() ? tQuake::kBrushA : tQuake::kBrushB;
    EXPECT_EQ(world.mGround.Strokes(going).size(), 10u);
    const size_t goneStrokes = world.mGround.Strokes(gone).size();
    EXPECT_LT(goneStrokes, 10u);
    EXPECT_EQ(quake->GetState(), tQuake::kStateDeforming);
    for (const cStrokeTerrain::tStroke& stroke : world.mGround.mStrokes)
    {
        EXPECT_GE(stroke.parameters.endX, 0.0f);
        EXPECT_GE(stroke.parameters.endZ, 0.0f);
    }
}

TEST(EarthquakeDisaster, TheTravellingEffectsMoveEveryFortyMetres)
{
    cEarthquakeWorld world;
    ASSERT_TRUE(world.mManager->AttemptDisasterStart(512, 512));
    // The second Quaker follows branch B.
    cFakeVisualEffect* effect = nullptr;
    // The loop has no break, so the last match wins, which is the second of the two made.
    for (const auto& made : world.mEffects.mMade)
        if (made->mName == "Quaker")
            effect = made.get();
    ASSERT_NE(effect, nullptr);
    for (size_t stroke = 0; stroke < 16; ++stroke)
    {
        world.Tick(cEarthquakeWorld::kStrokeMicroseconds);
        const std::vector<cStrokeTerrain::tStroke> strokes = world.mGround.Strokes(tQuake::kBrushB);
        ASSERT_EQ(strokes.size(), stroke + 1);
        // Five 8 m strokes make 40 m, and integer division rounds the index down to a multiple of
        // five: stroke 7 gives 5, stroke 15 gives 15. Between moves the effect has to stand still
        // at that stroke's end.
        const size_t lastMove = stroke / 5 * 5;
        const float x = lastMove == 0 ? 512.0f : strokes[lastMove].parameters.endX;
        const float z = lastMove == 0 ? 512.0f : strokes[lastMove].parameters.endZ;
        EXPECT_EQ(effect->mSourceTransform.translation.x, x) << stroke;
        EXPECT_EQ(effect->mSourceTransform.translation.z, z) << stroke;
        EXPECT_EQ(effect->mSourceTransform.translation.y, 5.0f);
    }
}

// Ends three seconds after the ground began to move when it stops moving
// sooner, else in the tick it stops; either way it tidies up behind it.
TEST(EarthquakeDisaster, EndsThreeSecondsAfterTheStartOrWhenTheGroundStopsIfLater)
{
    struct tCase
    {
        const char* name;
        // Where the brushes fade; 0 never.
        float fadeAt;
        uint32 tick;
        // An exact count is expected only where the three-second limit decides; 0 selects the
        // range checks, since the long quake's duration depends on its random line.
        int ticksToEnd;
    };
    const tCase cases[] = {
        // Faded after 24 m, ended at 3,000,001 us: the 31st tick of 0.1 s.
        {"short", 20.0f, 100000, 31},
        // The city is 512 m across: each stroke covers a third of its 8 m
        // of the walk, so the walk takes some 30 s to leave it.
        {"long", 0.0f, 1000000, 0},
    };
    for (const tCase& c : cases)
    {
        cEarthquakeWorld world(32);
        // Strength is full up to 20 m and zero from 21 m, so at 24 m, after 0.96 s, nothing is
        // left to move and the quake must wait out its three seconds.
        if (c.fadeAt > 0.0f)
            tQuake::Tuning().mStrengthVsDistance.SetResponseCurveData(
                {{c.fadeAt, 1.0f}, {c.fadeAt + 1.0f, 0.0f}});
        ASSERT_TRUE(world.mManager->AttemptDisasterStart(256, 256));
        const uint32 a = world.Quake()->GetSoundInstance(0), b = world.Quake()->GetSoundInstance(1);
        int ticks = 0;
        tQuake::eState before = tQuake::kStateDeforming;
        // The cap turns a quake that does not end into a failed check instead of an endless loop.
        while (world.Quake() && ticks < 100)
        {
            // Read before the tick, since afterwards there may be no quake to ask. In the long
            // case it shows the ground was still moving when the last tick began, so no waiting
            // phase came between.
            before = world.Quake()->GetState();
            world.Tick(c.tick);
            ++ticks;
        }
        EXPECT_EQ(world.Quake(), nullptr) << c.name;
        if (c.ticksToEnd > 0)
            EXPECT_EQ(ticks, c.ticksToEnd) << c.name;
        else
        {
            // The nearest edge is about 256 m away; at 2.67 m per 0.32 s, or 8.3 m/s, that takes
            // some 31 ticks of one second. Slanted or bent lines take longer, hence the wide
            // range.
            EXPECT_GT(ticks, 20) << c.name;
            EXPECT_LT(ticks, 60) << c.name;
            EXPECT_EQ(before, tQuake::kStateDeforming) << c.name;
        }
        EXPECT_EQ(world.mLayer.mEnded, 1) << c.name;
        EXPECT_TRUE(world.mLayer.mPlaces.empty()) << c.name;
        EXPECT_EQ(world.mGround.mLongOperations, 0) << c.name;
        EXPECT_FALSE(world.mGround.mbAccumulating) << c.name;
        EXPECT_TRUE(world.mControllers.mControllers.empty()) << c.name;
        using tPosted = cRecordingSndSys::PostedEvent;
        EXPECT_EQ(world.SoundsOf(tQuake::kSoundEventStop),
                  (std::vector<tPosted>{{tQuake::kSoundEventStop, a, 0, 0, 0},
                                        {tQuake::kSoundEventStop, b, 0, 0, 0}}))
            << c.name;
        // A new one may start once it is over.
        EXPECT_TRUE(world.mManager->AttemptDisasterStart(100, 100)) << c.name;
    }
}

TEST(EarthquakeDisaster, TheManagersShutdownStopsARunningQuake)
{
    cEarthquakeWorld world;
    ASSERT_TRUE(world.mManager->AttemptDisasterStart(512, 512));
    world.Tick(cEarthquakeWorld::kStrokeMicroseconds);
    // The world's destructor calls Shutdown again, so the manager has to bear a second call with
    // its list already empty.
    world.mManager->Shutdown();
    EXPECT_TRUE(world.mManager->GetInstances()->empty());
    EXPECT_EQ(world.mGround.mLongOperations, 0);
    EXPECT_FALSE(world.mGround.mbAccumulating);
    EXPECT_TRUE(world.mControllers.mControllers.empty());
    EXPECT_EQ(world.SoundsOf(tQuake::kSoundEventStop).size(), 2u);
    size_t going = 0;
    // Made effects stay in mMade after they stop, so mStarted is what tells which ones are still
    // going.
    for (const auto& made : world.mEffects.mMade)
        going += made->mName == tQuake::kTravellingEffect && made->mStarted ? 1 : 0;
    EXPECT_EQ(going, 0u) << "a travelling effect goes on after the quake";
}

TEST(EarthquakeDisaster, TheSlopeVariesAboutOneTypicalSlopeARun)
{
    // Half a turn is enough: the branches run opposite ways, so a slope and that slope plus pi lie
    // on the same line.
    const float typical = tQuake::TypicalSlope();
    EXPECT_GE(typical, 0.0f);
    EXPECT_LT(typical, 3.1415927f);
    for (int quake = 0; quake < 5; ++quake)
    {
        cEarthquakeWorld world;
        tQuake::Tuning().mMaxSlopeVariation = 0.2f;
        tQuake::Tuning().mCurviness = 0.0f;
        ASSERT_TRUE(world.mManager->AttemptDisasterStart(512, 512));
        const cVQMFaultLine::tCurve& b = world.Quake()->GetFaultLine().CurveB();
        const float slope = std::atan2(b[3].z - b[0].z, b[3].x - b[0].x);
        // atan2 answers within -pi to pi, so the raw difference can be off by a full turn. With a
        // typical slope of 3.1 and a variation of 0.1 it returns about -3.083; the difference of
        // -6.183 becomes 0.1 after the remainder.
        EXPECT_NEAR(std::remainder(slope - typical, 2.0f * 3.1415927f), 0.0f, 0.2001f);
        EXPECT_EQ(tQuake::TypicalSlope(), typical);
    }
}

// Numbers the tuning cannot use fall back to ones that let the quake end.
TEST(EarthquakeTuning, ConvertsTheExemplarsUnitsAndRefusesSpeedsAndSpacingsThatNeverEnd)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct tCase
    {
        float speed, repulsors;
        double metresPerMicrosecond;
        float repulsorSpacing;
    };
    // Zero, negative, NaN and infinite speeds fall back to 25 m/s, and zero, negative or NaN
    // spacings to 100 m. A tiny positive spacing is treated differently: 1e-9 is raised to 1 m.
    const tCase cases[] = {
        {50.0f, 80.0f, 50.0e-6, 80.0f}, {0.0f, 0.0f, 25.0e-6, 100.0f},      {-5.0f, -1.0f, 25.0e-6, 100.0f},
        {nan, nan, 25.0e-6, 100.0f},    {infinity, 1.0e-9f, 25.0e-6, 1.0f},
    };
    for (const tCase& c : cases)
    {
        cKZPropertyHolder exemplar;
        // The holder lives on the stack, so the test keeps a reference of its own; a matched
        // AddRef and Release inside Read then cannot bring the count to zero.
        exemplar.AddRef();
        cKZPropertyHelp::SetPropertyValue(&exemplar, cVQMEarthquakeTuning::kPropBrushTravelSpeed, c.speed);
        cKZPropertyHelp::SetPropertyValue(&exemplar, cVQMEarthquakeTuning::kPropDistBetweenRepulsors,
                                          c.repulsors);
        // The exemplar holds degrees and the tuning radians, so 10 becomes 0.17453293.
        cKZPropertyHelp::SetPropertyValue(&exemplar, cVQMEarthquakeTuning::kPropMaxSlopeVariation, 10.0f);
        // The flat list is read as pairs of distance and value, (0, 1) and (100, 0.5), so halfway
        // at 50 m the curve gives 0.75.
        cKZPropertyHelp::SetPropertyValue(&exemplar, cVQMEarthquakeTuning::kPropStrengthVsDistance,
                                          std::vector<float>{0.0f, 1.0f, 100.0f, 0.5f});
        cVQMEarthquakeTuning tuning;
        tuning.Read(&exemplar);
        EXPECT_NEAR(tuning.mTravelSpeed, c.metresPerMicrosecond, 1e-12) << c.speed;
        EXPECT_EQ(tuning.mDistBetweenRepulsors, c.repulsorSpacing) << c.repulsors;
        EXPECT_NEAR(tuning.mMaxSlopeVariation, 0.17453293f, 1e-6f);
        EXPECT_EQ(tuning.mStrengthVsDistance.GetOutputValue(50.0f), 0.75f);
        EXPECT_EQ(tuning.mWidthVsDistance.GetOutputValue(50.0f), 0.0f);
        EXPECT_EQ(tuning.mDistBetweenEffects, 40.0f);
    }
    // Without an exemplar the defaults stand as they are.
    const cVQMEarthquakeTuning defaults;
    // A tuning that has not been through Read holds metres per second here, while Read leaves
    // metres per microsecond in the same field. Code that skips Read must convert the speed
    // itself, as cEarthquakeWorld does.
    EXPECT_EQ(defaults.mTravelSpeed, 25.0);
    EXPECT_EQ(defaults.mMaxSlopeVariation, 0.34906587f);
    EXPECT_EQ(defaults.mDistBetweenRepulsors, 100.0f);
}

TEST(EarthquakeFaultLine, BranchesLeaveTheEpicentreOppositeWaysAndAPointThatIsNoNumberEndsTheWalk)
{
    cVQMFaultLine line;
    line.Compute({100.0f, 200.0f}, 1023.0f, 1023.0f, 0.0f, {10.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    // L is a third of the city's width; the first bend pushes A's and B's
    // first control points to opposite sides.
    const cVQMFaultLine::tCurve& a = line.CurveA();
    const cVQMFaultLine::tCurve& b = line.CurveB();
    EXPECT_EQ(a[1], (cVQMFaultLine::tPoint{100.0f - 1024.0f / 3.0f, 210.0f}));
    EXPECT_EQ(b[1], (cVQMFaultLine::tPoint{100.0f + 1024.0f / 3.0f, 190.0f}));
    // B's curve ends at x = 1124, beyond the last metre at 1023, so its walk stops at the edge and
    // not at the curve's end.
    EXPECT_EQ(b[3], (cVQMFaultLine::tPoint{100.0f + 1024.0f, 200.0f}));
    EXPECT_EQ(cVQMFaultLine::EvalBezier(b, 0.0f), (cVQMFaultLine::tPoint{100.0f, 200.0f}));
    EXPECT_EQ(cVQMFaultLine::EvalBezier(b, 1.0f), b[3]);

    // A heads west and leaves the city after 100 m; B goes on east for
    // 923 m, both in steps of 8/3 m.
    line.BeginWalk(8.0f / 3072.0f);
    cVQMFaultLine::tPoint pa, pb;
    bool hasA = false, hasB = false;
    int aPoints = 0, bPoints = 0;
    // The return value covers both branches; a point is valid only when its own flag is set, so
    // the two are counted apart.
    while (line.Next(pa, hasA, pb, hasB))
    {
        aPoints += hasA ? 1 : 0;
        bPoints += hasB ? 1 : 0;
    }
    // The epicentre counts as a point. 100 / 2.667 is 37.5, so steps 0 to 37 stay inside and give
    // 38 points; 923 / 2.667 is 346.1, which gives 347.
    EXPECT_NEAR(aPoints, 38, 1);
    EXPECT_NEAR(bPoints, 347, 1);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    line.Compute({100.0f, 200.0f}, 1023.0f, 1023.0f, nan, {});
    line.BeginWalk(0.01f);
    // The step that finds both branches ended still returns true, with neither flag set, and only
    // the next one returns false. A caller must look at the flags before it uses a point.
    EXPECT_TRUE(line.Next(pa, hasA, pb, hasB));
    EXPECT_FALSE(hasA || hasB);
    EXPECT_FALSE(line.Next(pa, hasA, pb, hasB));
}
} // namespace
