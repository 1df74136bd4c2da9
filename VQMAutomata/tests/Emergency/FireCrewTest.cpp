/*
 * Places a fire crew in a small test city, ticks it by hand and reads back its targets, its
 * effects, the hoses it gave and the messages it posted. Most tests get the crew from SceneCrew,
 * where a truck makes it, while others reach it through dispatch states or drive commands. A crew
 * looks for fires and spills when it is ticked, so these have to stand in the city before the tick
 * that should find them. The fixture's fake managers are shared by the crews of one test, and the
 * list of posted messages keeps growing until a test clears it.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/tests/Emergency/FireWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using tCrew = cVQMZellFireCrew;

// The truck stands here and is sent north; its crew stands 7 m north, on
// the road's surface.
constexpr cQ3DVector3 kTruckAt{40.0f, 0.0f, 40.0f};
constexpr cQ3DVector3 kCall{40.0f, 0.0f, 100.0f};
constexpr cQ3DVector3 kCrewAt{40.0f, cTrafficTestMap::kRoadHeight, 47.0f};

// Returns a reference, so the null case hands out a static string that outlives the call. A crew
// without an effect then fails the comparison of names instead of crashing the test.
const std::string& EffectName(cIVQMVisualEffect* effect)
{
    static const std::string none;
    return effect ? static_cast<cFakeVisualEffect*>(effect)->mName : none;
}

cFakeVisualEffect& Fake(cIVQMVisualEffect* effect)
{
    return *static_cast<cFakeVisualEffect*>(effect);
}
} // namespace

class FireCrewTest : public FireFixture
{
protected:
    // A crew at the call, put out by a truck from a station of the
    // efficiency.
    cTestFireCrew& SceneCrew(float efficiency, cTestFireTruck** truckOut = nullptr)
    {
        // Set before the truck makes its crew, whose competence comes from it: 0.7 here gives a
        // crew of level 1.
        mStations.mfEfficiency = efficiency;
        cTestFireTruck& truck = Truck(kTruckAt, kCall);
        // Written straight to the field, since SetDispatchState makes and removes crews by itself.
        // In state 5 the truck puts out a hosing crew of two models, whereas state 1 gives a lone
        // caller for help.
        truck.mDispatchState = 5;
        truck.CreateFireCrew();
        if (truckOut)
            *truckOut = &truck;
        return *truck.Crew();
    }
    // dt is in milliseconds, so a tick of 300 adds 0.3 s to the spray time of a running stream.
    static void Tick(cTestFireCrew& crew, float dt = 100.0f) { crew.DoAnimationTick(0, dt); }
    // Counts the reactions posted since the list was last cleared, whichever crew sent them; a
    // message must match in both kind and radius.
    int CrowdReactions(uint32 kind, uint32 radius)
    {
        int count = 0;
        for (auto [data1, data2] : Posted(tCrew::kMsgCrowdReaction))
            count += data1 == kind && data2 == radius;
        return count;
    }
};

TEST_F(FireCrewTest, CompetenceChoosesModelsSoundStreamAndHowSteadilyItAims)
{
    struct Case
    {
        float competence;
        uint8 level;
        uint32 crewModel;
        uint32 directorModel;
        uint32 sound;
        const char* stream;
        bool unsteady;
    };
    // A negative competence falls to level 3, which takes level 2's models,
    // sound and stream.
    const Case cases[] = {
        {1.0f, 0, 0x21010000, 0x21020000, 0x29DE8FD6, "water_stream", false},
        {0.7f, 1, 0x21010000, 0x21020000, 0xC9DE8EE4, "water_stream", false},
        {0.5f, 2, 0x21030000, 0x21040000, 0xC9DE8EE4, "water_sputter", true},
        {-0.5f, 3, 0x21030000, 0x21040000, 0xC9DE8EE4, "water_sputter", true},
    };
    const cQ3DVector3 fireAt{40.0f, 0.0f, 60.0f};
    // One fire serves all four crews. It lies 40 m short of the call, so an aim at the fire and an
    // aim at the call cannot be confused below.
    Fire(fireAt);
    for (const Case& c : cases)
    {
        mMessages.mPosted.clear();
        cTestFireCrew& crew = SceneCrew(c.competence);
        EXPECT_EQ(crew.GetCompetenceLevel(), c.level) << c.competence;
        ASSERT_EQ(crew.ModelKeys().size(), 2u) << c.competence;
        EXPECT_EQ(crew.ModelKeys()[0],
                  (cHBPersistResourceKey{tCrew::kModelType, tCrew::kModelGroup, c.crewModel}))
            << c.competence;
        EXPECT_EQ(crew.ModelKeys()[1].instance, c.directorModel) << c.competence;
        EXPECT_EQ(CrowdReactions(0xFFFFFFFF, 64), c.unsteady ? 1 : 0) << c.competence;
        EXPECT_EQ(Posted(tCrew::kMsgPlacedAtScene), (std::vector<std::pair<uint32, uint32>>{{c.sound, 0}}))
            << c.competence;

        Tick(crew);
        EXPECT_EQ(EffectName(crew.GetStreamEffect()), c.stream) << c.competence;
        EXPECT_EQ(EffectName(crew.GetSplashEffect()), "water_splash") << c.competence;
        const auto& aims = Fake(crew.GetStreamEffect()).mVectorParams;
        ASSERT_EQ(aims.size(), 1u) << c.competence;
        EXPECT_EQ(aims[0].first, 5u);
        const cQ3DVector3 aim = aims[0].second.at(0);
        if (c.unsteady)
        {
            EXPECT_EQ(aim, crew.GetWanderPoint()) << c.competence;
            // The wander point starts on the call when the crew is placed, so a difference here
            // shows that the first tick already moved it.
            EXPECT_NE(crew.GetWanderPoint(), kCall) << "the aim drifts off the call";
        }
        else
        {
            EXPECT_LT((aim - fireAt).GetLength(), 1.5f) << "the fire, seen from the nozzle";
        }
    }
}

TEST_F(FireCrewTest, PlacedInFrontOfTheTruckWithTheDirectorTurnedAside)
{
    cTestFireTruck* truck = nullptr;
    cTestFireCrew& crew = SceneCrew(0.7f, &truck);
    EXPECT_NEAR((crew.Position() - kCrewAt).GetLength(), 0.0f, 1e-4f);
    EXPECT_NEAR(crew.Heading().z, 1.0f, 1e-4f);
    cQ3DTransform director;
    crew.Model(1)->GetTransform(director);
    // 6 m from the truck on the diagonal: 6 * 0.7071 = 4.243 on both axes, which puts the director
    // at about (44.24, 44.24) while the crew stands straight ahead at z 47.
    EXPECT_NEAR(director.translation.x, 40.0f + 6.0f * 0.70710677f, 1e-3f);
    EXPECT_NEAR(director.translation.z, 40.0f + 6.0f * 0.70710677f, 1e-3f);
    EXPECT_NEAR(director.rotation[0][2], 0.70710677f, 1e-4f) << "its z axis turned 45 degrees";
    EXPECT_EQ(crew.GetHoseTarget(), kCall);
    EXPECT_EQ(crew.GetWanderPoint(), kCall);
    EXPECT_EQ(crew.GetOpacity(), 0.0f) << "it fades in";
    ASSERT_EQ(mMessages.Posted(tCrew::kMsgPlacedAtScene).size(), 1u);
    EXPECT_EQ(mMessages.Posted(tCrew::kMsgPlacedAtScene)[0]->GetIHBUnknown(),
              static_cast<cIHBUnknown*>(truck->AsOccupant()));
}

TEST_F(FireCrewTest, TakesTheFireAheadUnlessAimedAndThenTheNearer)
{
    // 10 m behind the crew, against 20 m ahead for the other fire. Without an aim the crew takes
    // the farther one because it lies ahead; with an aim at the crew's own place it takes the
    // nearer.
    cTestFire& behind = Fire({40.0f, 0.0f, 37.0f});
    cTestFire& ahead = Fire({40.0f, 0.0f, 67.0f});
    cTestFireCrew& crew = SceneCrew(0.7f);

    EXPECT_TRUE(crew.FindTargetsInRadius(nullptr));
    EXPECT_EQ(crew.GetClosestFire(), static_cast<cIVQMFireOccupant*>(&ahead));
    EXPECT_TRUE(crew.FindTargetsInRadius(&kCrewAt)) << "a held target is kept";
    EXPECT_EQ(crew.GetClosestFire(), static_cast<cIVQMFireOccupant*>(&ahead));

    // Lets the held target go; as long as one is held, the search returns true without choosing
    // again.
    crew.SetClosestFire(nullptr, false);
    EXPECT_TRUE(crew.FindTargetsInRadius(&kCrewAt));
    EXPECT_EQ(crew.GetClosestFire(), static_cast<cIVQMFireOccupant*>(&behind));
    EXPECT_EQ(crew.GetTargetsAcquired(), 2);
}

TEST_F(FireCrewTest, AFireWinsOverAnySpillAndTheWaterStaysForTheSpillAfterIt)
{
    // The spill is 5 m off and the fire 25 m, so distance alone would choose the spill.
    cTestSpill& spill = Spill({40.0f, 0.0f, 52.0f});
    cTestFire& fire = Fire({40.0f, 0.0f, 72.0f});
    cTestFireCrew& crew = SceneCrew(0.7f);
    Tick(crew);
    EXPECT_EQ(crew.GetClosestFire(), static_cast<cIVQMFireOccupant*>(&fire));
    EXPECT_EQ(crew.GetClosestToxicSpill(), nullptr);
    cIVQMVisualEffect* stream = crew.GetStreamEffect();
    EXPECT_EQ(EffectName(stream), "water_stream");

    fire.mbBurning = false;
    Tick(crew);
    EXPECT_EQ(crew.GetClosestFire(), nullptr);
    EXPECT_EQ(crew.GetClosestToxicSpill(), static_cast<cIVQMToxicOccupant*>(&spill));
    EXPECT_EQ(fire.mHoses, 0);
    EXPECT_EQ(spill.mHoses, 2);
    EXPECT_EQ(crew.GetStreamEffect(), stream) << "water or foam is chosen once";
    EXPECT_EQ(mEffects.mMade.size(), 2u);
}

TEST_F(FireCrewTest, ASpillAloneIsHosedWithFoam)
{
    cTestSpill& spill = Spill({45.0f, 0.0f, 52.0f});
    cTestFireCrew& crew = SceneCrew(0.7f);
    Tick(crew);
    EXPECT_EQ(crew.GetClosestToxicSpill(), static_cast<cIVQMToxicOccupant*>(&spill));
    EXPECT_EQ(EffectName(crew.GetStreamEffect()), "foam_stream");
    EXPECT_EQ(EffectName(crew.GetSplashEffect()), "foam_splash");
    // From the crew at (40, 47) the spill at (45, 52) lies 5 m east and 5 m north, 45 degrees off,
    // so the heading's x goes from 0 to 0.7071.
    EXPECT_NEAR(crew.Heading().x, 0.70710677f, 1e-4f) << "it turned to the spill";
}

// Zoomed out too far for pedestrians, their manager hides the crew; its
// ticks go on hosing the spill, without drawing the stream, and once shown
// again the crew sprays.
TEST_F(FireCrewTest, AHiddenCrewHosesWithoutItsStream)
{
    cTestSpill& spill = Spill({45.0f, 0.0f, 52.0f});
    cVQMAutomataManager pedestrians;
    pedestrians.Activate(false);
    // The crew joins the manager this pointer names, so it is switched over before SceneCrew; the
    // inactive manager then hides the crew as it is added.
    WL::spPedestrianManager = &pedestrians;
    cTestFireCrew& crew = SceneCrew(0.7f);
    ASSERT_FALSE(crew.IsFlagSet(cIVQMOccupant::kFlagVisible));

    pedestrians.DoAnimationTick(0, 100.0f);
    EXPECT_EQ(crew.GetClosestToxicSpill(), static_cast<cIVQMToxicOccupant*>(&spill));
    EXPECT_EQ(spill.mHoses, tCrew::kPickedHoses);
    EXPECT_EQ(crew.GetStreamEffect(), nullptr);

    pedestrians.Activate(true);
    pedestrians.DoAnimationTick(0, 100.0f);
    ASSERT_NE(crew.GetStreamEffect(), nullptr);
    EXPECT_TRUE(crew.GetStreamEffect()->IsStarted());
    EXPECT_EQ(spill.mHoses, tCrew::kPickedHoses) << "the spill is hosed once";
    WL::spPedestrianManager = &mPedestrians;
}

TEST_F(FireCrewTest, TheSplashStartsOnceTheStreamHasRunForEightTenthsOfASecond)
{
    Fire({40.0f, 0.0f, 60.0f});
    cTestFireCrew& crew = SceneCrew(0.7f);
    // Gathered over the ticks and compared as one list, so that a failure shows the whole
    // sequence. The splash effect exists from the first tick; its start is what waits.
    std::vector<bool> splashing;
    for (int tick = 0; tick < 4; ++tick)
    {
        Tick(crew, 300.0f);
        EXPECT_TRUE(crew.GetStreamEffect()->IsStarted()) << tick;
        splashing.push_back(crew.GetSplashEffect()->IsStarted());
    }
    // The stream starts on the first tick; 0.3, 0.6 and 0.9 s follow.
    EXPECT_EQ(splashing, (std::vector<bool>{false, false, false, true}));
    EXPECT_NEAR(crew.GetSprayTime(), 0.9f, 1e-5f);
}

TEST_F(FireCrewTest, WhenNothingIsLeftItTellsTheTruckAndReactsOnceIfItHosedAnything)
{
    cTestFireTruck* idleTruck = nullptr;
    cTestFireCrew& idle = SceneCrew(0.7f, &idleTruck);
    Tick(idle);
    EXPECT_EQ(CrowdReactions(1, 80), 0) << "it found nothing";
    EXPECT_EQ(idleTruck->GetDispatchState(), 2);
    EXPECT_EQ(idleTruck->Crew(), nullptr);

    cTestFire& fire = Fire({40.0f, 0.0f, 60.0f});
    cTestFireTruck* truck = nullptr;
    cTestFireCrew& crew = SceneCrew(0.7f, &truck);
    Tick(crew);
    EXPECT_EQ(fire.mHoses, 2);
    fire.mbBurning = false;
    Tick(crew);
    // The list was not cleared after the idle crew, so the count of 1 covers both crews.
    EXPECT_EQ(CrowdReactions(1, 80), 1);
    EXPECT_FALSE(crew.GetStreamEffect()->IsStarted());
    EXPECT_EQ(truck->GetDispatchState(), 2);
    EXPECT_TRUE(crew.GetMarkedForRemove());
}

TEST_F(FireCrewTest, UnderThePlayerTheCrewWaitsForAnAimAndReactsOnlyOnce)
{
    cTestFire& fire = Fire({40.0f, 0.0f, 60.0f});
    cTestFireTruck& truck = Truck(kTruckAt, kCall);
    // Facing east, the truck has its front towards x 47. The crew at x 40 and 7 m off in z
    // therefore stands beside it, and the check below accepts either side.
    truck.Face({1.0f, 0.0f, 0.0f});
    truck.Drive();
    truck.HandlePlayerDriveCommand(cIVQMAutomaton::ePlayerDriveCommand(cVQMFireTruck::kDeployCommand), true);
    ASSERT_NE(truck.Crew(), nullptr);
    cTestFireCrew& crew = *truck.Crew();
    EXPECT_NEAR(crew.Position().x, kTruckAt.x, 1e-4f);
    EXPECT_NEAR(std::fabs(crew.Position().z - kTruckAt.z), 7.0f, 1e-4f) << "a quarter turn to one side";

    // The deploy command is held: the crew sprays at the aim.
    const cQ3DVector3 aim{60.0f, 0.0f, 30.0f};
    // Set by hand, as the truck's own pointer handling does not run here. The fire is some 36 m
    // from this aim, yet the crew still takes it.
    truck.Driving()->targetPoint = aim;
    Tick(crew);
    ASSERT_NE(crew.GetStreamEffect(), nullptr);
    EXPECT_TRUE(crew.GetStreamEffect()->IsStarted());
    EXPECT_EQ(crew.GetHoseTarget(), aim);
    EXPECT_EQ(crew.GetClosestFire(), static_cast<cIVQMFireOccupant*>(&fire));
    EXPECT_EQ(fire.mHoses, 3) << "aimed";

    // Released: nothing to do under the player, every tick.
    truck.HandlePlayerDriveCommand(cIVQMAutomaton::ePlayerDriveCommand(cVQMFireTruck::kDeployCommand), false);
    Tick(crew);
    Tick(crew);
    EXPECT_FALSE(crew.GetStreamEffect()->IsStarted());
    EXPECT_EQ(CrowdReactions(1, 80), 1);
    EXPECT_EQ(truck.Crew(), &crew) << "the truck keeps its crew under the player";
}

TEST_F(FireCrewTest, ATargetLosesWhatItWasGivenWhenDroppedOrReplaced)
{
    struct Case
    {
        float competence;
        bool aimed;
        int32 given;
        int32 givenUnaimed;
    };
    const Case cases[] = {{0.7f, true, 3, 2}, {0.7f, false, 2, 2}, {0.5f, true, 1, 1}, {0.5f, false, 1, 1}};
    for (const Case& c : cases)
    {
        cTestFireCrew& crew = SceneCrew(c.competence);
        // Handed straight to the setters, so their place does not matter. They live for one round
        // of the loop, which is why the crew has to let go of each before the round ends.
        cTestFire first({0.0f, 0.0f, 0.0f});
        cTestFire second({0.0f, 0.0f, 0.0f});
        crew.SetClosestFire(&first, c.aimed);
        EXPECT_EQ(first.mHoses, c.given) << c.competence << c.aimed;
        crew.SetClosestFire(&first, c.aimed);
        EXPECT_EQ(first.mHoses, c.given) << "taking it again changes nothing";
        // The new target comes in unaimed, yet the old one has to lose what it was given while
        // aimed: at 0.7 that is 3, and taking back 2 would leave one hose behind.
        crew.SetClosestFire(&second, false);
        EXPECT_EQ(first.mHoses, 0) << c.competence << c.aimed;
        EXPECT_EQ(first.mHoseCalls.back(), -c.given) << c.competence << c.aimed;
        EXPECT_EQ(second.mHoses, c.givenUnaimed);
        crew.SetClosestFire(nullptr, false);
        EXPECT_EQ(second.mHoses, 0);

        cTestSpill spill({0.0f, 0.0f, 0.0f});
        crew.SetClosestToxicSpill(&spill, c.aimed);
        EXPECT_EQ(spill.mHoses, c.given);
        // Dropped with aimed false after being taken with c.aimed, so the amount taken back must
        // come from what was given, not from this argument.
        crew.SetClosestToxicSpill(nullptr, false);
        EXPECT_EQ(spill.mHoses, 0) << c.competence << c.aimed;
    }
}

TEST_F(FireCrewTest, ARemovedTargetIsDroppedAndItsStreamStops)
{
    cTestFire& fire = Fire({40.0f, 0.0f, 60.0f});
    cTestFire& other = Fire({40.0f, 0.0f, 70.0f});
    cTestFireCrew& crew = SceneCrew(0.7f);
    Tick(crew);
    ASSERT_EQ(crew.GetClosestFire(), static_cast<cIVQMFireOccupant*>(&fire));

    cJXAutoRefCount<cJXMessage2Standard> removed(new cJXMessage2Standard);
    removed->SetType(tCrew::kMsgOccupantRemoved);
    // SetVoid1 carries a bare address without a type, so the pointer is first cast to the base
    // that the crew compares it as.
    removed->SetVoid1(static_cast<cIVQMOccupant*>(&other));
    EXPECT_TRUE(crew.DoMessage(removed));
    EXPECT_EQ(crew.GetClosestFire(), static_cast<cIVQMFireOccupant*>(&fire)) << "another occupant went";

    removed->SetVoid1(static_cast<cIVQMOccupant*>(&fire));
    EXPECT_TRUE(crew.DoMessage(removed));
    EXPECT_EQ(crew.GetClosestFire(), nullptr);
    EXPECT_EQ(fire.mHoses, 0);
    EXPECT_FALSE(crew.GetStreamEffect()->IsStarted());
    EXPECT_EQ(Fake(crew.GetStreamEffect()).mTransitions.back(), cIVQMVisualEffect::kTransitionHard);
}

TEST_F(FireCrewTest, TheNozzleFollowsTheCrewModelsFrameUpToItsLastPoint)
{
    cTestFireCrew& crew = SceneCrew(0.7f);
    crew.Model(0)->mFrame = 5;
    cQ3DTransform nozzle;
    nozzle.scale = 3.0f;
    nozzle.partMask = cQ3DTransform::kScale;
    crew.GetWaterHoseTransform(nozzle);
    EXPECT_EQ(nozzle.scale, 1.0f) << "the transform starts from the identity";
    // At frame 5 the nozzle is 1 m above the crew's place and 0.5 m ahead of it, as the crew faces
    // north.
    EXPECT_NEAR((nozzle.translation - cQ3DVector3{40.0f, kCrewAt.y + 1.0f, 47.5f}).GetLength(), 0.0f, 1e-4f);

    // A caller for help beside a blocked truck has no nozzle.
    cTestFireTruck& blocked = Truck(kTruckAt, kCall);
    blocked.SetDispatchState(3);
    blocked.SetDispatchState(1);
    cQ3DTransform none;
    blocked.Crew()->GetWaterHoseTransform(none);
    EXPECT_EQ(none.partMask, 0);
    EXPECT_EQ(none.translation, (cQ3DVector3{}));
}

TEST_F(FireCrewTest, BesideABlockedTruckItStandsByAndChangesPoseWhenItsAnimationEnds)
{
    cTestFireTruck& truck = Truck(kTruckAt, kCall);
    truck.SetDispatchState(3);
    truck.SetDispatchState(1);
    cTestFireCrew& crew = *truck.Crew();
    ASSERT_EQ(crew.mModelKeysMade.size(), 1u);
    Tick(crew);
    Tick(crew);
    EXPECT_EQ(mMessages.Posted(tCrew::kMsgStandingBy).size(), 2u);
    EXPECT_EQ(crew.mModelKeysMade.size(), 1u);

    // A draw of the pose it already shows keeps the model.
    for (int tick = 0; tick < 8 && crew.mModelKeysMade.size() < 2; ++tick)
    {
        // Put on its last frame, the animation ends with the next tick. The model is fetched anew
        // each time, because a change of pose makes another one. The loop's limit of 8 lets a crew
        // that never changes fail the test instead of hanging it.
        crew.Model(0)->mFrame = crew.Model(0)->mFrameCount - 1;
        Tick(crew);
    }
    ASSERT_EQ(crew.mModelKeysMade.size(), 2u);
    for (const cHBPersistResourceKey& key : crew.mModelKeysMade)
        EXPECT_TRUE(key.instance == 0x21050000 || key.instance == 0x21060000 || key.instance == 0x21070000)
            << key.instance;
}

TEST_F(FireCrewTest, ACrewWithoutItsTruckFadesAwayOnItsFirstTick)
{
    // The reference held here keeps the crew alive after its removal, so it can still be read
    // below.
    cJXAutoRefCount<cTestFireCrew> orphan(new cTestFireCrew(nullptr));
    mPedestrians.AddAutomaton(orphan);
    EXPECT_FALSE(orphan->GetMarkedForRemove());
    Tick(*orphan);
    EXPECT_TRUE(orphan->GetMarkedForRemove());
    EXPECT_GT(orphan->GetOpacity(), 0.0f) << "it fades rather than vanishes";
    Tick(*orphan);
    EXPECT_TRUE(mMessages.Posted(tCrew::kMsgStandingBy).empty());
}
