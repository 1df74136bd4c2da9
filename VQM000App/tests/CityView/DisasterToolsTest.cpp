/*
 * Checks the torch and the effect-disaster tools by sending them mouse events and ticks and
 * reading what the fake fire manager, disaster managers, effects and sound system noted. The
 * fixture publishes the fakes through the WL pointers, and Start gives a tool its window before
 * initialising it. The torch tests follow one press through ignition, ticking and release. The
 * effect tool tests follow a release to either a disaster manager found by type or, when none is
 * found, to the manager that runs an effect as a disaster.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Sound/tests/cNeutralSndEvent.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"
#include "VQM000App/CityView/DisasterTools/cVQMViewInputControlEffectDisaster.h"
#include "VQM000App/CityView/DisasterTools/cVQMViewInputControlTorch.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/tests/CityView/NetworkToolUIFixture.h"
#include "VQM000App/tests/CityView/ToolViewWindow.h"
#include "VQMDisasters/cIVQMDisasterInstanceEffect.h"
#include "VQMDisasters/cIVQMDisasterManagerEffect.h"
#include "VQMDisasters/tests/DisasterWorld.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/RecordingFireManager.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kRiot = 0xCA380B06;
constexpr uint32 kEarthquake = 0x42963812;
// The fixture's manager map uses this key for the effect-running manager, which also reports it as
// its ID.
constexpr uint32 kEffectDisaster = 0x6A7B4397;

// Notes every event it is asked to make and post, as (type, value 1 to 3).
class cTorchSounds : public cNeutralSndSys
{
public:
    using cNeutralSndSys::EventCreate;
    using cNeutralSndSys::PostEvent;
    using tEvent = std::array<uint32, 4>;

    // Hands out the same event object each time and remembers just the latest arguments. A request
    // for any other interface fails and leaves both the output and the remembered values alone.
    bool EventCreate(uint32 type, uint32 iid, void** out, uint32 data1, uint32 data2, uint32 data3,
                     uint32) override
    {
        if (iid != cIHBSndEventStd::kIID)
            return false;
        mCreated = {type, data1, data2, data3};
        // The caller receives a counted reference, which it is expected to release.
        mEvent.AddRef();
        *out = static_cast<cIHBSndEventStd*>(&mEvent);
        return true;
    }
    bool PostEvent(cIHBSndEventStd*) override
    {
        // Logs the values from the last EventCreate rather than reading the event passed in. This
        // holds as long as each event is posted before the next one is created; two creations
        // followed by two posts would log the second one twice.
        mPosted.push_back(mCreated);
        return true;
    }
    std::vector<uint32> Types() const
    {
        std::vector<uint32> types;
        for (const tEvent& event : mPosted)
            types.push_back(event[0]);
        return types;
    }

    cTestCounted<cNeutralSndEvent> mEvent;
    tEvent mCreated{};
    std::vector<tEvent> mPosted;
};

// A manager of one kind that notes where it was asked to start.
class cStartingManager : public cUncounted<cNullVQMDisasterManager>
{
public:
    explicit cStartingManager(uint32 type) : mType(type) {}
    uint32 GetID() override { return mType; }
    bool AttemptDisasterStart(int32 x, int32 z) override
    {
        // Keeps the coordinates exactly as given, so a test can tell whether the tool passed cells
        // or world units.
        mStarts.push_back({x, z});
        return true;
    }

    uint32 mType;
    std::vector<std::pair<int32, int32>> mStarts;
};

// Stands for a running disaster. It counts the stops, and its reference count shows whether the
// tool gave back what it took.
class cStoppableDisaster : public cTestCounted<cIVQMDisasterInstanceEffect>
{
public:
    bool Shutdown() override { return true; }
    cIVQMDisasterManager* GetManager() override { return nullptr; }
    uint32 GetID() override { return 0; }
    bool GetLocation(int32&, int32&) override { return false; }
    ePhase GetPhase() override { return kPhaseActive; }
    bool Stop() override
    {
        ++mStops;
        return true;
    }

    int mStops = 0;
};

// The effect-defined disasters' manager, noting the effects it runs.
class cEffectDisasters : public cStartingManager, public cIVQMDisasterManagerEffect
{
public:
    cEffectDisasters() : cStartingManager(kEffectDisaster) {}
    // The manager is found through its plain interface, and this is how a caller gets from there
    // to the effect interface. Other IDs fail without touching the output.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMDisasterManagerEffect::kIID)
            return false;
        *out = static_cast<cIVQMDisasterManagerEffect*>(this);
        return true;
    }
    // Fixed counts, because the object is a member of the fixture and must not be destroyed by a
    // release.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMDisasterInstanceEffect* StartDisasterEffect(cIVQMVisualEffect* effect, cQ3DVector3& position,
                                                     uint32 id) override
    {
        // The disaster plays its effect while it runs.
        if (effect)
            effect->Start(cIVQMVisualEffect::kTransitionSoft);
        // Position and ID are copied, so they can be checked after the tool's own values have
        // changed. The effect is kept as a bare pointer for comparing identity.
        mRuns.push_back({effect, position, id});
        // Every run shares this one disaster, returned without adding a reference.
        return &mDisaster;
    }
    bool AttractDisasterEffect(float*) override { return false; }
    bool CancelAttract() override { return false; }

    struct tRun
    {
        cIVQMVisualEffect* effect;
        cQ3DVector3 position;
        uint32 id;
    };
    std::vector<tRun> mRuns;
    cStoppableDisaster mDisaster;
};

class cToolDisasters : public cUncounted<cNullVQMDisasterLayer>
{
public:
    cIVQMDisasterManager* GetDisasterManager(uint32 type) override
    {
        // Uses find rather than indexing so that an unknown type yields null and adds no entry.
        // The unbound tool test relies on that null.
        const auto found = mManagers.find(type);
        return found == mManagers.end() ? nullptr : found->second;
    }
    std::map<uint32, cIVQMDisasterManager*> mManagers;
};

// Screen point (x, y) picks the middle of cell (x, y) at height 0.
class DisasterToolTest : public ::testing::Test
{
protected:
    DisasterToolTest()
    {
        // The framework is started with the fake tick manager before any tool is made, so that a
        // tool can register for ticks there.
        EXPECT_TRUE(mWindow.Framework().Start(mTicks));
        mDisasters.mManagers = {{cIVQMDisasterManagerFire::kDisasterID, &mFire},
                                {kEffectDisaster, &mEffectDisasters},
                                {kRiot, &mRiots},
                                {kEarthquake, &mQuakes}};
        WL::spView3D = &mView;
        WL::spEffectsManager = &mEffects;
        WL::spDisasterLayer = &mDisasters;
        WL::spCity = &mCity;
        WL::spSS = &mSounds;
    }
    ~DisasterToolTest() override
    {
        // The tool is still held while these are cleared. It is released straight after this body,
        // as the last declared member, before the fakes are destroyed.
        WL::spSS = nullptr;
        WL::spCity = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spView3D = nullptr;
    }

    // Keeps the tool alive through mTool and returns the plain pointer for calls to its own class.
    // Starting another tool drops the fixture's reference to the previous one, so older pointers
    // should not be used after that.
    template <class tTool> tTool* Start(tTool* tool)
    {
        mTool = tool;
        tool->SetWindow(mWindow.Window());
        EXPECT_TRUE(tool->Init());
        return tool;
    }
    // Delivers the tick straight to the torch, bypassing the tick manager. A torch that is no
    // longer registered still receives it, which lets tests prove that such a tick starts no fire.
    void Tick(cVQMViewInputControlTorch& torch)
    {
        cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard());
        tick->SetType(kVQMMessageAnimationTick);
        torch.DoMessage(tick);
    }
    // Returns the first effect made under the name, or null when there is none, so callers assert
    // on the result before reading it.
    cFakeVisualEffect* Made(const std::string& name) const
    {
        for (const auto& effect : mEffects.mMade)
            if (effect->mName == name)
                return effect.get();
        return nullptr;
    }

    cDragView mView;
    // Built from mView, so it has to be declared after it.
    cToolViewWindow mWindow{mView};
    cJXAutoRefCount<cFakeAnimationTicks> mTicks{new cFakeAnimationTicks};
    cFakeEffectsManager mEffects;
    cRecordingFireManager mFire;
    cEffectDisasters mEffectDisasters;
    cStartingManager mRiots{kRiot};
    cStartingManager mQuakes{kEarthquake};
    cToolDisasters mDisasters;
    cDisasterCity mCity;
    cTorchSounds mSounds;
    cJXAutoRefCount<cIVQMViewInputControl> mTool;
};

using TorchTest = DisasterToolTest;
using EffectDisasterToolTest = DisasterToolTest;
} // namespace

TEST_F(TorchTest, APressOverTheGroundSetsItsCellOnFireOnce)
{
    cVQMViewInputControlTorch* torch = Start(new cVQMViewInputControlTorch);
    EXPECT_EQ(mSounds.Types(), std::vector<uint32>{cVQMViewInputControlTorch::kSoundInit});
    // Drops the start-up sound so that the front entry below is the press.
    mSounds.mPosted.clear();

    EXPECT_TRUE(torch->OnMouseDownL(3, 4, 0));
    ASSERT_FALSE(mSounds.mPosted.empty());
    EXPECT_EQ(mSounds.mPosted.front()[0], cVQMViewInputControlTorch::kSoundPress);
    // The press sound carries the cell it happened on, x then z.
    EXPECT_EQ(mSounds.mPosted.front()[1], 3u);
    EXPECT_EQ(mSounds.mPosted.front()[2], 4u);
    EXPECT_EQ(mFire.mEvents, (std::vector<std::string>{"ignite 3 4", "cause 1"}));
    EXPECT_EQ(mFire.mChances, std::vector<bool>{false}) << "no flammability roll";
    EXPECT_FALSE(mFire.mbChanceOrNoForce) << "forced, of family 0";
    // The press registered the torch for ticks, which is what makes holding the button burn on.
    EXPECT_EQ(mTicks->mTickables, 1);
}

TEST_F(TorchTest, HoldingRollsEveryTickUntilTheRelease)
{
    cVQMViewInputControlTorch* torch = Start(new cVQMViewInputControlTorch);
    torch->OnMouseMove(1, 1, 0);
    torch->OnMouseDownL(1, 1, 0);
    Tick(*torch);
    // The move lights nothing by itself; it changes the cell that the next tick will use.
    torch->OnMouseMove(2, 3, cVQMViewInputControlTorch::kLeftButtonHeld);
    Tick(*torch);
    EXPECT_TRUE(torch->OnMouseUpL(2, 3, 0));
    EXPECT_EQ(mTicks->mTickables, 0);
    // This tick comes after the release and must add nothing, so the lists below hold three
    // ignitions for one press and three ticks.
    Tick(*torch);

    EXPECT_EQ(mFire.mEvents, (std::vector<std::string>{"ignite 1 1", "cause 1", "ignite 1 1", "cause 1",
                                                       "ignite 2 3", "cause 1"}));
    // The press ignites without a flammability roll, and the two ticks while held ask for one.
    EXPECT_EQ(mFire.mChances, (std::vector<bool>{false, true, true}));
}

TEST_F(TorchTest, APressOffTheGroundOnlySounds)
{
    cVQMViewInputControlTorch* torch = Start(new cVQMViewInputControlTorch);
    mSounds.mPosted.clear();
    // The pick at this point now fails, as it would over the sky.
    mView.mMisses.insert({5, 5});
    // The press is still reported as handled although nothing is lit.
    EXPECT_TRUE(torch->OnMouseDownL(5, 5, 0));
    EXPECT_EQ(mSounds.Types(), std::vector<uint32>{cVQMViewInputControlTorch::kSoundPress});
    EXPECT_TRUE(mFire.mEvents.empty());
    EXPECT_EQ(mTicks->mTickables, 0);
    // Even a tick that reaches the torch must not light anything, since the press never began a
    // burn.
    Tick(*torch);
    EXPECT_TRUE(mFire.mEvents.empty());
}

TEST_F(TorchTest, TheFlameShowsInactiveOverTheGroundAndActiveWhileHeld)
{
    cVQMViewInputControlTorch* torch = Start(new cVQMViewInputControlTorch);
    torch->OnMouseMove(2, 2, 0);
    cFakeVisualEffect* inactive = Made(cVQMViewInputControlTorch::kInactiveEffect);
    ASSERT_NE(inactive, nullptr);
    EXPECT_TRUE(inactive->mStarted);
    // The middle of cell 2 is 16 * 2 + 8 = 40 on both axes.
    EXPECT_EQ(inactive->mSourceTransform.translation, (cQ3DVector3{40.0f, 0.0f, 40.0f}));

    // The press swaps the flames: the active one starts and the inactive one stops, so they never
    // show together here.
    torch->OnMouseDownL(2, 2, 0);
    cFakeVisualEffect* active = Made(cVQMViewInputControlTorch::kActiveEffect);
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->mStarted);
    EXPECT_FALSE(inactive->mStarted);
    EXPECT_TRUE(torch->IsActive());

    mSounds.mPosted.clear();
    mView.mMisses.insert({9, 9});
    // Leaving the ground puts the flame out even though the button is still held.
    torch->OnMouseMove(9, 9, cVQMViewInputControlTorch::kLeftButtonHeld);
    EXPECT_FALSE(active->mStarted);
    EXPECT_FALSE(torch->IsActive());
    // The order matters: the change of effect is announced before the move, and its first value is
    // 0 once no flame shows.
    EXPECT_EQ(mSounds.Types(), (std::vector<uint32>{cVQMViewInputControlTorch::kSoundEffectChanged,
                                                    cVQMViewInputControlTorch::kSoundMove}));
    EXPECT_EQ(mSounds.mPosted.front()[1], 0u);
    // The torch is still alive here, so this shows that it lets go of its effects when they stop
    // and not just at its own end.
    for (const auto& effect : mEffects.mMade)
        EXPECT_EQ(effect->mRefCount, 0u) << effect->mName << " given back";
}

TEST_F(EffectDisasterToolTest, ABoundToolStartsItsManagersDisasterWhereReleasedInItsUnit)
{
    struct
    {
        uint32 type;
        cStartingManager* manager;
        // The two managers expect different units for the same release over cell (3, 4). Riots get
        // the cell itself, while earthquakes get the world position of its middle: 16 * 3 + 8 = 56
        // and 16 * 4 + 8 = 72.
        std::pair<int32, int32> start;
    } const cases[] = {{kRiot, &mRiots, {3, 4}}, {kEarthquake, &mQuakes, {56, 72}}};
    for (const auto& c : cases)
    {
        auto* tool = Start(new cVQMViewInputControlEffectDisaster);
        mEffects.mKnowAll = false;
        // Just the name with the _control ending is known, so the tool has to find its effect by
        // adding that ending to the name it is given.
        mEffects.mKnown = {"quake_control"};
        tool->SetEffectName("quake");
        tool->SetDisasterManager(c.type);
        EXPECT_TRUE(tool->IsBound());
        EXPECT_TRUE(tool->OnMouseDownL(3, 4, 0));
        EXPECT_TRUE(tool->OnMouseUpL(3, 4, 0));
        EXPECT_EQ(c.manager->mStarts, (std::vector<std::pair<int32, int32>>{c.start})) << std::hex << c.type;
        tool->Shutdown();
    }
    // A bound tool goes to its own manager and must not also run the effect as a disaster.
    EXPECT_TRUE(mEffectDisasters.mRuns.empty());
}

TEST_F(EffectDisasterToolTest, AnUnboundToolRunsTheEffectAsADisasterUntilItIsSwitchedOff)
{
    auto* tool = Start(new cVQMViewInputControlEffectDisaster);
    mEffects.mKnowAll = false;
    mEffects.mKnown = {"storm_control"};
    tool->SetEffectName("storm");
    // No manager is registered under this type, so the tool stays unbound. It keeps the number all
    // the same and passes it on as the ID of the run.
    tool->SetDisasterManager(0x12345678);
    EXPECT_FALSE(tool->IsBound());
    EXPECT_EQ(tool->GetDisasterType(), 0x12345678u);

    tool->OnMouseDownL(1, 2, 0);
    tool->OnMouseUpL(1, 2, 0);
    ASSERT_EQ(mEffectDisasters.mRuns.size(), 1u);
    EXPECT_EQ(mEffectDisasters.mRuns[0].effect, Made("storm_control"));
    // Cell (1, 2) has its middle at 16 * 1 + 8 = 24 and 16 * 2 + 8 = 40.
    EXPECT_EQ(mEffectDisasters.mRuns[0].position, (cQ3DVector3{24.0f, 0.0f, 40.0f}));
    EXPECT_EQ(mEffectDisasters.mRuns[0].id, 0x12345678u);
    // The effect goes through StartDisasterEffect; the manager's ordinary start must stay unused.
    EXPECT_TRUE(mEffectDisasters.mStarts.empty());

    tool->OnMouseDownL(1, 2, 0);
    // Releasing with the control flag switches off the disaster started above, which shows as one
    // stop.
    tool->OnMouseUpL(1, 2, cVQMViewInputControlEffect::kControlFlag);
    EXPECT_EQ(mEffectDisasters.mDisaster.mStops, 1);
    tool->Shutdown();
    // After Shutdown the count is back to 1, so the tool has returned the references it took on
    // the disaster.
    EXPECT_EQ(mEffectDisasters.mDisaster.mRefCount, 1u);
}

TEST_F(EffectDisasterToolTest, TheExemplarsSwitchLetsPicksLandOnWater)
{
    for (const bool water : {true, false})
    {
        cKZPropertyHolder exemplar;
        // The holder lives on the stack, so this extra reference keeps its count above zero when
        // the tool lets go of it.
        exemplar.AddRef();
        cKZPropertyHelp::SetPropertyValue(&exemplar, cVQMViewInputControlEffectDisaster::kPickWaterProperty,
                                          water);
        auto* tool = Start(new cVQMViewInputControlEffectDisaster(&exemplar));
        // Clears earlier picks so that the list below holds the single pick made by this move.
        mView.mStopAtWater.clear();
        tool->OnMouseMove(1, 1, 0);
        // The flag passed to the pick must equal the exemplar's property: true makes it stop at
        // the water surface, false lets it go on to the ground.
        EXPECT_EQ(mView.mStopAtWater, std::vector<bool>{water});
        tool->Shutdown();
    }
}
