/*
 * Follows messages through the model maker into the real background loader and animation
 * coordinator. A view change gives the loader a task, animation ticks work it off, and each
 * occupant handed back is recorded as "load" without any model being made. Scrolling holds the
 * task, and a save cancels it. Tests call DoPostCityInit themselves, since loader and coordinator
 * do not exist before it, and most of them place their occupants first.
 */
#include "VQM000App/Models/cVQMAnimationCoordinator.h"
#include "VQM000App/Models/cVQMModelBackgroundLoader.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/tests/Models/AnimatedTestOccupant.h"
#include "VQM000App/tests/Models/ModelMakerFixture.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"

#include <set>

namespace
{
// The recording model maker with the real loader and coordinator behind its
// records; what the loader hands over is written down as "load".
class cWiredModelMaker : public cRecordingModelMaker
{
public:
    void SetOccupantAnimation(cIVQMOccupant* occupant, bool visible) override
    {
        // Both base versions are named: the recorder's writes the call down, and the model maker's
        // passes it on to the coordinator.
        cRecordingModelMaker::SetOccupantAnimation(occupant, visible);
        cVQMModelMaker::SetOccupantAnimation(occupant, visible);
    }
    void StartBackgroundLoad(int zoom, int rotation, VQMRect<int>& rect, VQMPoint<int>& focus) override
    {
        // Recorded before it is passed on, so that a "start" stands ahead of any "load" it leads
        // to.
        cRecordingModelMaker::StartBackgroundLoad(zoom, rotation, rect, focus);
        cVQMModelMaker::StartBackgroundLoad(zoom, rotation, rect, focus);
    }
    void RefocusBackgroundLoad(VQMRect<int>& rect, VQMPoint<int>& focus) override
    {
        cRecordingModelMaker::RefocusBackgroundLoad(rect, focus);
        cVQMModelMaker::RefocusBackgroundLoad(rect, focus);
    }
    // Replaces the making of models altogether, so the tests need no model resources. Zoom and
    // rotation are dropped; only the occupant is kept.
    void LoadOccupantModelsForZoomAndRotation(cIVQMOccupant* occupant, int, int) override
    {
        mCalls.push_back({"load", occupant, false});
    }

    // The set hides order and repeats. Tests that care whether an occupant came twice also count
    // the "load" calls.
    std::set<cIVQMOccupant*> Loaded() const
    {
        std::set<cIVQMOccupant*> loaded;
        for (const Call& call : Calls("load"))
            loaded.insert(call.occupant);
        return loaded;
    }
};
} // namespace

// A wired model maker after the city's initialisation, over a simulator that
// counts hidden pauses and a view the loader can start a load for.
class ModelMakerWiring : public ModelMakerFixture
{
protected:
    void SetUp() override
    {
        ModelMakerFixture::SetUp();
        WL::spSimulator = &mSimulator;
        WL::spViewUtilities = &mView;
        ASSERT_TRUE(mWired->Init());
    }

    void TearDown() override
    {
        // Shut down while the simulator is still set, because the shutdown may have to resume a
        // paused simulation. A test may already have shut the maker down, so a second Shutdown has
        // to be harmless.
        mWired->Shutdown();
        mWired = nullptr;
        WL::spViewUtilities = nullptr;
        WL::spSimulator = nullptr;
        ModelMakerFixture::TearDown();
    }

    // A filed building in the middle of a city cell.
    Occupant PlaceInCell(int x, int z)
    {
        // Cell (4, 3) starts at x 64 and z 48, so its building covers 68 to 76 by 52 to 60 and
        // touches no other cell.
        const float left = 16.0f * float(x), top = 16.0f * float(z);
        Occupant occupant(new cTestOccupant(left + 4.0f, top + 4.0f, left + 12.0f, top + 12.0f));
        occupant->Init();
        occupant->SetFlag(cIVQMOccupant::kFlagVisible);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(mOccupants->InsertOccupant(occupant, 0));
        mPlaced.push_back(occupant);
        return occupant;
    }

    // The second word is either a pointer or a number.
    void Deliver(uint32 type, void* void1 = nullptr, void* void2 = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetVoid1(void1);
        message->SetVoid2(void2);
        mWired->DoMessage(message);
    }

    // Hands the message straight to the wired maker, so the occupant need not have been inserted
    // anywhere.
    void Show(cIVQMOccupant* occupant, bool visible)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cIVQMOccupant::kMsgShown);
        message->SetVoid1(occupant);
        message->SetData2(visible ? 1 : 0);
        message->SetData3(cIVQMOccupant::kTypeBuilding);
        mWired->DoMessage(message);
    }

    void ChangeWiredView(int oldZoom, int oldRotation, int newZoom, int newRotation)
    {
        // Each word points to a pair in the order zoom, rotation. The arrays live only until this
        // function returns, which is enough because Deliver has the message handled before it
        // returns.
        int32 before[2] = {oldZoom, oldRotation}, after[2] = {newZoom, newRotation};
        Deliver(cVQMModelMaker::kZoomOrRotationChangingMessage, before, after);
    }

    // Animation ticks until the load is done, or the limit.
    int TickUntilLoaded(int limit = 200)
    {
        // Counts the ticks sent: a load done after 7 ticks gives 7. If the limit of 200 runs out,
        // the last comparison still adds one and the result is 201, so callers test for less than
        // 200.
        int ticks = 0;
        while (mWired->IsLoading() && ticks++ < limit)
            Deliver(cVQMModelMaker::kAnimationTickMessage);
        return ticks;
    }

    void RemovePlaced()
    {
        // mPlaced keeps its own reference to each occupant, so none can go away during the loop;
        // the list is emptied only afterwards.
        for (const Occupant& occupant : mPlaced)
            mOccupants->RemoveOccupant(occupant, false, 0);
        mPlaced.clear();
    }

    cFakeSimulator mSimulator;
    VQMViewUtilities mView;
    // A maker of its own beside the base fixture's mMaker. The helpers here deliver to this one
    // directly.
    cJXAutoRefCount<cWiredModelMaker> mWired{new cWiredModelMaker};
    std::vector<Occupant> mPlaced;
};

TEST_F(ModelMakerWiring, TheCitysInitialisationMakesLoaderAndCoordinatorAndShutdownEndsThem)
{
    EXPECT_FALSE(mWired->HasBackgroundLoader());
    EXPECT_EQ(mWired->GetAnimationCoordinator(), nullptr);
    mWired->DoPostCityInit();
    ASSERT_TRUE(mWired->HasBackgroundLoader());
    ASSERT_NE(mWired->GetAnimationCoordinator(), nullptr);
    cVQMModelBackgroundLoader* loader = mWired->GetBackgroundLoader();
    // A repeated initialisation must keep the loader, as a new one would lose any task under way.
    mWired->DoPostCityInit();
    EXPECT_EQ(mWired->GetBackgroundLoader(), loader);

    // A load held by a scroll keeps the simulation paused; the shutdown
    // resumes it.
    ChangeWiredView(1, 0, 2, 0);
    Deliver(cVQMModelMaker::kScrollBeginMessage);
    Deliver(cVQMModelMaker::kAnimationTickMessage);
    ASSERT_TRUE(mSimulator.IsHiddenPaused());
    mWired->Shutdown();
    EXPECT_FALSE(mSimulator.IsHiddenPaused());
    EXPECT_FALSE(mWired->HasBackgroundLoader());
    EXPECT_EQ(mWired->GetAnimationCoordinator(), nullptr);
    // Nothing is left to forward to.
    Deliver(cVQMModelMaker::kAnimationTickMessage);
}

// The view sees cells 0..4; the loader's margin at zoom 2 is 6 cells, where
// the load radius for 1 GB would reach across the city.
TEST_F(ModelMakerWiring, TheLoaderWidensTheLoadRectangleByItsMargin)
{
    mWired->DoPostCityInit();
    ChangeWiredView(1, 0, 2, 0);
    Deliver(cVQMModelMaker::kViewScrolledMessage);
    // The far edge is 4 + 6 = 10; the near edge would be -6 and is clipped to the city at 0.
    EXPECT_EQ(mWired->GetLoadRect(), (VQMRect<int>{0, 0, 10, 10}));
    mWired->ShutdownBackgroundLoader();
    Deliver(cVQMModelMaker::kViewScrolledMessage);
    // Without a loader the maker's own radius counts, 128 cells at zoom 2 for 1 GB. 4 + 128 is
    // clipped to 63, the last cell of the city.
    EXPECT_EQ(mWired->GetLoadRect(), (VQMRect<int>{0, 0, 63, 63}));
}

TEST_F(ModelMakerWiring, AViewChangeIsLoadedCellByCellOverAnimationTicks)
{
    // The load rectangle ends at cell 10, so the first two buildings lie inside it and the one at
    // (40, 40) must be left out.
    const Occupant near = PlaceInCell(1, 1), edge = PlaceInCell(4, 3), far = PlaceInCell(40, 40);
    mWired->DoPostCityInit();
    mWired->mCalls.clear();
    ChangeWiredView(1, 0, 2, 0);
    EXPECT_TRUE(mWired->IsLoading());
    // The message only queues the work; nothing is loaded before the first tick.
    EXPECT_TRUE(mWired->Calls("load").empty());
    EXPECT_LT(TickUntilLoaded(), 200);
    EXPECT_FALSE(mWired->IsLoading());
    EXPECT_EQ(mWired->Loaded(), (std::set<cIVQMOccupant*>{near, edge}));
    // Two calls for two occupants: none was handed over twice.
    EXPECT_EQ(mWired->Calls("load").size(), 2u);
    EXPECT_FALSE(mSimulator.IsHiddenPaused());
    RemovePlaced();
}

TEST_F(ModelMakerWiring, ScrollingHoldsTheWalkUntilItsEnd)
{
    const Occupant near = PlaceInCell(2, 2);
    mWired->DoPostCityInit();
    mWired->mCalls.clear();
    ChangeWiredView(1, 0, 2, 0);
    Deliver(cVQMModelMaker::kScrollBeginMessage);
    for (int tick = 0; tick < 20; ++tick)
        Deliver(cVQMModelMaker::kAnimationTickMessage);
    EXPECT_TRUE(mWired->Calls("load").empty());
    // The load is held, not dropped, and goes on once the scroll has ended.
    EXPECT_TRUE(mWired->IsLoading());
    Deliver(cVQMModelMaker::kScrollEndMessage);
    EXPECT_LT(TickUntilLoaded(), 200);
    EXPECT_EQ(mWired->Loaded(), (std::set<cIVQMOccupant*>{near}));
    RemovePlaced();
}

// A save cancels the load under way and makes the new view's models at once.
TEST_F(ModelMakerWiring, AViewChangeDuringASaveCancelsTheLoad)
{
    const Occupant near = PlaceInCell(2, 2);
    mWired->DoPostCityInit();
    ChangeWiredView(1, 0, 2, 0);
    // Makes sure there is a task to cancel; otherwise the count of 0 below would prove nothing.
    ASSERT_EQ(mWired->GetBackgroundLoader()->GetTaskCount(), 1u);
    mWired->mCalls.clear();
    Deliver(cVQMModelMaker::kPreSaveMessage);
    ChangeWiredView(2, 0, 3, 0);
    EXPECT_EQ(mWired->GetBackgroundLoader()->GetTaskCount(), 0u);
    EXPECT_FALSE(mWired->IsLoading());
    EXPECT_EQ(mWired->Loaded(), (std::set<cIVQMOccupant*>{near}));
    // If the cancelled task were still alive, these ticks would hand the building over a second
    // time and the count would exceed 1.
    for (int tick = 0; tick < 5; ++tick)
        Deliver(cVQMModelMaker::kAnimationTickMessage);
    EXPECT_EQ(mWired->Calls("load").size(), 1u);
    RemovePlaced();
}

TEST_F(ModelMakerWiring, ShownAndHiddenAnimatedOccupantsReachTheCoordinator)
{
    mWired->DoPostCityInit();
    const cVQMAnimationCoordinator* coordinator = mWired->GetAnimationCoordinator();
    ASSERT_NE(coordinator, nullptr);
    cJXAutoRefCount<cAnimatedTestOccupant> animated(new cAnimatedTestOccupant(40.0f, 40.0f));
    const Occupant plain = PlaceInCell(3, 3);
    Show(animated, true);
    Show(plain, true);
    // Both occupants were reported as shown, but only the animated one is tracked, hence 1 and not
    // 2.
    EXPECT_EQ(coordinator->GetTrackedCount(), 1);
    Show(animated, false);
    EXPECT_EQ(coordinator->GetTrackedCount(), 0);
    RemovePlaced();
}
