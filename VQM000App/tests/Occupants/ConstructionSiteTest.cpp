#include "HBFrame/Jaxell/cJXMemIStream.h"
#include "HBFrame/Jaxell/cJXMemOStream.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

using Site = cVQMConstructionOccupant;

// Sets up a site's schedule without a lot layout.
struct cConstructionSiteTestAccess
{
    struct Schedule
    {
        int8 state = Site::kStateRaising;
        uint32 nextPhaseDay = 0;
        uint32 segmentCount = 1;
        uint32 segmentsDone = 0;
        uint32 raiseDays = 1;
        uint32 segmentScaffoldDays = 1;
        uint32 segmentBuildDays = 1;
        uint32 removalDays = 1;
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
        site.mScaffoldExtraHeight = float(schedule.segmentCount) * Site::sfSegmentHeight;
        site.mScaffoldBounds = {{0.0f, schedule.ground, 0.0f}, {20.0f, schedule.ground, 20.0f}};
    }
    static void SetLotAndBuilding(Site& site, cIVQMLot* lot, cIVQMBuildingOccupant* building)
    {
        site.mpLot = lot;
        site.mpBuilding = building;
    }
    static void Show(Site& site) { site.ShowInRenderer(true); }
    static void SetCrane(Site& site, uint8 modelIndex, float minimum, float maximum)
    {
        site.mbHasCrane = true;
        site.mCraneModelIndex = modelIndex;
        site.mCraneYawMinimum = minimum;
        site.mCraneYawMaximum = maximum;
        site.StartCraneSwing();
    }
};

namespace
{
using Access = cConstructionSiteTestAccess;

// Keeps the models inserted into it.
class cSiteRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool IsModelInserted(cIQ3DModelInstance* model) override { return mModels.count(model) != 0; }
    bool InsertModel(cIQ3DModelInstance* model) override { return mModels.insert(model).second; }
    bool RemoveModel(cIQ3DModelInstance* model) override { return mModels.erase(model) != 0; }

    std::set<cIQ3DModelInstance*> mModels;
};

class cDaySimulator : public cFakeSimulator
{
public:
    uint32 GetSimDateNumber() override { return mDay; }

    uint32 mDay = 100;
};

class cSiteLot : public cUncounted<cNullVQMLot>
{
public:
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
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
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 extra) override
    {
        cDecalOccupantManager::RemoveOccupant(occupant, shutdown, extra);
        occupant->Release();
        return true;
    }
};

std::vector<uint8> Saved(const Site& site)
{
    cJXMemOStream out;
    EXPECT_TRUE(site.Write(out));
    return out.GetBytes();
}

bool Load(Site& site, const std::vector<uint8>& bytes)
{
    cJXMemIStream in(bytes.data(), bytes.size());
    return site.Read(in);
}

std::vector<uint8> Bytes(const cJXMemOStream& out)
{
    return out.GetBytes();
}
} // namespace

class ConstructionSite : public PropDecalWorldWithTicks
{
protected:
    ConstructionSite()
    {
        WL::spRenderer = &mRenderer;
        WL::spSimulator = &mSimulator;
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
        if (init)
            site->Init();
        Access::SetLotAndBuilding(*site, &mLot, mBuilding);
        Access::Set(*site, schedule);
        return site;
    }

    void NewDay(Site& site, uint32 day)
    {
        mSimulator.mDay = day;
        site.DoMessage(Message(Site::kMsgNewDay));
    }

    static void Tick(Site& site, uint32 milliseconds)
    {
        auto tick = Message(Site::kMsgAnimationTick);
        tick->SetData2(uint64(milliseconds) * 1000);
        site.DoMessage(tick);
    }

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
};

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
    EXPECT_TRUE(mLot.mStates.empty());

    // The manager holds the last reference: the site lets go of itself
    // only when its handler returns.
    NewDay(*site, 107);
    EXPECT_EQ(mBuilding->GetCompletionPercent().GetFraction(), 1.0f);
    ASSERT_EQ(mHoldingOccupants.mRemoved.size(), 1u);
    EXPECT_EQ(mHoldingOccupants.mRemoved[0], static_cast<cIVQMOccupant*>(static_cast<cVQMOccupant*>(site)));
    EXPECT_EQ(mLot.mStates, std::vector<cIVQMLot::HabitationState>{cIVQMLot::kOccupied});
    EXPECT_TRUE(mRenderer.mModels.empty());
    EXPECT_EQ(Posted(Site::kMsgConstructionSite, 0), 1u);
}

TEST_F(ConstructionSite, AnimatesEachPhaseOverHalfASecondADay)
{
    auto site = NewSite({.state = Site::kStateRaising, .raiseDays = 1, .ground = 2.0f, .baseHeight = 10.0f});
    Tick(*site, 250);
    EXPECT_FLOAT_EQ(site->GetScaffoldHeight(), 6.0f);
    Tick(*site, 1000);
    EXPECT_FLOAT_EQ(site->GetScaffoldHeight(), 10.0f);

    // A raise phase of no days stands at full height at once.
    auto quick = NewSite({.state = Site::kStateRaising, .raiseDays = 0, .ground = 2.0f, .baseHeight = 10.0f});
    Tick(*quick, 0);
    EXPECT_FLOAT_EQ(quick->GetScaffoldHeight(), 10.0f);
    NewDay(*quick, 100);
    EXPECT_EQ(quick->GetState(), Site::kStateScaffoldGrowing);

    // Segment 2 of 2 grows one segment above the first.
    auto growing = NewSite({.state = Site::kStateScaffoldGrowing, .segmentCount = 2, .segmentsDone = 2});
    Tick(*growing, 250);
    EXPECT_FLOAT_EQ(growing->GetScaffoldHeight(), 10.0f + 3.0f + 1.5f);

    // The second of two segments builds the second half of the building.
    auto building = NewSite(
        {.state = Site::kStateBuildingGrowing, .segmentCount = 2, .segmentsDone = 2, .segmentBuildDays = 2});
    Tick(*building, 500);
    EXPECT_FLOAT_EQ(mBuilding->GetCompletionPercent().GetFraction(), 0.75f);

    auto dismantling = NewSite({.state = Site::kStateDismantling, .segmentCount = 2, .removalDays = 1});
    Tick(*dismantling, 125);
    EXPECT_FLOAT_EQ(dismantling->GetScaffoldHeight(), 0.75f * (10.0f + 6.0f));
    for (auto* each : {&site, &quick, &growing, &building, &dismantling})
        (*each)->Shutdown();
}

TEST_F(ConstructionSite, CompletionMessageCarriesTheBuildingOnlyWhenTheValueChanges)
{
    auto site = NewSite({});
    site->SetBuildingCompletion(0.5f);
    site->SetBuildingCompletion(0.5f);
    cIVQMBuildingOccupant* building = mBuilding;
    // Listeners read the first pointer as the building's occupant.
    ASSERT_EQ(Posted(Site::kMsgBuildingCompletion, reinterpret_cast<uint64>(building->AsOccupant())), 1u);
    for (const auto& message : mMessages.mMessages)
    {
        if (message.type == Site::kMsgBuildingCompletion)
        {
            EXPECT_EQ(message.object, static_cast<cIHBUnknown*>(building));
        }
    }
    site->Shutdown();
}

TEST_F(ConstructionSite, OnlyARotationChangeRecomputesColours)
{
    auto site = NewSite({});
    cVQMCameraControl::cViewState before{1, 0};
    cVQMCameraControl::cViewState zoomed{2, 0};
    cVQMCameraControl::cViewState turned{2, 1};
    auto change = Message(Site::kMsgViewRotatedOrZoomed);
    change->SetVoid1(&before);
    change->SetVoid2(&zoomed);
    site->DoMessage(change);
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
    auto changed = Message(Site::kMsgViewFilterChanged, 0, &information);

    site->DoMessage(changed);
    EXPECT_TRUE(site->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_EQ(mRenderer.mModels.count(site), 1u);
    filter.mInclude = false;
    site->DoMessage(changed);
    EXPECT_FALSE(site->IsFlagSet(cIVQMOccupant::kFlagShown));
    EXPECT_TRUE(mRenderer.mModels.empty());
    site->Shutdown();
}

TEST_F(ConstructionSite, CraneSwingsIntoTheOtherHalfThenPausesAndWaits)
{
    auto site = NewSite({.state = Site::kStateBuildingGrowing, .segmentBuildDays = 100});
    const float pi = std::numbers::pi_v<float>;
    Access::SetCrane(*site, 0, pi / 2, 3 * pi / 2);

    Tick(*site, 16);
    ASSERT_EQ(site->GetCraneState(), Site::kCraneSwinging);
    EXPECT_FLOAT_EQ(site->GetCraneStartYaw(), pi / 2);
    EXPECT_GE(site->GetCraneTargetYaw(), pi);
    EXPECT_LE(site->GetCraneTargetYaw(), 3 * pi / 2);
    const float swing = site->GetCraneTargetYaw() - site->GetCraneStartYaw();
    EXPECT_EQ(site->GetCraneStateDuration(), uint32(std::lround(swing * 6000.0f / (2 * pi))));

    Tick(*site, site->GetCraneStateDuration());
    ASSERT_EQ(site->GetCraneState(), Site::kCranePausing);
    EXPECT_GE(site->GetCraneStateDuration(), 1000u);
    EXPECT_LT(site->GetCraneStateDuration(), 2000u);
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
    EXPECT_TRUE(loaded->IsRebuildAfterLoad());
    EXPECT_EQ(loaded->GetNextPhaseDay(), 123u);
    EXPECT_EQ(Saved(*loaded), bytes);

    std::vector<uint8> older = bytes;
    older[0] = 3;
    cJXMemIStream in(older.data(), older.size());
    cJXAutoRefCount<Site> refused(new Site);
    EXPECT_FALSE(refused->Read(in));
    EXPECT_EQ(in.GetPosition(), 2u);
    EXPECT_FALSE(refused->IsRebuildAfterLoad());
    site->Shutdown();
}

TEST_F(ConstructionSite, VersionFourRecordsKeepTheTransformInItsOlderForm)
{
    auto site = NewSite({.nextPhaseDay = 77}, false);
    cQ3DTransform moved;
    moved.translation = {5.0f, 6.0f, 7.0f};
    moved.partMask = cQ3DTransform::kTranslation;
    site->SetTransform(moved);
    const std::vector<uint8> current = Saved(*site);

    cJXMemOStream base;
    site->cVQMOccupant::Write(base);
    cJXMemOStream newForm;
    newForm << moved;
    cJXMemOStream oldForm;
    Q3DTransformLegacySave(oldForm, moved);
    const size_t at = 2 + Bytes(base).size();
    std::vector<uint8> older(current.begin(), current.begin() + long(at));
    older[0] = 4;
    const std::vector<uint8> legacy = Bytes(oldForm);
    older.insert(older.end(), legacy.begin(), legacy.end());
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
    Access::SetCrane(*site, 3, 0.0f, 1.0f);
    cJXAutoRefCount<Site> loaded(new Site);
    ASSERT_TRUE(Load(*loaded, Saved(*site)));
    loaded->Init();
    loaded->DoMessage(Message(Site::kMsgCityInitialized));

    EXPECT_FLOAT_EQ(loaded->GetScaffoldHeight(), 10.0f + 3.0f + 3.0f);
    EXPECT_EQ(loaded->GetState(), Site::kStateBuildingGrowing);
    EXPECT_FALSE(loaded->IsRebuildAfterLoad());
    EXPECT_FALSE(loaded->HasCrane());
    loaded->Shutdown();
    site->Shutdown();
}

TEST_F(ConstructionSite, ListCountsBeyondTheRecordFailTheRead)
{
    auto site = NewSite({}, false);
    std::vector<uint8> bytes = Saved(*site);
    // Behind the ground props' count: two more counts, the schedule, the
    // crane's swing and the crew's count.
    const size_t tail = 4 + 4 + 1 + 20 + 8 + 20 + 1 + 8 + 1 + 8 + 8 + 1 + 4;
    ASSERT_GT(bytes.size(), tail + 4);
    const size_t count = bytes.size() - tail - 4;
    for (const uint32 props : {0x00010000u, 0xFFFFFFFFu})
    {
        for (size_t index = 0; index < 4; ++index)
            bytes[count + index] = uint8(props >> (8 * index));
        cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, bytes));
        cJXAutoRefCount<Site> loaded(new Site);
        EXPECT_FALSE(loaded->Read(*record)) << props;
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
    for (const size_t count : {bytes.size() - tail - 4, bytes.size() - tail})
    {
        std::vector<uint8> listed = bytes;
        listed[count] = 1;
        cJXAutoRefCount<Site> loaded(new Site);
        EXPECT_FALSE(Load(*loaded, listed)) << count;
    }
    site->Shutdown();
}
