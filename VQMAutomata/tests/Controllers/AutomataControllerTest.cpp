/*
 * Checks what a controller does whatever its kind: when it counts as active or expired, how far it
 * reaches, where it stands, how it takes settings from its template and when it lets go of its
 * automata. Most tests adjust the template or the world first, then call Start, and afterwards
 * drive the controller by ticks, flags or changes in the world. The controller finds its city,
 * lots, view and sounds through the shared world, so changes there reach it without being passed
 * in. The last test needs no controller and looks at freshly made templates.
 */
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/tAttractorTemplate.h"
#include "VQMAutomata/Controllers/tGeneratorTemplate.h"
#include "VQMAutomata/tests/Fixtures/ControllerWorld.h"
#include "VQMAutomata/tests/Controllers/QueuedAutomaton.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
constexpr float kControllerTickMs = 500.0f;

// Counts the controllers it is asked to re-grid.
class cRegriddingControllerManager : public cFakeAutomataControllerManager
{
public:
    // The comma expression counts the call and then answers true, so the controller sees a
    // successful move.
    bool MoveController(cIVQMAutomataController*) override { return ++mMoves, true; }

    int mMoves = 0;
};

class AutomataController : public ::testing::Test
{
protected:
    AutomataController()
    {
        mTemplate.name = "fountain";
        mTemplate.radius = 30.0f;
    }

    // The fixture's controller on the occupant (or at a point without one),
    // initialised.
    void Start(cIVQMOccupant* occupant = nullptr)
    {
        if (occupant)
            mController->SetOccupant(occupant);
        mController->SetTemplate(&mTemplate);
        mController->Init();
    }
    // Ticks are given in milliseconds, while the template's delay and lifetime are in seconds.
    void Tick(float milliseconds) { mController->DoAnimationTick(milliseconds, 0, tControllerTime{}); }
    bool Within(float x, float y, float z, float* distance = nullptr)
    {
        const float point[3] = {x, y, z};
        return mController->IsPointWithinRadius(point, distance);
    }

    // Members are destroyed from last to first, so the controller is released before the template
    // it was given by plain pointer and before the world it looks things up in.
    cControllerWorld mWorld;
    tControllerTemplate mTemplate;
    cJXAutoRefCount<cBoxOccupant> mOccupant{new cBoxOccupant};
    cJXAutoRefCount<cTestController> mController{new cTestController};
};
} // namespace

TEST_F(AutomataController, TheStartDelayHoldsItInactiveAndTheLifetimeRunsAfterwards)
{
    mTemplate.delay = 2.0f;
    mTemplate.lifetime = 10.0f;
    Start(mOccupant);
    // The flag is set from the start, while IsActive also takes the delay into account; the two
    // differ until four ticks of 500 ms have made up the 2 seconds.
    EXPECT_TRUE(mController->CheckFlag(cIVQMAutomataController::kControllerActive));
    for (int tick = 0; tick < 3; ++tick)
    {
        Tick(kControllerTickMs);
        EXPECT_FALSE(mController->IsActive()) << "waiting, tick " << tick;
    }
    Tick(kControllerTickMs);
    EXPECT_TRUE(mController->IsActive()) << "two seconds passed";

    // The lifetime is counted from the end of the delay: 2 + 9 = 11 seconds have passed in all,
    // more than the 10 allowed, yet it has not expired. One more second brings the active time to
    // 10 and ends it.
    Tick(9000.0f);
    EXPECT_FALSE(mController->IsExpired());
    EXPECT_TRUE(mController->IsActive());
    Tick(1000.0f);
    EXPECT_TRUE(mController->IsExpired());
    EXPECT_FALSE(mController->IsTickable()) << "switched itself off";
}

TEST_F(AutomataController, SwitchingOnRegridsIt)
{
    cRegriddingControllerManager manager;
    mWorld.mCity.mpAutomataControllerManager = &manager;
    Start(mOccupant);
    // The one move so far comes from starting up. Switching on what is already on, or switching
    // off, adds none.
    EXPECT_EQ(manager.mMoves, 1);
    mController->Activate(true);
    mController->Activate(false);
    EXPECT_EQ(manager.mMoves, 1) << "only when it switches on";
    mController->Activate(true);
    EXPECT_EQ(manager.mMoves, 2);
    // The manager is local to this test and the fixture's controller outlives it, so the
    // controller is shut down and the city's pointer cleared before the manager is destroyed.
    mController->Shutdown();
    mWorld.mCity.mpAutomataControllerManager = nullptr;
}

TEST_F(AutomataController, EffectTriggersSwitchItOnAndDeactivateTriggersOff)
{
    constexpr uint32 kA = 0xA, kB = 0xB, kC = 0xC;
    mTemplate.effectTriggers = {kA, kB};
    mTemplate.deactivateTriggers = {kC};
    Start(mOccupant);
    // The cases run in order on one controller, each starting from the state the last one left. A
    // alone is not enough, A and B together switch it on, and adding C switches it off although A
    // and B still hold. The final case shows that it can come on again.
    struct
    {
        std::set<uint32> asserted;
        bool active;
    } cases[] = {{{}, false},           {{kA}, false},     {{kA, kB}, true},
                 {{kA, kB, kC}, false}, {{kB, kC}, false}, {{kB, kA}, true}};
    for (const auto& each : cases)
    {
        mWorld.mView3D.mAsserted = each.asserted;
        mController->CheckEffectTriggers();
        EXPECT_EQ(mController->CheckFlag(cIVQMAutomataController::kControllerActive), each.active)
            << each.asserted.size() << " asserted";
    }
}

TEST_F(AutomataController, ReachIsTheLotGrownByTheRadius)
{
    mWorld.mLots.mpOccupant = mOccupant;
    Start(mOccupant);
    float distance = -1.0f;
    EXPECT_TRUE(Within(230.0f, 0.0f, 330.0f, &distance));
    EXPECT_FLOAT_EQ(distance, 22.0f) << "measured from the lot's edge at x = 208";
    // This point is on the lot, so the distance is taken from the occupant at x = 180, z = 330: 5
    // and 12 m away, which makes 13.
    EXPECT_TRUE(Within(185.0f, 0.0f, 342.0f, &distance));
    EXPECT_FLOAT_EQ(distance, std::hypot(5.0f, 12.0f)) << "inside the lot: from the occupant";
    // Both points are 31 m from the lot's edge, one more than the radius: 239 - 208 in x and 320 -
    // 289 in z.
    EXPECT_FALSE(Within(239.0f, 0.0f, 330.0f));
    EXPECT_FALSE(Within(184.0f, 0.0f, 289.0f));

    mController->SetFlag(cIVQMAutomataController::kControllerUseLotFacing, true);
    // With the facing flag the distance runs from the point one metre before the front, at z =
    // 319, so 319 - 300 = 19.
    EXPECT_TRUE(Within(184.0f, 0.0f, 300.0f, &distance));
    EXPECT_FLOAT_EQ(distance, 19.0f) << "from the front of the lot, facing minimum z";
}

// The lot covers metres 160 to 208 in x and 320 to 352 in z.
TEST_F(AutomataController, TheLotFacingPointIsOneMetreBeforeTheFront)
{
    mWorld.mLots.mpOccupant = mOccupant;
    Start(mOccupant);
    // Indexed by facing, in the order minimum z, maximum x, maximum z, minimum x. Each point keeps
    // the lot's middle on one axis, 184 in x or 336 in z, and lies one metre outside the edge on
    // the other.
    const cQ3DVector3 fronts[] = {
        {184.0f, 0.0f, 319.0f}, {209.0f, 0.0f, 336.0f}, {184.0f, 0.0f, 353.0f}, {159.0f, 0.0f, 336.0f}};
    for (int facing = 0; facing < 4; ++facing)
    {
        mWorld.mLots.mLot.mFacing = facing;
        cQ3DVector3 point;
        mController->GetLotFacingPoint(&point.x);
        EXPECT_EQ(point, fronts[facing]) << "facing " << facing;
    }
    mWorld.mLots.mpOccupant = nullptr;
    cQ3DVector3 point;
    mController->GetLotFacingPoint(&point.x);
    EXPECT_EQ(point, mOccupant->mPosition) << "without a lot: the occupant";
}

TEST_F(AutomataController, GroundOnlyControllersIgnorePointsHighAboveTheTerrain)
{
    mTemplate.flags |= cIVQMAutomataController::kControllerGroundOnly;
    Start(mOccupant);
    // The ground is at 10 m, so 14 is 4 m above it and still accepted.
    EXPECT_TRUE(Within(180.0f, 14.0f, 330.0f));
    EXPECT_FALSE(Within(180.0f, 16.0f, 330.0f)) << "6 m above ground at 10 m";
    mController->SetFlag(cIVQMAutomataController::kControllerGroundOnly, false);
    EXPECT_TRUE(Within(180.0f, 16.0f, 330.0f));
}

TEST_F(AutomataController, BoundingBoxStaysInTheCityWithHeightsFromTheTerrain)
{
    const float position[3] = {10.0f, 3.0f, 4090.0f};
    mController->SetPosition(position);
    Start();
    float min[3] = {};
    float max[3] = {};
    // A radius of 30 would give -20 to 40 in x and 4060 to 4120 in z; both are cut to the city's 0
    // to 4096. The heights are the terrain's 10, not the 3 of the position.
    mController->GetBoundingBox(min, max);
    EXPECT_EQ((cQ3DVector3{min[0], min[1], min[2]}), (cQ3DVector3{0.0f, 10.0f, 4060.0f}));
    EXPECT_EQ((cQ3DVector3{max[0], max[1], max[2]}), (cQ3DVector3{40.0f, 10.0f, 4096.0f}));
}

TEST_F(AutomataController, LotCentreControllersStandInTheMiddleOfTheLot)
{
    mWorld.mLots.mpOccupant = mOccupant;
    mTemplate.flags |= cIVQMAutomataController::kControllerUseLotCenter;
    Start(mOccupant);
    float position[3] = {};
    // The occupant stands at x = 180, z = 330, so 184 and 336 can only come from the middle of the
    // lot.
    mController->GetPosition(position);
    EXPECT_EQ((cQ3DVector3{position[0], position[1], position[2]}), (cQ3DVector3{184.0f, 10.0f, 336.0f}));
}

TEST_F(AutomataController, OffScreenControllersAreNotActiveUnlessTheyPersist)
{
    // The view spans 3000 to 3500 on both axes, far from the occupant, and is set before Start so
    // that it already counts when the controller is initialised.
    std::fill_n(mWorld.mView.mRect, 4, 3000.0f);
    mWorld.mView.mRect[2] = mWorld.mView.mRect[3] = 3500.0f;
    Start(mOccupant);
    EXPECT_FALSE(mController->IsActive());
    mController->SetFlag(cIVQMAutomataController::kControllerPersistOffscreen, true);
    mController->HandleViewChanged();
    EXPECT_TRUE(mController->IsActive());
}

TEST_F(AutomataController, TemplateSettingsApplyAndComeBackWhenTheScriptsChange)
{
    mTemplate.lifetime = 5.0f;
    mTemplate.maxCount = 1;
    mTemplate.flags =
        cIVQMAutomataController::kControllerEnabled | cIVQMAutomataController::kControllerTransient;
    // A name read from a save serves until a template is set; from then on the template's own name
    // is the answer.
    mController->mTemplateName = "read from a save";
    Start(mOccupant);
    EXPECT_STREQ(mController->GetTemplateName().Data(), "fountain");
    EXPECT_STREQ(mController->mTemplateName.Data(), "") << "the read name is dropped";
    EXPECT_EQ(mController->mLifetime, 5.0f);
    EXPECT_TRUE(mController->CheckFlag(cIVQMAutomataController::kControllerTransient));

    mController->SetFlag(cIVQMAutomataController::kControllerEnabled, false);
    mController->SetFlag(cIVQMAutomataController::kControllerTransient, false);
    mController->SetLifetime(1.0f);
    // The template is applied again here, which overrides the two flags and the lifetime changed
    // on the controller just above.
    mController->NotifySourceDataChanged();
    EXPECT_TRUE(mController->CheckFlag(cIVQMAutomataController::kControllerEnabled));
    EXPECT_TRUE(mController->CheckFlag(cIVQMAutomataController::kControllerTransient));
    EXPECT_EQ(mController->mLifetime, 5.0f);

    EXPECT_FALSE(mController->IsFull());
    cJXAutoRefCount<cQueuedAutomaton> automaton(new cQueuedAutomaton);
    mController->AddControlled(automaton);
    EXPECT_TRUE(mController->IsFull());
    EXPECT_TRUE(mController->HandleRemoveAutomaton(automaton));
    EXPECT_EQ(mController->GetControlledCount(), 0u);
    EXPECT_EQ(automaton->References(), 1u);
}

TEST_F(AutomataController, ItsSoundPlaysAtItWhileItIsOn)
{
    mTemplate.sfx = {0x5F0};
    Start(mOccupant);
    // The instance number ties the posts together: it appears when the sound starts, when it is
    // placed at the occupant's position and when it ends. Two controllers with the same number
    // would disturb each other's sounds, hence the last check.
    const uint32 instance = mController->mSoundInstance;
    ASSERT_GE(mWorld.mSounds->mPosted.size(), 2u);
    EXPECT_EQ(mWorld.mSounds->mPosted[0], (cRecordingSndSys::PostedEvent{0xEA451903, 0x5F0, instance, 0, 0}));
    EXPECT_EQ(mWorld.mSounds->mPosted[1],
              (cRecordingSndSys::PostedEvent{0xCA45190F, instance, 180, 10, 330}));

    mController->Shutdown();
    EXPECT_EQ(mWorld.mSounds->mPosted.back(), (cRecordingSndSys::PostedEvent{0x6A451908, instance, 0, 0, 0}));
    EXPECT_NE(cJXAutoRefCount<cTestController>(new cTestController)->mSoundInstance, instance);
}

TEST_F(AutomataController, AnswersItsInterfacesAndShutsDownAtTheLastRelease)
{
    auto* controller = new cTestController;
    // The object is held by a plain pointer, so this reference is the one whose release at the end
    // must shut it down.
    controller->AddRef();
    struct
    {
        uint32 iid;
        // The casts are made before the conversion to void*, because with several base classes
        // each interface can have its own address within the object.
        void* expected;
    } cases[] = {{1, static_cast<cIVQMAutomataController*>(controller)},
                 {0x6A1857F8, static_cast<cIVQMAutomataController*>(controller)},
                 {0xE4FDA3D4, static_cast<cIHBSerializable*>(controller)},
                 {0x12345678, nullptr}};
    for (const auto& each : cases)
    {
        void* out = nullptr;
        EXPECT_EQ(controller->QueryInterface(each.iid, &out), each.expected != nullptr)
            << std::hex << each.iid;
        EXPECT_EQ(out, each.expected) << std::hex << each.iid;
        // A successful query adds a reference. Without giving it back, the Release further down
        // would not be the last one.
        if (out)
            controller->Release();
    }

    mTemplate.flags |= cIVQMAutomataController::kControllerDestroyAutomata;
    controller->SetTemplate(&mTemplate);
    controller->Init();
    cJXAutoRefCount<cQueuedAutomaton> automaton(new cQueuedAutomaton);
    controller->AddControlled(automaton);
    controller->Release();
    EXPECT_EQ(automaton->mRemoved, 1) << "shut down with its automata destroyed";
    EXPECT_EQ(automaton->References(), 1u);
}

TEST(AutomataControllerTemplates, MadeByKindWithEveryDayAndFullStrengthAllDay)
{
    struct
    {
        uint32 type;
        bool generator;
        bool attractor;
    } cases[] = {{cVQMAutomataController::kGeneratorType, true, false},
                 {cVQMAutomataController::kAttractorType, false, true}};
    for (const auto& each : cases)
    {
        // The caller owns the template it gets, so it goes straight into a unique_ptr.
        std::unique_ptr<tControllerTemplate> made(
            cVQMAutomataController::CreateTemplateInstance("park", each.type));
        ASSERT_NE(made, nullptr) << std::hex << each.type;
        EXPECT_EQ(dynamic_cast<tGeneratorTemplate*>(made.get()) != nullptr, each.generator);
        EXPECT_EQ(dynamic_cast<tAttractorTemplate*>(made.get()) != nullptr, each.attractor);
        EXPECT_STREQ(made->name.Data(), "park");
        EXPECT_EQ(made->controllerType, each.type);
        EXPECT_EQ(made->classID, each.type);
        // All bits set allow every day, each day having a bit of its own.
        EXPECT_EQ(made->calendar, 0xFFFFFFFFu);
        EXPECT_EQ(made->flags, 0x2u);
        for (float hour : {0.0f, 7.5f, 23.9f})
            EXPECT_EQ(made->timeOfDay.GetOutputValue(hour), 1.0f) << hour;
    }
    EXPECT_EQ(cVQMAutomataController::CreateTemplateInstance("park", 0x12345678), nullptr);
}
