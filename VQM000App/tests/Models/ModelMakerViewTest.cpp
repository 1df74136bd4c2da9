/*
 * Sends the model maker zoom, rotation, scroll, save, idle and filter messages and checks its view
 * state against the calls written down in mCalls. A view change starts a load, which then stays
 * under way until the maker is told that it is complete. Later scrolls can only move the focus of
 * that load. Where a test walks a table of rows on one maker, state carries over from row to row,
 * so the order of the rows matters.
 */
#include "VQM000App/tests/Models/ModelMakerFixture.h"

namespace
{
cJXAutoRefCount<cQ3DTextureBinding> MakeTexture()
{
    // Static, so that the ID array outlives the binding however the binding keeps it.
    static const uint32 kTextureIDs[] = {1};
    return cJXAutoRefCount<cQ3DTextureBinding>(new cQ3DTextureBinding(kTextureIDs, 1, nullptr));
}
} // namespace

class ModelMakerView : public ModelMakerFixture
{
protected:
    void SetUp() override
    {
        ModelMakerFixture::SetUp();
        mMaker->DoPostCityInit();
        // Slot 0 serves as a marker: it is emptied only if a message was taken as a zoom change.
        mMaker->SetConditionTexture(0, mTexture);
    }

    // Moves the view's focus to the middle of a cell and scrolls there.
    void ScrollTo(int cellX, int cellZ)
    {
        // A cell is 16 units wide, so cell (3, 1) puts the focus at x 56 and z 24. The focus has
        // to be set before the message, whose handling works from it.
        mMaker->mFocus = {cellX * 16.0f + 8.0f, 0.0f, cellZ * 16.0f + 8.0f};
        Send(cVQMModelMaker::kViewScrolledMessage);
    }

    cJXAutoRefCount<cQ3DTextureBinding> mTexture = MakeTexture();
};

TEST_F(ModelMakerView, AZoomOrRotationMessageWithEqualValuesDoesNothing)
{
    ChangeView(2, 1, 2, 1);
    EXPECT_FALSE(mMaker->HasViewChanged());
    EXPECT_TRUE(mMaker->mCalls.empty());
    EXPECT_EQ(mMaker->GetConditionTexture(0), mTexture);
    // -1 is the zoom before the first accepted change; the 2 in the ignored message is not taken
    // over.
    EXPECT_EQ(mMaker->GetCurrentZoom(), -1);
}

TEST_F(ModelMakerView, AZoomChangeEmptiesTheConditionTexturesARotationChangeKeepsThem)
{
    const struct
    {
        int oldZoom, oldRotation, newZoom, newRotation;
        // True whenever the zoom differs. The third row changes both values, and there the zoom
        // decides.
        bool emptied;
    } changes[] = {{1, 0, 2, 0, true}, {2, 0, 2, 3, false}, {2, 3, 3, 1, true}};
    for (const auto& change : changes)
    {
        // An earlier row may have emptied the slot, so it is filled again before each change.
        mMaker->SetConditionTexture(0, mTexture);
        ChangeView(change.oldZoom, change.oldRotation, change.newZoom, change.newRotation);
        EXPECT_EQ(mMaker->GetConditionTexture(0) == nullptr, change.emptied) << change.newZoom;
        EXPECT_EQ(mMaker->GetCurrentZoom(), change.newZoom);
        EXPECT_EQ(mMaker->GetCurrentRotation(), change.newRotation);
        EXPECT_EQ(mMaker->GetPreviousZoom(), change.oldZoom);
        EXPECT_TRUE(mMaker->IsLoading());
    }
}

TEST_F(ModelMakerView, ABackgroundLoadFollowsTheFocusOnlyBeyondFourCells)
{
    ChangeView(1, 0, 2, 0);
    ASSERT_EQ(mMaker->Calls("start").size(), 1u);
    ASSERT_EQ(mMaker->GetLastFocus(), (VQMPoint<int>{0, 0}));
    // The distance is the sum of the steps along both axes: 3 + 1 = 4 is still within the limit.
    ScrollTo(3, 1);
    EXPECT_TRUE(mMaker->Calls("refocus").empty());
    // 2 + 3 = 5 steps from (0, 0) is beyond the limit, although neither axis alone exceeds 4.
    ScrollTo(2, 3);
    EXPECT_EQ(mMaker->Calls("refocus").size(), 1u);
    EXPECT_EQ(mMaker->GetLastFocus(), (VQMPoint<int>{2, 3}));
    // Measured from the new focus: back by 4 is not enough.
    ScrollTo(0, 1);
    EXPECT_EQ(mMaker->Calls("refocus").size(), 1u);
}

TEST_F(ModelMakerView, ScrollingDefersTheViewChangeToItsEnd)
{
    Send(cVQMModelMaker::kScrollBeginMessage);
    // Twenty steps from the origin would be far enough for a refocus; the open scroll alone holds
    // everything back.
    ScrollTo(10, 10);
    EXPECT_FALSE(mMaker->HasViewChanged());
    EXPECT_TRUE(mMaker->mCalls.empty());
    Send(cVQMModelMaker::kScrollEndMessage);
    EXPECT_TRUE(mMaker->HasViewChanged());
    // No load was under way, so the scroll's end starts one.
    EXPECT_EQ(mMaker->Calls("start").size(), 1u);
    EXPECT_TRUE(mMaker->IsLoading());
    mMaker->LoadForZoomLevelCompleted(2);
    EXPECT_FALSE(mMaker->IsLoading());
}

// A save under way cancels the background load and reloads at once.
TEST_F(ModelMakerView, AViewChangeDuringASaveDoesNotStartABackgroundLoad)
{
    Send(cVQMModelMaker::kPreSaveMessage);
    ChangeView(1, 0, 2, 0);
    EXPECT_TRUE(mMaker->Calls("start").empty());
    EXPECT_FALSE(mMaker->IsLoading());
    Send(cVQMModelMaker::kPostSaveMessage);
    EXPECT_FALSE(mMaker->IsSaving());
}

TEST_F(ModelMakerView, UnloadingRunsOnlyAfterAViewChangeAndWithLittleMemoryLeft)
{
    const struct
    {
        const char* what;
        bool changeView, memoryKnown;
        uint32 available;
        // The running total of collections, not the number for this row. 32 MB left raises it to 1
        // and 33 MB does not, so the limit includes 32. Unknown memory is treated like little
        // memory and raises it to 2.
        int collections;
    } idles[] = {
        {"no view change", false, true, 16, 0},  {"view changed, 32 MB left", true, true, 32, 1},
        {"no change since", false, true, 16, 1}, {"view changed, 33 MB left", true, true, 33, 1},
        {"checked already", false, true, 16, 1}, {"memory unknown", true, false, 0, 2},
    };
    // Moves on with each change, so that old and new zoom always differ and the message is not
    // ignored as equal.
    int zoom = 0;
    for (const auto& idle : idles)
    {
        mMaker->mbMemoryKnown = idle.memoryKnown;
        mMaker->mAvailableMiB = idle.available;
        if (idle.changeView)
        {
            ChangeView(zoom, 0, zoom + 1, 0);
            ++zoom;
        }
        Send(cVQMModelMaker::kIdleMessage);
        EXPECT_EQ(mResources->mCollections, idle.collections) << idle.what;
        // An idle message uses up the view change even when it collects nothing. That is why the
        // row after the one with 33 MB does not collect, though only 16 MB are left.
        EXPECT_FALSE(mMaker->HasViewChanged()) << idle.what;
    }
}

TEST_F(ModelMakerView, TheLoadRadiusFollowsPhysicalMemory)
{
    const struct
    {
        bool known;
        uint32 totalMiB;
        // Half the memory in MiB, halved again per zoom level, but not below 6: 32 gives 16, 8,
        // then 6 in place of 4, 2 and 1. With unknown memory the radius is 256 at every zoom.
        std::array<int32, 5> radius;
    } machines[] = {
        {true, 1024, {512, 256, 128, 64, 32}},
        {true, 32, {16, 8, 6, 6, 6}},
        {false, 0, {256, 256, 256, 256, 256}},
    };
    for (const auto& machine : machines)
    {
        cJXAutoRefCount<cRecordingModelMaker> maker(new cRecordingModelMaker);
        // The memory figures are set before Init, so they are in place whenever the radii are
        // worked out.
        maker->mbMemoryKnown = machine.known;
        maker->mTotalMiB = machine.totalMiB;
        maker->Init();
        for (int zoom = 0; zoom < 5; ++zoom)
            EXPECT_EQ(maker->GetLoadRadius(zoom), machine.radius[size_t(zoom)]) << machine.totalMiB;
        maker->Shutdown();
    }
}

TEST_F(ModelMakerView, AViewFilterChangeShowsWhatTheNewFilterAccepts)
{
    Occupant occupant = MakeOccupant();
    occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
    ASSERT_TRUE(mOccupants->InsertOccupant(occupant, 0));
    // Drops what the insertion recorded, leaving only the calls caused by the filter change.
    mMaker->mCalls.clear();
    const int redisplays = mTerrain.mRedisplays;
    cVQMViewFilterInformation everything;
    everything.mpFilter = mMaker->GetModelTypeFilter();
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMModelMaker::kViewFilterChangedMessage);
    message->SetVoid2(&everything);
    mMaker->DoMessage(message);
    EXPECT_EQ(mMaker->GetViewFilter(), everything.mpFilter);
    EXPECT_TRUE(occupant->IsFlagSet(cIVQMOccupant::kFlagShown));
    // Terrain hiding is redone once for the whole city, not per occupant.
    EXPECT_EQ(mTerrain.mRedisplays, redisplays + 1);
    EXPECT_EQ(mMaker->Calls("animate"),
              (std::vector<cRecordingModelMaker::Call>{{"animate", occupant, true}}));
    // The same filter again changes nothing.
    mMaker->mCalls.clear();
    mMaker->DoMessage(message);
    EXPECT_TRUE(mMaker->mCalls.empty());
    mOccupants->RemoveOccupant(occupant, false, 0);
}
