/*
 * Checks how the automata manager moves the camera after an automaton, enters and leaves the
 * player drive view, answers typed cheats and reports to the debug tool. Small fakes note the
 * calls they get, and the tests compare those notes. Much of the state lies in static members of
 * the manager and in WL pointers, so it outlasts a test unless put back. The fixture therefore
 * installs a counting control maker in SetUp and undoes its settings in TearDown, and tests that
 * publish a local fake through WL clear that pointer at the end.
 */
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cIVQMAutomataDebugView.h"
#include "VQMAutomata/Managers/cIVQMPlayerDriveControl.h"
#include "VQMAutomata/tests/Managers/AutomataManagerWorld.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/tests/Utility/NullVQMDispatchManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Shared by the tests, so SetUp sets it back to zero.
int sPlayerDriveControlsMade = 0;

cIVQMViewInputControl* MakeCountedDriveControl()
{
    ++sPlayerDriveControlsMade;
    auto* control = new cVQMViewInputControl;
    // The control is handed over with one reference already taken, which the receiver has to
    // release.
    control->AddRef();
    return control;
}

// A drive control that notes what the manager hands it.
class cNotingDriveControl : public cVQMViewInputControl, public cIVQMPlayerDriveControl
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Answers for the drive interface here and leaves other IDs to the base. The explicit cast
        // matters because the two bases lie at different addresses, and a void pointer cannot be
        // adjusted later.
        if (iid != cIVQMPlayerDriveControl::kIID)
            return cVQMViewInputControl::QueryInterface(iid, out);
        *out = static_cast<cIVQMPlayerDriveControl*>(this);
        // The pointer handed out counts as a reference, which the caller must release.
        AddRef();
        return true;
    }
    // Both bases declare AddRef and Release; these overrides send either route to the one count
    // kept by cVQMViewInputControl.
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }
    void EnterDrivingMode(cIVQMAutomaton*, bool) override { sCalls.push_back("drive"); }
    void EnterChoosingMode() override { sCalls.push_back("choose"); }
    void AddCallbackTarget(cIHBMessageTarget2*) override { sCalls.push_back("target"); }

    // Static because the manager makes the control through a plain function pointer, and so that
    // the notes can be read after the control is gone. Tests clear it before use.
    static inline std::vector<std::string> sCalls;
};

cIVQMViewInputControl* MakeNotingDriveControl()
{
    auto* control = new cNotingDriveControl;
    control->AddRef();
    return control;
}

// Counts what it hears.
struct cHearingTarget : cUncounted<cIHBMessageTarget2>
{
    bool DoMessage(cIHBMessage2*) override
    {
        ++mHeard;
        return true;
    }
    int mHeard = 0;
};

// The city view's current tool is the last one it was given.
class cToolHoldingView : public cUncounted<cNullView3DWin>
{
public:
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return mpTool; }
    bool SetCurrentViewInputControl(cIVQMViewInputControl* control, int) override
    {
        mpTool = control;
        return true;
    }

    // A bare pointer with no reference taken, so it must not be used once the control is gone.
    cIVQMViewInputControl* mpTool = nullptr;
};

// The automata debug tool, noting what it hears.
class cListeningDebugTool : public cUncounted<cIVQMAutomataDebugView>
{
public:
    bool Shutdown() override
    {
        ++mShutdowns;
        return true;
    }
    void AutomatonRemoved(cVQMAutomaton* automaton) override { mRemoved.push_back(automaton); }

    int mShutdowns = 0;
    // Kept for comparing addresses only; an entry may name an automaton that no longer exists.
    std::vector<cVQMAutomaton*> mRemoved;
};

// A dispatch vehicle view that notes which indicators it was told to show.
class cIndicatorView : public cUncounted<cIVQMDispatchVehicleView>
{
public:
    void ShowAllIndicators(uint32 kind, bool show) override { mShown.emplace_back(kind, show); }
    uint32 TrackOccupant(cIVQMOccupant*, uint32, uint32, const cJXString*) override { return 0; }
    bool UntrackOccupant(uint32, bool) override { return false; }
    const cJXRect* GetLastScreenIconRect(uint32) const override { return nullptr; }
    void SetIndicatorMax(uint32, uint32) override {}
    void FlashIndicator(uint32, bool, float) override {}
    void LockIndicator(uint32, bool) override {}
    void SetActiveIndicator(uint32, tButtonState) override {}
    cIVQMOccupant* GetActiveOccupant() const override { return nullptr; }
    uint32 FindIndicatorHandle(int32, int32) const override { return 0; }
    bool SetIndicatorFlags(uint32, uint32, bool) override { return false; }
    std::vector<std::pair<uint32, bool>> mShown;
};

class cViewDispatch : public cUncounted<cNullVQMDispatchManager>
{
public:
    cIVQMDispatchVehicleView* GetDispatchVehicleView() const override { return mpView; }
    // Null until a test sets it, which lets the cheat be tried with a dispatch manager but no
    // view.
    cIVQMDispatchVehicleView* mpView = nullptr;
};

void EnterCheat(cVQMAutomataManager& manager, uint32 id, const char* typed)
{
    const cJXString text(typed);
    // The message carries the text as an integer. The text is cast to cIHBString first, since
    // reinterpret_cast makes no adjustment for a base class. It is a local, so the address is good
    // only until DoMessage returns.
    cHBMessage message{cIHBCheatCodeManager::kCheatCodeEnteredMessage, id,
                       reinterpret_cast<uintptr_t>(static_cast<const cIHBString*>(&text)), 0};
    manager.DoMessage(message);
}
} // namespace

class AutomataCameraFollow : public AutomataManagerTest
{
protected:
    void SetUp() override
    {
        AutomataManagerTest::SetUp();
        sPlayerDriveControlsMade = 0;
        cVQMAutomataManager::sPlayerDriveControlMaker = &MakeCountedDriveControl;
        mCamera.mZoom = 1;
        mCamera.mWidth = 1024;
        mCamera.mHeight = 768;
    }
    void TearDown() override
    {
        // The follow and the drive view are ended while the manager still exists, before the base
        // fixture takes it down.
        mManager->SetCameraFollow(nullptr);
        cVQMAutomataManager::ExitPlayerDriveView();
        cVQMAutomataManager::sPlayerDriveControlMaker = nullptr;
        // The cheat test ends with ghosts switched off, which would otherwise carry over into
        // later tests.
        cVQMAutomaton::sbGhostModelsEnabled = true;
        WL::spVehicleManager = nullptr;
        AutomataManagerTest::TearDown();
    }
    // One frame with the camera back on the automaton and still; the
    // velocity is then what the frame's offsets ask for.
    cQ3DVector3 FrameVelocity(float milliseconds)
    {
        // With the target and the remembered position equal, no movement since the last frame
        // enters the velocity.
        mCamera.mTarget = kAt;
        cVQMAutomataManager::sCamFollowLastPosition = kAt;
        mManager->UpdateCameraFollow(milliseconds);
        return cVQMAutomataManager::sCamVelocity;
    }

    const cQ3DVector3 kAt{500.0f, 0.0f, 500.0f};
    // A reference to the world's own camera, so values set through it are those the renderer's
    // camera holds.
    cFixedCameraControl& mCamera = mWorld.mRenderer.mCamera;
};

TEST_F(AutomataCameraFollow, TheTargetLeadsOnTheHeadedSideAndKeepsItWhileUnclear)
{
    cRegisteredAutomaton* followed = Make(10, 0, kAt);
    // The z part makes this a unit vector: 0.81 + 0.19 = 1.
    const float towardsLeftAndUp[3] = {-0.9f, 0.0f, -std::sqrt(1.0f - 0.81f)};
    followed->SetOrientation(towardsLeftAndUp);
    mManager->SetCameraFollow(followed);
    // 1024 / 12 and 768 / 12 pixels, one pixel a metre in this view.
    const float pull = 0.825f;
    cQ3DVector3 velocity = FrameVelocity(400.0f);
    // 1024 / 12 is 85.33, used as 85, and 85 * 0.825 = 70.125; 768 / 12 is 64, and 64 * 0.825 =
    // 52.8.
    EXPECT_NEAR(velocity.x, -85.0f * pull, 1e-3f);
    EXPECT_NEAR(velocity.z, 64.0f * pull, 1e-3f);
    EXPECT_EQ(cVQMAutomataManager::sCamFollowLastRotation, 8u | 4u);

    // This heading has no x part, so it favours neither side. The pull towards negative x and bit
    // 8, which goes with it, must stay as the frame before left them.
    const float straightUp[3] = {0.0f, 0.0f, -1.0f};
    followed->SetOrientation(straightUp);
    velocity = FrameVelocity(400.0f);
    EXPECT_NEAR(velocity.x, -85.0f * pull, 1e-3f);
    EXPECT_EQ(cVQMAutomataManager::sCamFollowLastRotation & 8u, 8u);
}

TEST_F(AutomataCameraFollow, ShortFramesBlendTheVelocityAndAnEmptyFrameLeavesTheCamera)
{
    cRegisteredAutomaton* followed = Make(10, 0, kAt);
    mManager->SetCameraFollow(followed);
    const cQ3DVector3 wanted = FrameVelocity(400.0f);
    // Starting from zero makes the blend plain: 100 ms gives 100 / 400 = 0.25 of the velocity that
    // a 400 ms frame reaches at once.
    cVQMAutomataManager::sCamVelocity = {};
    const cQ3DVector3 blended = FrameVelocity(100.0f);
    EXPECT_NEAR(blended.x, wanted.x * 0.25f, 1e-3f);

    // Arbitrary values that differ from the followed position, so a write to the camera by the
    // empty frame would show.
    mCamera.mTarget = {1.0f, 2.0f, 3.0f};
    mCamera.mVelocity = {4.0f, 5.0f, 6.0f};
    mManager->UpdateCameraFollow(0.0f);
    EXPECT_EQ(mCamera.mTarget, (cQ3DVector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(mCamera.mVelocity, (cQ3DVector3{4.0f, 5.0f, 6.0f}));
    // Dividing by the frame time of zero would leave an infinity or a NaN here, and blending would
    // carry it into later frames.
    EXPECT_TRUE(std::isfinite(cVQMAutomataManager::sCamVelocity.x));
}

TEST_F(AutomataCameraFollow, FollowingEndsWhenTheAutomatonGoes)
{
    cRegisteredAutomaton* followed = Make(10, 0, kAt);
    mManager->SetCameraFollow(followed);
    mManager->RemoveAutomaton(followed, true);
    // The followed automaton is held in a static pointer, which would otherwise go on naming one
    // that has left the manager.
    EXPECT_EQ(cVQMAutomataManager::spCamFollow, nullptr);
}

TEST_F(AutomataCameraFollow, PlayerDriveKeepsOneControlAndFewerVehicles)
{
    // Set before entering, so that mManager is the manager whose maximum goes from 300 to 100 and
    // back to 300 on leaving.
    WL::spVehicleManager = mManager;
    cVQMAutomataManager::sTuningParams.mPlayerDriveVehicleLimit = 100;
    cVQMAutomataManager::sTuningParams.mMaxVehicles = 300;
    cRegisteredAutomaton* driven = Make(10);
    cVQMAutomataManager::EnterPlayerDriveView(driven, nullptr);
    // Entering again without leaving must reuse the control, so the count below stays at 1.
    cVQMAutomataManager::EnterPlayerDriveView(driven, nullptr);
    EXPECT_EQ(sPlayerDriveControlsMade, 1);
    EXPECT_EQ(driven->GetPriority(), 255);
    EXPECT_EQ(mManager->GetMaxCount(), 100);

    cVQMAutomataManager::ExitPlayerDriveView();
    EXPECT_EQ(cVQMAutomataManager::spPlayerDriveView, nullptr);
    EXPECT_EQ(mManager->GetMaxCount(), 300);
}

TEST_F(AutomataCameraFollow, ADriveControlIsHandedTheVehicleAndTellsTheTargetItself)
{
    cNotingDriveControl::sCalls.clear();
    // Replaces the maker that SetUp installed; TearDown clears whichever is set.
    cVQMAutomataManager::sPlayerDriveControlMaker = &MakeNotingDriveControl;
    cHearingTarget target;
    cVQMAutomataManager::EnterPlayerDriveView(Make(10), &target);
    // The order is part of the check: the control gets its vehicle first and the callback target
    // second.
    EXPECT_EQ(cNotingDriveControl::sCalls, (std::vector<std::string>{"drive", "target"}));
    cVQMAutomataManager::ExitPlayerDriveView();
    EXPECT_EQ(target.mHeard, 0) << "the control's own end is the one the target hears";

    cNotingDriveControl::sCalls.clear();
    // Without an automaton the control is told to let the player choose one, and without a target
    // no target call is noted.
    cVQMAutomataManager::EnterPlayerDriveView(nullptr, nullptr);
    EXPECT_EQ(cNotingDriveControl::sCalls, (std::vector<std::string>{"choose"}));
}

TEST_F(AutomataCameraFollow, CheatsDriveAndGhostAsTyped)
{
    constexpr uint32 kDrive = 0x0B70C96D;
    constexpr uint32 kCasper = 0xCC478B79;
    // The ID is the same in both messages, so the text has to be compared as well: the added word
    // must keep a control from being made.
    EnterCheat(*mManager, kDrive, "hucyoezh reset");
    EXPECT_EQ(sPlayerDriveControlsMade, 0);
    EnterCheat(*mManager, kDrive, "hucyoezh");
    EXPECT_EQ(sPlayerDriveControlsMade, 1);

    // The rows run in order on one shared flag. From the second on, each expects the opposite of
    // the row before, so an ignored command would show. The last row shows that capitals in the
    // option make no difference.
    const struct
    {
        const char* typed;
        bool ghosts;
    } casper[] = {{"Casper", true}, {"Casper off", false}, {"Casper on", true}, {"Casper OFF", false}};
    for (const auto& c : casper)
    {
        EnterCheat(*mManager, kCasper, c.typed);
        EXPECT_EQ(cVQMAutomaton::sbGhostModelsEnabled, c.ghosts) << c.typed;
    }
}

TEST_F(AutomataCameraFollow, NoCSIHidesTheSituationVehiclesIndicators)
{
    constexpr uint32 kNoCSI = 0x6BB354C7;
    cIndicatorView view;
    cViewDispatch dispatch;
    WL::spDispatchManager = &dispatch;
    // No view is set yet, so the first cheat has nothing to act on and must simply pass. The list
    // below therefore holds one entry from two cheats.
    EnterCheat(*mManager, kNoCSI, "NoCSI");
    dispatch.mpView = &view;
    EnterCheat(*mManager, kNoCSI, "NoCSI");
    EXPECT_EQ(view.mShown, (std::vector<std::pair<uint32, bool>>{
                               {cIVQMDispatchVehicleView::kTrackerSituationVehicle, false}}));
    // The dispatch manager is a local of this test, so the pointer must not outlast it.
    WL::spDispatchManager = nullptr;
}

TEST_F(AutomataCameraFollow, TheDebugToolHearsOfEveryRemovedAutomatonAndGoesWithTheManagers)
{
    cListeningDebugTool tool;
    cVQMAutomataManager::SetDebugView(&tool);
    cRegisteredAutomaton* removed = Make(10);
    mManager->RemoveAutomaton(removed, true);
    // Stops the test if the list is empty, since front() on an empty vector is undefined.
    ASSERT_EQ(tool.mRemoved.size(), 1u);
    EXPECT_EQ(tool.mRemoved.front(), removed);
    // The last manager's shutdown shuts the tool down and lets it go.
    mManager->Shutdown();
    EXPECT_EQ(tool.mShutdowns, 1);
    EXPECT_EQ(cVQMAutomataManager::spDebugView, nullptr);
}

TEST_F(AutomataCameraFollow, DrivingAnAutomatonOfItsGroupKeepsTheManagerActiveBelowItsZoom)
{
    constexpr uint32 kPlayerDriveControlID = 0x2B709676;
    cToolHoldingView view;
    WL::spView3D = &view;
    // The city view is at zoom 1, below this minimum of 3, so zoom alone would leave the manager
    // inactive.
    mManager->SetMinZoom(3);
    mView.mZoom = 1;
    cVQMOccupantGroupTemplate ownGroup(cTestAutomataManager::kGroup, nullptr);
    cVQMOccupantGroupTemplate otherGroup(0x7E570099, nullptr);
    const struct
    {
        cVQMOccupantGroupTemplate* group;
        uint32 toolID;
        bool active;
    } cases[] = {{&ownGroup, kPlayerDriveControlID, true},
                 {&ownGroup, 0x1234, false},
                 {&otherGroup, kPlayerDriveControlID, false}};
    for (const auto& c : cases)
    {
        cRegisteredAutomaton* driven = Make(10);
        driven->SetAutomataGroup(c.group);
        cVQMAutomataManager::EnterPlayerDriveView(driven, nullptr);
        ASSERT_NE(view.mpTool, nullptr);
        // The control came from the counting maker, so the test gives it the ID that the row calls
        // for.
        view.mpTool->SetID(c.toolID);
        mManager->UpdateZoomAndRotation();
        EXPECT_EQ(mManager->IsActive(), c.active) << std::hex << c.group->GetGroupID() << " " << c.toolID;
        cVQMAutomataManager::ExitPlayerDriveView();
        // The fake view holds no reference and is not told that the drive ended, so its tool is
        // cleared by hand before the manager looks again.
        view.mpTool = nullptr;
        mManager->UpdateZoomAndRotation();
        EXPECT_FALSE(mManager->IsActive()) << "below its zoom once the drive ends";
    }
    WL::spView3D = nullptr;
}
