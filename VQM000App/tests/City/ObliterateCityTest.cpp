/*
 * Drives the control that wipes out a city through its whole sequence against fakes, with time
 * passing only through ticks the tests send. Ticks first demolish blocks at the pace of a curve,
 * then a smoke screen forms, a clean-up removes what is left and unzones the city, and the end
 * comes once the finale effect finishes or times out. The demolition and occupant fakes share one
 * map of cells, so each sees what the other removed. Start has to come before Tick or Deliver,
 * which send to the control it makes.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMObliterateCity.h"
#include "VQM000App/City/cVQMObliterateOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/ToolStackView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
using cObliterate = cVQMObliterateCity;
// Stands for anything the filter does not spare.
constexpr uint32 kHouseType = 0x278128A0;
constexpr uint32 kFireType = cVQMObliterateOccupantFilter::kFireOccupantType;
constexpr uint32 kFloraType = cVQMObliterateOccupantFilter::kFloraOccupantType;

// What stands on each cell: occupant types only, which is all the filter judges.
using tCellContents = std::map<std::pair<int, int>, std::vector<uint32>>;

// A null filter includes everything and so empties the cell.
void RemoveIncluded(std::vector<uint32>& types, cIVQMOccupantFilter* filter)
{
    std::erase_if(types, [&](uint32 type) { return !filter || filter->IsOccupantTypeIncluded(type); });
}

// Demolishes what the filter includes on the region's cells and keeps each
// region's bounds.
class cModelDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    explicit cModelDemolition(tCellContents& cells) : mCells(cells) {}
    bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType privilege, uint32 flags,
                        bool dezone, cIVQMOccupantFilter* filter, int64*, tOccupantSet*, cIVQMOccupant*, int,
                        int) override
    {
        // Each block must be demolished for real, with system privilege and without dezoning; the
        // zones go later, in one call for the whole city.
        EXPECT_TRUE(commit);
        EXPECT_EQ(privilege, kPrivilegeSystem);
        EXPECT_EQ(flags, 0x2000u);
        EXPECT_FALSE(dezone);
        mRegions.push_back(region.Bounds());
        // The whole map is walked rather than the region, as it holds only the cells a test has
        // filled.
        for (auto& [cell, types] : mCells)
            if (region.IsCellIncluded(cell.first, cell.second))
                RemoveIncluded(types, filter);
        return true;
    }
    bool DemolishOccupant(bool, cIVQMOccupant*, PrivilegeType, uint32, int64*, bool,
                          ilist<cIVQMOccupant*>*) override
    {
        return false;
    }

    tCellContents& mCells;
    std::vector<VQMRect<int>> mRegions;
};

class cModelOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    explicit cModelOccupants(tCellContents& cells) : mCells(cells) {}
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter* filter, uint32 maxCount) override
    {
        for (const auto& [cell, types] : mCells)
            if (cell.first >= min[0] && cell.first <= max[0] && cell.second >= min[1] &&
                cell.second <= max[1])
                for (uint32 type : types)
                    if (list.size() < maxCount && filter->IsOccupantTypeIncluded(type))
                        list.push_back(&mStandIn);
        return !list.empty();
    }
    bool RemoveOccupants(cIVQMOccupantFilter* filter, bool, uint32) override
    {
        // Works on the whole city at once, unlike DemolishRegion. The count lets a test check that
        // the final sweep ran just once.
        for (auto& [cell, types] : mCells)
            RemoveIncluded(types, filter);
        ++mRemovals;
        return true;
    }

    tCellContents& mCells;
    cUncounted<cFakeOccupant> mStandIn;
    int mRemovals = 0;
};

class cRecordingZones : public cUncounted<cNullVQMZoneManager>
{
public:
    struct sCall
    {
        VQMRect<int> bounds;
        ZoneType type;
        bool commit, free, player;
    };
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool commit, bool free, bool player, bool, bool,
                   int64*, int*, tLotSet*) override
    {
        // Notes the bounds at the time of the call and changes no cells.
        mCalls.push_back({region.Bounds(), type, commit, free, player});
        return true;
    }
    std::vector<sCall> mCalls;
};

class cObliterationCity : public cFakeCity
{
public:
    // Both fakes keep a reference to the caller's map, which therefore has to outlive the city.
    explicit cObliterationCity(tCellContents& cells) : mDemolition(cells), mOccupants(cells)
    {
        mpSimulator = &mSimulator;
    }
    int32 CellCountX() const override { return mCellsX; }
    int32 CellCountZ() const override { return mCellsZ; }
    cIVQMDemolition* GetDemolitionUtility() const override { return &mDemolition; }
    cIVQMOccupantManager* GetOccupantManager() const override { return &mOccupants; }
    cIVQMZoneManager* GetZoneManager() const override { return &mZones; }
    cIVQMCitySituationManager* GetCitySituationManager() const override { return &mSituations; }
    // The two calls share one counter: 1 means that saving is held, and 0 that each disable has
    // been matched by an enable.
    uint32 EnableSave() override { return uint32(--mSaveDisables); }
    uint32 DisableSave() override { return uint32(++mSaveDisables); }

    int32 mCellsX = 64;
    int32 mCellsZ = 64;
    int mSaveDisables = 0;
    cFakeSimulator mSimulator;
    // Mutable because the const getters above hand out pointers through which the fakes are
    // changed.
    mutable cModelDemolition mDemolition;
    mutable cModelOccupants mOccupants;
    mutable cRecordingZones mZones;
    mutable cUncounted<cNullVQMCitySituationManager> mSituations;
};

class ObliterateCity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mTicks));
        cObliterate::StaticInit();
        // The tuning is set after StaticInit so that these values stand. The empty curve and zero
        // seconds mean that no block is due unless a test calls SetCurve. The smoke screen's time
        // is in microseconds, like the ticks.
        cObliterate::kClusterWindowWidth = 8;
        cObliterate::kNumClustersVsTime = {};
        cObliterate::kMaxSecsBeforeTotalBlowUp = 0.0f;
        cObliterate::kSmokeScreenFormationTime = 250000;
        WL::spMS2 = &mServer;
        WL::spCity = &mCity;
        WL::spTerrain = &mTerrain;
        WL::spEffectsManager = &mEffects;
        WL::spView3D = &mView;
    }
    void TearDown() override
    {
        // The control is taken off the view and released while the services are still published,
        // since on leaving it gives back what it holds on the city.
        mView.Clear();
        mControl = nullptr;
        WL::spView3D = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spCity = nullptr;
        WL::spMS2 = nullptr;
        cObliterate::StaticShutdown(nullptr);
    }

    // Curve points as (seconds, blocks).
    static void SetCurve(std::vector<VQMPoint<float>> points)
    {
        // The longest running time is taken from the curve itself: points at 0 and 10 seconds give
        // 10.
        cObliterate::kNumClustersVsTime.SetResponseCurveData(points);
        cObliterate::kNumClustersVsTime.GetMaxInputValue(cObliterate::kMaxSecsBeforeTotalBlowUp);
    }
    void Start()
    {
        mControl = new cObliterate;
        ASSERT_TRUE(mView.SetCurrentViewInputControl(mControl, 0));
    }
    void Tick(uint32 microseconds) { Deliver(cObliterate::kMsgAnimationTick, microseconds); }
    // Hands the message straight to the control, so it arrives even after the control has left the
    // view.
    void Deliver(uint32 type, uint32 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData2(data2);
        mControl->DoMessage(message);
    }
    // Counts each effect made so far under that name, including those already finished.
    size_t Made(const std::string& name) const
    {
        return size_t(std::count_if(mEffects.mMade.begin(), mEffects.mMade.end(),
                                    [&](const auto& effect) { return effect->mName == name; }));
    }
    size_t EndMessages() const { return mServer.Posted(cObliterate::kMsgCityObliterated).size(); }
    // Leaves nothing undone once the smoke screen started.
    void RunToTheEnd()
    {
        // Each tick is as long as the clean-up may last, and the cap of ten makes a control that
        // never ends fail the test instead of hanging it.
        for (int i = 0; i < 10 && mControl->GetState() != cObliterate::kStateEnd; ++i)
            Tick(cObliterate::kMaxCleanUpMicroseconds);
    }

    TestFramework mFramework;
    cJXAutoRefCount<cFakeAnimationTicks> mTicks{new cFakeAnimationTicks};
    cFakeMessageServer2 mServer;
    // Declared before the city, whose fakes refer to it.
    tCellContents mCells;
    cObliterationCity mCity{mCells};
    cFakeTerrain mTerrain;
    cFakeEffectsManager mEffects;
    cToolStackView mView;
    cJXAutoRefCount<cObliterate> mControl;
};

TEST_F(ObliterateCity, StartingHoldsTheCityAndAnnouncesItself)
{
    Start();
    EXPECT_EQ(mCity.mSaveDisables, 1);
    EXPECT_TRUE(mCity.mSimulator.IsHiddenPaused());
    EXPECT_FALSE(mCity.mSituations.mbCSIVisible);
    EXPECT_EQ(mTicks->mTickables, 1);
    ASSERT_EQ(mServer.Posted(cObliterate::kMsgObliterationAudio).size(), 1u);
    EXPECT_EQ(mServer.Posted(cObliterate::kMsgObliterationAudio)[0]->GetData1(), 1u);
    EXPECT_EQ(mServer.Posted(cObliterate::kMsgObliterationStarted).size(), 1u);
    // While the sequence runs, the control answers mouse input as handled.
    EXPECT_TRUE(mControl->OnMouseDownL(1, 1, 0));
    EXPECT_TRUE(mControl->OnMouseMove(1, 1, 0));
    EXPECT_TRUE(mControl->OnMouseUpL(1, 1, 0));
}

TEST_F(ObliterateCity, WithoutTuningTheFirstTickStartsTheSmokeScreen)
{
    Start();
    // With no curve there are no blocks to wait for, so even a tick of one millisecond is enough.
    Tick(1000);
    EXPECT_EQ(mControl->GetState(), cObliterate::kStateSmokeScreenForming);
    EXPECT_EQ(mControl->GetBlocksDone(), 0);
    ASSERT_EQ(Made("obliterate_finale"), 1u);
    const cFakeVisualEffect& finale = *mEffects.mMade.back();
    EXPECT_TRUE(finale.mStarted);
    // The effect is told to report its end with this message, which is how the control learns that
    // it may finish.
    EXPECT_EQ(finale.mFinishType, cObliterate::kMsgFinaleFinished);
    // The centre of the whole city: cells 0 to 63 on both axes.
    EXPECT_FLOAT_EQ(finale.mSourceTransform.translation.x, 63 * 8.0f);
    EXPECT_FLOAT_EQ(finale.mSourceTransform.translation.z, 63 * 8.0f);
}

TEST_F(ObliterateCity, EveryBlockGoesOnceAndClippedToTheCity)
{
    struct sCase
    {
        int32 cellsX, cellsZ, width;
        size_t blocks;
    };
    // A 64 by 64 city at width 8 has 8 x 8 = 64 blocks. One of 20 by 12 needs 3 x 2 = 6, the outer
    // ones cut to 4 cells. A width of 0 works as 1, so 16 x 16 gives 256.
    for (const sCase c : {sCase{64, 64, 8, 64}, sCase{20, 12, 8, 6}, sCase{16, 16, 0, 256}})
    {
        SCOPED_TRACE(testing::Message() << c.cellsX << "x" << c.cellsZ << " at width " << c.width);
        mCity.mCellsX = c.cellsX;
        mCity.mCellsZ = c.cellsZ;
        mCity.mDemolition.mRegions.clear();
        cObliterate::kClusterWindowWidth = c.width;
        // The curve asks for 10000 blocks a second, so the 5 seconds below ask for 50000, more
        // than any of these cities has. The smoke screen thus starts because the blocks ran out,
        // well before the curve's 10 seconds.
        SetCurve({{0.0f, 0.0f}, {10.0f, 100000.0f}});
        Start();
        Tick(5000000);
        EXPECT_EQ(mControl->GetState(), cObliterate::kStateSmokeScreenForming) << "the blocks ran out";
        const auto& regions = mCity.mDemolition.mRegions;
        ASSERT_EQ(regions.size(), c.blocks);
        std::set<std::pair<int, int>> cells;
        for (const VQMRect<int>& r : regions)
        {
            EXPECT_LE(r.x2, c.cellsX - 1);
            EXPECT_LE(r.z2, c.cellsZ - 1);
            for (int x = r.x1; x <= r.x2; ++x)
                for (int z = r.z1; z <= r.z2; ++z)
                    EXPECT_TRUE(cells.insert({x, z}).second) << "cell visited twice";
        }
        EXPECT_EQ(cells.size(), size_t(c.cellsX * c.cellsZ));
        // Takes the control off the view so that the next case starts a new one.
        mView.Clear();
    }
}

TEST_F(ObliterateCity, BlocksFollowTheCurveAndQuietRunsSparkleEveryseventhBlock)
{
    // One block a second, with the curve's value rounded down: 2.5 s gives 2 blocks and 62.6 s
    // gives 62, just short of the city's 64.
    SetCurve({{0.0f, 0.0f}, {100.0f, 100.0f}});
    Start();
    Tick(2500000);
    EXPECT_EQ(mControl->GetBlocksDone(), 2);
    Tick(100000);
    EXPECT_EQ(mControl->GetBlocksDone(), 2) << "2.6 s still asks for 2 blocks";
    Tick(60000000);
    EXPECT_EQ(mControl->GetBlocksDone(), 62);
    // An empty city: the first block sparkles, then after six quiet ones.
    EXPECT_EQ(Made("sparkles_on_demolish"), 9u);
}

TEST_F(ObliterateCity, ABlockWithSomethingOnItAlwaysSparkles)
{
    // One house in each of the 64 blocks, so the order in which the blocks are visited does not
    // matter.
    for (int x = 0; x < 64; x += 8)
        for (int z = 0; z < 64; z += 8)
            mCells[{x, z}] = {kHouseType};
    SetCurve({{0.0f, 0.0f}, {100.0f, 100.0f}});
    Start();
    Tick(20000000);
    // Twenty seconds give twenty blocks, each with its own sparkle; in an empty city only blocks
    // 1, 8 and 15 would have had one.
    EXPECT_EQ(Made("sparkles_on_demolish"), 20u);
}

TEST_F(ObliterateCity, FireAndFloraOutliveTheWholeSequence)
{
    mCells[{3, 3}] = {kHouseType, kFireType, kFloraType};
    mCells[{40, 9}] = {kFloraType, kHouseType};
    mCells[{63, 63}] = {kFireType};
    // Two blocks a second: the 4-second tick clears 8 of the 64 blocks, and the rest is left to
    // the final clean-up. The spared occupants must therefore come through both ways of removal.
    SetCurve({{0.0f, 0.0f}, {10.0f, 20.0f}});
    Start();
    Tick(4000000);
    RunToTheEnd();
    EXPECT_EQ(mControl->GetState(), cObliterate::kStateEnd);
    EXPECT_EQ(mCity.mOccupants.mRemovals, 1);
    EXPECT_EQ(mCells[(std::pair{3, 3})], (std::vector<uint32>{kFireType, kFloraType}));
    EXPECT_EQ(mCells[(std::pair{40, 9})], (std::vector<uint32>{kFloraType}));
    EXPECT_EQ(mCells[(std::pair{63, 63})], (std::vector<uint32>{kFireType}));
    // The zones go in a single call that spans the whole city.
    ASSERT_EQ(mCity.mZones.mCalls.size(), 1u);
    const cRecordingZones::sCall& dezoning = mCity.mZones.mCalls[0];
    EXPECT_EQ(dezoning.bounds, (VQMRect<int>{0, 0, 63, 63}));
    EXPECT_EQ(dezoning.type, cIVQMZoneManager::kUnzoned);
    EXPECT_TRUE(dezoning.commit && dezoning.free && dezoning.player);
}

TEST_F(ObliterateCity, TheFinaleEndsTheSequenceWhenItFinishesOrTimesOut)
{
    struct sCase
    {
        const char* name;
        bool finaleKnown;
        bool finishes;
    };
    for (const sCase c : {sCase{"no finale", false, false}, sCase{"finale finishes", true, true},
                          sCase{"finale times out", true, false}})
    {
        SCOPED_TRACE(c.name);
        // Decides whether the effects manager can supply the finale at all; without one there is
        // nothing to wait for.
        mEffects.mKnowAll = c.finaleKnown;
        mServer.mPosted.clear();
        Start();
        // This tick only starts the smoke screen and does not count towards its time. The next two
        // add up to exactly the formation time, which pins the change of state to the last
        // microsecond.
        Tick(1);
        Tick(cObliterate::kSmokeScreenFormationTime - 1);
        EXPECT_EQ(mControl->GetState(), cObliterate::kStateSmokeScreenForming);
        Tick(1);
        EXPECT_EQ(mControl->GetState(), cObliterate::kStateFinalCleanUp);
        // The clean-up takes place on this tick, and without a finale the sequence ends with it.
        Tick(1);
        if (c.finaleKnown)
        {
            EXPECT_EQ(mControl->GetState(), cObliterate::kStateFinalCleanUp) << "waits for the finale";
            if (c.finishes)
                Deliver(cObliterate::kMsgFinaleFinished);
            else
                Tick(cObliterate::kMaxCleanUpMicroseconds);
            EXPECT_EQ(mEffects.mMade.back()->mRefCount, 0u) << "the finale is let go";
        }
        EXPECT_EQ(mControl->GetState(), cObliterate::kStateEnd);
        EXPECT_EQ(EndMessages(), 1u);
        EXPECT_EQ(mView.GetCurrentViewInputControl(), nullptr) << "the control took itself off the view";
        // The test still holds the control, so a late tick and a late finish message reach it;
        // neither may announce the end a second time.
        Tick(1);
        Deliver(cObliterate::kMsgFinaleFinished);
        EXPECT_EQ(EndMessages(), 1u);
        // Keeps the finale of one case from being taken for that of the next.
        mEffects.mMade.clear();
    }
}

TEST_F(ObliterateCity, EscapeGivesEverythingBackWithoutRebuilding)
{
    SetCurve({{0.0f, 0.0f}, {100.0f, 100.0f}});
    Start();
    // Five blocks are gone by now, so the escape comes in the middle of the demolition.
    Tick(5000000);
    EXPECT_TRUE(mView.Key([](cIVQMViewInputControl& control) { return control.OnKeyDown(27, 0); }));
    EXPECT_EQ(mView.GetCurrentViewInputControl(), nullptr);
    EXPECT_EQ(mCity.mSaveDisables, 0);
    EXPECT_FALSE(mCity.mSimulator.IsHiddenPaused());
    EXPECT_TRUE(mCity.mSituations.mbCSIVisible);
    EXPECT_EQ(mTicks->mTickables, 0);
    // A sequence that was broken off does not announce the city as obliterated.
    EXPECT_EQ(EndMessages(), 0u);
}

TEST_F(ObliterateCity, EscapeDuringTheFinaleStopsItAtOnce)
{
    Start();
    Tick(1);
    ASSERT_EQ(Made("obliterate_finale"), 1u);
    // The fake stays listed in mMade, so it can still be inspected after the control has let it
    // go.
    cFakeVisualEffect& finale = *mEffects.mMade.back();
    mControl->OnKeyDown(27, 0);
    EXPECT_FALSE(finale.mStarted);
    // A hard transition cuts the effect off instead of letting it play out.
    EXPECT_EQ(finale.mTransitions.back(), cIVQMVisualEffect::kTransitionHard);
    EXPECT_EQ(finale.mRefCount, 0u);
    EXPECT_EQ(EndMessages(), 0u);
}

TEST_F(ObliterateCity, TheFilterSparesOnlyFireAndFlora)
{
    cJXAutoRefCount<cVQMObliterateOccupantFilter> filter(new cVQMObliterateOccupantFilter);
    EXPECT_FALSE(filter->IsOccupantTypeIncluded(kFireType));
    EXPECT_FALSE(filter->IsOccupantTypeIncluded(kFloraType));
    EXPECT_TRUE(filter->IsOccupantTypeIncluded(kHouseType));
    // Type 0 gets no special treatment and is removed like a house.
    EXPECT_TRUE(filter->IsOccupantTypeIncluded(0));
}
} // namespace
