/*
 * Checks how a resident is found on the map, how its dispatch pylon is placed, locked and taken
 * away again, and how resident texts are filled. The fixture puts a recording camera, recording
 * dialogs and a sloping coast behind the global pointers before the system starts, and clears
 * those pointers before the base fixture tears down. The tests call the resident directly and read
 * the outcome from these doubles, the pylon and the posted messages. They move the clock by adding
 * milliseconds to sNow, but a pylon whose time is up goes only at the next simulate_day.
 */
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMAdvisors/Residents/MyZellTextFormat.h"
#include "VQMAdvisors/tests/ResidentWorld.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"
#include "VQMUI/Dialogs/VQMDialogs.h"
#include "VQMUI/Dialogs/cIVQMDialogProvider.h"

#include <string>
#include <vector>

namespace
{
class cLocationCamera : public cIVQMCameraControl
{
public:
    int GetZoom() const override { return 1; }
    void GetViewportSize(int& width, int& height) const override { width = height = 0; }
    void GetViewTargetPosition(cQ3DVector3& out) const override { out = mTarget; }
    // Counts calls even when the target stays the same, so a test can tell a camera left alone
    // from one sent to the origin.
    bool SetViewTargetPosition(const cQ3DVector3& target) override
    {
        mTarget = target;
        ++mMoves;
        return true;
    }
    bool SetViewTargetVelocity(const cQ3DVector3&) override { return true; }
    bool SetZoom(float) override { return true; }
    bool SetRotation(int) override { return true; }

    cQ3DVector3 mTarget;
    int mMoves = 0;
};

class cLocationRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    cIVQMCameraControl* GetCameraControl() override { return &mCamera; }
    cLocationCamera mCamera;
};

class cLocationDialogs : public cIVQMDialogProvider
{
public:
    void GenericNotificationDialog(const cIHBString& title, const cIHBString& text) override
    {
        // Title and text share one entry, so the size of mShown is the number of dialogs.
        mShown.push_back(std::string(title.ToChar()) + "|" + text.ToChar());
    }
    bool GenericConfirmationDialog(const cIHBString&, const cIHBString&, const cIHBString*,
                                   const cIHBString*) override
    {
        return false;
    }
    uint32 DoScriptedModalDialog(uint32, uint32) override { return 0; }
    bool IsScriptedDialogShowing(uint32) override { return false; }
    uint32 BrowseForHeightField(const cIHBString&, cIHBString&, cIHBString&) override { return 0; }

    std::vector<std::string> mShown;
};

// Land rises eastwards out of the sea at x = 100.
class cCoast : public cUncounted<cNullTRNTerrain>
{
public:
    // Only x matters: x = 150 is 50 above the sea, x = 50 is 50 below it, and x = 100 lies exactly
    // at sea level.
    float GetAltitude(float x, float) const override { return x - 100.0f; }
    float GetSeaLevel() const override { return 0.0f; }
};

} // namespace

class ResidentLocation : public ResidentWorld
{
protected:
    void SetUp() override
    {
        ResidentWorld::SetUp();
        // The pointers are set before StartSystem, so that code run by the start already meets
        // these doubles.
        WL::spRenderer = &mRenderer;
        WL::spTerrainMap = &mCoast;
        nVQMUI::SetDialogProvider(&mDialogs);
        StartSystem();
    }
    void TearDown() override
    {
        // The globals point at members of this fixture, so they must be cleared before it is
        // destroyed, or later code could follow dangling pointers.
        nVQMUI::SetDialogProvider(nullptr);
        WL::spRenderer = nullptr;
        WL::spTerrainMap = nullptr;
        ResidentWorld::TearDown();
    }

    // A resident in the city with a dispatch of its own.
    cTestResident* InCity(int32 state)
    {
        cTestResident* resident = Make();
        resident->Fields().state = state;
        resident->Fields().dispatch = cJXAutoRefCount<cVQMMyZellDispatch>(new cVQMMyZellDispatch(resident));
        return resident;
    }

    // The dispatch tells its resident that it arrived, as at the end of a trip.
    static void Arrive(cTestResident* resident)
    {
        // Handing the message straight to DoMessage bypasses the message server, so a test need
        // not deliver anything afterwards.
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMMyZellDispatch::kMsgNotify);
        message->SetData1(cVQMMyZellDispatch::kNotifyArrived);
        resident->DoMessage(message);
    }

    cLocationRenderer mRenderer;
    cLocationDialogs mDialogs;
    cCoast mCoast;
};

TEST_F(ResidentLocation, FindingAResidentAtWorkInANeighbourCityShowsADialogAndFollowsIt)
{
    cTestResident* resident = InCity(cIVQMMyZell::kAtWork);
    cJXAutoRefCount<cTestRegionalCity> neighbour(new cTestRegionalCity);
    resident->SetJobCity(neighbour);

    resident->Find();
    EXPECT_EQ(mDialogs.mShown.size(), 1u);
    EXPECT_EQ(mRenderer.mCamera.mMoves, 0) << "the camera stays where it was";
    EXPECT_TRUE(resident->GetDispatch()->GetCameraFollow());

    // The state is still kAtWork. Only the job city is gone, so the second Find has no neighbour
    // to report and moves the camera instead.
    resident->SetJobCity(nullptr);
    resident->Find();
    EXPECT_EQ(mDialogs.mShown.size(), 1u);
    EXPECT_EQ(mRenderer.mCamera.mMoves, 1) << "without a job anywhere the camera goes to the origin";
    EXPECT_EQ(mRenderer.mCamera.mTarget.x, 0.0f);
}

TEST_F(ResidentLocation, EndingTheDispatchToolRemovesAnUnlockedPylonAndKeepsALockedOne)
{
    cTestResident* resident = InCity(cIVQMMyZell::kAtHome);
    resident->DispatchToolBegin();
    ASSERT_NE(resident->DispatchToolGetPylon(), nullptr);
    EXPECT_FALSE(resident->DispatchToolIsPylonLocked());
    resident->DispatchToolEnd();
    EXPECT_EQ(resident->DispatchToolGetPylon(), nullptr);

    // The first pylon is gone by now, so this round begins with a new one and differs only in the
    // lock.
    resident->DispatchToolBegin();
    resident->DispatchToolLockPylon(true);
    resident->DispatchToolEnd();
    EXPECT_NE(resident->DispatchToolGetPylon(), nullptr);
    EXPECT_TRUE(resident->DispatchToolIsPylonLocked());
}

TEST_F(ResidentLocation, LockingThePylonWhereTheResidentGoesOrdersNoTrip)
{
    cTestResident* resident = InCity(cIVQMMyZell::kAtHome);
    resident->DispatchToolBegin();
    cIVQMPylonOccupant* pylon = resident->DispatchToolGetPylon();
    ASSERT_NE(pylon, nullptr);
    // The destination of a resident that was sent nowhere is the cell before the map.
    const float headedFor[3] = {-16.0f, 0.0f, -16.0f};
    // With the pylon already at the current destination, locking it must leave the dispatch state
    // and the resident's state alone and post nothing.
    pylon->AsOccupant()->SetPosition(headedFor);
    resident->DispatchToolLockPylon(true);
    EXPECT_EQ(pylon->GetDispatchState(), 0);
    EXPECT_EQ(resident->GetState(), cIVQMMyZell::kAtHome);
    EXPECT_EQ(PostedCount(0x4BC42C48), 0u);
    EXPECT_TRUE(resident->is_pylon_location(pylon->AsOccupant()));

    // The pylon has not moved, so the lock alone turns the answer false: a place counts as the
    // pylon's location only while it is locked.
    resident->DispatchToolLockPylon(false);
    EXPECT_FALSE(resident->is_pylon_location(pylon->AsOccupant()));
    const float elsewhere[3] = {40.0f, 0.0f, 40.0f};
    pylon->AsOccupant()->SetPosition(elsewhere);
    resident->DispatchToolLockPylon(true);
    EXPECT_EQ(pylon->GetDispatchState(), 3) << "a trip is ordered to a new place";
    EXPECT_EQ(resident->GetState(), cIVQMMyZell::kOnTrip);
    EXPECT_EQ(PostedCount(0x4BC42C48), 1u);
}

TEST_F(ResidentLocation, ALockedPylonGoesAtTheFirstDailyStepSixSecondsAfterTheResidentArrived)
{
    cTestResident* resident = InCity(cIVQMMyZell::kAtHome);
    resident->DispatchToolBegin();
    resident->DispatchToolLockPylon(true);
    resident->DispatchToolEnd();
    ASSERT_NE(resident->DispatchToolGetPylon(), nullptr);
    resident->simulate_day();
    EXPECT_NE(resident->DispatchToolGetPylon(), nullptr) << "no arrival yet, no countdown";

    Arrive(resident);
    sNow += 5999;
    resident->simulate_day();
    EXPECT_NE(resident->DispatchToolGetPylon(), nullptr) << "not six whole seconds yet";
    // This makes exactly 6000 ms since the arrival. The limit is inclusive, so the next daily step
    // is enough.
    sNow += 1;
    EXPECT_NE(resident->DispatchToolGetPylon(), nullptr) << "only a daily step removes it";
    resident->simulate_day();
    EXPECT_EQ(resident->DispatchToolGetPylon(), nullptr);
    EXPECT_FALSE(resident->DispatchToolIsPylonLocked());
}

TEST_F(ResidentLocation, APylonBeingDraggedAtADailyStepStopsItsCountdown)
{
    cTestResident* resident = InCity(cIVQMMyZell::kAtHome);
    resident->DispatchToolBegin();
    resident->DispatchToolLockPylon(true);
    cIVQMPylonOccupant* pylon = resident->DispatchToolGetPylon();
    ASSERT_NE(pylon, nullptr);
    Arrive(resident);
    // The drag covers a single daily step and ends at once, yet that step cancels the countdown
    // for good: even 60000 ms later the pylon is still there.
    pylon->SetDragState(true);
    resident->simulate_day();
    pylon->SetDragState(false);
    sNow += 60000;
    resident->simulate_day();
    EXPECT_EQ(resident->DispatchToolGetPylon(), pylon) << "picked up, it waits for the next arrival";
    // A new arrival starts a full six seconds again. The tool was not ended in this test, so the
    // removal does not depend on that.
    Arrive(resident);
    sNow += 6000;
    resident->simulate_day();
    EXPECT_EQ(resident->DispatchToolGetPylon(), nullptr);
}

TEST_F(ResidentLocation, ThePylonCanOnlyBeSentAboveTheSea)
{
    cTestResident* resident = InCity(cIVQMMyZell::kAtHome);
    // The large second coordinate does not help, since the land is 50 below the sea here.
    EXPECT_FALSE(resident->DispatchToolCanDispatch(50.0f, 500.0f));
    // Altitude and sea level are both 0, and equal is not above, so the shoreline itself is
    // refused.
    EXPECT_FALSE(resident->DispatchToolCanDispatch(100.0f, 0.0f));
    EXPECT_TRUE(resident->DispatchToolCanDispatch(150.0f, 0.0f));
    // Without a terrain there is no height to compare, and the answer is no rather than a crash.
    // TearDown clears the pointer anyway, so it is not restored.
    WL::spTerrainMap = nullptr;
    EXPECT_FALSE(resident->DispatchToolCanDispatch(150.0f, 0.0f));
}

TEST(MyZellTextFormat, FillsOnlyTheGivenStrings)
{
    const cJXString ann("Ann");
    const cJXString city("Elm");
    struct cCase
    {
        const char* format;
        const char* expected;
    };
    // With two strings given, a third %s becomes empty, which leaves the two spaces after Elm. %%
    // shrinks to one %, while %d, %n, %p and a lone % at the end are copied unchanged instead of
    // reading arguments that are not there.
    for (const cCase& c :
         {cCase{"%s lives here, %s!", "Ann lives here, Elm!"}, cCase{"%s %s %s %d%%", "Ann Elm  %d%"},
          cCase{"100%", "100%"}, cCase{"%n%p%s", "%n%pAnn"}, cCase{"", ""}})
        EXPECT_STREQ(MyZellTextFormat(cJXString(c.format), {&ann, &city}).ToChar(), c.expected) << c.format;
}
