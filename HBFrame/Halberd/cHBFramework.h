#pragma once
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBFrameWorkPacing.h"
#include "HBFrame/Halberd/cIHBFrameWorkW32.h"
#include "HBFrame/Halberd/cZADID.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"

#include <map>
#include <unordered_map>
#include <vector>

class cIHBFrameWorkEventPump;
class cIHBFrameWorkHooks;

// The process-wide framework. It registers the system services by ID and
// priority, starts them in three priority bands, gives them time through
// the tick and idle lists and carries the hooks, the command line and the
// standard streams. Passes copy a list under the lock and call the services
// outside it, so a service may add or remove services from its own call.
class cHBFramework : public cIHBFrameWork, public cIHBFrameWorkW32, public cIHBFrameWorkPacing
{
public:
    enum eState : int32
    {
        kStateStarting = 0,
        kStateServicesAdded = 1,
        kStateBand1 = 3,
        kStateBand2 = 4,
        kStateBand3 = 5,
        kStateBandsDone = 6,
        kStateRunning = 7,
    };

    // The lowest priority of each start-up band; band 3 takes everything below band 2.
    static constexpr int32 kBand1Lowest = -1999999;
    static constexpr int32 kBand2Lowest = -2999999;
    // The longest rest of an idle loop: the services' once-a-second work
    // stays on time.
    static constexpr uint64 kIdleRestMicroseconds = 100000;

    cHBFramework();
    cHBFramework(const cHBFramework&) = delete;
    cHBFramework& operator=(const cHBFramework&) = delete;
    virtual ~cHBFramework();

    static void sSetFrameWork(cHBFramework* framework);
    static void sSetApplication(cIHBApp* app);
    static cHBFramework* FrameWork();
    static int32 Main(const cJXCmdLine& commandLine, bool flag);
    static bool sInit(const cJXCmdLine& commandLine, bool flag);
    static bool sRun();
    static int32 ReturnCode();
    // The platform's event pump for the main loop (not owned); null for none.
    static void sSetEventPump(cIHBFrameWorkEventPump* pump);

    // Counts by hand: the count is kept under the framework's lock.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool AddSystemService(cIHBSystemService* service) override;
    bool RemoveSystemService(cIHBSystemService* service) override;
    bool GetSystemService(uint32 serviceID, uint32 iid, void** out) override;
    bool EnumSystemServices(cIHBUnknownEnumerator& enumerator, cIHBUnknown* context, uint32 data) override;
    bool AddHook(cIHBFrameWorkHooks* hooks) override;
    bool RemoveHook(cIHBFrameWorkHooks* hooks) override;
    bool AddToTick(cIHBSystemService* service) override;
    bool RemoveFromTick(cIHBSystemService* service) override;
    bool AddToOnIdle(cIHBSystemService* service) override;
    bool RemoveFromOnIdle(cIHBSystemService* service) override;
    int32 GetOnIdleInterval() const override;
    void SetOnIdleInterval(int32 interval) override;
    void OnTick(uint32 count) override;
    void OnIdle() override;
    bool IsTickEnabled() const override;
    void ToggleTick(bool enabled) override;
    void Quit(int32 code) override;
    void AbortiveQuit(int32 code) override;
    void RestBeforeNextPass(uint32 milliseconds) override;
    cIHBCmdLine* CommandLine() override;
    bool IsInstall() const override;
    cIHBCOM* GetCOMObject() override;
    int32 GetState() const override;
    cIHBDebugStream* GetDebugStream() override;
    cIHBDebugStream* DefaultDebugStream() override;
    cIHBDebugStream* DebugStream() override;
    void SetDebugStream(cIHBDebugStream* stream) override;
    void SetDebugLevel(int32 level) override;
    int32 GetDebugLevel() const override;
    cIHBOStream* StdOut() override;
    cIHBOStream* StdErr() override;
    cIHBIStream* StdIn() override;
    bool GetStream(int32 which, uint32 iid, void** out) override;
    bool SetStream(int32 which, cIHBUnknown* stream) override;
    void SetApplication(cIHBApp* app) override;
    cIHBApp* Application() override;
    void ReportException(const char* text) override;
    cJXExceptionNotification* ExceptionNotificationObj() override;

    // The start-up bands, each over a copy of the services by descending
    // priority, and the shutdown bands by ascending priority.
    virtual bool PreAppInit();
    virtual bool AppInit();
    virtual bool PostAppInit();
    virtual bool PreAppShutdown();
    virtual bool AppShutdown();
    virtual bool PostAppShutdown();
    virtual void OnInstall();
    cIHBFrameWork* AsIHBFrameWork() override;
    // The main loop: the pending events, then one OnIdle, until Quit; with
    // an event pump, passes keep to the display's frame rate and rest while
    // there is nothing to do. An exception out of OnIdle costs only that step.
    virtual bool Run();
    void* GetWindowsInstance() override;
    void* GetMainHWND() override;
    void SetMainHWND(void* window) override;

    void SetCommandLine(const cJXCmdLine& commandLine);
    bool IsQuitting() const override;
    int32 GetExitCode() const;

    bool HookPreFrameWorkInit();
    bool HookPreAppInit();
    bool HookPostAppInit();

private:
    using ServiceRef = cJXAutoRefCount<cIHBSystemService>;
    using ServiceList = std::vector<ServiceRef>;

    class cPassScope;
    class cFlagScope;

    static cHBFramework* mpFrameWork;
    static cHBFramework* mpSavedFrameWork;
    static cIHBApp* mpApp;
    static int32 mnReturnCode;
    static cIHBFrameWorkEventPump* mpEventPump;

    using PrioritizedServices = std::vector<std::pair<int32, ServiceRef>>;

    PrioritizedServices CopyServices(bool descending);
    bool InitBand(int32 highest, int32 lowest, bool stopWhenAppFails);
    bool ShutdownBand(int32 lowest, int32 highest);
    bool IsApplication(cIHBSystemService* service);
    void IdleStep();
    void PacedPass(cIHBFrameWorkEventPump& pump);
    bool HasPostedMessages();
    bool CallHooks(bool (cIHBFrameWorkHooks::*operation)());
    std::vector<cIHBSystemService*> Snapshot(const ServiceList& list, bool& snapshotFlag);
    bool RemoveFromPassList(cIHBSystemService* service, ServiceList& list, bool snapshotFlag, int32 passDepth,
                            ServiceList& deferred, ServiceRef& removed);
    template <class NullStream, class Stream> static Stream* StreamSlot(cJXAutoRefCount<Stream>& slot);
    template <class Stream> static bool ReplaceStream(cJXAutoRefCount<Stream>& slot, cIHBUnknown* stream);

    uint32 mRefCount = 0;
    cZADID mCOM;
    std::vector<cJXAutoRefCount<cIHBFrameWorkHooks>> mHooks;
    std::multimap<int32, ServiceRef> mServicesByPriority;
    std::unordered_map<uint32, ServiceRef> mServicesByID;
    ServiceList mIdleList;
    ServiceList mDeferredIdleReleases;
    ServiceList mTickList;
    ServiceList mDeferredTickReleases;
    bool mbTickEnabled = false;
    int32 mOnIdleInterval = 4;
    uint32 mPassCount = 0;
    uint32 mIdlePassCount = 0;
    bool mbInstall = false;
    int32 mState = kStateStarting;
    bool mbServiceListBusy = false;
    bool mbServiceLookup = false;
    bool mbIdleSnapshot = false;
    bool mbTickSnapshot = false;
    bool mbHookCopy = false;
    int32 mIdlePassDepth = 0;
    int32 mTickPassDepth = 0;
    mutable cJXCriticalSection mLock;
    cJXCmdLine mCommandLine{"X"};
    cIHBDebugStream* mpDebugStream = nullptr;
    cJXAutoRefCount<cIHBOStream> mStdOut;
    cJXAutoRefCount<cIHBOStream> mStdErr;
    cJXAutoRefCount<cIHBIStream> mStdIn;
    int32 mDebugLevel = 2;
    cJXAutoRefCount<cJXExceptionNotification> mExceptionNotification;
    bool mbQuit = false;
    // When the next pass is due at the earliest, on the pump's clock; 0 when
    // no service asked.
    uint64 mNextPassDue = 0;
    int32 mExitCode = 0;
    void* mpMainWindow = nullptr;
    void* mpInstance = nullptr;
};
