/*
 * Tests the application object itself: its interfaces, shutdown callbacks, messages, cheats, focus
 * pause, timed idle work and message pumps. Time comes from a global counter that Idle moves
 * forward, so minutes of idling pass at once and give the same result on each run. The message
 * server and resource manager are fakes published through the WL accessors; they record what the
 * application does, and posted messages stay recorded instead of being delivered. The fixture
 * installs the clock and the accessors and clears them again, because they are global and would
 * leak into the next test.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/tests/CityView/FakeGameWindow.h"
#include "VQMLib/Windows/VQMGamePause.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The time every stopwatch reads while a test runs, in milliseconds.
uint64 sNow = 0;
// A plain function, because the timer takes a function pointer; hence the time it returns is
// global too.
uint64 Now()
{
    return sNow;
}

// The application with its preference saving and pause switch counted and
// its city and game window settable.
class cTestApp : public cVQMApp
{
public:
    // Counts the save and reports success without writing a file.
    bool SavePreferences() override
    {
        ++mSaves;
        return true;
    }
    // Counts the call and still passes it on, so the preference really changes and the tests can
    // check both.
    void EnableFullGamePauseOnAppFocusLoss(bool on) override
    {
        ++mPauseSwitches;
        cVQMApp::EnableFullGamePauseOnAppFocusLoss(on);
    }
    void SetCity(cIVQMCity* city) { mpCity = city; }
    void SetGameWindow(cWinVQMApp* window) { mpWinVQMApp = window; }

    int mSaves = 0;
    int mPauseSwitches = 0;
};

// Keeps the balance of hidden pauses: a pause adds one, a resume takes one away, so 0 means
// running and 2 would reveal a doubled pause.
class cFakeClock : public cUncounted<cNullVQM24HourClock>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool HiddenPause(bool pause) override
    {
        mPauses += pause ? 1 : -1;
        return true;
    }

    int mPauses = 0;
};

// Gives each test a fresh application between a fake server and a fake resource manager, with the
// time under the test's control.
class AppTest : public ::testing::Test
{
protected:
    AppTest()
    {
        // Reset for each test and installed before the application is built, so that a timer
        // started in its constructor already reads this time.
        sNow = 1000000;
        cJXTimer::SetTickSource(&Now);
        // The fixture's own reference, given back in the destructor, so the tests can read the
        // counts as long as they run.
        mResources->AddRef();
        mApp = std::make_unique<cTestApp>();
        WL::spMS2 = &mServer;
        WL::spRM = mResources;
    }
    ~AppTest() override
    {
        // Messages about the application hold references to it.
        mServer.mPosted.clear();
        mServer.mSent.clear();
        // Destroyed while the accessors are still set, so that its own clean-up can use them; they
        // are cleared only afterwards.
        mApp.reset();
        WL::spMS2 = nullptr;
        WL::spMS = nullptr;
        WL::spRM = nullptr;
        WL::spSimulator = nullptr;
        mResources->Release();
        cJXTimer::SetTickSource(nullptr);
    }

    // Lets the time pass in steps, giving the application its idle call
    // after each one.
    void Idle(uint64 milliseconds, uint64 step = 100)
    {
        for (uint64 passed = 0; passed < milliseconds; passed += step)
        {
            sNow += step;
            mApp->OnIdle(0);
        }
    }
    // The time until the next idle message, in steps of 100 ms; a minute
    // when none comes.
    uint64 IdleUntilIdleMessage()
    {
        // Counts instead of clearing, so messages posted earlier stay available to the test.
        const size_t before = IdleValues().size();
        uint64 waited = 0;
        while (waited < 60000 && IdleValues().size() == before)
        {
            Idle(100);
            waited += 100;
        }
        return waited;
    }
    // Passes the text as the address of its cIHBString part, which is the type the message's
    // receiver reads it as. The text is local, so it lasts only for the DoMessage call.
    bool Cheat(uint32 id, const char* typed)
    {
        cJXString text(typed);
        cHBMessage message{cIHBCheatCodeManager::kCheatCodeEnteredMessage, id,
                           reinterpret_cast<uintptr_t>(static_cast<cIHBString*>(&text)), 0};
        return mApp->DoMessage(message);
    }
    bool Message2(uint32 type)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        // The cast selects the DoMessage overload for message objects, as the application also
        // takes the plain cHBMessage.
        return mApp->DoMessage(static_cast<cIHBMessage2*>(message));
    }
    std::vector<uint64> IdleValues() const
    {
        std::vector<uint64> values;
        for (cIHBMessage2Standard* message : mServer.Posted(cVQMApp::kMsgIdleProcessing))
            values.push_back(message->GetData1());
        return values;
    }

    cFakeMessageServer2 mServer;
    cRecordingResourceManager* mResources = new cRecordingResourceManager;
    std::unique_ptr<cTestApp> mApp;
};

// Shutdown callbacks log their data.
std::vector<std::string> sCalls;
bool LogFirst(void* data)
{
    sCalls.push_back(std::string("first ") + static_cast<const char*>(data));
    return true;
}
// Returns false, unlike the first one, to show that a failing callback does not keep the later
// ones from running.
bool LogSecond(void* data)
{
    sCalls.push_back(std::string("second ") + static_cast<const char*>(data));
    return false;
}

// A shutdown callback that unregisters itself while it is called.
struct Leaver
{
    static bool Leave(void* data)
    {
        auto* leaver = static_cast<Leaver*>(data);
        ++leaver->calls;
        // Function and data together name the entry, so each leaver removes only itself.
        leaver->app->UnregisterShutdownCallbackFunction(&Leave, data);
        return true;
    }

    cVQMApp* app;
    int calls = 0;
};
} // namespace

TEST_F(AppTest, StartsWithItsDefaultsAndPublishesItself)
{
    EXPECT_EQ(WL::spVQM, static_cast<cIVQMApp*>(mApp.get()));
    EXPECT_EQ(mApp->GetAppState(), cIVQMApp::kStateNone);
    EXPECT_TRUE(mApp->GetPopupDialogsEnabled());
    EXPECT_FALSE(mApp->GetDebugFunctionalityEnabled());
    EXPECT_TRUE(mApp->IsRunFirstTimeAfterInstall());
    ASSERT_NE(mApp->GetPreferences(), nullptr);
    EXPECT_EQ(mApp->GetPreferences()->mApp.mbFullGamePauseOnAppFocusLoss, 0);
    EXPECT_EQ(mApp->GetNewCitySpecification()->mpObliterationSegment, nullptr);
    EXPECT_EQ(mApp->GetNewCitySpecification()->mHeightFieldPath[0], '\0');
    EXPECT_NE(mApp->GetTutorialRegistry(), nullptr);
    EXPECT_EQ(mApp->GetRegionalCity(), nullptr);
    EXPECT_EQ(mApp->GetRegion(), nullptr);
    EXPECT_EQ(mApp->GetCity(), nullptr);
    EXPECT_STREQ(mApp->ModuleName(), "Quellmark 4");
    EXPECT_EQ(mApp->GetServiceID(), 0x66u);

    mApp->SetPopupDialogsEnabled(false);
    mApp->SetDebugFunctionalityEnabled(true);
    EXPECT_FALSE(mApp->GetPopupDialogsEnabled());
    EXPECT_TRUE(mApp->GetDebugFunctionalityEnabled());

    // The destructor's own reset then finds an empty pointer and does nothing.
    mApp.reset();
    EXPECT_EQ(WL::spVQM, nullptr) << "no pointer outlives the application";
}

// The application inherits from several bases, each possibly at its own address. The faces are
// compared as void pointers, so an answer cast to the wrong base would fail here.
TEST_F(AppTest, AnswersEachFaceWithAReference)
{
    const struct
    {
        uint32 iid;
        void* face;
    } faces[] = {
        {0xE98B2F57, static_cast<cIHBMessageTarget*>(mApp.get())},
        {0xCA263481, static_cast<cIHBMessageTarget*>(mApp.get())},
        {0x452294AA, static_cast<cIHBMessageTarget2*>(mApp.get())},
        {0x26CE01C0, static_cast<cIVQMApp*>(mApp.get())},
        {0xC6AE7085, static_cast<cIHBWinMessageFilter*>(mApp.get())},
        {0x66, static_cast<cIHBApp*>(mApp.get())},
    };
    for (const auto& f : faces)
    {
        const uint32 before = mApp->RefCount();
        void* out = nullptr;
        ASSERT_TRUE(mApp->QueryInterface(f.iid, &out)) << std::hex << f.iid;
        EXPECT_EQ(out, f.face) << std::hex << f.iid;
        EXPECT_EQ(mApp->RefCount(), before + 1) << std::hex << f.iid;
        // Gives back the reference QueryInterface added, so the count is level again for the next
        // face.
        mApp->Release();
    }
    void* out = nullptr;
    EXPECT_FALSE(mApp->QueryInterface(0x12345678, &out));
}

TEST_F(AppTest, ShutdownCallbacksRunOnceInOrderAndUnregisterFirstMatchOnly)
{
    char a[] = "a", b[] = "b";
    sCalls.clear();
    EXPECT_TRUE(mApp->RegisterShutdownCallbackFunction(&LogFirst, a));
    EXPECT_TRUE(mApp->RegisterShutdownCallbackFunction(&LogSecond, a));
    EXPECT_TRUE(mApp->RegisterShutdownCallbackFunction(&LogFirst, a));
    EXPECT_TRUE(mApp->RegisterShutdownCallbackFunction(&LogFirst, b));

    // Neither the function nor the data is enough alone: LogSecond is registered with a and b
    // belongs to LogFirst, so nothing matches. The next call removes the earlier of the two equal
    // entries, which leaves second a, first a, first b.
    EXPECT_FALSE(mApp->UnregisterShutdownCallbackFunction(&LogSecond, b));
    EXPECT_TRUE(mApp->UnregisterShutdownCallbackFunction(&LogFirst, a));
    EXPECT_TRUE(mApp->Shutdown());
    EXPECT_EQ(sCalls, (std::vector<std::string>{"second a", "first a", "first b"}));

    sCalls.clear();
    // The callbacks are used up by the first shutdown, so a second one runs none.
    mApp->Shutdown();
    EXPECT_TRUE(sCalls.empty());
}

// Three entries remove themselves from the list while it is being run. An entry skipped by the
// shrinking list would show 0 calls, a repeated one 2.
TEST_F(AppTest, AShutdownCallbackMayUnregisterItself)
{
    Leaver leavers[3] = {{mApp.get()}, {mApp.get()}, {mApp.get()}};
    for (Leaver& leaver : leavers)
        mApp->RegisterShutdownCallbackFunction(&Leaver::Leave, &leaver);
    mApp->Shutdown();
    for (const Leaver& leaver : leavers)
        EXPECT_EQ(leaver.calls, 1);
}

TEST_F(AppTest, LifeCycleMessagesCarryTheirSubject)
{
    // The last argument chooses the way: false sends the message at once, true posts it. Hence one
    // message ends up in mSent, and the other joins the city message in mPosted.
    mApp->PostVQMAppMessage(cVQMApp::kMsgAppInitialized, false);
    mApp->PostVQMAppMessage(cVQMApp::kMsgAppShuttingDown, true);
    cFakeCity city;
    mApp->PostCityMessage(&city, 0x26D31EC1, 2, 3, true);

    ASSERT_EQ(mServer.mSent.size(), 1u);
    cIHBMessage2Standard* sent = mServer.mSent[0];
    EXPECT_EQ(sent->GetType(), cVQMApp::kMsgAppInitialized);
    EXPECT_EQ(sent->GetVoid1(), static_cast<cIVQMApp*>(mApp.get()));
    EXPECT_EQ(sent->GetIHBUnknown(), static_cast<cIVQMApp*>(mApp.get()));

    ASSERT_EQ(mServer.mPosted.size(), 2u);
    EXPECT_EQ(mServer.mPosted[0]->GetType(), cVQMApp::kMsgAppShuttingDown);
    cIHBMessage2Standard* cityMessage = mServer.mPosted[1];
    EXPECT_EQ(cityMessage->GetType(), 0x26D31EC1u);
    EXPECT_EQ(cityMessage->GetVoid1(), static_cast<cIVQMCity*>(&city));
    EXPECT_EQ(cityMessage->GetIHBUnknown(), static_cast<cIHBUnknown*>(&city));
    EXPECT_EQ(cityMessage->GetData2(), 2u);
    EXPECT_EQ(cityMessage->GetData3(), 3u);
    EXPECT_FALSE(cityMessage->GetHasData4());

    // Without the server nothing is built or delivered.
    WL::spMS2 = nullptr;
    mApp->PostVQMAppMessage(cVQMApp::kMsgAppShutDown, true);
    EXPECT_EQ(mServer.mPosted.size(), 2u);
    mServer.mPosted.clear(); // they hold the city
}

// The steps share one application, so each starts in the state the previous one left. The city
// state is entered again before 0x8BB5BB46 so that the return to none can be seen; the unknown
// type at the end changes nothing but is still answered with true.
TEST_F(AppTest, MessagesOfTheViewsSetTheApplicationState)
{
    const struct
    {
        uint32 type;
        int32 state;
    } steps[] = {
        {0xCBB5BB45, cIVQMApp::kStateRegion}, {0xEA8AE29A, cIVQMApp::kStateCity},
        {0x26D31EC2, cIVQMApp::kStateNone},   {0xEA8AE29A, cIVQMApp::kStateCity},
        {0x8BB5BB46, cIVQMApp::kStateNone},   {0x12345678, cIVQMApp::kStateNone},
    };
    for (const auto& step : steps)
    {
        EXPECT_TRUE(Message2(step.type));
        EXPECT_EQ(mApp->GetAppState(), step.state) << std::hex << step.type;
    }
    // The idle message collects the resources' garbage.
    EXPECT_TRUE(Message2(cVQMApp::kMsgIdleProcessing));
    EXPECT_EQ(mResources->mCollections, 1);
}

TEST_F(AppTest, CheatsForceIdleAndSwitchTheBackgroundPause)
{
    EXPECT_TRUE(Cheat(cVQMApp::kCheatForceIdle, "idle"));
    EXPECT_EQ(IdleValues(), (std::vector<uint64>{60}));
    // The cheat is accepted and the test simply goes on; only an unknown cheat number is refused
    // with false.
    EXPECT_TRUE(Cheat(cVQMApp::kCheatCreateException, "crash"));
    EXPECT_FALSE(Cheat(0x11111111, "unknown"));

    // The rows build on each other, starting from off. A bare bgpause flips the setting, and the
    // switch is called only on a change: "bgpause ON" finds it on already and stays at 3 calls,
    // "BGPAUSE off" finds it off and stays at 4. Upper and lower case count the same.
    const struct
    {
        const char* typed;
        bool on;
        int switches;
    } steps[] = {
        {"bgpause", true, 1},    {"bgpause", false, 2},       {"bgpause on", true, 3},
        {"bgpause ON", true, 3}, {"bgpause maybe", false, 4}, {"BGPAUSE off", false, 4},
    };
    for (const auto& step : steps)
    {
        EXPECT_TRUE(Cheat(cVQMApp::kCheatBackgroundGamePause, step.typed));
        EXPECT_EQ(mApp->GetPreferences()->mApp.mbFullGamePauseOnAppFocusLoss, step.on) << step.typed;
        EXPECT_EQ(mApp->mPauseSwitches, step.switches) << step.typed;
    }

    cHBMessage quit{0xC7AA61C6, 0, 0, 0};
    EXPECT_TRUE(mApp->DoMessage(quit));
    // Accepted like the quit message, but no message about added plugins may follow from it.
    cHBMessage foreignFolder{0x87163754, 0, 0, 0};
    EXPECT_TRUE(mApp->DoMessage(foreignFolder));
    EXPECT_TRUE(mServer.Posted(cVQMApp::kMsgCodePluginsAdded).empty());
}

TEST_F(AppTest, LosingTheFocusPausesTheGameOnlyWhenAskedTo)
{
    cFakeSimulator simulator;
    cFakeClock clock;
    cFakeCity city;
    city.mpClock = &clock;
    mApp->SetCity(&city);
    WL::spSimulator = &simulator;
    // The animation ticks are found as a system service, so this test needs a framework of its
    // own, installed before the first focus change.
    cHBFramework framework;
    cHBFramework::sSetFrameWork(&framework);
    cJXAutoRefCount<cFakeAnimationTicks> ticks(new cFakeAnimationTicks);
    framework.AddSystemService(ticks);

    mApp->GainLoseFocus(false);
    EXPECT_EQ(simulator.mPauses, 0);
    mApp->EnableFullGamePauseOnAppFocusLoss(true);
    EXPECT_EQ(simulator.mPauses, 0) << "nothing happens before the next focus change";

    // Losing the focus twice pauses once. A second pause would leave the balances at 1 after the
    // single gain below, and the game would stay stopped.
    mApp->GainLoseFocus(false);
    mApp->GainLoseFocus(false);
    EXPECT_EQ(simulator.mPauses, 1);
    EXPECT_EQ(clock.mPauses, 1);
    EXPECT_EQ(ticks->mPauses, 1);
    mApp->GainLoseFocus(true);
    EXPECT_EQ(simulator.mPauses, 0);
    EXPECT_EQ(clock.mPauses, 0);
    EXPECT_EQ(ticks->mPauses, 0);

    // Only the parts asked for.
    VQMGamePause(true, false, true, false, true);
    EXPECT_EQ(simulator.mPauses, 0);
    EXPECT_EQ(clock.mPauses, 1);
    EXPECT_EQ(ticks->mPauses, 1);

    // Both are local, so the service is taken out and the global pointer cleared before they go
    // out of scope.
    framework.RemoveSystemService(ticks);
    cHBFramework::sSetFrameWork(nullptr);
}

// IdleUntilIdleMessage measures the waits in steps of 100 ms, and the bounds leave room for the
// checks that happen only once a second.
TEST_F(AppTest, IdleMessagesFollowTheTimeWithoutInput)
{
    // After 30 s without input, then about every 5 s (checked once a second,
    // against whole seconds).
    const uint64 first = IdleUntilIdleMessage();
    EXPECT_GT(first, 30000u);
    EXPECT_LE(first, 35000u);
    const uint64 next = IdleUntilIdleMessage();
    EXPECT_GE(next, 5000u);
    EXPECT_LE(next, 7500u);
    const std::vector<uint64> values = IdleValues();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_GT(values[0], 30u);
    EXPECT_GT(values[1], 30u);

    // Input holds them back, but one still comes every 300 s.
    mServer.mPosted.clear();
    // Alternates two message types that count as input, one each second, so the quiet time never
    // reaches 30 s. The 610 seconds hold two full spans of 300 s, hence exactly two messages, both
    // with the value 60.
    for (int second = 0; second < 610; ++second)
    {
        Message2(second % 2 ? 0x7A104750 : 0xFA0C6390);
        Idle(1000);
    }
    EXPECT_EQ(IdleValues(), (std::vector<uint64>{60, 60}));
}

// Idle messages fall due during this time too, but the fake server only records them, so the
// collections counted here come from the application's own timer.
TEST_F(AppTest, PreferencesAreSavedEvery30MinutesAndGarbageCollectedEvery5)
{
    Idle(5 * 60000, 500);
    EXPECT_EQ(mResources->mCollections, 0);
    Idle(60000 + 1500, 500);
    EXPECT_EQ(mResources->mCollections, 1);
    Idle(24 * 60000, 500);
    // By now 300 + 61.5 + 1440 = 1801.5 s have passed without a save; it is there after another
    // 61.5 s, at 1863 s.
    EXPECT_EQ(mApp->mSaves, 0);
    Idle(60000 + 1500, 500);
    EXPECT_EQ(mApp->mSaves, 1);
}

// The arguments are a minimum and a maximum number of ticks and a time limit in milliseconds. A
// maximum of 0 ends the call before the queue is even looked at, and a maximum of 3 stops with
// messages still waiting.
TEST_F(AppTest, PumpsDrainTheQueueWithinTheirLimits)
{
    mServer.mQueueSize = 10;
    mApp->RunMessageServer2Pump(0, 0, 1000);
    EXPECT_EQ(mServer.mSizeChecks, 0);
    EXPECT_EQ(mServer.mTicks, 0);

    mApp->RunMessageServer2Pump(0, 3, 1000);
    EXPECT_EQ(mServer.mTicks, 3);

    // Once past the minimum the time limit ends the pumping.
    mServer.mTicks = 0;
    // Each tick now costs 10 ms against a limit of 5 ms, so the pumping ends far below the maximum
    // of 100.
    mServer.mOnTick = [] { sNow += 10; };
    mApp->RunMessageServer2Pump(1, 100, 5);
    EXPECT_EQ(mServer.mTicks, 3);

    mServer.mQueueSize = 0;
    mServer.mSizeChecks = mServer.mTicks = 0;
    mApp->RunMessageServer2Pump(0, 100, 1000);
    // One look at the empty queue is enough to stop.
    EXPECT_EQ(mServer.mSizeChecks, 1);
    EXPECT_EQ(mServer.mTicks, 0);

    // Without their servers both pumps do nothing.
    WL::spMS2 = nullptr;
    mApp->RunMessageServer2Pump(0, 100, 1000);
    mApp->RunMessageServerPump(0, 100, 1000);
    EXPECT_EQ(mServer.mSizeChecks, 1);
}

// The first phase takes the preferences from the application and the second its game window, so
// the window is published only after OnAppInit2.
TEST_F(AppTest, InitialisationPhasesTakeTheApplicationsObjects)
{
    cHBFramework framework;
    cHBFramework::sSetFrameWork(&framework);
    cHBFramework::sSetApplication(mApp.get());
    cFakeGameWindow window;
    mApp->SetGameWindow(&window);

    ASSERT_TRUE(WL::OnAppInit1());
    EXPECT_EQ(WL::spPreferences, mApp->GetPreferences());
    EXPECT_EQ(WL::spCCM, nullptr);
    ASSERT_TRUE(WL::OnAppInit2());
    EXPECT_EQ(WL::spWinVQMApp, &window);
    EXPECT_EQ(WL::spWinVQMAppWin, static_cast<cIHBWin*>(&window));

    cHBFramework::sSetApplication(nullptr);
    cHBFramework::sSetFrameWork(nullptr);
    // Destroyed here and not by the fixture, because the window is local to this test and because
    // the accessors must be seen to be cleared.
    mApp.reset();
    EXPECT_EQ(WL::spPreferences, nullptr);
    EXPECT_EQ(WL::spWinVQMApp, nullptr);
}
