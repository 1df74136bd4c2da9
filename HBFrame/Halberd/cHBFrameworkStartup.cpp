/*
 * Starts the framework and runs its main loop. Main calls sInit, which lets the application add
 * its services and then initialises them band by band, and after a good start sRun, which gives
 * the application the loop or falls back to Run. Run repeats idle steps until Quit, paced by an
 * event pump when one is set. The framework and the application are process-wide pointers that
 * must be set before Main, and mnReturnCode carries the outcome of the start.
 */
#include "HBFrame/Halberd/cHBFramework.h"

#include "HBFrame/Halberd/cIHBApp.h"
#include "HBFrame/Halberd/cIHBFrameWorkEventPump.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAppCmdLine.h"

#include <algorithm>
#include <limits>
#include <utility>

cHBFramework* cHBFramework::mpFrameWork = nullptr;
cHBFramework* cHBFramework::mpSavedFrameWork = nullptr;
cIHBApp* cHBFramework::mpApp = nullptr;
int32 cHBFramework::mnReturnCode = 0;
cIHBFrameWorkEventPump* cHBFramework::mpEventPump = nullptr;

namespace
{
// One below kBand1Lowest, so band 2 begins where band 1 ends: -1999999 is still band 1, -2000000
// is band 2.
constexpr int32 kApplicationPriority = -2000000;
constexpr int32 kHighestPriority = std::numeric_limits<int32>::max();
constexpr int32 kLowestPriority = std::numeric_limits<int32>::min();

template <class T> void Replace(T*& slot, T* object)
{
    // The new reference is taken before the old one is dropped, so setting the same object again
    // cannot destroy it. The slot is changed before the Release, so code run by that call sees the
    // new object.
    if (object)
        object->AddRef();
    T* old = slot;
    slot = object;
    if (old)
        old->Release();
}
} // namespace

void cHBFramework::sSetFrameWork(cHBFramework* framework)
{
    Replace(mpFrameWork, framework);
    Replace(mpSavedFrameWork, framework);
    JXSetFramework(framework);
}

void cHBFramework::sSetApplication(cIHBApp* app)
{
    Replace(mpApp, app);
}

cHBFramework* cHBFramework::FrameWork()
{
    return mpFrameWork;
}

int32 cHBFramework::ReturnCode()
{
    return mnReturnCode;
}

void cHBFramework::sSetEventPump(cIHBFrameWorkEventPump* pump)
{
    mpEventPump = pump;
}

int32 cHBFramework::Main(const cJXCmdLine& commandLine, bool flag)
{
    // A failed start keeps its -1 for whoever asks after Main.
    if (sInit(commandLine, flag))
    {
        sRun();
        mnReturnCode = 0;
    }
    return 0;
}

bool cHBFramework::sInit(const cJXCmdLine& commandLine, bool)
{
    cHBFramework* framework = mpFrameWork;
    cIHBApp* app = mpApp;
    mnReturnCode = 0;
    if (!framework || !app)
    {
        mnReturnCode = -1;
        return false;
    }

    framework->mState = kStateStarting;
    framework->SetCommandLine(commandLine);
    cJXAppCmdLine::FixCommandLine(framework->mCommandLine, nullptr);

    cIHBCOM* registry = framework->GetCOMObject();
    if (registry->RealInit())
        registry->SetServiceRunning(true);
    cJXAutoRefCount<cIHBSystemService> registryService;
    // Registered before the application adds its own services, so a later one with the same
    // service ID is refused.
    if (registry->QueryInterface(cIHBSystemService::kIID, registryService.AsPPVoidParam()))
        framework->AddSystemService(registryService);

    app->AddApplicationServicesHere();
    app->AddCOMDirectorsHere();
    app->AddDynamicLibrariesHere();
    framework->mState = kStateServicesAdded;

    if (!app->PreFrameWorkInit())
    {
        registry->RealShutdown();
        mnReturnCode = -1;
        return false;
    }
    framework->HookPreFrameWorkInit();

    framework->mState = kStateBand1;
    framework->PreAppInit();
    framework->HookPreAppInit();

    framework->mState = kStateBand2;
    // Only this band can end the start, because it alone asks InitBand to stop when the
    // application fails.
    if (!framework->AppInit())
    {
        mnReturnCode = -1;
        return false;
    }

    framework->ToggleTick(true);
    framework->mState = kStateBand3;
    framework->PostAppInit();
    framework->mState = kStateBandsDone;

    app->PostFrameWorkInit();
    framework->HookPostAppInit();
    return mnReturnCode == 0;
}

bool cHBFramework::sRun()
{
    cHBFramework* framework = mpFrameWork;
    if (!framework)
        return false;
    cIHBApp* app = framework->Application();
    framework->mState = kStateRunning;
    // A true from HBRun takes the place of the framework's own loop.
    if (!app || !app->HBRun())
        framework->Run();
    return mnReturnCode == 0;
}

bool cHBFramework::Run()
{
    cIHBFrameWorkEventPump* pump = mpEventPump;
    if (pump)
        pump->BeginLoop();
    while (!IsQuitting())
    {
        if (pump)
            PacedPass(*pump);
        else
            IdleStep();
    }
    if (pump)
        pump->EndLoop();
    // The tick is switched on once band 2 has succeeded. From then on the services get one last
    // step after the loop, with IsQuitting already true.
    if (IsTickEnabled())
        IdleStep();
    return true;
}

void cHBFramework::PacedPass(cIHBFrameWorkEventPump& pump)
{
    const uint64 start = pump.NowMicroseconds();
    bool busy = pump.PumpEvents(this) > 0;
    if (!pump.IsIdleSuspended())
        IdleStep();
    // FramePresented stands first so that it is called even when events already made the pass
    // busy. HasPostedMessages is asked only while nothing else did.
    busy = pump.FramePresented() || busy;
    busy = busy || HasPostedMessages();
    if (IsQuitting())
        return;
    // Never more passes than the display shows frames; a pass that found
    // nothing to do rests until an event comes or the idle work is due,
    // unless a service asked for the next pass at a set time.
    const uint64 due = std::exchange(mNextPassDue, 0);
    const uint64 nextFrame = std::max(start + pump.FramePeriodMicroseconds(), due);
    busy = busy || due != 0;
    // With a start at 1000000 and a frame of 16667, a busy pass waits with 1016667 for both times
    // and an idle one with 1016667 and 1100000. A request due at 1050000 makes both times 1050000.
    pump.WaitUntil(nextFrame, busy ? nextFrame : std::max(nextFrame, start + kIdleRestMicroseconds));
}

// Of several requests before a wait the latest time wins, so one service cannot shorten another's
// rest. Widening before the multiplication keeps long rests from overflowing 32 bits. Without a
// pump the call does nothing.
void cHBFramework::RestBeforeNextPass(uint32 milliseconds)
{
    if (mpEventPump)
        mNextPassDue = std::max(mNextPassDue, mpEventPump->NowMicroseconds() + uint64(milliseconds) * 1000);
}

// A message server that is not registered counts as an empty queue.
bool cHBFramework::HasPostedMessages()
{
    cJXAutoRefCount<cIHBMessageServer> server;
    if (GetSystemService(cIHBMessageServer::kServiceID, cIHBMessageServer::kIID, server.AsPPVoidParam()) &&
        server->GetMessageQueueSize() > 0)
        return true;
    cJXAutoRefCount<cIHBMessageServer2> server2;
    return GetSystemService(cIHBMessageServer2::kServiceID, cIHBMessageServer2::kIID,
                            server2.AsPPVoidParam()) &&
           server2->GetMessageQueueSize() > 0;
}

void cHBFramework::IdleStep()
{
    // A failed step loses only the rest of that step.
    try
    {
        // If a service throws, the pass scopes unwind on the way out, so the pass depths are right
        // again for the next step.
        OnIdle();
    }
    catch (...)
    {
    }
}

bool cHBFramework::IsApplication(cIHBSystemService* service)
{
    cJXAutoRefCount<cIHBApp> app;
    return service->QueryInterface(cIHBApp::kIID, app.AsPPVoidParam());
}

// Descending order allows the break at the first service below the band. A service whose Init
// fails is just not marked as running, and the others go on. Each band makes a new copy, so a
// service added during one band can be started only by a later band.
bool cHBFramework::InitBand(int32 highest, int32 lowest, bool stopWhenAppFails)
{
    for (const auto& [priority, service] : CopyServices(true))
    {
        if (priority > highest)
            continue;
        if (priority < lowest)
            break;
        if (service->Init())
            service->SetServiceRunning(true);
        else if (stopWhenAppFails && IsApplication(service))
            return false;
    }
    return true;
}

// Ascending order, the reverse of the start. A service that fails to shut down keeps its running
// mark and turns the result false, but the rest still get their turn.
bool cHBFramework::ShutdownBand(int32 lowest, int32 highest)
{
    bool allShutDown = true;
    for (const auto& [priority, service] : CopyServices(false))
    {
        if (priority < lowest)
            continue;
        if (priority > highest)
            break;
        if (service->Shutdown())
            service->SetServiceRunning(false);
        else
            allShutDown = false;
    }
    return allShutDown;
}

bool cHBFramework::PreAppInit()
{
    cIHBApp* app = Application();
    cJXAutoRefCount<cIHBSystemService> appService;
    // The application joins before InitBand copies the list, so it is started like other services,
    // in the band its own priority falls in.
    if (app && app->QueryInterface(cIHBSystemService::kIID, appService.AsPPVoidParam()))
        AddSystemService(appService);
    return InitBand(kHighestPriority, kBand1Lowest, false);
}

bool cHBFramework::AppInit()
{
    return InitBand(kApplicationPriority, kBand2Lowest, true);
}

bool cHBFramework::PostAppInit()
{
    // Starts at -3000000, right below band 2, and has no lower limit.
    return InitBand(kBand2Lowest - 1, kLowestPriority, false);
}

// Covers the range that PostAppInit started, the lowest priorities.
bool cHBFramework::PreAppShutdown()
{
    return ShutdownBand(kLowestPriority, kBand2Lowest - 1);
}

bool cHBFramework::AppShutdown()
{
    return ShutdownBand(kBand2Lowest, kApplicationPriority);
}

bool cHBFramework::PostAppShutdown()
{
    return ShutdownBand(kBand1Lowest, kHighestPriority);
}
