/*
 * Reads tutorial tasks from short Lua scripts and checks both what they hold and what running them
 * does to the camera, the simulation, the cell marker and fires. Whole and Action put the script
 * text together, and Task runs it and reads one task from it. The function_index of the action
 * gives the task its kind, which decides how its buttons and cells are treated. A running task
 * reaches the city through the WL pointers, which the fixture aims at fakes that note what was
 * asked of them. Effects, lots and disasters are hooked up only in the tests about them, and
 * unhooked there.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "KZLua/cKZLua.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialTask.h"
#include "VQMAdvisors/tests/TutorialTaskScript.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/RecordingFireManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Notes where the view is sent.
class cNotedCamera : public cIVQMCameraControl
{
public:
    int GetZoom() const override { return 0; }
    // Like the getter below, leaves the caller's variables untouched.
    void GetViewportSize(int&, int&) const override {}
    void GetViewTargetPosition(cQ3DVector3&) const override {}
    // Notes the target exactly as given, with no clamping, so a test sees each move the task asks
    // for, and an empty list means that the view was left alone.
    bool SetViewTargetPosition(const cQ3DVector3& target) override
    {
        mTargets.push_back(target);
        return true;
    }
    bool SetViewTargetVelocity(const cQ3DVector3&) override { return true; }
    bool SetZoom(float) override { return true; }
    bool SetRotation(int) override { return true; }

    std::vector<cQ3DVector3> mTargets;
};

class cCameraRender : public cUncounted<cNullVQM3DRender>
{
public:
    cIVQMCameraControl* GetCameraControl() override { return &mCamera; }
    cNotedCamera mCamera;
};

// A 64-cell city with a simulator, a camera and a situation indicator.
class cTaskCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return 64; }
    int32 CellCountZ() const override { return 64; }
    // The last cell inside is 63; 64 is already out, which the tests of clipped grids and of a
    // camera at cell 70 rely on.
    bool CellIsInBounds(int x, int z) const override { return x >= 0 && z >= 0 && x < 64 && z < 64; }
    cIVQMCitySituationManager* GetCitySituationManager() const override { return &mSituations; }

    // Mutable because the getter is const yet has to hand out a pointer through which the
    // indicator can be changed.
    mutable cUncounted<cNullVQMCitySituationManager> mSituations;
};

// One building, on the lot of one cell.
class cOneBuildingLots : public cUncounted<cNullVQMLotManager>
{
public:
    class cBuilding : public cUncounted<cNullVQMBuildingOccupant>
    {
    public:
        // A marker address that is only compared, never used as an object. The fire test looks for
        // the same one.
        cIVQMOccupant* AsOccupant() override { return StandIn<cIVQMOccupant>(3); }
    };
    class cBuiltLot : public cUncounted<cNullVQMLot>
    {
    public:
        cIVQMBuildingOccupant* GetBuilding() const override { return &mBuilding; }
        mutable cBuilding mBuilding;
    };

    // Null for every cell but one, so a search has to step over cells without a lot.
    cIVQMLot* GetLot(int x, int z, bool) override { return x == mX && z == mZ ? &mLot : nullptr; }

    // Inside the cells of the fire test, 10 to 14 by 20 to 24, but one cell off their centre at
    // (12, 22). Looking at the centre alone would not find the building.
    int mX = 12;
    int mZ = 21;
    cBuiltLot mLot;
};

class TutorialTask : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mLua->AddRef();
        mLua->Open(0x7E);
        // The simulator can be reached through the city as well as through WL::spSimulator, and
        // both ways must lead to the same fake.
        mCity.mpSimulator = &mSimulator;
        WL::spCity = &mCity;
        WL::spSimulator = &mSimulator;
        WL::spRenderer = &mRender;
        WL::spTerrain = &mCity.mTerrain;
    }
    void TearDown() override
    {
        WL::spCity = nullptr;
        WL::spSimulator = nullptr;
        WL::spRenderer = nullptr;
        WL::spTerrain = nullptr;
        // Closed while the fixture still holds its reference, which is dropped last.
        mLua->Close();
        mLua->Release();
    }

    cJXAutoRefCount<cVQMTutorialTask> Task(const std::string& tasks, int32 index = 1)
    {
        return ReadTutorialTask(mLua, tasks, index);
    }
    static std::string Whole(const std::string& rest, const std::string& numbers = "cameraX = 3, cameraZ = 4")
    {
        return WholeTutorialTask(rest, numbers);
    }
    // A comma follows the kind, so `cells` may be empty, since Lua accepts a trailing comma.
    // `more` is joined straight on and has to begin with its own comma.
    static std::string Action(int kind, const std::string& cells, const std::string& more = "")
    {
        return "task_action = { function_index = " + std::to_string(kind) + ", " + cells + more + " }";
    }

    TestFramework mFramework;
    cKZLua* mLua = new cKZLua;
    cTaskCity mCity;
    cFakeSimulator mSimulator;
    cCameraRender mRender;
};

// The table has one task, so 2, 0 and -1 all miss it. Init still reports success, as
// ReadTutorialTask expects; the task just stays invalid with kind 0, a region starting at -1 and
// nothing to execute.
TEST_F(TutorialTask, AnIndexBeyondTheTableGivesAnEmptyTask)
{
    for (const int32 index : {2, 0, -1})
    {
        cJXAutoRefCount<cVQMTutorialTask> task = Task(
            Whole("instruction_msg = 'text@1', " + Action(1, "startX = 1, startZ = 1, endX = 2, endZ = 2")),
            index);
        EXPECT_FALSE(task->IsValid()) << index;
        EXPECT_EQ(task->GetWhichFunction(), 0) << index;
        EXPECT_EQ(task->GetInstructionMsg().Strlen(), 0u) << index;
        EXPECT_EQ(task->GetRegion().x1, -1) << index;
        EXPECT_FALSE(task->ExecuteTask()) << index;
    }
}

TEST_F(TutorialTask, ReadsAWholeTask)
{
    cJXAutoRefCount<cVQMTutorialTask> task = Task(Whole(
        "instruction_msg = 'text@0x0000002A', try_again_msg = 'text@42', congratulation_msg = 'Bien joué', "
        "decal_color = 'selection_blue', target_buttons = { 'a1', '0xB2' }, " +
        Action(3, "startX = 10, startZ = 11, endX = 12, endZ = 13", ", extraData = 7, target_guid = 'c3'")));
    EXPECT_TRUE(task->IsValid());
    EXPECT_EQ(task->GetWhichFunction(), 3);
    // The far corner is kept as the script gives it; only the marker adds one to it.
    EXPECT_EQ(task->GetRegion(), (VQMRect<int>{10, 11, 12, 13}));
    EXPECT_EQ(task->GetExtraData(), 7);
    EXPECT_EQ(task->GetTargetGUID(), 0xC3u);
    EXPECT_EQ(task->GetZoomLevel(), 2);
    EXPECT_EQ(task->GetWindowOffsetX(), 5);
    EXPECT_EQ(task->GetWindowOffsetY(), 6);
    // The script states the opposite: no_edge_scroll = 1 forbids scrolling.
    EXPECT_FALSE(task->IsEdgeScrollingAllowed());
    // Button IDs are hexadecimal strings, with or without 0x and in either case.
    EXPECT_EQ(task->GetEnableButtonList(), (std::vector<uint32>{0xA1, 0xB2}));
    EXPECT_TRUE(task->HasButtonGUID(0xB2));
    // The target of a kind 3 task stays out of the button list; a kind 4 task puts it in.
    EXPECT_FALSE(task->HasButtonGUID(0xC3));
    // The catalogue item is the first button of the list.
    EXPECT_EQ(task->GetCatalogButtonItemID(), 0xA1u);
    // No text database here: each text shows its script value, marked.
    EXPECT_STREQ(task->GetTryAgainMsg().ToChar(), "***_NOT_IN_TEXT_DATABASE_*** text@42");
    EXPECT_STREQ(task->GetCongratulationMsg().ToChar(), "***_NOT_IN_TEXT_DATABASE_*** Bien joué");
}

// The digits after "text@" are decimal in 42 but hexadecimal in 12345678, which has eight of them
// and no prefix. -1 wraps to 0xFFFFFFFF. A value without a readable number, or with a capital in
// "Text@", gives instance 0.
TEST_F(TutorialTask, TextValuesNameTheirResourceInEveryForm)
{
    const struct
    {
        const char* value;
        uint32 instance;
    } cases[] = {
        {"text@0x0000002A", 42},
        {"text@0x2a", 42},
        {"text@0000002a", 42},
        {"text@42", 42},
        {"text@12345678", 0x12345678},
        {"text@0xFFFFFFFF", 0xFFFFFFFF},
        {"text@-1", 0xFFFFFFFF},
        {"text@", 0},
        {"words", 0},
        {"Text@42", 0},
        {"text@x", 0},
    };
    for (const auto& check : cases)
    {
        cTutorialString text;
        text.FromScriptText(check.value, 3);
        cHBPersistResourceKey key;
        text.GetKey(key);
        // Type and group are the same for every value, even for plain words; only the instance
        // varies.
        EXPECT_EQ(key, (cHBPersistResourceKey{cTutorialString::kTextType, cTutorialString::kTextGroup,
                                              check.instance}))
            << check.value;
    }
}

TEST_F(TutorialTask, AMissingNumberStopsTheRestOfTheTask)
{
    // Six of the seven numbers are there and csi is not. Colour, buttons and action come after the
    // numbers, so none of them is read, although the script gives them correctly.
    cJXAutoRefCount<cVQMTutorialTask> task =
        Task("{ zoomLevel = 1, cameraX = 1, cameraZ = 1, window_offsetX = 0, window_offsetY = 0, "
             "no_edge_scroll = 0, "
             "decal_color = 'x', target_buttons = { 'a1' }, " +
             Action(1, "startX = 1, startZ = 1, endX = 2, endZ = 2") + " }");
    EXPECT_EQ(task->GetWhichFunction(), 0);
    EXPECT_EQ(task->GetRegion().x1, -1);
    EXPECT_TRUE(task->GetEnableButtonList().empty());
    // Numbers beyond 32 bits count as missing.
    task =
        Task(Whole(Action(1, "startX = 1, startZ = 1, endX = 2, endZ = 2"), "cameraX = 1e300, cameraZ = 0"));
    EXPECT_EQ(task->GetWhichFunction(), 0);
}

// The outer button list is ignored for this kind: 'a1' does not show up beside 'b2'. Such a task
// has nothing to execute, so ExecuteTask returns false.
TEST_F(TutorialTask, AKindZeroTaskReadsItsButtonsFromItsAction)
{
    cJXAutoRefCount<cVQMTutorialTask> task = Task(
        Whole("target_buttons = { 'a1' }, task_action = { function_index = 0, target_buttons = { 'b2' } }"));
    EXPECT_EQ(task->GetEnableButtonList(), (std::vector<uint32>{0xB2}));
    EXPECT_FALSE(task->ExecuteTask());
}

// The target goes ahead of the listed buttons and is the only one that handleButtons accepts.
// Without a target no zero is put into the list, and button 0 does not pass for the missing
// target.
TEST_F(TutorialTask, AButtonTaskPutsItsTargetFirst)
{
    cJXAutoRefCount<cVQMTutorialTask> task =
        Task(Whole("target_buttons = { 'a1' }, " + Action(4, "startX = 0, startZ = 0, endX = 0, endZ = 0",
                                                          ", extraData = 1, target_guid = '0xC988BC79'")));
    EXPECT_EQ(task->GetEnableButtonList(), (std::vector<uint32>{0xC988BC79, 0xA1}));
    EXPECT_TRUE(task->handleButtons(0xC988BC79));
    EXPECT_FALSE(task->handleButtons(0xA1));
    task = Task(Whole("target_buttons = { 'a1' }, " +
                      Action(4, "startX = 0, startZ = 0, endX = 0, endZ = 0", ", extraData = 1")));
    EXPECT_EQ(task->GetEnableButtonList(), (std::vector<uint32>{0xA1}));
    EXPECT_FALSE(task->handleButtons(0));
}

// Cells 10 to 20 make 11 entries in one row. Both ends count as covered from the start, which
// leaves 11 to 19, and the job is finished by the last of these nine.
TEST_F(TutorialTask, AHorizontalRoadStartsWithItsEndsCovered)
{
    cJXAutoRefCount<cVQMTutorialTask> task =
        Task(Whole(Action(2, "startX = 10, startZ = 5, endX = 20, endZ = 5")));
    ASSERT_EQ(task->GetGridJob().size(), 1u);
    ASSERT_EQ(task->GetGridJob()[0].size(), 11u);
    EXPECT_FALSE(task->IsVertical());
    EXPECT_TRUE(task->GetGridJob()[0].front().done);
    EXPECT_TRUE(task->GetGridJob()[0].back().done);
    // Cells off the line, past its end or in the next row, change nothing.
    EXPECT_FALSE(task->checkGridDataJobFinished(21, 5));
    EXPECT_FALSE(task->checkGridDataJobFinished(15, 6));
    for (int32 x = 11; x < 19; ++x)
        EXPECT_FALSE(task->checkGridDataJobFinished(x, 5)) << x;
    // Covering 18 again must not stand in for 19, the one cell still open.
    EXPECT_FALSE(task->checkGridDataJobFinished(18, 5));
    EXPECT_TRUE(task->checkGridDataJobFinished(19, 5));
}

TEST_F(TutorialTask, GridJobsFollowTheLineAndStayInsideTheCity)
{
    cJXAutoRefCount<cVQMTutorialTask> task =
        Task(Whole(Action(2, "startX = 3, startZ = 1, endX = 4, endZ = 6")));
    // Two cells wide and six high, so the road runs along z. The grid is indexed by z first: six
    // rows of two.
    EXPECT_TRUE(task->IsVertical());
    ASSERT_EQ(task->GetGridJob().size(), 6u);
    // The end of a wide road is a whole row, so the second cell of the first row is covered too,
    // while the next row is still open.
    EXPECT_TRUE(task->GetGridJob().front()[1].done);
    EXPECT_FALSE(task->GetGridJob()[1][0].done);
    // Power lines start with nothing covered.
    task = Task(Whole(Action(17, "startX = 0, startZ = 0, endX = 1, endZ = 0")));
    // With no end covered beforehand, a line of two cells needs both of them.
    EXPECT_FALSE(task->checkGridDataJobFinished(0, 0));
    EXPECT_TRUE(task->checkGridDataJobFinished(1, 0));
    // A script asking for billions of cells gets the city's.
    task = Task(Whole(Action(17, "startX = -2000000000, startZ = 60, endX = 2000000000, endZ = 2000000000")));
    // Clipped to the city, z runs from 60 to 63, four rows, and x from 0 to 63, 64 cells in each.
    // Clipping has to come before the grid is built, or it would be far too large to hold.
    ASSERT_EQ(task->GetGridJob().size(), 4u);
    EXPECT_EQ(task->GetGridJob()[0].size(), 64u);
    // Column 64 is just outside the clipped grid and must not be looked up in it.
    EXPECT_FALSE(task->checkGridDataJobFinished(64, 60));
    // Other kinds have no job and any cell will do.
    task = Task(Whole(Action(1, "startX = 0, startZ = 0, endX = 1, endZ = 1")));
    EXPECT_TRUE(task->GetGridJob().empty());
    EXPECT_TRUE(task->checkGridDataJobFinished(50, 50));
}

// A camera cell with a zero in it counts as not given, and the centre of the task's cells takes
// its place. For cells 0 to 1 the centre is 0 in whole numbers, which does not move the view
// either.
TEST_F(TutorialTask, TheCameraGoesToTheTaskOrTheCentreOfItsCells)
{
    Task(Whole(Action(1, "startX = 0, startZ = 0, endX = 1, endZ = 1"), "cameraX = 0, cameraZ = 0"))
        ->ExecuteTask();
    EXPECT_TRUE(mRender.mCamera.mTargets.empty());
    Task(Whole(Action(1, "startX = 0, startZ = 0, endX = 1, endZ = 1"), "cameraX = 0, cameraZ = 9"))
        ->ExecuteTask();
    EXPECT_TRUE(mRender.mCamera.mTargets.empty());
    Task(Whole(Action(1, "startX = 10, startZ = 20, endX = 13, endZ = 23"), "cameraX = 0, cameraZ = 0"))
        ->ExecuteTask();
    ASSERT_EQ(mRender.mCamera.mTargets.size(), 1u);
    // The centre of 10 to 13 is 11.5, cut to 11, and that of 20 to 23 is 21. At 16 units a cell
    // the target is (176, 336).
    EXPECT_EQ(mRender.mCamera.mTargets[0].x, 11 * 16.0f);
    EXPECT_EQ(mRender.mCamera.mTargets[0].z, 21 * 16.0f);
    // A cell outside the city moves nothing.
    Task(Whole(Action(1, "startX = 0, startZ = 0, endX = 1, endZ = 1"), "cameraX = 70, cameraZ = 3"))
        ->ExecuteTask();
    EXPECT_EQ(mRender.mCamera.mTargets.size(), 1u);
}

// EndTask may come before ExecuteTask and may be repeated; it succeeds each time and releases only
// what the task holds.
TEST_F(TutorialTask, ALotTaskHoldsTheSimulationAndTheIndicatorUntilItEnds)
{
    cJXAutoRefCount<cVQMTutorialTask> task =
        Task(Whole(Action(5, "startX = 0, startZ = 0, endX = 1, endZ = 1")));
    EXPECT_TRUE(task->EndTask());
    EXPECT_TRUE(task->ExecuteTask());
    // Run twice on purpose: the hold is taken once, so the single EndTask below is enough to let
    // the simulation go.
    EXPECT_TRUE(task->ExecuteTask());
    EXPECT_TRUE(mSimulator.IsHiddenPaused());
    EXPECT_FALSE(mCity.mSituations.mbCSIVisible);
    EXPECT_TRUE(task->EndTask());
    EXPECT_FALSE(mSimulator.IsHiddenPaused());
    EXPECT_TRUE(mCity.mSituations.mbCSIVisible);
    EXPECT_TRUE(task->EndTask());
    EXPECT_FALSE(mSimulator.IsAnyPaused());
}

// The marker takes the cells with their far edges exclusive; a second
// marker replaces the first, and the end of the task takes it away.
TEST_F(TutorialTask, MarksItsCellsWithTheNamedEffect)
{
    // A local, so the pointer to it is cleared at the end of the test.
    cFakeEffectsManager effects;
    WL::spEffectsManager = &effects;
    cJXAutoRefCount<cVQMTutorialTask> task = Task(
        Whole("decal_color = 'selection_blue', " + Action(1, "startX = 4, startZ = 5, endX = 6, endZ = 9")));
    ASSERT_TRUE(task->ExecuteTask());
    ASSERT_EQ(effects.mMade.size(), 1u);
    // Refers to the effect itself and not to its place in mMade, so it can still be read after the
    // second marker makes the list grow.
    const cFakeVisualEffect& first = *effects.mMade[0];
    EXPECT_EQ(first.mName, "selection_blue");
    ASSERT_EQ(first.mFloatParams.size(), 1u);
    EXPECT_EQ(first.mFloatParams[0].first, 12u);
    // Cells 4 to 6 by 5 to 9 reach the effect as 4, 5, 7, 10: one is added to each far edge so
    // that the last row and column are covered.
    EXPECT_EQ(first.mFloatParams[0].second, (std::vector<float>{4, 5, 7, 10}));
    EXPECT_TRUE(first.mStarted);
    // Showing the hints makes a new effect and stops the old one, so there are never two markers
    // at once.
    EXPECT_TRUE(task->ShowHintsForUsers());
    ASSERT_EQ(effects.mMade.size(), 2u);
    EXPECT_FALSE(first.mStarted);
    EXPECT_TRUE(task->EndTask());
    EXPECT_FALSE(effects.mMade[1]->mStarted);
    EXPECT_EQ(effects.mMade[1]->mTransitions.back(), cIVQMVisualEffect::kTransitionHard);
    // Without a colour of its own a task uses the yellow selection; a task
    // whose numbers stopped early has none at all.
    Task(Whole(Action(1, "startX = 4, startZ = 5, endX = 6, endZ = 9")))->ExecuteTask();
    EXPECT_EQ(effects.mMade.back()->mName, "selection_yellow");
    // Taken just before the call, so the check shows that this task added nothing. Its numbers
    // stop after zoomLevel and its colour was never set.
    const size_t made = effects.mMade.size();
    Task("{ zoomLevel = 1, " + Action(1, "startX = 4, startZ = 5, endX = 6, endZ = 9") + " }")
        ->drawDecals(1, 1, 2, 2);
    EXPECT_EQ(effects.mMade.size(), made);
    WL::spEffectsManager = nullptr;
}

// The building at (12, 21) lies in the task's cells. Executing the task lights it without a call
// to TriggerFire from the test; the direct calls further down try the cases that give no fire.
TEST_F(TutorialTask, AFireTaskSetsAlightTheBuildingNearestItsCells)
{
    cOneBuildingLots lots;
    cRecordingDisasterLayer disasters;
    WL::spLotManager = &lots;
    WL::spDisasterLayer = &disasters;
    cJXAutoRefCount<cVQMTutorialTask> task =
        Task(Whole(Action(9, "startX = 10, startZ = 20, endX = 14, endZ = 24")));
    EXPECT_TRUE(task->ExecuteTask());
    // Comparing the whole list proves that there was one fire, lit first and given its cause
    // afterwards.
    EXPECT_EQ(disasters.mFire.mEvents, (std::vector<std::string>{"ignite occupant", "cause 6"}));
    EXPECT_EQ(disasters.mFire.mpIgnited, StandIn<cIVQMOccupant>(3));
    // No building in the cells: no fire.
    EXPECT_FALSE(task->TriggerFire({0, 0, 5, 5}));
    // The end lies before the start, so the rectangle holds no cells.
    EXPECT_FALSE(task->TriggerFire({20, 20, 10, 10}));
    EXPECT_EQ(disasters.mFire.mEvents.size(), 2u);
    WL::spDisasterLayer = nullptr;
    // The same cells that burned before: with the disaster layer gone the call returns false
    // although the building is still there.
    EXPECT_FALSE(task->TriggerFire({10, 20, 14, 24}));
    WL::spLotManager = nullptr;
}

// Asking for the advice interface must fail and leave the pointer null, so that callers can tell a
// task from advice.
TEST_F(TutorialTask, ATaskIsNoAdvice)
{
    cJXAutoRefCount<cVQMTutorialTask> task = Task(Whole(Action(0, "")));
    void* out = nullptr;
    EXPECT_FALSE(task->QueryInterface(cIVQMAdvice::kIID, &out));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(task->QueryInterface(cIHBUnknown::kIID, &out));
    // A successful query adds a reference, which is given back here; `task` keeps its own.
    static_cast<cIHBUnknown*>(out)->Release();
}
} // namespace
