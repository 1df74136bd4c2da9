/*
 * Tests what an automaton does with its models, sounds, effects and ghost, using fakes in place of
 * the renderer, message server, sound system and effects manager. cModelledAutomaton replaces
 * model loading with boxes of chosen lengths and opens up protected state. Three fixtures build on
 * each other: the base one installs globals and shuts down the automata it made, one adds a driven
 * automaton for ghosts, and one routes effect calls into a recording register. Tests usually
 * prepare an automaton, call Init, trigger one behaviour and compare what the fakes noted.
 */
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/States/tAutomataStateCollide.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMAutomata/tests/Fixtures/BoxedAutomaton.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMEffects/Records/cVQMEffectDescription.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace
{
constexpr uint32 kModelType = 0x5AD0E817;
constexpr uint32 kModelGroup = 0x77;
constexpr uint32 kBaseInstance = 0x100;

// Models of the lengths given per instance; other keys do not exist. Every
// key asked for is noted.
class cModelledAutomaton : public cVQMAutomaton
{
public:
    explicit cModelledAutomaton(const cHBPersistResourceKey& key = {kModelType, kModelGroup, kBaseInstance})
        : cVQMAutomaton(nullptr, key)
    {
    }
    uint32 GetHBCLSID() const override { return 0x7E57A0D0; }

    // The key is noted before the lookup, so failed requests show up in mAsked too. A found length
    // becomes a box centred on the origin, with the length along z, 2 wide and 2 high; a length of
    // 4 spans z from -2 to 2. The reference added here belongs to the caller, and out is left
    // untouched when the key is unknown.
    bool MakeModelInstance(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out) override
    {
        mAsked.push_back(key);
        const auto found = mLengths.find(key);
        if (found == mLengths.end())
            return false;
        const float half = found->second / 2.0f;
        *out = new cBoxedModelInstance({{-1.0f, 0.0f, -half}, {1.0f, 2.0f, half}});
        (*out)->AddRef();
        return true;
    }
    // Makes a key loadable; calling it again for the same key replaces the length. Nothing is
    // loaded until the automaton asks.
    void Have(uint32 instance, float length = 4.0f, uint32 type = kModelType)
    {
        mLengths[{type, kModelGroup, instance}] = length;
    }

    using cVQMAutomaton::NeedsRelight;
    // Sets the reference that NeedsRelight compares against, without having to light a model
    // first.
    void SetLit(const cQ3DVector3& position, const cQ3DVector3& heading)
    {
        mLastLitPosition = position;
        mLastLitOrientation = heading;
    }
    // Writes position and heading directly instead of going through MoveTo, so values that no real
    // move would produce, such as NaN, can be tested.
    void Stand(const cQ3DVector3& position, const cQ3DVector3& heading)
    {
        mPosition = position;
        mOrientation = heading;
    }
    size_t ModelCount() const { return mModels.size(); }
    // The first model in the list is the primary one; null means nothing has been loaded.
    cIQ3DModelInstanceAnimated* Primary() const { return mModels.empty() ? nullptr : mModels.front(); }
    cIQ3DModelInstanceAnimated* Ghost() const { return mGhost.GetModel(); }
    // The effects register of the test's own when set.
    cVQMModelRegEffects& RegEffects() override
    {
        // The register is borrowed, so it must outlive its use here. With none set, the automaton
        // falls back to its own.
        return mpRegEffects ? *mpRegEffects : cVQMAutomaton::RegEffects();
    }
    using cVQMAutomaton::StartAllEffects;
    using cVQMAutomaton::StopKeyEffects;
    // Another kind of occupant when set.
    uint32 GetType() const override { return mType ? mType : cVQMAutomaton::GetType(); }
    const std::vector<cHBPersistResourceKey>& Keys() const { return mModelKeys; }
    uint32 ShownInstance() const { return mCurrentModelInstance; }
    void SetActualSpeed(float speed) { mfActualSpeed = speed; }

    std::map<cHBPersistResourceKey, float> mLengths;
    std::vector<cHBPersistResourceKey> mAsked;
    uint32 mType = 0;
    cVQMModelRegEffects* mpRegEffects = nullptr;
};

// A simulation paused as the test sets it.
class cPausingSimulator : public cFakeSimulator
{
public:
    // The two kinds of pause are set independently, because an emergency pause changes what an
    // ordinary one does to the animation.
    bool IsPaused() override { return mbPaused; }
    bool IsEmergencyPaused() override { return mbEmergencyPaused; }

    bool mbPaused = false;
    bool mbEmergencyPaused = false;
};

class AutomatonModels : public ::testing::Test
{
protected:
    AutomatonModels()
    {
        WL::spViewUtilities = &mView;
        WL::spMS2 = &mMessages;
        WL::spSS = mSounds;
    }
    // Models hold their automaton as owner until it shuts down.
    ~AutomatonModels() override
    {
        // Shutting down breaks the hold that models have on their automaton. It has to happen
        // while the view, message server and sound system are still installed, so the globals are
        // cleared afterwards.
        for (auto& automaton : mMade)
            automaton->Shutdown();
        WL::spViewUtilities = nullptr;
        WL::spMS2 = nullptr;
        WL::spSS = nullptr;
        WL::spCity = nullptr;
        WL::spEffectsManager = nullptr;
    }

    // The automaton can load one model but is not initialised, so a test can still set properties
    // or further models before Init. It is also kept in mMade, so the destructor can shut it down
    // even if the test lets go of it.
    cJXAutoRefCount<cModelledAutomaton> Made(float length = 4.0f)
    {
        cJXAutoRefCount<cModelledAutomaton> automaton(new cModelledAutomaton);
        automaton->Have(kBaseInstance, length);
        mMade.push_back(automaton);
        return automaton;
    }

    std::vector<cJXAutoRefCount<cModelledAutomaton>> mMade;
    cAutomatonWorld mWorld;
    cNullVQMViewUtilities mView;
    cFakeMessageServer2 mMessages;
    cJXAutoRefCount<cRecordingSndSys> mSounds{new cRecordingSndSys(1)};
};
} // namespace

TEST_F(AutomatonModels, RadiusIsHalfThePrimaryModelsLengthUpTo32)
{
    // A length of 100 would give 50 and is cut to 32, while 10 gives 5 unchanged.
    for (const auto& [length, radius] : std::vector<std::pair<float, float>>{{100.0f, 32.0f}, {10.0f, 5.0f}})
    {
        auto automaton = Made(length);
        ASSERT_TRUE(automaton->Init());
        EXPECT_FLOAT_EQ(automaton->GetRadius(), radius) << length;

        // As the managers make them: the model added first, then Init,
        // which finds it loaded.
        auto added = Made(length);
        ASSERT_TRUE(added->AddModelInstance({kModelType, kModelGroup, kBaseInstance}));
        ASSERT_TRUE(added->Init());
        EXPECT_FLOAT_EQ(added->GetRadius(), radius) << length;
        // The second model is twice as long; if it were measured too, the case with length 10
        // would end at a radius of 10 instead of 5.
        added->Have(kBaseInstance + 1, 2.0f * length);
        ASSERT_TRUE(added->AddModelInstance({kModelType, kModelGroup, kBaseInstance + 1}));
        EXPECT_FLOAT_EQ(added->GetRadius(), radius) << "only the first model measures it";
    }
}

TEST_F(AutomatonModels, MissingModelFailsInitAndListedAuxiliaryModelsLoad)
{
    // No length is registered, so the load of the primary model fails and Init with it.
    cJXAutoRefCount<cModelledAutomaton> missing(new cModelledAutomaton);
    EXPECT_FALSE(missing->Init());
    EXPECT_EQ(missing->ModelCount(), 0u);

    auto automaton = Made();
    automaton->Have(1);
    automaton->Have(3);
    automaton->Have(4);
    cIKZPropertyHolder* holder = automaton->AsPropertyHolder();
    // The list decides which auxiliary models load. Of its numbers, 1 and 3 match a property set
    // below. Instance 4 exists as a model but none of these properties names it, and 2 has a
    // property but is not in the list. The keys end up as the base followed by 1 and 3.
    cKZPropertyHelp::SetPropertyValue(holder, 0xCC21420D, std::vector<uint32>{1, 4, 3});
    for (const auto& [property, instance] :
         std::vector<std::pair<uint32, uint32>>{{0x09C80417, 1}, {0xC9E69AF6, 2}, {0xEC214180, 3}})
        cKZPropertyHelp::SetPropertyValue(holder, property,
                                          std::vector<uint32>{kModelType, kModelGroup, instance});
    ASSERT_TRUE(automaton->Init());
    std::vector<uint32> instances;
    for (const auto& key : automaton->Keys())
        instances.push_back(key.instance);
    EXPECT_EQ(instances, (std::vector<uint32>{kBaseInstance, 1, 3}));
    EXPECT_EQ(automaton->ModelCount(), 3u);
}

TEST_F(AutomatonModels, AnimationsSwapThePrimaryModelOnceAndBack)
{
    auto automaton = Made();
    automaton->Have(kBaseInstance + 5);
    ASSERT_TRUE(automaton->Init());
    cIQ3DModelInstanceAnimated* base = automaton->GetModelInstance();
    // Loading has already asked for models, so the checks count requests from here on.
    const size_t askedAtLoad = automaton->mAsked.size();

    // The offset is added to the base instance, so 5 shows kBaseInstance + 5. The new model takes
    // the primary's place in the list, which is why the count stays at one.
    automaton->PlayAnim(5u);
    automaton->PlayAnim(5u);
    EXPECT_EQ(automaton->mAsked.size(), askedAtLoad + 1) << "the second play changes nothing";
    EXPECT_EQ(automaton->ShownInstance(), kBaseInstance + 5);
    EXPECT_NE(automaton->GetModelInstance(), base);
    EXPECT_EQ(automaton->ModelCount(), 1u);

    // An offset of zero returns to the base model.
    automaton->PlayAnim(0u);
    EXPECT_EQ(automaton->ShownInstance(), kBaseInstance);
    EXPECT_EQ(automaton->Keys().front().instance, kBaseInstance);
}

TEST_F(AutomatonModels, AnimationByNameAndMissingModelTypeFallsBack)
{
    cFakeCity city;
    cGroupScriptSystem scripts;
    cVQMOccupantGroupTemplate group(0x4001);
    group.mAnimOffsets["wave"] = 3;
    scripts.mGroups[0x4001] = &group;
    city.mpAutomataScriptSystem = &scripts;
    WL::spCity = &city;

    auto automaton = Made();
    automaton->Have(kBaseInstance + 3);
    automaton->Have(0x500, 4.0f, kModelType);
    ASSERT_TRUE(automaton->Init());
    // The scripts know only the second of these groups, so the lookup has to go on past 0x4000 to
    // find the offset of 3.
    cKZPropertyHelp::SetPropertyValue(automaton->AsPropertyHolder(), 0xAA1DD396,
                                      std::vector<uint32>{0x4000, 0x4001});
    EXPECT_EQ(automaton->GetAnimOffsetByName(cJXString("wave")), 3u);
    // An unknown name yields zero, which is also the offset of the base model.
    EXPECT_EQ(automaton->GetAnimOffsetByName(cJXString("run")), 0u);
    automaton->PlayAnimByName(cJXString("wave"));
    EXPECT_EQ(automaton->ShownInstance(), kBaseInstance + 3);

    // No model exists under this type, yet the same group and instance do exist under kModelType.
    // The last key asked for and the key kept afterwards are both of that type.
    automaton->PlayAnim(cHBPersistResourceKey{0x29A5D1EC, kModelGroup, 0x500});
    EXPECT_EQ(automaton->mAsked.back(), (cHBPersistResourceKey{kModelType, kModelGroup, 0x500}));
    EXPECT_EQ(automaton->Keys().front(), (cHBPersistResourceKey{kModelType, kModelGroup, 0x500}));
}

TEST_F(AutomatonModels, RelightingFollowsTheZoomsThresholds)
{
    auto automaton = Made();
    const cQ3DVector3 heading{1.0f, 0.0f, 0.0f};
    automaton->SetLit({0.0f, 0.0f, 0.0f}, heading);
    struct tCase
    {
        int zoom;
        cQ3DVector3 position;
        cQ3DVector3 heading;
        bool relit;
    };
    // At zoom 4 the distance limit lies between 47 and 49, at zoom 0 between 90 and 97. The same
    // small turn of the heading calls for new light at zoom 3 but not at zoom 0.
    const tCase cases[] = {
        {4, {49.0f, 0.0f, 0.0f}, heading, true},
        {4, {47.0f, 0.0f, 0.0f}, heading, false},
        {0, {90.0f, 0.0f, 0.0f}, heading, false},
        {0, {97.0f, 0.0f, 0.0f}, heading, true},
        {3, {0.0f, 0.0f, 0.0f}, {0.75f, 0.0f, 0.25f}, true},
        {0, {0.0f, 0.0f, 0.0f}, {0.75f, 0.0f, 0.25f}, false},
    };
    for (const tCase& c : cases)
    {
        // Both values are replaced for each case while the lit reference stays where it was, so
        // the cases do not build on each other.
        automaton->Stand(c.position, c.heading);
        EXPECT_EQ(automaton->NeedsRelight(c.zoom), c.relit) << c.zoom << " " << c.position.x;
    }
}

TEST_F(AutomatonModels, ActiveSoundFollowsTheZoomWithinATenthOfASecond)
{
    constexpr uint32 kNear = 0xA1;
    constexpr uint32 kFar = 0xB2;
    auto automaton = Made();
    // The list is indexed by zoom and has two entries, so zoom 3 falls back to the last one.
    cKZPropertyHelp::SetPropertyValue(automaton->AsPropertyHolder(), 0x6C044BB5,
                                      std::vector<uint32>{kNear, kFar});
    automaton->EnableActiveSound(true);
    mView.mZoom = 3;
    // A little over the tenth of a second, so the first update already acts.
    automaton->UpdateActiveSound(101.0f);
    ASSERT_GE(mSounds->mPosted.size(), 1u);
    // Taken as a copy, because the list of posted events is cleared before the values are
    // compared.
    const auto start = mSounds->mPosted.front();
    EXPECT_EQ(start.type, 0xEA451903u);
    EXPECT_EQ(start.data1, kFar) << "zooms past the list take its last sound";

    mSounds->mPosted.clear();
    mView.mZoom = 0;
    // The time adds up over calls: 50 is too little on its own, and 50 + 51 = 101 passes the
    // limit.
    automaton->UpdateActiveSound(50.0f);
    EXPECT_TRUE(mSounds->mPosted.empty()) << "not yet a tenth of a second";
    automaton->UpdateActiveSound(51.0f);
    ASSERT_GE(mSounds->mPosted.size(), 2u);
    // The stop repeats the second value of the start, which ties it to that one sound, and it has
    // to come before the new start.
    EXPECT_EQ(mSounds->mPosted[0], (cRecordingSndSys::PostedEvent{0x6A451908, start.data2, 0, 0, 0}));
    EXPECT_EQ(mSounds->mPosted[1].type, 0xEA451903u);
    EXPECT_EQ(mSounds->mPosted[1].data1, kNear);
}

TEST_F(AutomatonModels, TheActiveSoundsPlaceSaturatesFarAndNaNCoordinates)
{
    auto automaton = Made();
    cKZPropertyHelp::SetPropertyValue(automaton->AsPropertyHolder(), 0x6C044BB5, std::vector<uint32>{0xA1});
    automaton->EnableActiveSound(true);
    // Converting a NaN or an out-of-range float to an integer is undefined in C++, so the place
    // has to be limited before it is posted. NaN becomes 0, 3e9 the largest and -3e9 the smallest
    // 32-bit value.
    automaton->Stand({std::nanf(""), 3e9f, -3e9f}, {1.0f, 0.0f, 0.0f});
    automaton->UpdateActiveSound(101.0f);
    ASSERT_EQ(mSounds->mPosted.size(), 2u);
    const auto placed = mSounds->mPosted[1];
    EXPECT_EQ(placed.type, 0xCA45190Fu);
    EXPECT_EQ(placed.data2, 0u) << "NaN";
    EXPECT_EQ(placed.data3, uint32(INT32_MAX));
    EXPECT_EQ(placed.data4, uint32(INT32_MIN));
}

TEST_F(AutomatonModels, StateSoundsAreStartedAndStoppedByMessage)
{
    auto automaton = Made();
    // Zero does not name a sound, so it is refused and no message is sent.
    EXPECT_FALSE(automaton->StartSFX(0));
    EXPECT_TRUE(automaton->StopSFX(0x51)) << "nothing started: nothing to stop";
    EXPECT_TRUE(mMessages.mPosted.empty());
    EXPECT_TRUE(automaton->StartSFX(0x51));
    EXPECT_TRUE(automaton->StopSFX(0x51));
    const auto started = mMessages.Posted(0x8A385DD8);
    const auto stopped = mMessages.Posted(0xAA396960);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(started[0]->GetData1(), 0x51u);
    // The start carries a non-zero identifier and the stop must carry the same one; otherwise the
    // receiver could not tell which playing sound is meant.
    EXPECT_NE(started[0]->GetData2(), 0u);
    EXPECT_EQ(stopped[0]->GetData2(), started[0]->GetData2());
}

TEST_F(AutomatonModels, CollisionEffectTakesTheVelocity)
{
    cFakeEffectsManager effects;
    WL::spEffectsManager = &effects;
    auto automaton = Made();
    ASSERT_TRUE(automaton->Init());
    // The heading is deliberately not of unit length. It points along z only, so the effect's
    // velocity may have just a third component.
    const float heading[3] = {0.0f, 0.0f, 2.0f};
    automaton->SetOrientation(heading);
    automaton->SetActualSpeed(0.01f);
    tAutomataStateCollide state;
    ASSERT_TRUE(automaton->AddToCollisionSystem(&state));
    // The first cast takes the interface pointer out of the state's holder, the second goes down
    // to the fake so that its recorded parameters can be read.
    auto* effect = static_cast<cFakeVisualEffect*>(static_cast<cIVQMVisualEffect*>(state.effect));
    ASSERT_EQ(effect->mFloatParams.size(), 1u);
    EXPECT_EQ(effect->mFloatParams[0].first, 15u);
    EXPECT_EQ(effect->mFloatParams[0].second, (std::vector<float>{0.0f, 0.0f, 15.0f}));
    // The state is a local that was never pushed onto the automaton, so the test itself has to
    // shut it down, while the effects manager still exists.
    state.Shutdown(automaton);
}

// Only an ordinary pause holds the animation and its timers.
TEST_F(AutomatonModels, AnimationStepsUnlessTheSimulationIsPaused)
{
    cPausingSimulator simulator;
    WL::spSimulator = &simulator;
    auto automaton = Made();
    ASSERT_TRUE(automaton->Init());
    cEventRecorder listener;
    automaton->AddCallback(&listener);
    struct tCase
    {
        bool paused;
        bool emergency;
        int ended;
    };
    // An ordinary pause alone stops the step. With the emergency pause set as well, the animation
    // runs on and ends just as it does unpaused.
    const tCase cases[] = {{true, false, 0}, {true, true, 1}, {false, false, 1}};
    for (const tCase& c : cases)
    {
        simulator.mbPaused = c.paused;
        simulator.mbEmergencyPaused = c.emergency;
        // Cleared for each case, so that an event from an earlier step is not counted again.
        listener.mEvents.clear();
        automaton->DoAnimationTick(1, 40.0f);
        EXPECT_EQ(listener.Count(cIVQMAutomaton::kEventAnimationEnded), c.ended) << c.paused << c.emergency;
    }
    // The listener and simulator are locals, so they are detached before they go out of scope.
    automaton->RemoveCallback(&listener);
    WL::spSimulator = nullptr;
}

namespace
{
// The vehicle manager the ghosts ask whether the player drives.
class cDrivingVehicleManager : public cUncounted<cNullVQMAutomataManager>
{
public:
    bool IsDrivingMode() override { return mbDriving; }
    bool mbDriving = true;
};

// Returns the control with one reference that passes to the caller. It is a plain function because
// the manager stores a pointer to it as its maker.
cIVQMViewInputControl* MakeGhostsDriveControl()
{
    auto* control = new cVQMViewInputControl;
    control->AddRef();
    return control;
}

// The player drives an automaton standing in the first occupant cell, seen
// along a slanted view.
class AutomatonGhosts : public AutomatonModels
{
protected:
    // The vehicle manager and control maker are installed first, since driving and its view depend
    // on them. The driver gets its state and one tick before the view is entered. The view
    // direction has unit length, as 0.36 + 0.64 = 1, so distances along it can be read directly.
    AutomatonGhosts()
    {
        WL::spVehicleManager = &mVehicles;
        cVQMAutomaton::sbGhostModelsEnabled = true;
        cVQMAutomataManager::sPlayerDriveControlMaker = &MakeGhostsDriveControl;
        mView.mDirection = {0.0f, -0.6f, 0.8f};
        mDriver = Standing({10.0f, 0.0f, 10.0f});
        mDriver->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
        mDriver->DoPlayerDriveTick(1.0f);
        cVQMAutomataManager::EnterPlayerDriveView(mDriver, nullptr);
    }
    // Runs before the base destructor shuts the automata down, so the drive view is left while the
    // driver still works. The ghost switch is static and one test turns it off, so it is set back
    // for later tests.
    ~AutomatonGhosts() override
    {
        cVQMAutomataManager::ExitPlayerDriveView();
        cVQMAutomataManager::sPlayerDriveControlMaker = nullptr;
        cVQMAutomaton::sbGhostModelsEnabled = true;
        WL::spVehicleManager = nullptr;
    }
    cJXAutoRefCount<cModelledAutomaton> Standing(const cQ3DVector3& at)
    {
        auto automaton = Made();
        // An EXPECT is used because the fatal ASSERT macros return without a value and so cannot
        // stand in a function that returns something.
        EXPECT_TRUE(automaton->Init());
        const float position[3] = {at.x, at.y, at.z};
        automaton->MoveTo(position, nullptr);
        return automaton;
    }

    cDrivingVehicleManager mVehicles;
    cJXAutoRefCount<cModelledAutomaton> mDriver;
};
} // namespace

TEST_F(AutomatonGhosts, AGhostShowsBesideTheDrivenAutomatonWhileTheGameDrivesWithGhostsOn)
{
    // The driver stands at (10, 10) on the ground. This automaton shares its occupant cell, while
    // the one at x = 200 lies in another.
    auto beside = Standing({40.0f, 0.0f, 50.0f});
    auto away = Standing({200.0f, 0.0f, 50.0f});
    beside->UpdateGhostModel();
    away->UpdateGhostModel();
    ASSERT_NE(beside->Ghost(), nullptr);
    EXPECT_EQ(away->Ghost(), nullptr) << "another occupant cell";
    EXPECT_TRUE(mWorld.mRenderer.Holds(beside->Ghost()));
    const VQMDrawAttributes look = beside->Ghost()->GetDrawAttributes();
    EXPECT_TRUE(look.mFlags & VQMDrawAttributes::kDepthFunction4);
    EXPECT_EQ(look.mColor, (cQ3DVector3{0.6f, 1.0f, 0.6f}));
    EXPECT_FLOAT_EQ(look.mValue, 0.5f);

    // The address is kept because the automaton drops its ghost in the next update; it is used
    // only to ask whether the renderer still holds it.
    cIQ3DModelInstance* ghost = beside->Ghost();
    mVehicles.mbDriving = false;
    beside->UpdateGhostModel();
    EXPECT_EQ(beside->Ghost(), nullptr);
    EXPECT_FALSE(mWorld.mRenderer.Holds(ghost));

    // Driving is turned on again so that only the switch can explain the missing ghost.
    mVehicles.mbDriving = true;
    cVQMAutomaton::sbGhostModelsEnabled = false;
    beside->UpdateGhostModel();
    EXPECT_EQ(beside->Ghost(), nullptr) << "ghosts switched off";
}

TEST_F(AutomatonGhosts, TheGhostStandsOneAndAHalfModelHeightsBackAlongTheView)
{
    auto beside = Standing({40.0f, 0.0f, 50.0f});
    beside->UpdateGhostModel();
    ASSERT_NE(beside->Ghost(), nullptr);
    // Counted after the ghost was created, so that the second update has to add exactly one move.
    const int moves = mWorld.mRenderer.mMoves;

    beside->UpdateGhostModel();

    // One and a half times the height of 2 is 3. Going back along (0, -0.6, 0.8) shifts the ghost
    // by 1.8 upwards and by -2.4 along z from the primary model.
    cQ3DTransform primary;
    ASSERT_TRUE(beside->GetTransform(primary));
    cQ3DTransform ghost;
    beside->Ghost()->GetTransform(ghost);
    // The boxed model is 2 m high.
    const cQ3DVector3 expected = primary.translation - mView.mDirection * 3.0f;
    EXPECT_FLOAT_EQ(ghost.translation.x, expected.x);
    EXPECT_FLOAT_EQ(ghost.translation.y, expected.y);
    EXPECT_FLOAT_EQ(ghost.translation.z, expected.z);
    EXPECT_EQ(mWorld.mRenderer.mMoves, moves + 1);
}

TEST_F(AutomatonGhosts, PedestriansAndWatercraftHaveNone)
{
    for (uint32 type : {cIVQMOccupant::kTypePedestrian, cIVQMOccupant::kTypeWatercraft})
    {
        auto beside = Standing({40.0f, 0.0f, 50.0f});
        // The type is changed only after Init, so the model is loaded as usual and the type alone
        // decides. A direct call to InitGhostModel is refused as well as the update.
        beside->mType = type;
        beside->UpdateGhostModel();
        EXPECT_EQ(beside->Ghost(), nullptr) << std::hex << type;
        EXPECT_FALSE(beside->InitGhostModel());
    }
}

namespace
{
// A register that notes what the automaton asks of it and holds the effects
// the test gives it; the effects it adds come from the fake manager.
class cRecordingRegEffects : public cVQMModelRegEffects
{
public:
    explicit cRecordingRegEffects(cFakeEffectsManager& made) : mMade(made) {}

    // The comma expression notes the call and then yields true. The base is not called, so nothing
    // of its own set-up takes place.
    bool Init() override { return Note("init"), true; }
    bool Shutdown() override
    {
        // Unlike Init, this goes on to the base after noting the call.
        Note("shutdown");
        return cVQMModelRegEffects::Shutdown();
    }
    bool Update(const cQ3DVector3&, const cQ3DVector3&, float speed) override
    {
        // The speed is written in thousandths and cut to a whole number, so 0.002 reads "update 2"
        // and the expected calls can be compared as text.
        return Note("update " + std::to_string(int(speed * 1000.0f))), true;
    }
    void StopAllEffects(tTransitionType transition) override
    {
        Note("stop all " + std::to_string(transition));
    }
    // The new effect is stored in the register before the creating reference is given back, so it
    // never drops to none in between. The pointer returned is borrowed from the register. If the
    // manager cannot make the effect, the result is null and no entry is added.
    cIVQMVisualEffect* AddRegEffect(const cJXString& point, const cJXString& name) override
    {
        Note(std::string("add ") + point.ToChar() + " " + name.ToChar());
        cIVQMVisualEffect* effect = nullptr;
        if (!mMade.CreateVisualEffect(name.ToChar(), &effect))
            return nullptr;
        Hold(point.ToChar(), name.ToChar(), static_cast<cFakeVisualEffect*>(effect));
        effect->Release();
        return effect;
    }
    cIVQMVisualEffect* FindRegEffect(const cJXString& point) override
    {
        auto found = mEntries.find(point.ToChar());
        return found == mEntries.end() ? nullptr : static_cast<cIVQMVisualEffect*>(found->second.mpEffect);
    }
    // Only notes the call; the entry stays, so FindRegEffect would still return its effect.
    void RemoveRegEffect(const cJXString& point) override { Note(std::string("remove ") + point.ToChar()); }
    bool StartNamedEffects(const cJXString& name, tTransitionType transition, bool add) override
    {
        // The transition and the add flag are written as numbers, so a soft or hard start with
        // adding on can be told apart in the list.
        Note(std::string("start ") + name.ToChar() + " " + std::to_string(transition) + " " +
             std::to_string(add));
        return true;
    }
    void StopNamedEffects(const cJXString& name, tTransitionType transition) override
    {
        Note(std::string("stop ") + name.ToChar() + " " + std::to_string(transition));
    }
    void ToggleNamedEffects(const cJXString& name, tTransitionType transition, bool add) override
    {
        Note(std::string("toggle ") + name.ToChar() + " " + std::to_string(transition) + " " +
             std::to_string(add));
    }
    void RecreateNamedEffects(const cJXString& name, tTransitionType transition, bool add) override
    {
        Note(std::string("recreate ") + name.ToChar() + " " + std::to_string(transition) + " " +
             std::to_string(add));
    }
    // The started effects, each placed at its point's height.
    bool GetCurrentEffects(std::vector<CurrentEffectItem>& items) override
    {
        items.clear();
        float height = 0.0f;
        for (const auto& [point, entry] : mEntries)
        {
            // Raised before the check, so that skipped entries count too. If the first of two
            // entries is not started, the second is still placed at height 2, which shows the
            // point an item came from.
            height += 1.0f;
            if (!entry.mpEffect || !entry.mpEffect->IsStarted())
                continue;
            CurrentEffectItem& item = items.emplace_back();
            item.mpEffect = entry.mpEffect;
            item.mTransform.translation = {0.0f, height, 0.0f};
        }
        return !items.empty();
    }
    const tRegEffects& GetRegEffects() const override { return mEntries; }

    // A point already in the register is overwritten, which lets a test put its own effect where
    // the automaton added one.
    void Hold(const std::string& point, const char* name, cFakeVisualEffect* effect)
    {
        tRegEffect& entry = mEntries[point];
        entry.mpEffect = effect;
        entry.mEffectName.FromChar(name);
    }
    void Note(const std::string& call) { mCalls.push_back(call); }

    cFakeEffectsManager& mMade;
    tRegEffects mEntries;
    std::vector<std::string> mCalls;
};

// Automata whose effects go through the recording register, in a city whose
// scripts know one automata group with key effects for commands 3 and 5.
class AutomatonRegEffects : public AutomatonModels
{
protected:
    static constexpr uint32 kGroup = 0x7E57E001;

    // Command 3 names both an effect and a bone, command 5 only an effect. This difference decides
    // which of them is added to the register when the group is set.
    AutomatonRegEffects()
    {
        WL::spEffectsManager = &mManager;
        mCity.mpAutomataScriptSystem = &mScripts;
        WL::spCity = &mCity;
        mScripts.mGroups[kGroup] = &mGroup;
        mGroup.mKeyEffects[3].mEffectName.FromChar("horn");
        mGroup.mKeyEffects[3].mBoneName.FromChar("fx_horn");
        mGroup.mKeyEffects[5].mEffectName.FromChar("siren");
    }
    // The automata go before the register they use.
    ~AutomatonRegEffects() override
    {
        // The recording register is a member of this fixture and is gone by the time the base
        // destructor runs. The automata are therefore shut down here, then switched back to their
        // own register for the second shutdown there.
        for (auto& automaton : mMade)
        {
            automaton->Shutdown();
            automaton->mpRegEffects = nullptr;
        }
    }
    // The register is put in place before Init, so the calls made while initialising are recorded
    // too.
    cJXAutoRefCount<cModelledAutomaton> Recorded()
    {
        auto automaton = Made();
        automaton->mpRegEffects = &mRegister;
        return automaton;
    }
    // The creating reference is given back at once, so the returned pointer carries none for the
    // caller.
    cFakeVisualEffect* Effect(const char* name)
    {
        cIVQMVisualEffect* made = nullptr;
        mManager.CreateVisualEffect(name, &made);
        made->Release();
        return static_cast<cFakeVisualEffect*>(made);
    }

    cFakeEffectsManager mManager;
    cFakeCity mCity;
    cGroupScriptSystem mScripts;
    cVQMOccupantGroupTemplate mGroup{kGroup};
    cRecordingRegEffects mRegister{mManager};
};
} // namespace

TEST_F(AutomatonRegEffects, TheAutomatonsEffectCallsGoToItsRegister)
{
    auto automaton = Recorded();
    automaton->SetActualSpeed(0.002f);
    cIVQMVisualEffect* added = automaton->AddRegEffect(cJXString("fx_tail"), cJXString("smoke"));
    ASSERT_NE(added, nullptr);
    // Adding through the automaton also starts the effect, and with a soft transition; effects
    // started by Init get a hard one.
    EXPECT_EQ(static_cast<cFakeVisualEffect*>(added)->mTransitions,
              (std::vector<cIVQMVisualEffect::tTransitionType>{cIVQMVisualEffect::kTransitionSoft}))
        << "started at once";
    EXPECT_EQ(automaton->FindRegEffect(cJXString("fx_tail")), added);
    // The add above was noted as well and is dropped, so that the list below holds just the calls
    // that follow.
    mRegister.mCalls.clear();

    EXPECT_TRUE(automaton->StartNamedEffects(cJXString("smoke"), 1, true));
    automaton->StopNamedEffects(cJXString("smoke"), 0);
    automaton->ToggleNamedEffects(cJXString("smoke"), 1, false);
    automaton->RecreateNamedEffects(cJXString("smoke"), 0, true);
    automaton->RemoveRegEffect(cJXString("fx_tail"));
    // Compared as one list so that the order counts too. An update falls between stop and toggle,
    // toggle and recreate, and recreate and remove, but none between start and stop.
    EXPECT_EQ(mRegister.mCalls,
              (std::vector<std::string>{"start smoke 1 1", "stop smoke 0", "update 2", "toggle smoke 1 0",
                                        "update 2", "recreate smoke 0 1", "update 2", "remove fx_tail"}));
}

TEST_F(AutomatonRegEffects, InitAttachesThePrimaryModelAndStartsOnlyWhatShouldRun)
{
    auto automaton = Recorded();
    // Setting the group already adds an effect at fx_horn, so it comes before Hold puts the test's
    // own horn there.
    automaton->SetAutomataGroup(&mGroup);
    cFakeVisualEffect* plain = Effect("smoke");
    cFakeVisualEffect* kept = Effect("flash");
    kept->mEffectFlags = cVQMEffectDescription::kManualRestart;
    // Marked as running beforehand, here and for the horn, so that Init has to switch both off and
    // not merely leave them alone.
    kept->mStarted = true;
    cFakeVisualEffect* horn = Effect("horn");
    horn->mStarted = true;
    mRegister.Hold("fx_a", "smoke", plain);
    mRegister.Hold("fx_b", "flash", kept);
    mRegister.Hold("fx_horn", "horn", horn);

    ASSERT_TRUE(automaton->Init());

    EXPECT_EQ(mRegister.GetModel(), static_cast<cIQ3DModelInstance*>(automaton->Primary()));
    EXPECT_TRUE(plain->mStarted);
    EXPECT_EQ(plain->mTransitions.back(), cIVQMVisualEffect::kTransitionHard);
    EXPECT_FALSE(kept->mStarted) << "its description keeps it off";
    EXPECT_FALSE(horn->mStarted) << "a key effect waits for its command";

    automaton->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    auto* drive =
        static_cast<tAutomataStatePlayerDrive*>(automaton->FindState(tAutomataState::kTypePlayerDrive));
    // Once command 3 counts as active, starting all effects includes the horn.
    drive->keyEffectActive[3] = true;
    automaton->StartAllEffects();
    EXPECT_TRUE(horn->mStarted);

    automaton->Remove(false);
    EXPECT_EQ(mRegister.GetModel(), nullptr) << "a fading automaton lets its effects go";
}

TEST_F(AutomatonRegEffects, KeyEffectsAddTheirPointsAndStopUnlessTheirCommandIsActive)
{
    auto automaton = Recorded();
    automaton->SetAutomataGroup(&mGroup);
    // These calls come from setting the group alone, as Init has not been called. Both key effects
    // are stopped, but only the horn has a bone to be added at.
    EXPECT_EQ(mRegister.mCalls, (std::vector<std::string>{"stop horn 1", "stop siren 1", "add fx_horn horn"}))
        << "only effects with a point are added";

    automaton->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    auto* drive =
        static_cast<tAutomataStatePlayerDrive*>(automaton->FindState(tAutomataState::kTypePlayerDrive));
    // With command 5 active the siren is left running, and only the horn is stopped.
    drive->keyEffectActive[5] = true;
    mRegister.mCalls.clear();
    automaton->StopKeyEffects();
    EXPECT_EQ(mRegister.mCalls, (std::vector<std::string>{"stop horn 1"}));
}

TEST_F(AutomatonRegEffects, ACollisionTakesTheModelAndTheRunningEffects)
{
    cFakeVisualEffect* running = Effect("smoke");
    running->mStarted = true;
    mRegister.Hold("fx_a", "smoke", running);
    cFakeVisualEffect* off = Effect("steam");
    // Without this flag Init would start the effect, and it would then be handed over along with
    // the running one.
    off->mEffectFlags = cVQMEffectDescription::kManualRestart;
    mRegister.Hold("fx_b", "steam", off);
    auto automaton = Recorded();
    ASSERT_TRUE(automaton->Init());
    // Init has made calls of its own; clearing them leaves only what the collision causes.
    mRegister.mCalls.clear();

    tAutomataStateCollide state;
    ASSERT_TRUE(automaton->AddToCollisionSystem(&state));

    auto* collision = static_cast<cFakeVisualEffect*>(static_cast<cIVQMVisualEffect*>(state.effect));
    // The first parameter passes the model. The second passes two pointers per started effect, so
    // two in all, because the register leaves out the one that is off; with both running there
    // would be four.
    ASSERT_EQ(collision->mVoidParams.size(), 2u);
    EXPECT_EQ(collision->mVoidParams[0].first, 7u);
    EXPECT_EQ(collision->mVoidParams[0].second,
              (std::vector<void*>{static_cast<cIQ3DModelInstanceAnimated*>(automaton->Primary())}));
    EXPECT_EQ(collision->mVoidParams[1].first, 18u);
    ASSERT_EQ(collision->mVoidParams[1].second.size(), 2u) << "the effect and its placement";
    EXPECT_EQ(collision->mVoidParams[1].second[0], static_cast<cIVQMVisualEffect*>(running));
    // The register is shut down without any stop call before it, so the effects handed to the
    // collision are not stopped through it.
    EXPECT_EQ(mRegister.mCalls, (std::vector<std::string>{"shutdown"}));
    state.Shutdown(automaton);
}
