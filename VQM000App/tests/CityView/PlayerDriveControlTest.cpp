/*
 * Tests the tool with which a player drives an automaton, by handing it keys, clicks, ticks and
 * reports directly and comparing what the doubles logged. SetUp puts the window, view, resources
 * and panel exemplar in place before Init, and Drive then gives the control its car. The car, the
 * view and the audio double each keep a list of calls as strings, which a test clears before the
 * part it wants to compare. Time is a counter that moves only when a test adds to it, so delays
 * pass without waiting.
 */
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/PlayerDrive/cVQMPlayerDrivePanel.h"
#include "VQM000App/CityView/PlayerDrive/cVQMViewInputControlPlayerDrive.h"
#include "VQM000App/tests/CityView/DrivePanelLayouts.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/tests/Fixtures/NullVQMAutomataScriptSystem.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"
#include "VQMAutomata/tests/Fixtures/RecordingAudioEvents.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tControl = cVQMViewInputControlPlayerDrive;
using tPanel = cVQMPlayerDrivePanel;

// The clock in milliseconds. It is not set back between tests, so a test should rely on
// differences and not on the value itself.
uint64 sDriveNow = 1;

// The driven automaton: its commands, its state stack of at most the drive
// state, and how the drive ends for it.
class cDrivenAutomaton : public cUncounted<cNullVQMAutomaton>
{
public:
    const cIVQMOccupant* AsOccupant() const override { return &mOccupant; }
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    void GetPosition(float* position) override { std::copy(mPosition, mPosition + 3, position); }
    // True if at least one of the asked bits is set, not only if all are.
    bool CheckAutomataFlag(uint32 bits) const override { return (mFlags & bits) != 0; }
    bool HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed) override
    {
        // Logs for instance "command 4 down", the form the expected lists below are written in.
        mCalls.push_back("command " + std::to_string(command) + (pressed ? " down" : " up"));
        return true;
    }
    // Only the drive state is really made. Other types are accepted with true but leave no trace,
    // so FindState will not find them.
    bool PushState(uint32 type, cIVQMAutomataController*, float, bool, uint32, uint32,
                   const tBehaviorTemplate*) override
    {
        if (type == tAutomataState::kTypePlayerDrive)
        {
            mpState = std::make_unique<tAutomataStatePlayerDrive>();
            mpState->type = type;
        }
        return true;
    }
    bool PopState() override
    {
        // Logged even if there is no state to pop, so a pop too many shows up in the list.
        mCalls.push_back("pop");
        mpState.reset();
        return true;
    }
    bool Remove(bool immediate) override
    {
        // The two strings keep an immediate removal apart from a deferred one.
        mCalls.push_back(immediate ? "remove now" : "remove");
        return true;
    }
    tAutomataState* FindState(uint32 type) override
    {
        return type == tAutomataState::kTypePlayerDrive ? mpState.get() : nullptr;
    }
    uint32 GetBehavior() override { return mpState ? tAutomataState::kTypePlayerDrive : 0; }

    cUncounted<cFakeOccupant> mOccupant;
    float mPosition[3] = {100.0f, 0.0f, 100.0f};
    uint32 mFlags = 0;
    std::unique_ptr<tAutomataStatePlayerDrive> mpState;
    std::vector<std::string> mCalls;
};

// Keys 1 to 13 stand for drive commands 0 to 12.
class cDriveKeys : public cUncounted<cNullVQMAutomataScriptSystem>
{
public:
    cIVQMAutomaton::ePlayerDriveCommand GetDriveCommand(uint32 key) const override
    {
        // 13 stands for no command. Key 1 gives 0 and key 13 gives 12, while 0, 14 and higher give
        // 13.
        return cIVQMAutomaton::ePlayerDriveCommand(key >= 1 && key <= 13 ? key - 1 : 13);
    }
};

class cCountdown : public cUncounted<cNullVQMCitySituationManager>
{
public:
    bool CountdownIsInProgress() override { return mbCounting; }
    bool mbCounting = false;
};

class cDriveCity : public cSizedCity
{
public:
    cDriveCity() : cSizedCity(64, 64) {}
    cIVQMCitySituationManager* GetCitySituationManager() const override { return mpSituations; }
    cIVQMAutomataScriptSystem* GetAutomataScriptSystem() const override { return mpScripts; }
    // The city has no dispatch manager, traffic network or disaster layer, so the control has to
    // cope with null for all three.
    cIVQMDispatchManager* GetDispatchManager() const override { return nullptr; }
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
    cIVQMDisasterLayer* GetDisasterLayer() const override { return nullptr; }
    cIVQMCitySituationManager* mpSituations = nullptr;
    cIVQMAutomataScriptSystem* mpScripts = nullptr;
};

// The city view: its window, the zoom and what the tool asks of it.
class cDriveView : public cUncounted<cNullView3DWin>
{
public:
    cIHBWin* AsIHBWin() override { return mpWindow; }
    bool SetZoomLimits(int lowest, int highest) override
    {
        mCalls.push_back("limits " + std::to_string(lowest) + " " + std::to_string(highest));
        return true;
    }
    bool SetZoom(int zoom) override
    {
        mCalls.push_back("zoom " + std::to_string(zoom));
        return true;
    }
    // Only logs the request. The fixture holds the control, so a test can still question it after
    // the tool has asked to be removed.
    bool RemoveCurrentViewInputControl(bool) override
    {
        mCalls.push_back("remove tool");
        return true;
    }
    // Not logged, so that the exact comparisons of mCalls need not list it.
    bool ShowMissionStatusPanel(uint32) override { return true; }

    cIHBWin* mpWindow = nullptr;
    std::vector<std::string> mCalls;
};

// Counts the ends the control reports.
struct cEnds : cUncounted<cIHBMessageTarget2>
{
    bool DoMessage(cIHBMessage2* message) override
    {
        // The comparison adds 1 or 0. Other messages are answered with true as well but not
        // counted.
        mEnds += message->GetType() == tControl::kMsgCallback;
        return true;
    }
    int mEnds = 0;
};

// The inverse of cDriveKeys::GetDriveCommand for commands 0 to 12. Key(13) is 14, a key without a
// command.
uint32 Key(uint32 command)
{
    return command + 1;
}
} // namespace

class PlayerDriveControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Replaces the clock before the framework parts and the control start, so none of them
        // takes a first reading from the real one.
        cJXTimer::SetTickSource([] { return sDriveNow; });
        mFramework.Start(mManager);
        mFramework.Start(mLayouts);
        mFramework.Start(mAudio);
        mWindow = new cHBWinGen;
        // The panel position test computes with this width and height, so change them together.
        mWindow->SetArea(0, 0, 1000, 700);
        mManager->GetMainWindow()->ChildAdd(mWindow);
        mView.mpWindow = mWindow;
        cKZPropertyHelp::SetPropertyValue(&mPanelExemplar.mProperties, tPanel::kPropLayout,
                                          cDrivePanelLayouts::kLayout);
        // Filed under the default panel's id, so the control finds this exemplar without a test
        // naming a panel. Tests that need other properties write them to mPanelExemplar before
        // Drive.
        mResources->mObjects[{tPanel::kExemplarType, tPanel::kExemplarGroup, tControl::kDefaultPanel}] =
            static_cast<cIKZResExemplar*>(&mPanelExemplar);
        WL::spRM = mResources;
        mCity.mpSituations = &mSituations;
        mCity.mpScripts = &mKeys;
        mCar.mOccupant.mType = cIVQMOccupant::kTypeVehicle;
        WL::spView3D = &mView;
        // Comes last, so that the view, the resources and the city's services are ready if Init
        // looks them up.
        mControl->Init();
    }
    void TearDown() override
    {
        // The control shuts down while the view and the resources are still there for it to use.
        mControl->Shutdown();
        WL::spView3D = nullptr;
        WL::spRM = nullptr;
        // Takes the test clock out again, since other tests in the same program would otherwise go
        // on reading sDriveNow.
        cJXTimer::SetTickSource(nullptr);
    }

    void Drive() { mControl->EnterDrivingMode(&mCar, false); }
    // Hands the message straight to the control, so one call is exactly one animation step and no
    // timer has to run.
    void Tick()
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(tControl::kMsgAnimationTick);
        mControl->DoMessage(message);
    }
    void Report(uint32 event, uint32 value = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cIVQMAutomaton::kMsgCallback);
        // The cast to the interface comes before the pointer turns into void. The receiver can
        // only cast back to the type that went in, and the address of the whole car may differ
        // from that of its base.
        message->SetVoid1(static_cast<cIVQMAutomaton*>(&mCar));
        message->SetData2(event);
        message->SetData3(value);
        mControl->DoMessage(message);
    }
    // Inside this template tControl means the wanted window interface and hides the alias for the
    // drive control. The result is empty if there is no panel or no such child, so check it before
    // use.
    template <class tControl> cJXAutoRefCount<tControl> PanelChild(uint32 id)
    {
        cJXAutoRefCount<tControl> child;
        cIHBWin* panel = mControl->GetPanel().GetPanel();
        if (panel)
            panel->GetChildAs(id, tControl::kIID, child.AsPPVoidParam());
        return child;
    }

    cEnds mEnds;
    TestFramework mFramework;
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cJXAutoRefCount<cDrivePanelLayouts> mLayouts{new cDrivePanelLayouts};
    cJXAutoRefCount<cRecordingAudioEvents> mAudio{new cRecordingAudioEvents};
    cJXAutoRefCount<cHBWinGen> mWindow;
    cJXAutoRefCount<cRecordingResourceManager> mResources{new cRecordingResourceManager};
    cFakeExemplar mPanelExemplar;
    cDriveCity mCity;
    cCountdown mSituations;
    cDriveKeys mKeys;
    cDriveView mView;
    cDrivenAutomaton mCar;
    // Declared last and so destroyed first, while the doubles it may point at still exist.
    cJXAutoRefCount<tControl> mControl{new tControl};
};

TEST_F(PlayerDriveControlTest, DrivingStartsTheEngineWithTheDefaultsOfAGroupWithoutParameters)
{
    Drive();
    EXPECT_EQ(mControl->GetDrivenAutomaton(), &mCar);
    ASSERT_TRUE(mCar.mpState);
    EXPECT_FLOAT_EQ(mControl->GetSpeedGaugeMaximum(), 0.042f);
    // The limits have to come before the zoom, and the comparison of the whole list checks that
    // order.
    EXPECT_EQ(mView.mCalls, (std::vector<std::string>{"limits 0 5", "zoom 4"}));
    // std::to_string writes a float with six decimals, hence "0.000000".
    const std::vector<std::string> engine{"load " + std::to_string(tControl::kSoundBankProperty), "start 0",
                                          "velocity 0.000000", "throttle 0.000000", "wobble 0.000000"};
    EXPECT_EQ(mAudio->mCalls, engine);
    EXPECT_TRUE(mControl->GetToggle(4));
    EXPECT_FALSE(mControl->GetToggle(10));
    Tick();
    cJXAutoRefCount<cIHBWinKnob> speed = PanelChild<cIHBWinKnob>(tPanel::kSpeedKnob);
    ASSERT_TRUE(speed);
    EXPECT_FLOAT_EQ(speed->GetMaxValue(), 0.042f);
}

TEST_F(PlayerDriveControlTest, CommandsFollowThePressAndReleaseTable)
{
    Drive();
    struct Case
    {
        // The command whose key is pressed and released once, followed by what the car and the
        // audio double should log for the pair.
        uint32 command;
        std::vector<std::string> car;
        std::vector<std::string> audio;
    };
    for (const Case& test : {
             Case{0, {"command 0 down", "command 0 up"}, {"start 1", "end 1"}},
             Case{3, {"command 3 down", "command 3 up"}, {"start 3", "end 3"}},
             // Driving starts with 4 on and 10 off.
             Case{4, {"command 4 up"}, {}},
             Case{6, {"command 6 down", "command 6 up"}, {}},
             Case{8, {}, {}},
             Case{10, {"command 10 down"}, {}},
         })
    {
        mCar.mCalls.clear();
        mAudio->mCalls.clear();
        // Both calls return true for each row, so the control takes the key even where the lists
        // are empty, as for command 8.
        EXPECT_TRUE(mControl->OnKeyDown(Key(test.command), 0)) << test.command;
        EXPECT_TRUE(mControl->OnKeyUp(Key(test.command), 0)) << test.command;
        EXPECT_EQ(mCar.mCalls, test.car) << test.command;
        EXPECT_EQ(mAudio->mCalls, test.audio) << test.command;
    }
    // 4 and 10 flip on each press and hand the automaton the new value.
    EXPECT_FALSE(mControl->GetToggle(4));
    // Each was pressed once in the table, so 4 has gone from on to off and 10 from off to on.
    EXPECT_TRUE(mControl->GetToggle(10));
    mCar.mCalls.clear();
    // The second press of 4 turns it on again, and therefore the car hears "down" where the table
    // had "up".
    mControl->OnKeyDown(Key(4), 0);
    EXPECT_EQ(mCar.mCalls, (std::vector<std::string>{"command 4 down"})) << "pressed as the toggle stands";
    EXPECT_FALSE(mControl->OnKeyDown(Key(13), 0)) << "a key without a command passes";
}

TEST_F(PlayerDriveControlTest, TheRightButtonAimsAndACountdownSwallowsKeysAndClicks)
{
    Drive();
    // The button sends command 8 in both directions, although the key for 8 sends nothing in the
    // table above.
    mControl->OnMouseDownR(5, 5, 0);
    mControl->OnMouseUpR(5, 5, 0);
    EXPECT_EQ(mCar.mCalls, (std::vector<std::string>{"command 8 down", "command 8 up"}));

    mCar.mCalls.clear();
    // From here on the control still answers true, so the input goes no further, but none of it
    // reaches the car. The key release is held back too and not just the press.
    mSituations.mbCounting = true;
    EXPECT_TRUE(mControl->OnKeyDown(Key(0), 0));
    EXPECT_TRUE(mControl->OnKeyUp(Key(0), 0));
    EXPECT_TRUE(mControl->OnMouseDownR(5, 5, 0));
    EXPECT_TRUE(mControl->OnMouseDownL(5, 5, 0));
    EXPECT_TRUE(mControl->OnMouseUpL(5, 5, 0));
    EXPECT_TRUE(mCar.mCalls.empty());
}

TEST_F(PlayerDriveControlTest, TheAltitudeShowsWholeMetresAndItsKnobTurnsEveryHundred)
{
    Drive();
    // 250.4 m reads "250" as text. The knob shows what is left after two full turns, 250.4 - 200 =
    // 50.4, and the tolerance allows for float rounding in that subtraction.
    mCar.mPosition[1] = 250.4f;
    Tick();
    cJXAutoRefCount<cIHBWinKnob> knob = PanelChild<cIHBWinKnob>(tPanel::kAltitudeKnob);
    cJXAutoRefCount<cIHBWin> text = PanelChild<cIHBWin>(tPanel::kAltitudeText);
    ASSERT_TRUE(knob && text);
    EXPECT_STREQ(text->GetCaption().ToChar(), "250");
    EXPECT_NEAR(knob->GetValue(), 50.4f, 1e-3f);

    struct Case
    {
        float height;
        float knob;
    };
    // A full hundred stays at the top of the dial: 100 and 200 both give 100 and not 0. Infinity
    // and NaN give 0. For 1e30 the expected value comes from the same function, so only the two
    // range checks test it.
    for (const Case test :
         {Case{80.0f, 80.0f}, Case{100.0f, 100.0f}, Case{200.0f, 100.0f},
          Case{1e30f, tPanel::AltitudeKnobValue(1e30f)}, Case{INFINITY, 0.0f}, Case{NAN, 0.0f}})
    {
        const float value = tPanel::AltitudeKnobValue(test.height);
        // A comparison with NaN is false, so this also fails if the function lets a NaN through.
        EXPECT_GE(value, 0.0f) << test.height;
        EXPECT_LE(value, 100.0f) << test.height;
        EXPECT_FLOAT_EQ(value, test.knob) << test.height;
    }
}

TEST_F(PlayerDriveControlTest, AWreckEndsTheToolNineSecondsLaterAndOnlyPopsTheDrive)
{
    Drive();
    mCar.mFlags = tControl::kAutomatonWrecked;
    Report(tControl::kAutomatonWreckedEvent);
    // One millisecond short of the nine seconds, so the tick must not end the tool yet.
    sDriveNow += 8999;
    Tick();
    EXPECT_TRUE(mView.mCalls.back() != "remove tool");
    // Now exactly 9000 ms have passed since the report, which is enough: the limit itself counts
    // as elapsed.
    sDriveNow += 1;
    Tick();
    EXPECT_EQ(mView.mCalls.back(), "remove tool");
    // The list holds no "remove", so the wreck is left in the city and only the drive state is
    // taken off it.
    EXPECT_EQ(mCar.mCalls, (std::vector<std::string>{"pop"}));
    EXPECT_EQ(mControl->GetDrivenAutomaton(), nullptr);
}

TEST_F(PlayerDriveControlTest, AStoppedDriveRemovesTheVehicleUnlessItsGroupKeepsIt)
{
    // Both rounds use the same control, so the second one also shows that it can drive again after
    // StopTracking.
    for (const bool kept : {false, true})
    {
        mCar.mCalls.clear();
        // Starts each round without groups, so the group added for the kept case is the only
        // difference between the two.
        mCar.mOccupant.mGroups.clear();
        if (kept)
            mCar.mOccupant.AddOccupantGroup(tControl::kGroupKeptAfterDrive);
        Drive();
        mControl->StopTracking();
        EXPECT_EQ(mCar.mCalls, (std::vector<std::string>{kept ? "pop" : "remove"})) << kept;
    }
}

TEST_F(PlayerDriveControlTest, EachCallbackTargetHearsTheEndOnce)
{
    mControl->AddCallbackTarget(&mEnds);
    // Adding the same target again or adding null changes nothing, which is why the count below is
    // 1 and the end arrives once.
    mControl->AddCallbackTarget(&mEnds);
    mControl->AddCallbackTarget(nullptr);
    EXPECT_EQ(mControl->GetCallbackTargetCount(), 1u);
    mControl->EndInput();
    EXPECT_EQ(mEnds.mEnds, 1);
}

TEST_F(PlayerDriveControlTest, TheMinimisedPanelStartsHiddenAndTheToggleShowsTheHiddenOne)
{
    Drive();
    cIHBWin* panel = mControl->GetPanel().GetPanel();
    cIHBWin* minimised = mControl->GetPanel().GetMinimizedPanel();
    ASSERT_TRUE(panel && minimised);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(minimised->IsVisible());
    // The panel is 200 wide and 100 high. In the window of 1000 by 700 it is centred at left 400
    // and sits on the bottom edge with its top at 600.
    EXPECT_EQ(panel->GetL(), (1000 - 200) / 2);
    EXPECT_EQ(panel->GetT(), 700 - 100);
    cJXAutoRefCount<cJXMessage2Standard> toggle(new cJXMessage2Standard);
    toggle->SetType(tControl::kCommandToggle);
    mControl->DoMessage(toggle);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(minimised->IsVisible());
    // The same message object serves twice, and the second toggle has to bring back the first
    // state.
    mControl->DoMessage(toggle);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(minimised->IsVisible());
}

TEST_F(PlayerDriveControlTest, KnobsGetFramesOnlyWhereAllThreeListsHaveAnEntry)
{
    // The lists belong together by position. Entry 0 has an id, an image and a frame count, while
    // entry 1 has an id and a count of 6 but no image. They are written before Drive because the
    // panel is wanted with them in place.
    cKZPropertyHelp::SetPropertyValue(&mPanelExemplar.mProperties, tPanel::kPropKnobIDs,
                                      std::vector<uint32>{tPanel::kSpeedKnob, tPanel::kAltitudeKnob});
    cKZPropertyHelp::SetPropertyValue(&mPanelExemplar.mProperties, tPanel::kPropKnobImages,
                                      std::vector<uint32>{0x10});
    cKZPropertyHelp::SetPropertyValue(&mPanelExemplar.mProperties, tPanel::kPropKnobFrames,
                                      std::vector<uint32>{5, 6});
    Drive();
    cJXAutoRefCount<cIHBWinKnob> speed = PanelChild<cIHBWinKnob>(tPanel::kSpeedKnob);
    cJXAutoRefCount<cIHBWinKnob> altitude = PanelChild<cIHBWinKnob>(tPanel::kAltitudeKnob);
    ASSERT_TRUE(speed && altitude);
    // The speed knob is entry 0, complete in all three lists, and so gets its 5 frames.
    EXPECT_EQ(speed->GetFrameCount(), 5u);
    EXPECT_NE(altitude->GetFrameCount(), 6u) << "the images list has no second entry";
}
