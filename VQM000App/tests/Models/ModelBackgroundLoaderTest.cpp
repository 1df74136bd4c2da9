/*
 * Steps the background loader by hand on one thread, so that cell counts come out exact. Start
 * opens a load, ThreadFunction walks the cells and HandleMainThreadMessages hands the waiting ones
 * to the recording client; between these calls the tests look at visited cells, open tasks and the
 * pause count. Where a test changes the tuning or the resource manager, it shuts the loader down
 * and initialises it again before the next Start. The last tests need no walk and check tuning
 * values, margins and the progress formula alone.
 */
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/tests/Models/BackgroundLoaderFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMRes/tests/RecordForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// A text tuning exemplar for the loader with the given property lines.
std::string LoaderTuningExemplar(const std::vector<std::string>& lines)
{
    std::string text = "EQZT1###\r\nParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\nPropCount=0x" +
                       std::to_string(lines.size()) + "\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

void PutLoaderTuning(cRecordForms& forms, const std::vector<std::string>& lines, int32 speed = 0)
{
    // The record has to be in place before the loader's Init or the tuning's Read. With the
    // default speed 0 it lands under instance 0x0B579C20.
    forms.Put({cVQMModelBackgroundLoaderTuning::kExemplarType,
               cVQMModelBackgroundLoaderTuning::kExemplarGroup,
               cVQMModelBackgroundLoaderTuning::ExemplarInstanceForSpeed(speed)},
              LoaderTuningExemplar(lines));
}
// A prop standing in the middle of city cell (1, 1).
class cLoaderCellProp : public cFakePropOccupant
{
public:
    void GetBoundingBox(float min[3], float max[3]) override
    {
        // With cells of 16 m, cell 1 spans 16 to 32 on both axes, so 20 to 28 touches no
        // neighbouring cell.
        const float low[3] = {20, 0, 20}, high[3] = {28, 5, 28};
        std::copy(low, low + 3, min);
        std::copy(high, high + 3, max);
    }
};
} // namespace

class ModelBackgroundLoaderTest : public BackgroundLoaderFixture
{
};

TEST_F(ModelBackgroundLoaderTest, AFocusOutsideTheRectangleFinishesAtOnce)
{
    // The occupant lies inside the rectangle but the focus x of 10 is past its edge at 5. The load
    // is therefore over without a single step: the client hears of zoom 3 and gets no occupant.
    PlaceInCell(3, 3);
    Start({2, 2, 5, 5}, {10, 3}, 3, 2);
    mLoader->ProcessBackgroundThreadToMainThreadCommunications();

    EXPECT_EQ(mClient.mCompleted, std::vector<int>{3});
    EXPECT_TRUE(mClient.mLoaded.empty());
    EXPECT_EQ(mLoader->GetVisitedCellCount(), 0u);
    EXPECT_EQ(mLoader->GetTaskCount(), 0u);
    EXPECT_FALSE(mLoader->IsSimulationPaused());
    EXPECT_EQ(mSimulator.mPauses, 0);
}

TEST_F(ModelBackgroundLoaderTest, AWalkHandsOverEveryOccupantOnceNearestFirstAndResumesTheSimulation)
{
    // The farthest occupant is placed first, so the expected order can only come from the distance
    // to the focus and not from the order of placing. Both rectangle corners count, which gives 5
    // × 5 = 25 cells.
    cIVQMOccupant* far = PlaceInCell(0, 0);
    cIVQMOccupant* near = PlaceInCell(3, 2);
    cIVQMOccupant* focus = PlaceInCell(2, 2);
    PlaceInCell(9, 9); // outside the rectangle
    Start({0, 0, 4, 4}, {2, 2}, 4, 3);

    mLoader->ThreadFunction();
    EXPECT_EQ(mLoader->GetVisitedCellCount(), 25u)
        << "the clock stands still, so the whole walk fits one step";
    mLoader->HandleMainThreadMessages();

    EXPECT_EQ(mClient.mLoaded, (std::vector<cIVQMOccupant*>{focus, near, far}));
    EXPECT_EQ(mClient.mViews.front(), std::make_pair(4, 3));
    EXPECT_EQ(mClient.mCompleted, std::vector<int>{4});
    EXPECT_FALSE(mLoader->IsSimulationPaused());
    EXPECT_EQ(mSimulator.mPauses, 0);
    EXPECT_EQ(mLoader->GetTaskCount(), 0u);
}

TEST_F(ModelBackgroundLoaderTest, TheSimulationStaysPausedWhileTheNearPartLoads)
{
    // 64 × 64 cells: the walk stops at 1000 waiting cells, progress still low.
    Start({0, 0, 63, 63}, {32, 32});
    // Of the 4096 cells one step takes 1000, the default limit on cells waiting for the main
    // thread. A single round of messages leaves progress below the default resume mark of 0.7, so
    // the one pause is still held.
    mLoader->ThreadFunction();
    EXPECT_EQ(mLoader->GetVisitedCellCount(), 1000u);
    mLoader->HandleMainThreadMessages();
    EXPECT_TRUE(mLoader->IsSimulationPaused());
    EXPECT_EQ(mSimulator.mPauses, 1);

    RunToEnd();
    EXPECT_FALSE(mLoader->IsSimulationPaused());
    EXPECT_EQ(mSimulator.mPauses, 0);
    EXPECT_EQ(mClient.mCompleted.size(), 1u);
}

TEST_F(ModelBackgroundLoaderTest, ARefocusDropsCellsNotYetHandedOver)
{
    cIVQMOccupant* oldFocus = PlaceInCell(10, 10);
    cIVQMOccupant* newFocus = PlaceInCell(50, 50);
    Start({0, 0, 63, 63}, {10, 10});
    mLoader->ThreadFunction();
    // Without visited cells the zero after the refocus would prove nothing. No messages are
    // handled in between, so the cell at (10, 10) may have been walked but its occupant has not
    // reached the client.
    ASSERT_GT(mLoader->GetVisitedCellCount(), 0u);

    VQMRect<int> rect{0, 0, 63, 63};
    VQMPoint<int> focus{50, 50};
    mLoader->RefocusLoadToNewViewLocation(rect, focus);
    EXPECT_EQ(mLoader->GetVisitedCellCount(), 0u);
    RunToEnd();

    ASSERT_EQ(mClient.mLoaded.size(), 2u);
    EXPECT_EQ(mClient.mLoaded.front(), newFocus);
    // The old focus is walked a second time from the new centre and now comes last. The refocus
    // continues the same load, hence one completion.
    EXPECT_EQ(mClient.mLoaded.back(), oldFocus);
    EXPECT_EQ(mClient.mCompleted.size(), 1u);
}

TEST_F(ModelBackgroundLoaderTest, ACancelDropsEverythingAndSuspendingHoldsTheWalk)
{
    PlaceInCell(1, 1);
    Start({0, 0, 3, 3}, {1, 1});
    // A step during suspension returns without visiting a cell; after resuming, one step covers
    // all 4 × 4 = 16.
    mLoader->SuspendLoading();
    mLoader->ThreadFunction();
    EXPECT_EQ(mLoader->GetVisitedCellCount(), 0u);
    mLoader->ResumeLoading();
    mLoader->ThreadFunction();
    EXPECT_EQ(mLoader->GetVisitedCellCount(), 16u);

    // The cells are walked but not yet handed over, so the cancel has to empty the waiting list as
    // well as the task list. Otherwise the occupant at (1, 1) would still reach the client.
    mLoader->CancelAllLoadTasks();
    EXPECT_EQ(mLoader->GetVisitedCellCount(), 0u);
    EXPECT_EQ(mLoader->GetTaskCount(), 0u);
    mLoader->HandleMainThreadMessages();
    EXPECT_TRUE(mClient.mLoaded.empty());
}

TEST_F(ModelBackgroundLoaderTest, ALoadCancelledBeforeItsNoticeIsHandledNeverCompletes)
{
    PlaceInCell(1, 1);
    Start({0, 0, 3, 3}, {1, 1});
    // The bound of ten steps turns a walk that does not end into a failed assertion instead of a
    // hang. The task count drops to zero on the stepping side, while the completion still waits
    // for the main thread.
    for (int step = 0; step < 10 && mLoader->GetTaskCount() > 0; ++step)
        mLoader->ThreadFunction();
    ASSERT_EQ(mLoader->GetTaskCount(), 0u) << "the walk finished and queued its notice";
    mLoader->CancelAllLoadTasks();
    mLoader->HandleMainThreadMessages();
    EXPECT_TRUE(mClient.mCompleted.empty());
    EXPECT_FALSE(mLoader->IsSimulationPaused()) << "the simulation still resumes";
    EXPECT_EQ(mSimulator.mPauses, 0);

    // A load started after the cancel completes as usual.
    Start({0, 0, 3, 3}, {1, 1});
    RunToEnd();
    EXPECT_EQ(mClient.mCompleted.size(), 1u);
}

TEST_F(ModelBackgroundLoaderTest, TheWorldModelPropertyCountsByItsPresenceAsForTheModelMaker)
{
    constexpr uint32 kType = 0x5AD0E817, kGroup = 0xBADB57F1;
    cJXAutoRefCount<cFakePropOccupant> prop(new cLoaderCellProp);
    prop->SetOrientation(1);
    cIKZPropertyHolder* holder = prop->AsPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kModelKeyBase,
                                      std::vector<uint32>{kType, kGroup, 0x1000});
    // Present, though false.
    cKZPropertyHelp::SetPropertyValue(holder, 0xE83A081D, false);
    ASSERT_TRUE(mManager->InsertOccupant(static_cast<cIVQMOccupant*>(prop), 0));
    const uint32 world = cVQMModelMakerUtility::GetModelInstanceID(prop, 2, 1, 1, true, nullptr, nullptr);
    // The two IDs must differ, or the final comparison could not tell whether the false property
    // was taken as present.
    ASSERT_NE(world, cVQMModelMakerUtility::GetModelInstanceID(prop, 2, 1, 1, false, nullptr, nullptr));

    cJXAutoRefCount<cRecordingResourceManager> resources(new cRecordingResourceManager);
    WL::spRM = resources;
    // The restart comes after the resource manager is exchanged, and the shutdown further down
    // comes before it is cleared, so the loader is never running across a change of manager.
    mLoader->Shutdown();
    mLoader->Init(&mClient);
    Start({0, 0, 3, 3}, {1, 1});
    RunToEnd();
    mLoader->Shutdown();
    WL::spRM = nullptr;
    mLoader->Init(&mClient);
    mManager->RemoveOccupant(static_cast<cIVQMOccupant*>(prop), false, 0);

    // Requests for other kinds of resource are recorded too and are left out by type and group.
    // Comparing the whole list also demands that the model was asked for exactly once.
    std::vector<uint32> models;
    for (const cHBPersistResourceKey& key : resources->mAsked)
        if (key.type == kType && key.group == kGroup)
            models.push_back(key.instance);
    EXPECT_EQ(models, std::vector<uint32>{world});
}

TEST_F(ModelBackgroundLoaderTest, WithLoadingDisabledEveryCellIsHandedOverAtNoCost)
{
    // Ten of the 100 cells are occupied, all in the row z = 0, and the focus (0, 0) is one of
    // them. When enabled, that first cell alone spends the budget and ends the step at one visited
    // cell.
    for (int x = 0; x < 10; ++x)
        PlaceInCell(x, 0);
    // No time per step beyond the first budget: the budget alone bounds a step.
    const std::string noTime = "0x0B579C21:{\"step\"}=Float32:4:{0,0,2,0}";
    struct tCase
    {
        const char* name;
        std::vector<std::string> lines;
        size_t cellsInFirstStep;
    };
    const tCase cases[] = {
        {"enabled: one occupied cell uses the budget", {noTime}, 1},
        {"disabled: nothing costs", {noTime, "0x0B579C20:{\"on\"}=Bool:0:{False}"}, 100},
    };
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        cRecordForms forms;
        PutLoaderTuning(forms, test.lines);
        mLoader->Shutdown();
        mLoader->Init(&mClient);
        // The client is emptied in place, since the loader was just given its address. Without
        // this the second case would count the occupants of the first.
        mClient = {};
        Start({0, 0, 9, 9}, {0, 0});
        mLoader->ThreadFunction();
        EXPECT_EQ(mLoader->GetVisitedCellCount(), test.cellsInFirstStep);
        RunToEnd();
        EXPECT_EQ(mClient.mLoaded.size(), 10u);
        EXPECT_EQ(mClient.mCompleted.size(), 1u);
    }
}

TEST_F(ModelBackgroundLoaderTest, TuningTakesWholeZoomTablesAndKeepsTheRestAtDefaults)
{
    struct tCase
    {
        const char* name;
        std::vector<std::string> lines;
        std::array<uint32, 5> margins;
        float resume;
        uint32 maxVisited;
    };
    // A margin table is taken only with one entry for each of the five zooms; a shorter one is
    // dropped whole, not merged with the defaults. A negative resume progress is raised to 0, and
    // 0x20 waiting cells read as 32.
    const tCase cases[] = {
        {"no exemplar", {}, {8, 8, 6, 6, 4}, 0.7f, 1000},
        {"five margins", {"0x0B579C28:{\"m\"}=Uint32:5:{1,2,3,4,5}"}, {1, 2, 3, 4, 5}, 0.7f, 1000},
        {"four margins are ignored", {"0x0B579C28:{\"m\"}=Uint32:4:{1,2,3,4}"}, {8, 8, 6, 6, 4}, 0.7f, 1000},
        {"negative resume progress", {"0x0B579C2B:{\"r\"}=Float32:0:{-2}"}, {8, 8, 6, 6, 4}, 0.0f, 1000},
        {"waiting cells", {"0x0B579C2A:{\"w\"}=Uint32:0:{0x00000020}"}, {8, 8, 6, 6, 4}, 0.7f, 32},
    };
    for (const tCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        cRecordForms forms;
        // An empty list puts no record at all, which tests a missing exemplar rather than one
        // without properties.
        if (!test.lines.empty())
            PutLoaderTuning(forms, test.lines);
        cVQMModelBackgroundLoaderTuning tuning;
        tuning.Read(0);
        EXPECT_EQ(tuning.mMarginCells, test.margins);
        EXPECT_FLOAT_EQ(tuning.mResumeProgress, test.resume);
        EXPECT_EQ(tuning.mMaxVisitedCells, test.maxVisited);
        // No row sets the step time, so the default curve has to give the same limit in each of
        // them.
        EXPECT_FLOAT_EQ(tuning.StepTimeLimit(0.5f), 16384.0f);
    }
}

TEST_F(ModelBackgroundLoaderTest, EachSpeedReadsItsOwnExemplar)
{
    // The speed is added to the base instance, and speed 4 falls back to the record of speed 0.
    EXPECT_EQ(cVQMModelBackgroundLoaderTuning::ExemplarInstanceForSpeed(0), 0x0B579C20u);
    EXPECT_EQ(cVQMModelBackgroundLoaderTuning::ExemplarInstanceForSpeed(1), 0x0B579C21u);
    EXPECT_EQ(cVQMModelBackgroundLoaderTuning::ExemplarInstanceForSpeed(3), 0x0B579C23u);
    EXPECT_EQ(cVQMModelBackgroundLoaderTuning::ExemplarInstanceForSpeed(4), 0x0B579C20u);
}

TEST_F(ModelBackgroundLoaderTest, ExpandingGrowsEverySideByTheZoomsMargin)
{
    VQMRect<int> rect{10, 20, 30, 40};
    // Zoom 4 has a default margin of 4 cells: the low sides go from 10 and 20 to 6 and 16, the
    // high sides from 30 and 40 to 34 and 44.
    mLoader->ExpandLoadRect(rect, 4);
    EXPECT_EQ(rect.x1, 6);
    EXPECT_EQ(rect.z1, 16);
    EXPECT_EQ(rect.x2, 34);
    EXPECT_EQ(rect.z2, 44);
}

TEST(ModelBackgroundLoaderProgress, ANegativeSquareCountsAsNoProgress)
{
    struct tCase
    {
        int32 ring;
        size_t visited;
        int32 visible;
        float progress;
    };
    // The rows fit floor(sqrt((2 × ring)² − visited)) / (visible + 1), with a negative difference
    // taken as zero before the root. For ring 3 with 20 visited and 9 visible: 36 − 20 = 16, root
    // 4, 4 / 10 = 0.4.
    const tCase cases[] = {
        {0, 1, 10, 0.0f},  // the focus cell alone
        {1, 9, 10, 0.0f},  // more cells than the square
        {2, 16, 3, 0.0f},  // exactly the square
        {3, 20, 9, 0.4f},  // floor(sqrt(16)) / 10
        {10, 0, 19, 1.0f}, // 20 / 20
    };
    for (const tCase& test : cases)
        EXPECT_FLOAT_EQ(cVQMModelBackgroundLoader::ProgressOf(test.ring, test.visited, test.visible),
                        test.progress)
            << test.ring << " " << test.visited;
}
