/*
 * Drives the framework with services that log their own calls, and compares the log with the
 * expected order. Start-up tests install a process-wide framework and application and run Main;
 * others call OnTick and OnIdle directly, or run the loop against a pump with a simulated clock,
 * so timing results are exact. The remaining tests cover streams, interfaces, the allocator
 * service and the kept service pointer. Many services are held by the fixture, while some belong
 * to the framework alone so that their destruction shows in the log.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBApp.h"
#include "HBFrame/Halberd/cIHBFrameWorkEventPump.h"
#include "HBFrame/Halberd/cIHBFrameWorkHooks.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Files/cJXNullOStream.h"
#include "HBFrame/Jaxell/Memory/cHBAllocatorService.h"
#include "HBFrame/Jaxell/Memory/cHBAllocatorServiceSTLAllocator.h"
#include "HBFrame/Jaxell/Objects/cJXExceptionNotification.h"
#include "HBFrame/Jaxell/Objects/cJXKeptService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// A service that writes what happens to it into a shared log.
class cTestService : public cJXSystemService
{
public:
    // The service keeps a reference to the log and still writes to it when destroyed, so the log
    // has to outlive each service that uses it.
    cTestService(std::string name, Log& log, uint32 id, int32 priority, int32 tickPriority = 0)
        : cJXSystemService(id, priority, tickPriority), mName(std::move(name)), mLog(log)
    {
    }
    ~cTestService() override { mLog.push_back(mName + " gone"); }

    bool Init() override
    {
        mLog.push_back(mName + " init");
        return mbInitSucceeds;
    }
    bool OnTick(uint32 count) override
    {
        // The line is logged before the callback runs, so a tick that throws still appears in the
        // log.
        mLog.push_back(mName + " tick " + std::to_string(count));
        if (mOnTick)
            mOnTick();
        return true;
    }
    bool OnIdle(uint32 count) override
    {
        mLog.push_back(mName + " idle " + std::to_string(count));
        return true;
    }

    std::string mName;
    Log& mLog;
    bool mbInitSucceeds = true;
    std::function<void()> mOnTick;
};

// Both bases bring the reference-counting interface with them. The overrides below send both to
// the one count in cTestService.
class cTestApp : public cIHBApp, public cTestService
{
public:
    cTestApp(Log& log, cHBFramework& framework)
        : cTestService("app", log, 0x26CE01C0, -2000000), mFramework(framework)
    {
    }

    // The explicit cast selects the cIHBApp base, because a void pointer to the other base could
    // not be used as a cIHBApp.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBApp::kIID)
            return cTestService::QueryInterface(iid, out);
        *out = static_cast<cIHBApp*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cTestService::AddRef(); }
    uint32 Release() override { return cTestService::Release(); }

    cIHBSystemService* AsIHBSystemService() override { return this; }
    bool AddApplicationService(cIHBSystemService* service) override
    {
        return mFramework.AddSystemService(service);
    }
    const char* ModuleName() const override { return "test"; }
    bool PreFrameWorkInit() override { return mbPreFrameWorkInitSucceeds; }
    bool PostFrameWorkInit() override { return true; }
    bool HBRun() override
    {
        mLog.push_back("app run");
        return true;
    }
    bool PreFrameWorkShutdown() override { return true; }
    cIHBFrameWork* FrameWork() override { return &mFramework; }
    void AddDynamicLibrariesHere() override {}
    void AddCOMDirectorsHere() override {}
    // Main gets the test's services into the framework through this call, in the order in which
    // the test added them.
    void AddApplicationServicesHere() override
    {
        for (cIHBSystemService* service : mServices)
            AddApplicationService(service);
    }
    bool LoadRegistry() override { return true; }

    cHBFramework& mFramework;
    std::vector<cJXAutoRefCount<cIHBSystemService>> mServices;
    bool mbPreFrameWorkInitSucceeds = true;
};

class cTestHooks : public cJXUnknown, public cIHBFrameWorkHooks
{
public:
    explicit cTestHooks(Log& log) : mLog(log) {}
    bool QueryInterface(uint32 iid, void** out) override { return cJXUnknown::QueryInterface(iid, out); }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    bool PreFrameWorkInit() override { return Note("hook pre-framework"); }
    bool PreAppInit() override { return Note("hook pre-app"); }
    bool PostAppInit() override { return Note("hook post-app"); }
    bool PreAppShutdown() override { return true; }
    bool PostAppShutdown() override { return true; }
    bool PostSystemServiceShutdown() override { return true; }
    bool AbortiveQuit() override { return true; }
    bool OnInstall() override { return true; }

private:
    bool Note(const char* text)
    {
        mLog.push_back(text);
        return true;
    }
    Log& mLog;
};

class FrameworkTest : public ::testing::Test
{
protected:
    // The fixture holds a reference, so the returned pointer stays valid for the whole test even
    // after the framework has let go of the service.
    cTestService* Service(const std::string& name, uint32 id, int32 priority, int32 tickPriority = 0)
    {
        auto* service = new cTestService(name, mLog, id, priority, tickPriority);
        mHeld.emplace_back(service);
        return service;
    }

    // Declaration order matters: members are destroyed in reverse, so the held services and the
    // framework go first and can still write to the log.
    Log mLog;
    cHBFramework mFramework;
    std::vector<cJXAutoRefCount<cIHBSystemService>> mHeld;
};

// The process-wide framework and application for one start-up.
class StartUpTest : public FrameworkTest
{
protected:
    StartUpTest()
    {
        mApp = new cTestApp(mLog, mFramework);
        cHBFramework::sSetFrameWork(&mFramework);
        cHBFramework::sSetApplication(mApp);
    }
    // The process-wide pointers are cleared before mApp and the framework are destroyed, so
    // neither is left pointing at a dead object.
    ~StartUpTest() override
    {
        cHBFramework::sSetApplication(nullptr);
        cHBFramework::sSetFrameWork(nullptr);
    }

    // IDs run from 100 by position in the application's list, so they repeat once that list is
    // cleared.
    void AddAppService(const std::string& name, int32 priority, bool initSucceeds = true)
    {
        cTestService* service = Service(name, 100 + static_cast<uint32>(mApp->mServices.size()), priority);
        service->mbInitSucceeds = initSucceeds;
        mApp->mServices.emplace_back(service);
    }

    // Keeps start-up lines, hook lines and the application's run, in their logged order, and drops
    // the rest, such as ticks and destructions.
    Log Inits() const
    {
        Log inits;
        for (const std::string& line : mLog)
            if (line.ends_with(" init") || line.starts_with("hook") || line == "app run")
                inits.push_back(line);
        return inits;
    }

    cJXAutoRefCount<cTestApp> mApp;
};

TEST_F(StartUpTest, StartsServicesByDescendingPriorityInThreeBands)
{
    // Services are added out of order on purpose. The application has priority -2000000: -1999999
    // lies just above it and starts before the pre-app hook, while -2999999 and -3000000 start
    // after the application. Of the two services at 10, the one added later starts first.
    AddAppService("p10 first", 10);
    AddAppService("p-3000000", -3000000);
    AddAppService("p-1999999", -1999999);
    AddAppService("p10 second", 10);
    AddAppService("p-2999999", -2999999);
    AddAppService("p20", 20);
    mFramework.AddHook(new cTestHooks(mLog));

    EXPECT_EQ(cHBFramework::Main(cJXCmdLine("game -w"), false), 0);
    EXPECT_EQ(cHBFramework::ReturnCode(), 0);
    const Log expected = {"hook pre-framework", "p20 init",      "p10 second init", "p10 first init",
                          "p-1999999 init",     "hook pre-app",  "app init",        "p-2999999 init",
                          "p-3000000 init",     "hook post-app", "app run"};
    EXPECT_EQ(Inits(), expected);
    EXPECT_EQ(mFramework.GetState(), cHBFramework::kStateRunning);
    EXPECT_TRUE(mFramework.IsTickEnabled());
    EXPECT_TRUE(mApp->IsServiceRunning());
    // The program name counts as an argument, so "game -w" gives 2.
    EXPECT_EQ(mFramework.CommandLine()->argc(), 2);

    // The class registry is the first service and answers as one.
    void* registry = nullptr;
    ASSERT_TRUE(mFramework.GetSystemService(cZADID::kServiceID, cIHBCOM::kIID, &registry));
    EXPECT_EQ(registry, mFramework.GetCOMObject());
    // GetSystemService added a reference, which is given back here.
    static_cast<cIHBCOM*>(registry)->Release();
}

TEST_F(StartUpTest, OnlyAFailingApplicationStopsStartUp)
{
    struct Case
    {
        bool preFrameWorkInit;
        bool appInit;
        int32 returnCode;
        Log inits;
    };
    // A service that fails to start is passed over and the next one still starts. A failing
    // application ends start-up after its own Init, and a failing PreFrameWorkInit ends it before
    // any Init. Main itself returns 0 in all three cases; the failure shows in ReturnCode.
    const Case cases[] = {
        {true, true, 0, {"app init", "p-2500000 init", "p-3000000 init", "app run"}},
        {true, false, -1, {"app init"}},
        {false, true, -1, {}},
    };
    for (const Case& c : cases)
    {
        mLog.clear();
        mApp->mServices.clear();
        AddAppService("p-2500000", -2500000, false);
        AddAppService("p-3000000", -3000000);
        mApp->mbPreFrameWorkInitSucceeds = c.preFrameWorkInit;
        mApp->mbInitSucceeds = c.appInit;

        EXPECT_EQ(cHBFramework::Main(cJXCmdLine("game"), false), 0);
        EXPECT_EQ(cHBFramework::ReturnCode(), c.returnCode);
        EXPECT_EQ(Inits(), c.inits);
        // The same framework serves the next case, which reuses the IDs 100 and 101. Services left
        // in it would make the new ones be refused as duplicates.
        for (cIHBSystemService* service : mApp->mServices)
            mFramework.RemoveSystemService(service);
        mFramework.RemoveSystemService(mApp);
    }
}

TEST_F(FrameworkTest, RefusesDuplicateAndNullServices)
{
    cTestService* service = Service("a", 1, 0);
    EXPECT_TRUE(mFramework.AddSystemService(service));
    // The ID alone decides what is a duplicate; the different object and priority do not help.
    EXPECT_FALSE(mFramework.AddSystemService(Service("same id", 1, 5)));
    EXPECT_FALSE(mFramework.AddSystemService(nullptr));
    EXPECT_FALSE(mFramework.GetSystemService(2, cIHBUnknown::kIID, nullptr));

    EXPECT_FALSE(mFramework.AddToOnIdle(nullptr));
    EXPECT_TRUE(mFramework.AddToOnIdle(service));
    EXPECT_FALSE(mFramework.AddToOnIdle(service));
    // Adding to the tick list twice succeeds both times but leaves one entry, since the second
    // removal below finds nothing. The idle list, in contrast, refuses the second addition.
    EXPECT_TRUE(mFramework.AddToTick(service));
    EXPECT_TRUE(mFramework.AddToTick(service));
    EXPECT_TRUE(mFramework.RemoveFromTick(service));
    EXPECT_FALSE(mFramework.RemoveFromTick(service));
    EXPECT_TRUE(mFramework.RemoveSystemService(service));
    // Removing a service that is no longer there still succeeds, and afterwards its ID is free
    // again.
    EXPECT_TRUE(mFramework.RemoveSystemService(service));
    EXPECT_TRUE(mFramework.AddSystemService(service));
}

TEST_F(FrameworkTest, TicksByTickPriorityAndIdlesEveryIntervalPasses)
{
    struct Case
    {
        int32 interval;
        int passes;
        Log idles;
    };
    // With an interval of 4, twelve passes idle on passes 4, 8 and 12, so three times. Intervals
    // of 0 and -5 are raised to 1 and idle on every pass.
    const Case cases[] = {
        {4, 12, {"i idle 1", "i idle 2", "i idle 3"}},
        {0, 2, {"i idle 1", "i idle 2"}},
        {-5, 2, {"i idle 1", "i idle 2"}},
    };
    for (const Case& c : cases)
    {
        Log log;
        // The log is declared before the framework, so it is still there when the last references
        // are dropped.
        cHBFramework framework;
        cJXAutoRefCount<cTestService> low(new cTestService("low", log, 1, 0, 1));
        cJXAutoRefCount<cTestService> high(new cTestService("high", log, 2, 0, 9));
        cJXAutoRefCount<cTestService> tie(new cTestService("tie", log, 3, 0, 1));
        cJXAutoRefCount<cTestService> idle(new cTestService("i", log, 4, 0));
        for (cTestService* service : {low.operator->(), high.operator->(), tie.operator->()})
            framework.AddToTick(service);
        framework.AddToOnIdle(idle);
        framework.SetOnIdleInterval(c.interval);
        EXPECT_EQ(framework.GetOnIdleInterval(), c.interval > 0 ? c.interval : 1);

        for (int pass = 0; pass < c.passes; ++pass)
            framework.OnIdle();
        // Three services tick, so the first three lines make up the first pass. "low" and "tie"
        // share a tick priority and keep the order in which they were added.
        Log idles, firstPass(log.begin(), log.begin() + 3);
        for (const std::string& line : log)
            if (line.starts_with("i idle"))
                idles.push_back(line);
        EXPECT_EQ(idles, c.idles) << c.interval;
        EXPECT_EQ(firstPass, (Log{"high tick 0", "low tick 0", "tie tick 0"}));
        // The last pass of each case is one that idles, and idling comes after that pass's ticks.
        // Ticks are numbered from 0, idles from 1.
        EXPECT_EQ(log.back(), c.interval == 4 ? "i idle 3" : "i idle 2");
    }
}

TEST_F(FrameworkTest, APassCallsWhatItCopiedAndReleasesRemovalsAfterwards)
{
    // Removed from the tick list alone, or as a service altogether.
    for (const bool wholeService : {false, true})
    {
        Log log;
        cHBFramework framework;
        cJXAutoRefCount<cTestService> first(new cTestService("first", log, 1, 0, 2));
        cJXAutoRefCount<cTestService> added(new cTestService("added", log, 3, 0, 0));
        // Once the framework drops its last reference the object is gone and this pointer must not
        // be used again.
        auto* second = new cTestService("second", log, 2, 0, 1); // held by the framework alone
        framework.AddSystemService(second);
        framework.AddToTick(first);
        framework.AddToTick(second);
        bool armed = true;
        first->mOnTick = [&]
        {
            // The exchange lets the changes happen on the first tick only; later ticks return
            // here.
            if (!std::exchange(armed, false))
                return;
            if (wholeService)
                framework.RemoveSystemService(second);
            else
                framework.RemoveFromTick(second);
            framework.AddToTick(added);
        };

        // The pass goes through a copy of the list. "second" is therefore still called after its
        // removal, and "added" has to wait for the next pass.
        framework.OnTick(0);
        // When just the tick entry was removed, the framework still holds the service itself.
        // Removing it here drops that last reference, so both cases produce the same log.
        if (!wholeService)
            framework.RemoveSystemService(second);
        framework.OnTick(1);
        const Log expected = {"first tick 0", "second tick 0", "second gone", "first tick 1", "added tick 1"};
        EXPECT_EQ(log, expected) << wholeService;
    }
}

TEST_F(FrameworkTest, AThrowingTickLeavesThePassesConsistent)
{
    cTestService* thrower = Service("thrower", 1, 0, 2);
    // The tick list holds the only reference, so "removed gone" marks the moment the removal is
    // carried out.
    auto* removed = new cTestService("removed", mLog, 2, 0, 1);
    mFramework.AddToTick(thrower);
    mFramework.AddToTick(removed);
    bool armed = true;
    thrower->mOnTick = [&]
    {
        if (!std::exchange(armed, false))
            return;
        // The removal is put off because a pass is running, and the exception then leaves that
        // pass before its normal end.
        mFramework.RemoveFromTick(removed);
        throw std::runtime_error("tick failed");
    };

    // The exception reaches the caller, and the postponed removal has been carried out by then.
    EXPECT_THROW(mFramework.OnIdle(), std::runtime_error);
    EXPECT_EQ(mLog.back(), "removed gone");
    // Outside a pass a removal takes effect at once: the depth is back to 0.
    auto* later = new cTestService("later", mLog, 3, 0, 0);
    mFramework.AddToTick(later);
    mFramework.RemoveFromTick(later);
    EXPECT_EQ(mLog.back(), "later gone");
    mFramework.OnIdle();
    // The pass that threw used number 0, so counting goes on with 1.
    EXPECT_EQ(mLog.back(), "thrower tick 1");
}

// A pump on a clock of its own: waiting moves the clock on, to the next
// scripted event or to the end of the wait.
class cClockedPump : public cIHBFrameWorkEventPump
{
public:
    static constexpr uint32 kFramePeriod = 16667;

    void BeginLoop() override {}
    void EndLoop() override {}
    // Takes out the events due by now and returns how many there were, which tells the loop
    // whether there was input.
    uint32 PumpEvents(cIHBFrameWork*) override
    {
        uint32 handed = 0;
        for (; !mEventTimes.empty() && mEventTimes.front() <= mNow; ++handed)
            mEventTimes.erase(mEventTimes.begin());
        return handed;
    }
    bool IsIdleSuspended() override { return false; }
    uint64 NowMicroseconds() override { return mNow; }
    uint32 FramePeriodMicroseconds() override { return kFramePeriod; }
    bool FramePresented() override { return mbPresentsEveryPass; }
    // The clock reaches at least earliest, then goes on to the next event or to latest. With
    // earliest 16667, latest 100000 and an event at 5000, it stops at 16667, because the event is
    // already due. The comparison with latest also keeps the clamp's bounds in order.
    void WaitUntil(uint64 earliest, uint64 latest) override
    {
        mNow = std::max(mNow, earliest);
        if (mNow < latest)
            mNow = mEventTimes.empty() ? latest : std::clamp(mEventTimes.front(), mNow, latest);
    }

    uint64 mNow = 0;
    std::vector<uint64> mEventTimes;
    bool mbPresentsEveryPass = false;
};

// Quits from the event queue on its third pump; the second pump finds the
// system locked.
class cScriptedPump : public cClockedPump
{
public:
    explicit cScriptedPump(Log& log) : mLog(log) {}
    void BeginLoop() override { mLog.push_back("begin"); }
    void EndLoop() override { mLog.push_back("end"); }
    // Pumps are counted from 1, and IsIdleSuspended, asked after the second one, sees 2 and
    // reports the lock.
    uint32 PumpEvents(cIHBFrameWork* framework) override
    {
        mLog.push_back("pump");
        if (++mPumps == 3)
            framework->Quit(0);
        return 0;
    }
    bool IsIdleSuspended() override { return mPumps == 2; }

    Log& mLog;
    int mPumps = 0;
};

TEST_F(FrameworkTest, RunPumpsEventsAndIdlesUnlessLockedUntilQuit)
{
    cTestService* service = Service("s", 1, 0, 0);
    mFramework.AddToTick(service);
    mFramework.SetOnIdleInterval(1000);
    int throws = 1;
    // The first tick throws and later ones do not. The loop has to swallow the exception, or Run
    // would not get as far as the third pump.
    service->mOnTick = [&]
    {
        if (throws-- > 0)
            throw std::runtime_error("dropped by the loop");
    };
    cScriptedPump pump(mLog);
    cHBFramework::sSetEventPump(&pump);
    mFramework.ToggleTick(true);
    EXPECT_TRUE(mFramework.Run());
    cHBFramework::sSetEventPump(nullptr);
    // No tick follows the second pump, because the system is locked then. Quit during the third
    // pump does not cut its pass short: tick 1 still runs before the loop ends, and one more tick
    // comes after "end".
    const Log expected = {"begin", "pump", "s tick 0", "pump", "pump", "s tick 1", "end", "s tick 2"};
    EXPECT_EQ(mLog, expected);
}

// The pass times of one second of the loop on the pump's clock.
std::vector<uint64> PassTimes(cHBFramework& framework, cTestService& service, cClockedPump& pump)
{
    // The tick callback writes to this local vector by reference, so the service must not tick
    // again once the function has returned.
    std::vector<uint64> times;
    framework.AddToTick(&service);
    service.mOnTick = [&]
    {
        times.push_back(pump.mNow);
        // The first pass at or after 1000000 microseconds asks the loop to quit.
        if (pump.mNow >= 1000000)
            framework.Quit(0);
    };
    cHBFramework::sSetEventPump(&pump);
    framework.Run();
    cHBFramework::sSetEventPump(nullptr);
    return times;
}

TEST_F(FrameworkTest, PassesKeepToTheFrameRateAndRestWhenIdle)
{
    struct Case
    {
        const char* what;
        bool presents;
        std::vector<uint64> events;
        // Both limits are inclusive. At 16667 microseconds a frame, sixty frames take 1000020, so
        // a second holds 60 or 61 passes depending on whether both ends count. 10 or 11 passes
        // mean rests of about 100 milliseconds.
        size_t fewest, most;
    };
    std::vector<uint64> everyTenMilliseconds;
    // Input every 10 ms would give about 100 passes if each event started one; the frame period
    // has to hold them to 60 or 61.
    for (uint64 time = 0; time <= 1000000; time += 10000)
        everyTenMilliseconds.push_back(time);
    const std::vector<Case> cases = {
        {"a frame shown every pass", true, {}, 60, 61},
        {"input every 10 ms", false, everyTenMilliseconds, 60, 61},
        {"nothing to do", false, {}, 10, 11},
    };
    for (const Case& c : cases)
    {
        // A new framework and pump for each case start the clock at 0 and let the service ID 1 be
        // used again.
        cHBFramework framework;
        cClockedPump pump;
        pump.mbPresentsEveryPass = c.presents;
        pump.mEventTimes = c.events;
        const size_t passes = PassTimes(framework, *Service(c.what, 1, 0, 0), pump).size();
        EXPECT_GE(passes, c.fewest) << c.what;
        EXPECT_LE(passes, c.most) << c.what;
    }
}

TEST_F(FrameworkTest, AnEventEndsTheRestAtOnce)
{
    cClockedPump pump;
    // The event falls between two idle passes, so a pass at exactly 250000 can only come from a
    // rest cut short.
    pump.mEventTimes = {250000};
    const std::vector<uint64> times = PassTimes(mFramework, *Service("s", 1, 0, 0), pump);
    EXPECT_NE(std::find(times.begin(), times.end(), 250000u), times.end());
    // The pass after the event comes one frame later, not after a rest.
    const auto after = std::upper_bound(times.begin(), times.end(), 250000u);
    ASSERT_NE(after, times.end());
    EXPECT_EQ(*after, 250000u + cClockedPump::kFramePeriod);
}

TEST_F(FrameworkTest, AServiceThatAsksForARestGetsItsNextPassThen)
{
    struct Case
    {
        const char* what;
        uint32 restMilliseconds;
        bool presents;
        std::vector<uint64> events;
        uint64 spacing;
    };
    // 30 ms gives passes 30000 microseconds apart, even when a frame was shown or events arrive
    // during the rest, such as those at 5000 and 12000. A request for 5 ms is shorter than a
    // frame, so the spacing stays at 16667.
    const std::vector<Case> cases = {
        {"an idle loop", 30, false, {}, 30000},
        {"a frame shown every pass", 30, true, {}, 30000},
        {"events waiting", 30, false, {5000, 12000, 47000, 500000}, 30000},
        {"a rest shorter than a frame", 5, false, {}, cClockedPump::kFramePeriod},
    };
    for (const Case& c : cases)
    {
        cHBFramework framework;
        cClockedPump pump;
        pump.mbPresentsEveryPass = c.presents;
        pump.mEventTimes = c.events;
        cTestService* pacer = Service("pacer", 2, 0, 1);
        // The request is renewed on every tick, so each gap between passes is covered. The pacer's
        // higher tick priority makes it ask before the recording service ticks.
        pacer->mOnTick = [&] { framework.RestBeforeNextPass(c.restMilliseconds); };
        framework.AddToTick(pacer);
        const std::vector<uint64> times = PassTimes(framework, *Service(c.what, 1, 0, 0), pump);
        // With fewer than three passes the loop below would compare too little to show a steady
        // spacing.
        ASSERT_GT(times.size(), 2u) << c.what;
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_EQ(times[i] - times[i - 1], c.spacing) << c.what << ", pass " << i;
    }
}

TEST_F(FrameworkTest, ServesAndReplacesTheStandardStreams)
{
    void* out = nullptr;
    // Stream numbers are 0 for output, 1 for errors and 2 for input; others are refused, and so is
    // a null result pointer.
    EXPECT_FALSE(mFramework.GetStream(3, cIHBOStream::kIID, &out));
    EXPECT_FALSE(mFramework.GetStream(0, cIHBOStream::kIID, nullptr));
    ASSERT_TRUE(mFramework.GetStream(2, cIHBIStream::kIID, &out));
    EXPECT_EQ(out, mFramework.StdIn());
    // GetStream handed out a reference along with the pointer.
    static_cast<cIHBIStream*>(out)->Release();

    cJXAutoRefCount<cIHBOStream> mine(new cJXNullOStream);
    EXPECT_TRUE(mFramework.SetStream(0, mine));
    EXPECT_EQ(mFramework.StdOut(), mine);
    EXPECT_FALSE(mFramework.SetStream(2, mine)); // not an input stream
    // A null stream is accepted and does not leave StdErr null.
    EXPECT_TRUE(mFramework.SetStream(1, nullptr));
    EXPECT_NE(mFramework.StdErr(), nullptr);
    EXPECT_FALSE(mFramework.SetStream(5, nullptr));
}

TEST_F(FrameworkTest, AnswersItsInterfacesAndKeepsItsSettings)
{
    // Each successful query adds a reference, so each is followed by a Release.
    for (const uint32 iid :
         {cIHBUnknown::kIID, cIHBFrameWork::kIID, cIHBFrameWorkW32::kIID, cIHBFrameWorkPacing::kIID})
    {
        void* out = nullptr;
        ASSERT_TRUE(mFramework.QueryInterface(iid, &out)) << iid;
        static_cast<cIHBUnknown*>(out)->Release();
    }
    EXPECT_EQ(mFramework.Release(), 0u); // never destroys the framework

    mFramework.SetDebugLevel(5);
    EXPECT_EQ(mFramework.GetDebugLevel(), 5);
    EXPECT_TRUE(mFramework.ExceptionNotificationObj()->Notify("x", 1));
    // Quit records the exit code even though no loop is running.
    mFramework.Quit(3);
    EXPECT_TRUE(mFramework.IsQuitting());
    EXPECT_EQ(mFramework.GetExitCode(), 3);
}

TEST_F(StartUpTest, ContainersAllocateThroughTheAllocatorService)
{
    // The fixture has already made this framework the process-wide one, which is where the
    // allocator can find the service.
    mFramework.AddSystemService(new cHBAllocatorService);
    std::vector<int, cHBAllocatorServiceSTLAllocator<int>> numbers(100, 7);
    // The vector was built with exactly 100 elements, so this one may force it to move to a larger
    // block, and the old block then goes back to the service.
    numbers.push_back(8);
    EXPECT_EQ(numbers[100], 8);
}

// The service a container type found stays usable after its framework is
// gone, however many frameworks come and go in one process.
TEST(AllocatorService, ContainersOutliveTheFrameworkWhoseServiceTheyUse)
{
    // A type local to this test gives the allocator an instantiation that no other test has used,
    // so its search for the service starts afresh here.
    struct cElement
    {
        int value;
    };
    for (int round = 0; round < 2; ++round)
    {
        {
            cHBFramework framework;
            cHBFramework::sSetFrameWork(&framework);
            framework.AddSystemService(new cHBAllocatorService);
            std::vector<cElement, cHBAllocatorServiceSTLAllocator<cElement>> elements(10, {round});
            EXPECT_EQ(elements[9].value, round);
            // The elements are freed at the end of this block, when no process-wide framework is
            // set any more but the framework object still exists.
            cHBFramework::sSetFrameWork(nullptr);
        }
        // The framework is gone, yet building and growing this vector still has to allocate. The
        // second round repeats it with a new framework after the allocator has already found a
        // service.
        std::vector<cElement, cHBAllocatorServiceSTLAllocator<cElement>> after(3, {7});
        after.push_back({8});
        EXPECT_EQ(after[3].value, 8);
    }
}
} // namespace

TEST(KeptService, ThreadsAskingAtOnceAllGetTheRunningServiceAndNoneAfterIt)
{
    constexpr uint32 kServiceID = 0x5EC7E001;
    cJXKeptService<cIHBSystemService, cIHBSystemService::kIID, kServiceID> kept;
    Log log;
    // Held outside the block, so the service object outlives the framework. The null at the end
    // therefore comes from the framework's end and not from the object's destruction.
    cJXAutoRefCount<cTestService> service(new cTestService("kept", log, kServiceID, 10));
    {
        TestFramework framework;
        ASSERT_TRUE(framework.Start(service));
        const cIHBSystemService* expected = service;
        // Atomic because four threads add to it; each wrong answer among the 800 requests adds 1.
        std::atomic<int> wrong{0};
        std::vector<std::thread> askers;
        for (int i = 0; i < 4; ++i)
            askers.emplace_back(
                [&]
                {
                    for (int n = 0; n < 200; ++n)
                        wrong += kept.Get() != expected;
                });
        // The threads are joined inside the block, so none can ask while the framework is being
        // taken down.
        for (std::thread& asker : askers)
            asker.join();
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(kept.Get(), nullptr);
}
