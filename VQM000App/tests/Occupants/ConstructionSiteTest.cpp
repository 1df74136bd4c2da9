/*
 * Follows a construction site through its life: the daily phase changes, the animation between
 * them, the crane's swing, visibility, and saving and loading. An access struct writes a schedule
 * straight into a site, so most tests skip the lot layout and start in the phase they need.
 * New-day messages move the site from state to state by the simulator's date, while animation
 * ticks move heights and completion within a state. The save tests write a site to bytes,
 * sometimes alter them, and read them into a second site. That site stands ready only after the
 * city-initialised message.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/tests/Models/BoxResModel.h"
#include "VQM000App/tests/Occupants/GroundTextureDeveloper.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <vector>

using Site = cVQMConstructionOccupant;

// Sets up a site's schedule without a lot layout.
struct cConstructionSiteTestAccess
{
    // A working schedule by default: one segment and one day per phase. A test names only the
    // fields it cares about.
    struct Schedule
    {
        int8 state = Site::kStateRaising;
        uint32 nextPhaseDay = 0;
        uint32 segmentCount = 1;
        // Counts from 1 for the segment in progress and reaches segmentCount + 1 once dismantling
        // begins.
        uint32 segmentsDone = 0;
        uint32 raiseDays = 1;
        uint32 segmentScaffoldDays = 1;
        uint32 segmentBuildDays = 1;
        uint32 removalDays = 1;
        // Both are absolute heights: raising moves the scaffold from ground to baseHeight, and
        // segments are stacked on top of that.
        float ground = 0.0f;
        float baseHeight = 10.0f;
    };

    static void Set(Site& site, const Schedule& schedule)
    {
        site.mState = schedule.state;
        site.mNextPhaseDay = schedule.nextPhaseDay;
        site.mSegmentCount = schedule.segmentCount;
        site.mSegmentsDone = schedule.segmentsDone;
        site.mRaiseDays = schedule.raiseDays;
        site.mSegmentScaffoldDays = schedule.segmentScaffoldDays;
        site.mSegmentBuildDays = schedule.segmentBuildDays;
        site.mRemovalDays = schedule.removalDays;
        site.mBaseHeight = schedule.baseHeight;
        // Kept in step with the segment count, as dismantling starts from baseHeight plus this:
        // two segments of 3 m on a base of 10 give 16 m.
        site.mScaffoldExtraHeight = float(schedule.segmentCount) * Site::sfSegmentHeight;
        site.mScaffoldBounds = {{0.0f, schedule.ground, 0.0f}, {20.0f, schedule.ground, 20.0f}};
    }
    // Writes the members directly; going through SetLot would start the layout and overwrite the
    // schedule.
    static void SetLotAndBuilding(Site& site, cIVQMLot* lot, cIVQMBuildingOccupant* building)
    {
        site.mpLot = lot;
        site.mpBuilding = building;
    }
    static void Show(Site& site) { site.ShowInRenderer(true); }
    // Gives the site a crane without creating its model. The swing is started last because its
    // target is chosen from the yaw limits set just before.
    static void SetCrane(Site& site, uint8 modelIndex, float minimum, float maximum)
    {
        site.mbHasCrane = true;
        site.mCraneModelIndex = modelIndex;
        site.mCraneYawMinimum = minimum;
        site.mCraneYawMaximum = maximum;
        site.StartCraneSwing();
    }
    // The crane holds its site as owner; a site never initialised keeps it
    // through its shutdown.
    static void ReleaseCrane(Site& site) { site.mpCraneModel = nullptr; }
};

namespace
{
using Access = cConstructionSiteTestAccess;

// Keeps the models inserted into it.
class cSiteRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    // Keeps bare addresses and takes no reference. Removing a model that is not there returns
    // false and changes nothing.
    bool IsModelInserted(cIQ3DModelInstance* model) override { return mModels.count(model) != 0; }
    bool InsertModel(cIQ3DModelInstance* model) override { return mModels.insert(model).second; }
    bool RemoveModel(cIQ3DModelInstance* model) override { return mModels.erase(model) != 0; }

    std::set<cIQ3DModelInstance*> mModels;
};

class cDaySimulator : public cFakeSimulator
{
public:
    uint32 GetSimDateNumber() override { return mDay; }

    // Tests set the date here before they send a new-day message.
    uint32 mDay = 100;
};

class cSiteLot : public cUncounted<cNullVQMLot>
{
public:
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
    // Keeps the states in order and drops the wealth and reason, so a test can tell both which
    // state came and how often.
    void SetState(HabitationState state, WealthType, VacateReason) override { mStates.push_back(state); }

    cIVQMBuildingOccupant* mpBuilding = nullptr;
    std::vector<HabitationState> mStates;
};

// Holds a reference to each occupant filed in it, as the city's does.
class cHoldingOccupantManager : public cDecalOccupantManager
{
public:
    bool InsertOccupant(cIVQMOccupant* occupant, uint32 extra) override
    {
        occupant->AddRef();
        return cDecalOccupantManager::InsertOccupant(occupant, extra);
    }
    // The entry is recorded before the release, because that release may destroy the occupant. The
    // return value reports success even for an occupant that was not filed.
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 extra) override
    {
        cDecalOccupantManager::RemoveOccupant(occupant, shutdown, extra);
        occupant->Release();
        return true;
    }
};

// A failed write is reported but does not stop the test, so the bytes may then be incomplete.
std::vector<uint8> Saved(const Site& site)
{
    cJXMemOStream out;
    EXPECT_TRUE(site.Write(out));
    return out.GetBytes();
}

// The stream reads from the caller's bytes, which must live until the read is done.
bool Load(Site& site, const std::vector<uint8>& bytes)
{
    cJXMemIStream in(bytes.data(), bytes.size());
    return site.Read(in);
}

std::vector<uint8> Bytes(const cJXMemOStream& out)
{
    return out.GetBytes();
}

// The first crane model, found by the resource manager while it lives.
class cCraneModels
{
public:
    cCraneModels()
    {
        // Files the model under the key of crane index 0. Other crane indices find nothing here.
        mResources.mObjects[{Site::kCraneModelType, Site::kCraneModelGroup, Site::kCraneModelId[0]}] =
            &mModel;
        WL::spRM = &mResources;
    }
    // Clears the global before the manager goes, so an object of this class has to outlive the
    // sites that use its model.
    ~cCraneModels() { WL::spRM = nullptr; }

private:
    // The box reaches 6 m behind the origin and 20 m in front of it, so it looks different after a
    // turn.
    cBoxResModel mModel{{{-6.0f, 0.0f, -1.0f}, {20.0f, 30.0f, 1.0f}}};
    cRecordingResourceManager mResources;
};

// What a site shows of itself and of its building.
struct sDrawn
{
    float scaffoldHeight;
    float sideTop;
    float plankHeight;
    float postTop;
    // A fraction from 0 to 1, not a percentage.
    float completion;
};

// Takes one top vertex from each kind of geometry. The checked access throws if the model has not
// been built, so a site needs RebuildModel or the city-initialised message first.
sDrawn Drawn(const Site& site, cVQMBuildingOccupant& building)
{
    return {site.GetScaffoldHeight(), site.GetSideQuad(0).at(1).y, site.GetPlanks().at(0).y,
            site.GetPosts().at(1).y, building.GetCompletionPercent().GetFraction()};
}
} // namespace

class ConstructionSite : public PropDecalWorldWithTicks
{
protected:
    ConstructionSite()
    {
        WL::spRenderer = &mRenderer;
        WL::spSimulator = &mSimulator;
        // Takes the place of the base world's occupant manager, so that references are counted as
        // sites and grounds are filed and removed.
        WL::spOccupantManager = &mHoldingOccupants;
        mLot.mpBuilding = mBuilding;
        const float min[3] = {2.0f, 0.0f, 2.0f};
        const float max[3] = {18.0f, 9.0f, 18.0f};
        mBuilding->SetBoundingBox(min, max);
        Site::SeedRandom(7);
    }
    ~ConstructionSite() override
    {
        WL::spRenderer = nullptr;
        WL::spSimulator = nullptr;
        Site::StaticShutdown();
    }

    // A site on the lot with the schedule. Records of sites that were not
    // initialised carry no occupant groups, which only a game stream saves.
    cJXAutoRefCount<Site> NewSite(const Access::Schedule& schedule, bool init = true)
    {
        cJXAutoRefCount<Site> site(new Site);
        // The schedule is written after Init, so the values a test asked for are the ones the site
        // starts with.
        if (init)
            site->Init();
        Access::SetLotAndBuilding(*site, &mLot, mBuilding);
        Access::Set(*site, schedule);
        return site;
    }

    void NewDay(Site& site, uint32 day)
    {
        // The message is built without a date, so the simulator has to show the new day before the
        // site handles it.
        mSimulator.mDay = day;
        site.DoMessage(Message(Site::kMsgNewDay));
    }

    static void Tick(Site& site, uint32 milliseconds)
    {
        auto tick = Message(Site::kMsgAnimationTick);
        // The tick carries its length in microseconds. Widening before the multiplication keeps
        // long ticks from overflowing 32 bits.
        tick->SetData2(uint64(milliseconds) * 1000);
        site.DoMessage(tick);
    }

    // The site read back from its record into a fresh city: a new lot, the
    // building read from its own record, and the city-initialised message
    // that rebuilds what the site draws. A plain stream carries no
    // references, so the loaded lot and building are handed over as the
    // save's references would be.
    cJXAutoRefCount<Site> Reloaded(const Site& site)
    {
        cJXMemOStream building;
        EXPECT_TRUE(mBuilding->Write(building));
        // Named instead of passed on directly, since the stream below keeps reading from this
        // buffer.
        const std::vector<uint8> buildingBytes = Bytes(building);
        cJXMemIStream in(buildingBytes.data(), buildingBytes.size());
        mLoadedBuilding = new cVQMBuildingOccupant;
        EXPECT_TRUE(mLoadedBuilding->Read(in));
        mLoadedLot.mpBuilding = mLoadedBuilding;

        cJXAutoRefCount<Site> loaded(new Site);
        EXPECT_TRUE(Load(*loaded, Saved(site)));
        // Handed over before the city-initialised message: a site that finds no building at that
        // moment stays idle.
        Access::SetLotAndBuilding(*loaded, &mLoadedLot, mLoadedBuilding);
        loaded->Init();
        loaded->DoMessage(Message(Site::kMsgCityInitialized));
        return loaded;
    }

    // Counts messages of one type whose first pointer equals data1. Plain numbers travel in that
    // pointer as well, which is why it is compared as an address.
    size_t Posted(uint32 type, uint64 data1) const
    {
        size_t count = 0;
        for (const auto& message : mMessages.mMessages)
            count += message.type == type && message.void1 == reinterpret_cast<void*>(data1);
        return count;
    }

    cSiteRenderer mRenderer;
    cDaySimulator mSimulator;
    cHoldingOccupantManager mHoldingOccupants;
    cSiteLot mLot;
    cJXAutoRefCount<cVQMBuildingOccupant> mBuilding{new cVQMBuildingOccupant};
    // Separate from mLot, so that whatever a loaded site does to its lot cannot be mistaken for
    // the first site's doing.
    cSiteLot mLoadedLot;
    cJXAutoRefCount<cVQMBuildingOccupant> mLoadedBuilding;
};

// Half a day tells the roundings apart: to even it becomes 0, while rounding halves up would give
// 1. For 1.5 and 2.5 days the rounded value is 2, which the cap brings down to 1. A negative
// length counts as 0.
TEST(ConstructionSiteSchedule, PhasesRoundToEvenThenCapAtOneDay)
{
    const struct
    {
        float days;
        uint32 expected;
    } cases[] = {{0.0f, 0}, {0.4f, 0}, {0.5f, 0}, {0.6f, 1}, {1.5f, 1}, {2.5f, 1}, {30.0f, 1}, {-4.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Site::CappedPhaseDays(c.days), c.expected) << c.days;
}

// Scaffold days are taken once per segment, the raise and removal days once per site. When they
// exceed the total, as in 1 + 4 + 1 > 5, an unsigned subtraction must not wrap round to a huge
// number.
TEST(ConstructionSiteSchedule, SegmentsShareWhatTheOtherPhasesLeaveButGetADayEach)
{
    const struct
    {
        uint32 total, raise, scaffold, removal, segments, expected;
    } cases[] = {
        {30, 1, 1, 1, 3, 8},  // (30 - 1 - 3 - 1) / 3
        {10, 0, 0, 0, 1, 10}, // nothing else to take days
        {5, 1, 1, 1, 4, 1},   // the others take more than all: one day each
        {0, 1, 1, 1, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Site::SegmentBuildDays(c.total, c.raise, c.scaffold, c.removal, c.segments), c.expected)
            << c.total << " days, " << c.segments << " segments";
}

TEST_F(ConstructionSite, WalksItsStatesOnePerNewDayAndFinishesTheBuilding)
{
    // A plain pointer on purpose: the occupant manager's reference is to be the last one, so that
    // the finished site can let go of itself.
    Site* site = new Site;
    mHoldingOccupants.InsertOccupant(site->AsOccupant(), 0);
    site->Init();
    Access::SetLotAndBuilding(*site, &mLot, mBuilding);
    Access::Set(*site, {.state = Site::kStateRaising,
                        .nextPhaseDay = 100,
                        .segmentCount = 2,
                        .raiseDays = 0,
                        .segmentScaffoldDays = 1,
                        .segmentBuildDays = 2,
                        .removalDays = 1});
    Access::Show(*site);

    const struct
    {
        // Raising takes 0 days, so day 100 starts the first segment, and a second message on that
        // day changes nothing. One scaffold day leads to 101, two building days to 103. The second
        // segment runs the same way to 104 and 106, where dismantling begins with the count at 3,
        // one past the last segment.
        uint32 day;
        int8 state;
        uint32 segmentsDone;
    } steps[] = {
        {100, Site::kStateScaffoldGrowing, 1}, {100, Site::kStateScaffoldGrowing, 1},
        {101, Site::kStateBuildingGrowing, 1}, {102, Site::kStateBuildingGrowing, 1},
        {103, Site::kStateScaffoldGrowing, 2}, {104, Site::kStateBuildingGrowing, 2},
        {106, Site::kStateDismantling, 3},
    };
    for (const auto& step : steps)
    {
        NewDay(*site, step.day);
        ASSERT_EQ(site->GetState(), step.state) << "day " << step.day;
        EXPECT_EQ(site->GetSegmentsDone(), step.segmentsDone) << "day " << step.day;
    }
    EXPECT_EQ(Posted(Site::kMsgConstructionProgress, 1), 2u);
    // The lot stays as it was until the building is finished.
    EXPECT_TRUE(mLot.mStates.empty());

    // The manager holds the last reference: the site lets go of itself
    // only when its handler returns.
    NewDay(*site, 107);
    // Removal took one day, from 106 to 107. From here on the site may no longer exist, so results
    // are read from the building, the lot and the managers.
    EXPECT_EQ(mBuilding->GetCompletionPercent().GetFraction(), 1.0f);
    ASSERT_EQ(mHoldingOccupants.mRemoved.size(), 1u);
    // The address the manager recorded is that of the occupant interface, which the cast reaches
    // through the site's cVQMOccupant base.
    EXPECT_EQ(mHoldingOccupants.mRemoved[0], static_cast<cIVQMOccupant*>(static_cast<cVQMOccupant*>(site)));
    EXPECT_EQ(mLot.mStates, std::vector<cIVQMLot::HabitationState>{cIVQMLot::kOccupied});
    EXPECT_TRUE(mRenderer.mModels.empty());
    EXPECT_EQ(Posted(Site::kMsgConstructionSite, 0), 1u);
}

TEST_F(ConstructionSite, AnimatesEachPhaseOverHalfASecondADay)
{
    auto site = NewSite({.state = Site::kStateRaising, .raiseDays = 1, .ground = 2.0f, .baseHeight = 10.0f});
    // A day is shown in 500 ms, so 250 ms is half the raise: 2 + (10 - 2) / 2 = 6. The next tick
    // overshoots by far and must stop at the base height.
    Tick(*site, 250);
    EXPECT_FLOAT_EQ(site->GetScaffoldHeight(), 6.0f);
    Tick(*site, 1000);
    EXPECT_FLOAT_EQ(site->GetScaffoldHeight(), 10.0f);

    // A raise phase of no days stands at full height at once.
    auto quick = NewSite({.state = Site::kStateRaising, .raiseDays = 0, .ground = 2.0f, .baseHeight = 10.0f});
    // Even a tick of no length completes a phase of no length; the progress cannot be taken as
    // elapsed time over duration here.
    Tick(*quick, 0);
    EXPECT_FLOAT_EQ(quick->GetScaffoldHeight(), 10.0f);
    // The next phase day was left at 0, so a date well past it still moves the site on by a single
    // state.
    NewDay(*quick, 100);
    EXPECT_EQ(quick->GetState(), Site::kStateScaffoldGrowing);

    // Segment 2 of 2 grows one segment above the first.
    auto growing = NewSite({.state = Site::kStateScaffoldGrowing, .segmentCount = 2, .segmentsDone = 2});
    // The finished first segment counts in full and the second for 250 / 500 of its 3 m.
    Tick(*growing, 250);
    EXPECT_FLOAT_EQ(growing->GetScaffoldHeight(), 10.0f + 3.0f + 1.5f);

    // The second of two segments builds the second half of the building.
    auto building = NewSite(
        {.state = Site::kStateBuildingGrowing, .segmentCount = 2, .segmentsDone = 2, .segmentBuildDays = 2});
    // Two building days last 1000 ms, so half of the second segment is done: (1 + 0.5) / 2 = 0.75.
    Tick(*building, 500);
    EXPECT_FLOAT_EQ(mBuilding->GetCompletionPercent().GetFraction(), 0.75f);

    auto dismantling = NewSite({.state = Site::kStateDismantling, .segmentCount = 2, .removalDays = 1});
    // A quarter of the 500 ms has passed, so three quarters of the full 16 m remain.
    Tick(*dismantling, 125);
    EXPECT_FLOAT_EQ(dismantling->GetScaffoldHeight(), 0.75f * (10.0f + 6.0f));
    for (auto* each : {&site, &quick, &growing, &building, &dismantling})
        (*each)->Shutdown();
}

TEST_F(ConstructionSite, CompletionMessageCarriesTheBuildingOnlyWhenTheValueChanges)
{
    auto site = NewSite({});
    site->SetBuildingCompletion(0.5f);
    // The same value again must not post a second message.
    site->SetBuildingCompletion(0.5f);
    cIVQMBuildingOccupant* building = mBuilding;
    // Listeners read the first pointer as the building's occupant.
    ASSERT_EQ(Posted(Site::kMsgBuildingCompletion, reinterpret_cast<uint64>(building->AsOccupant())), 1u);
    for (const auto& message : mMessages.mMessages)
    {
        if (message.type == Site::kMsgBuildingCompletion)
        {
            // Message object and first pointer are two different interfaces of the same building,
            // whose addresses may differ, so each is compared with its own cast.
            EXPECT_EQ(message.object, static_cast<cIHBUnknown*>(building));
        }
    }
    site->Shutdown();
}

TEST_F(ConstructionSite, OnlyARotationChangeRecomputesColours)
{
    auto site = NewSite({});
    // A view state holds zoom first and rotation second. The message carries pointers to the old
    // and the new state, so these locals must live until the last send.
    cVQMCameraControl::cViewState before{1, 0};
    cVQMCameraControl::cViewState zoomed{2, 0};
    cVQMCameraControl::cViewState turned{2, 1};
    auto change = Message(Site::kMsgViewRotatedOrZoomed);
    change->SetVoid1(&before);
    change->SetVoid2(&zoomed);
    site->DoMessage(change);
    // A zoom from 1 to 2 with the rotation unchanged leaves the colours as they are.
    EXPECT_FALSE(site->IsLightingDirty());
    change->SetVoid1(&zoomed);
    change->SetVoid2(&turned);
    site->DoMessage(change);
    EXPECT_TRUE(site->IsLightingDirty());
    site->Shutdown();
}

TEST_F(ConstructionSite, ShowsOnlyWhileTheViewFilterTakesIt)
{
    auto site = NewSite({});
    cIncludingFilter filter;
    cVQMViewFilterInformation information;
    information.mpFilter = &filter;
    // The message points to the information, which points to the filter. Switching mInclude below
    // is therefore enough for the same message to give the other answer.
    auto changed = Message(Site::kMsgViewFilterChanged, 0, &information);

    site->DoMessage(changed);
    EXPECT_TRUE(site->IsFlagSet(cIVQMOccupant::kFlagShown));
    // The site is itself the model in the renderer, so it is looked up by its own pointer.
    EXPECT_EQ(mRenderer.mModels.count(site), 1u);
    filter.mInclude = false;
    site->DoMessage(changed);
    EXPECT_FALSE(site->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_TRUE(mRenderer.mModels.empty());
    site->Shutdown();
}

TEST_F(ConstructionSite, CraneSwingsIntoTheOtherHalfThenPausesAndWaits)
{
    // A building phase of 100 days lasts 50 000 ms, far longer than the ticks below, so the phase
    // cannot end while the crane is watched.
    auto site = NewSite({.state = Site::kStateBuildingGrowing, .segmentBuildDays = 100});
    const float pi = std::numbers::pi_v<float>;
    // A range from a quarter to three quarters of a turn, with its middle at pi. The crane begins
    // at the lower limit, so the first target must lie in the upper half.
    Access::SetCrane(*site, 0, pi / 2, 3 * pi / 2);

    Tick(*site, 16);
    ASSERT_EQ(site->GetCraneState(), Site::kCraneSwinging);
    EXPECT_FLOAT_EQ(site->GetCraneStartYaw(), pi / 2);
    EXPECT_GE(site->GetCraneTargetYaw(), pi);
    EXPECT_LE(site->GetCraneTargetYaw(), 3 * pi / 2);
    const float swing = site->GetCraneTargetYaw() - site->GetCraneStartYaw();
    // The swing takes its share of the 6000 ms for a full turn: between 1500 ms for pi / 2 and
    // 3000 ms for pi.
    EXPECT_EQ(site->GetCraneStateDuration(), uint32(std::lround(swing * 6000.0f / (2 * pi))));

    Tick(*site, site->GetCraneStateDuration());
    ASSERT_EQ(site->GetCraneState(), Site::kCranePausing);
    EXPECT_GE(site->GetCraneStateDuration(), 1000u);
    EXPECT_LT(site->GetCraneStateDuration(), 2000u);
    // Copied before the tick, because the next state replaces the duration. Waiting must last just
    // as long as the pause did.
    const uint32 pause = site->GetCraneStateDuration();
    Tick(*site, pause);
    ASSERT_EQ(site->GetCraneState(), Site::kCraneWaiting);
    EXPECT_EQ(site->GetCraneStateDuration(), pause);

    // Back from the upper half into the lower one.
    Tick(*site, pause);
    ASSERT_EQ(site->GetCraneState(), Site::kCraneSwinging);
    EXPECT_GE(site->GetCraneTargetYaw(), pi / 2);
    EXPECT_LE(site->GetCraneTargetYaw(), pi);
    site->Shutdown();
}

TEST_F(ConstructionSite, RecordReadsBackAsWrittenAndRefusesOlderVersions)
{
    auto site =
        NewSite({.state = Site::kStateBuildingGrowing, .nextPhaseDay = 123, .segmentCount = 3}, false);
    const std::vector<uint8> bytes = Saved(*site);

    cJXAutoRefCount<Site> loaded(new Site);
    ASSERT_TRUE(Load(*loaded, bytes));
    // The flag asks for a rebuild when the city is initialised; a read that fails must leave it
    // unset.
    EXPECT_TRUE(loaded->IsRebuildAfterLoad());
    EXPECT_EQ(loaded->GetNextPhaseDay(), 123u);
    // Writing the loaded site again covers the fields that have no getter.
    EXPECT_EQ(Saved(*loaded), bytes);

    std::vector<uint8> older = bytes;
    // The record opens with a two-byte version, low byte first. The reader must give up right
    // after those two bytes, as the position below shows, and touch nothing that follows.
    older[0] = 3;
    cJXMemIStream in(older.data(), older.size());
    cJXAutoRefCount<Site> refused(new Site);
    EXPECT_FALSE(refused->Read(in));
    EXPECT_EQ(in.GetPosition(), 2u);
    EXPECT_FALSE(refused->IsRebuildAfterLoad());
    site->Shutdown();
}

// Builds an older record out of a current one: the version is changed and the transform's bytes
// are swapped for its older form, with all the rest copied. The day stored behind the transform
// reads correctly only if the reader consumed exactly the older form's length.
TEST_F(ConstructionSite, VersionFourRecordsKeepTheTransformInItsOlderForm)
{
    auto site = NewSite({.nextPhaseDay = 77}, false);
    cQ3DTransform moved;
    moved.translation = {5.0f, 6.0f, 7.0f};
    moved.partMask = cQ3DTransform::kTranslation;
    site->SetTransform(moved);
    const std::vector<uint8> current = Saved(*site);

    cJXMemOStream base;
    // The qualified call writes the base class's part alone, which is needed here for its length.
    site->cVQMOccupant::Write(base);
    cJXMemOStream newForm;
    newForm << moved;
    cJXMemOStream oldForm;
    Q3DTransformLegacySave(oldForm, moved);
    // The transform begins behind the two version bytes and the base record.
    const size_t at = 2 + Bytes(base).size();
    std::vector<uint8> older(current.begin(), current.begin() + long(at));
    older[0] = 4;
    const std::vector<uint8> legacy = Bytes(oldForm);
    older.insert(older.end(), legacy.begin(), legacy.end());
    // The remainder starts after the transform's current form, so that form's length is skipped,
    // not the older one's.
    older.insert(older.end(), current.begin() + long(at + Bytes(newForm).size()), current.end());

    cJXAutoRefCount<Site> loaded(new Site);
    ASSERT_TRUE(Load(*loaded, older));
    cQ3DTransform read;
    loaded->GetTransform(read);
    EXPECT_EQ(read.translation.x, 5.0f);
    EXPECT_EQ(read.translation.z, 7.0f);
    EXPECT_EQ(loaded->GetNextPhaseDay(), 77u);
    site->Shutdown();
}

TEST_F(ConstructionSite, LoadedSiteStandsAtItsSegmentHeightAndDropsAnUnknownCrane)
{
    auto site = NewSite({.state = Site::kStateBuildingGrowing, .segmentCount = 3, .segmentsDone = 2}, false);
    // Crane index 3 is saved like any other, but no model can be found for it on loading. The site
    // must then drop the crane and carry on with its schedule.
    Access::SetCrane(*site, 3, 0.0f, 1.0f);
    cJXAutoRefCount<Site> loaded(new Site);
    ASSERT_TRUE(Load(*loaded, Saved(*site)));
    loaded->Init();
    loaded->DoMessage(Message(Site::kMsgCityInitialized));

    // One finished segment and the current one, each 3 m, on a base of 10 m.
    EXPECT_FLOAT_EQ(loaded->GetScaffoldHeight(), 10.0f + 3.0f + 3.0f);
    EXPECT_EQ(loaded->GetState(), Site::kStateBuildingGrowing);
    EXPECT_FALSE(loaded->IsRebuildAfterLoad());
    EXPECT_FALSE(loaded->HasCrane());
    loaded->Shutdown();
    site->Shutdown();
}

TEST_F(ConstructionSite, ListCountsBeyondTheRecordFailTheRead)
{
    // With no props or crew listed, everything behind the first count has a fixed size, so the
    // count can be found by measuring back from the end.
    auto site = NewSite({}, false);
    std::vector<uint8> bytes = Saved(*site);
    // Behind the ground props' count: two more counts, the schedule, the
    // crane's swing and the crew's count.
    const size_t tail = 4 + 4 + 1 + 20 + 8 + 20 + 1 + 8 + 1 + 8 + 8 + 1 + 4;
    ASSERT_GT(bytes.size(), tail + 4);
    const size_t count = bytes.size() - tail - 4;
    // One count is merely too large for the record, the other is the largest possible. Both must
    // be refused by the read instead of being used to size a list.
    for (const uint32 props : {0x00010000u, 0xFFFFFFFFu})
    {
        // Counts are stored low byte first.
        for (size_t index = 0; index < 4; ++index)
            bytes[count + index] = uint8(props >> (8 * index));
        cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, bytes));
        cJXAutoRefCount<Site> loaded(new Site);
        EXPECT_FALSE(loaded->Read(*record)) << props;
        // A failed read must not leave half-read entries in the list.
        EXPECT_TRUE(loaded->GetGroundProps().empty());
    }
    site->Shutdown();
}

TEST_F(ConstructionSite, AListedReferenceThatDoesNotReadFailsTheRead)
{
    auto site = NewSite({}, false);
    const std::vector<uint8> bytes = Saved(*site);
    // The ground props' count, then the roof props' count, as above; a plain
    // stream holds no references, so one listed prop cannot be read and the
    // fields after it would be taken from the wrong bytes.
    const size_t tail = 4 + 4 + 1 + 20 + 8 + 20 + 1 + 8 + 1 + 8 + 8 + 1 + 4;
    ASSERT_GT(bytes.size(), tail + 4);
    // The first position is the ground props' count, the second the roof props' count four bytes
    // behind it.
    for (const size_t count : {bytes.size() - tail - 4, bytes.size() - tail})
    {
        std::vector<uint8> listed = bytes;
        // Only the low byte needs to change to turn an empty list into one with a single entry.
        listed[count] = 1;
        cJXAutoRefCount<Site> loaded(new Site);
        EXPECT_FALSE(Load(*loaded, listed)) << count;
    }
    site->Shutdown();
}

// Brings a site partway through a phase, saves and reloads it, and compares what is drawn. The
// scaffold is caught between its resting heights on purpose: 200 of 500 ms into segment 2, for
// example, it stands at 13 + 0.4 * 3 = 14.2 m, which could not be worked out from the schedule
// alone.
TEST_F(ConstructionSite, ASiteReadIntoAFreshCityShowsWhatItShowedBeforeTheSave)
{
    const struct
    {
        const char* name;
        Access::Schedule schedule;
        uint32 firstTick;
        // 0 for none.
        uint32 newDay;
        uint32 secondTick;
    } cases[] = {
        {"raising", {.state = Site::kStateRaising, .nextPhaseDay = 200}, 100, 0, 0},
        {"scaffold growing",
         {.state = Site::kStateScaffoldGrowing, .nextPhaseDay = 200, .segmentCount = 3, .segmentsDone = 2},
         200,
         0,
         0},
        // At speed a day passes before the scaffold's phase has animated to
        // the segment's top, and the building grows inside a lower scaffold.
        {"building growing",
         {.state = Site::kStateScaffoldGrowing,
          .nextPhaseDay = 100,
          .segmentCount = 3,
          .segmentsDone = 2,
          .segmentBuildDays = 2},
         100,
         100,
         300},
        {"dismantling",
         {.state = Site::kStateDismantling, .nextPhaseDay = 200, .segmentCount = 3, .segmentsDone = 4},
         200,
         0,
         0},
    };
    for (const auto& c : cases)
    {
        // The cases share one building, so the completion reached in one must not carry over into
        // the next.
        mBuilding->SetCompletionPercent(VQMPercentage(0.0f));
        auto site = NewSite(c.schedule, false);
        // A site set up by hand has no geometry yet, and Drawn reads its vertices.
        site->RebuildModel();
        Tick(*site, c.firstTick);
        // In the building case the first tick lifts the scaffold to 13 + 0.2 * 3 = 13.6 m. The new
        // day then starts the building phase, whose 300 of 1000 ms bring the completion to (1 +
        // 0.3) / 3, about 0.43.
        if (c.newDay != 0)
            NewDay(*site, c.newDay);
        // A length of 0 adds no time, so cases without a second step pass through unchanged.
        Tick(*site, c.secondTick);
        const sDrawn before = Drawn(*site, *mBuilding);

        auto loaded = Reloaded(*site);
        const sDrawn after = Drawn(*loaded, *mLoadedBuilding);
        EXPECT_EQ(loaded->GetState(), site->GetState()) << c.name;
        EXPECT_FLOAT_EQ(after.scaffoldHeight, before.scaffoldHeight) << c.name;
        EXPECT_FLOAT_EQ(after.sideTop, before.sideTop) << c.name;
        EXPECT_FLOAT_EQ(after.plankHeight, before.plankHeight) << c.name;
        EXPECT_FLOAT_EQ(after.postTop, before.postTop) << c.name;
        EXPECT_FLOAT_EQ(after.completion, before.completion) << c.name;
        EXPECT_EQ(mRenderer.mModels.count(loaded), 1u) << c.name;
        loaded->Shutdown();
        site->Shutdown();
    }
}

// Segment 2 of a scaffold based at 10 m grows from 13 m to 16 m; a saved
// height it cannot have reached stands it at the segment's top.
// A loaded city's lot developer lays every lot's own textures as it starts,
// before the city is initialised.
TEST_F(ConstructionSite, ALoadedSiteGivesItsLotItsGroundAgain)
{
    // Local to this test, so the global has to be cleared at the end, before the developer goes
    // out of scope.
    cGroundTextureDeveloper developer;
    WL::spLotDeveloper = &developer;
    auto site = NewSite({.state = Site::kStateBuildingGrowing, .segmentCount = 3, .segmentsDone = 1}, false);
    auto loaded = Reloaded(*site);
    // The first site was set up without a layout, so this one list comes from the loaded site.
    EXPECT_EQ(developer.mGround->mLists.size(), 1u);
    ASSERT_EQ(mHoldingOccupants.mInserted.size(), 1u);
    EXPECT_EQ(mHoldingOccupants.mInserted[0], developer.mGround->AsOccupant());

    // A site whose building did not come back stays idle.
    cJXAutoRefCount<Site> idle(new Site);
    ASSERT_TRUE(Load(*idle, Saved(*site)));
    // The lot is there but the building is not, and that alone must keep the site from laying
    // ground.
    Access::SetLotAndBuilding(*idle, &mLoadedLot, nullptr);
    idle->Init();
    idle->DoMessage(Message(Site::kMsgCityInitialized));
    EXPECT_EQ(developer.mGround->mLists.size(), 1u);
    for (auto* each : {&idle, &loaded, &site})
        (*each)->Shutdown();
    // The manager took a reference when the ground was filed; removing it gives that reference
    // back while the developer still exists.
    mHoldingOccupants.RemoveOccupant(developer.mGround->AsOccupant(), false, 0);
    WL::spLotDeveloper = nullptr;
}

TEST_F(ConstructionSite, ALoadedSiteKeepsOnlyAScaffoldHeightOfItsGrowingSegment)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float saved;
        // Both ends of the segment's range are accepted as they are. Values just outside, 12 and
        // 16.5, are treated like the wild ones, and a NaN has to fail the range check as well,
        // though it compares false with everything.
        float expected;
    } cases[] = {{13.0f, 13.0f},  {14.5f, 14.5f}, {16.0f, 16.0f}, {nan, 16.0f},
                 {1.0e9f, 16.0f}, {-5.0f, 16.0f}, {12.0f, 16.0f}, {16.5f, 16.0f}};
    for (const auto& c : cases)
    {
        auto site =
            NewSite({.state = Site::kStateBuildingGrowing, .segmentCount = 3, .segmentsDone = 2}, false);
        // The setter takes the value unchecked, so even a NaN reaches the saved record and the
        // check on loading is what gets tested.
        site->SetScaffoldHeight(c.saved);
        cJXAutoRefCount<Site> loaded(new Site);
        ASSERT_TRUE(Load(*loaded, Saved(*site)));
        loaded->Init();
        loaded->DoMessage(Message(Site::kMsgCityInitialized));
        EXPECT_FLOAT_EQ(loaded->GetScaffoldHeight(), c.expected) << c.saved;
        loaded->Shutdown();
        site->Shutdown();
    }
}

TEST_F(ConstructionSite, ALoadedCraneFacesWhereItsLastSwingEnded)
{
    // Declared first and so destroyed last, which keeps the model findable while the sites are
    // released.
    const cCraneModels cranes;
    const float pi = std::numbers::pi_v<float>;
    auto site = NewSite(
        {.state = Site::kStateBuildingGrowing, .segmentCount = 3, .segmentsDone = 1, .segmentBuildDays = 100},
        false);
    site->RebuildModel();
    site->CreateCrane(-2.0f, 10.0f, 0);
    // The crane's height depends on the scaffold's, so the translation compared at the end is one
    // that was saved and not a default.
    site->SetScaffoldHeight(2.0f);
    Access::SetCrane(*site, 0, pi / 2, 3 * pi / 2);
    // Small ticks run the swing to its end. It lasts 3000 ms at most, so the limit of 1000 ticks,
    // 10 000 ms in total, just keeps a crane that never pauses from hanging the test.
    for (int tick = 0; tick < 1000 && site->GetCraneState() != Site::kCranePausing; ++tick)
        Tick(*site, 10);
    ASSERT_EQ(site->GetCraneState(), Site::kCranePausing);
    ASSERT_NE(site->GetCraneModel(), nullptr);
    cQ3DTransform before;
    site->GetCraneModel()->GetTransform(before);

    auto loaded = Reloaded(*site);
    ASSERT_NE(loaded->GetCraneModel(), nullptr);
    cQ3DTransform after;
    loaded->GetCraneModel()->GetTransform(after);
    // The angle goes through the record and is turned into a matrix again, so small rounding
    // differences are allowed.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(after.rotation[row][column], before.rotation[row][column], 1e-3f) << row << column;
    EXPECT_FLOAT_EQ(after.translation.y, before.translation.y);
    loaded->Shutdown();
    Access::ReleaseCrane(*site);
}

TEST_F(ConstructionSite, AYawThatIsNoNumberLeavesTheCraneAsItStood)
{
    const cCraneModels cranes;
    auto site = NewSite({});
    site->CreateCrane(0.0f, 0.0f, 0);
    ASSERT_NE(site->GetCraneModel(), nullptr);
    // A turn other than zero, so that a crane reset to its starting position would be noticed
    // below.
    site->SetCraneYaw(1.0f);
    cQ3DTransform turned;
    site->GetCraneModel()->GetTransform(turned);
    // Neither value has a sine or cosine, and one such entry in the matrix would spoil the crane's
    // whole transform. The call must be ignored.
    for (const float yaw : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        site->SetCraneYaw(yaw);
        cQ3DTransform now;
        site->GetCraneModel()->GetTransform(now);
        EXPECT_EQ(now.rotation[0][0], turned.rotation[0][0]) << yaw;
    }
    // A huge yaw is a whole number of turns and a remainder.
    site->SetCraneYaw(1.0e30f);
    cQ3DTransform huge;
    site->GetCraneModel()->GetTransform(huge);
    // The remainder of such a number is not worth predicting, but its sine and cosine must still
    // give squares that add up to 1, as in any proper rotation.
    EXPECT_NEAR(huge.rotation[0][0] * huge.rotation[0][0] + huge.rotation[0][2] * huge.rotation[0][2], 1.0f,
                1e-4f);
    site->Shutdown();
}
