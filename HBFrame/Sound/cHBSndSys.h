#pragma once
#include "HBFrame/Halberd/cIHBMessageQueue2.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cHBSndExtensionMap.h"
#include "HBFrame/Sound/cHBSndHandlerList.h"
#include "HBFrame/Sound/cHBSndRendererSet.h"
#include "HBFrame/Sound/cHBSndTargetLists.h"
#include "HBFrame/Sound/cIHBSnd3DListener.h"
#include "HBFrame/Sound/cIHBSnd3DListenerEx.h"
#include "HBFrame/Sound/cIHBSndInstanceCache.h"
#include "HBFrame/Sound/cIHBSndOvRendererEffects.h"
#include "HBFrame/Sound/cIHBSndPropertyCache.h"
#include "HBFrame/Sound/cIHBSndSys.h"

#include <atomic>
#include <memory>
#include <vector>

// The sound system: sound events go to the handlers at once or wait in a
// queue for the 20 ms update on SDL's timer thread, which then advances the
// update targets. It is also the one front of the platform back ends: the
// master volume, the listener and the effects bus reach every renderer.
// Lock order: the system lock, then the target lock or the handler lock,
// then the release-list lock.
class cHBSndSys : public cIHBSndSys,
                  public cIHBSystemService,
                  public cIHBMessageTarget2,
                  public cIHBSnd3DListener,
                  public cIHBSnd3DListenerEx,
                  public cIHBSndOvRendererEffects
{
public:
    static constexpr uint32 kCLSID = 0xE41CE9FD;
    static constexpr int32 kPriority = 500000;
    static constexpr uint32 kUpdatePeriodMs = 20;
    // Queued events are dispatched while at most this much of an update
    // has passed.
    static constexpr uint32 kEventBudgetMs = 25;
    static constexpr uint32 kSlowPeriodMs = 250;

    cHBSndSys();
    cHBSndSys(const cHBSndSys&) = delete;
    cHBSndSys& operator=(const cHBSndSys&) = delete;

    // Counts by hand: six faces share one count.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIHBSystemService, whose Init and Shutdown are the listener's too.
    uint32 GetServiceID() const override { return mServiceID; }
    void SetServiceID(uint32 serviceID) override { mServiceID = serviceID; }
    int32 GetServicePriority() const override { return kPriority; }
    bool IsServiceRunning() const override { return true; }
    void SetServiceRunning(bool) override {}
    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32) override { return false; }
    bool OnIdle(uint32) override { return true; }
    int32 GetServiceTickPriority() const override { return 0; }

    // cIHBMessageTarget2: sound events sent or posted on message server 2,
    // and every queued event. Dropped while no renderer is registered.
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSndSys.
    cIHBSnd3DListener* AsIHBSnd3DListener() override { return this; }
    cIHBSnd3DListenerEx* AsIHBSnd3DListenerEx() override { return this; }
    bool DoEvent(cIHBSndEventStd* event) override;
    bool DoEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4) override;
    bool DoEvent(uint32 eventId, cIHBUnknown* object, uint32 data1, uint32 data2, uint32 data3,
                 uint32 data4) override;
    bool DoEvent(uint32 eventId, cIHBString* text, uint32 data1, uint32 data2, uint32 data3,
                 uint32 data4) override;
    bool PostEvent(cIHBSndEventStd* event) override;
    bool PostEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4) override;
    bool PostEvent(uint32 eventId, cIHBUnknown* object, uint32 data1, uint32 data2, uint32 data3,
                   uint32 data4) override;
    bool PostEvent(uint32 eventId, cIHBString* text, uint32 data1, uint32 data2, uint32 data3,
                   uint32 data4) override;
    bool EventCreate(uint32 iid, void** out) override;
    bool EventCreate(uint32 eventId, uint32 iid, void** out, uint32 data1, uint32 data2, uint32 data3,
                     uint32 data4) override;
    bool RegisterEventHandler(cIHBSndEventHandler* handler) override;
    bool UnregisterEventHandler(cIHBSndEventHandler* handler) override;
    bool Update(uint32 elapsedMs) override;
    bool GetInitFlag() override { return mbInitialised; }
    void SetDataDirectory(const cIHBString& folder) override;
    const cIHBString& DataDirectory() override { return mDataDirectory; }
    bool GetEnabledFlag() override { return mbEnabled; }
    void SetEnabledFlag(bool enabled) override { mbEnabled = enabled; }
    bool SetExtensionDefaultDataSourceClassId(const cIHBString& extension, uint32 classId) override;
    bool GetExtensionDefaultDataSourceClassId(const cIHBString& extension, uint32& classId) override;
    uint32 GetNumExtensionDefaultDataSourceClassIdMappings() override;
    bool GetExtensionDefaultDataSourceClassIdMappingClassId(uint32 index, uint32& classId) override;
    bool GetExtensionDefaultDataSourceClassIdMappingExtension(uint32 index, cIHBString& extension) override;
    int32 GetMasterVolume() override { return mRenderers.GetMasterVolume(); }
    bool SetMasterVolume(int32 volume) override;
    bool RegisterTarget(cIHBSndUpdateTarget* target, SndCallbackInterval interval) override;
    bool UnregisterTarget(cIHBSndUpdateTarget* target) override;
    bool EnumerateTargets(TargetCallback callback, uint32 value, void* context) override;
    bool EnableUpdates() override;
    bool DisableUpdates() override;
    bool RegisterRenderer(cIHBSndRenderer* renderer) override;
    bool UnregisterRenderer(cIHBSndRenderer* renderer) override { return mRenderers.Unregister(renderer); }
    bool IsRegisteredRenderer(cIHBSndRenderer* renderer) override
    {
        return mRenderers.IsRegistered(renderer);
    }
    uint32 NumRenderers() override { return mRenderers.Count(); }
    bool FindPlayingHBSnd(uint32 soundId, uint32 iid, void** out) override;
    bool IsSndPlaying(uint32 soundId) override;
    cIHBCriticalSection* GetCriticalSection() override { return &mSystemLock; }
    bool GetSndPropertyCache(cIHBSndPropertyCache** out) override;
    cIHBSndPropertyCache* GetSndPropertyCache() override { return mpPropertyCache; }
    bool GetSndInstanceCache(cIHBSndInstanceCache** out) override;
    cIHBSndInstanceCache* GetSndInstanceCache() override { return mpInstanceCache; }
    bool AddToMainlineReleaseList(cIHBUnknown* object) override;
    void Panic() override;
    void SetTestMode(bool on) override { mbTestMode = on; }
    bool GetTestMode() override { return mbTestMode; }
    uint32 GetSoundSystemThreadId() override { return 0; }

    // cIHBSnd3DListener.
    void CommitDeferredSettings() override;
    void GetPosition(float* x, float* y, float* z) override;
    bool SetPosition(float x, float y, float z) override;
    void GetOrientation(float* frontX, float* frontY, float* frontZ, float* topX, float* topY,
                        float* topZ) override;
    bool SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                        float topZ) override;

    // cIHBSnd3DListenerEx.
    void GetVelocity(float* x, float* y, float* z) override;
    bool SetVelocity(float x, float y, float z) override;
    void GetAll(float* px, float* py, float* pz, float* vx, float* vy, float* vz, float* fx, float* fy,
                float* fz, float* tx, float* ty, float* tz) override;
    bool SetAll(float px, float py, float pz, float vx, float vy, float vz, float fx, float fy, float fz,
                float tx, float ty, float tz) override;
    void GetDopplerFactor(float* factor) override;
    bool SetDopplerFactor(float factor) override;
    void GetRolloffFactor(float* factor) override;
    bool SetRolloffFactor(float factor) override;
    void GetDistanceFactor(float* factor) override;
    bool SetDistanceFactor(float factor) override;

    // cIHBSndOvRendererEffects: passed to every renderer that has a bus.
    bool InitializeEffectsBus(int32 bus, float level, int32 type, int32 size, int32 flags) override;
    bool SetEffectMasterLevel(int32 bus, float level) override;

    void SetInitFlag(bool initialised) { mbInitialised = initialised; }

protected:
    ~cHBSndSys() override;

    // Starts the 20 ms update on SDL's timer thread; true when it runs. A
    // test that drives Update itself answers true without a timer.
    virtual bool StartUpdateTimer();

private:
    static void TimerCallback(void* system);
    void CreateCaches();
    void StartClocks();
    void StopUpdateTimer();
    void DispatchQueuedEvents();
    bool SlowTargetsDue();
    // Makes the event a DoEvent or PostEvent form describes; null when it
    // could not be made.
    cJXAutoRefCount<cIHBSndEventStd> MakeEvent(uint32 eventId, cIHBUnknown* object, cIHBString* text,
                                               uint32 data1, uint32 data2, uint32 data3, uint32 data4);
    void EmptyReleaseList();
    void Subscribe(bool on);

    bool mbDataDirectorySet = false;
    cJXString mDataDirectory;
    cJXAutoRefCount<cIHBMessageQueue2> mpEventQueue;
    std::atomic<uint32> mRefCount{0};
    uint32 mServiceID = kServiceID;
    bool mbEnabled = true;
    std::atomic<bool> mbInitialised{false};
    cJXTimer mSlowTargetStopwatch{cJXTimer::kMilliseconds};
    std::unique_ptr<cJXTimer> mpUpdateClock;
    std::unique_ptr<cJXCallbackTimer> mpUpdateTimer;
    cJXCriticalSection mSystemLock;
    std::atomic<bool> mbUpdatesEnabled{true};
    cHBSndTargetLists mTargets;
    cHBSndRendererSet mRenderers;
    cHBSndHandlerList mHandlers;
    cHBSndExtensionMap mExtensions;
    std::vector<cJXAutoRefCount<cIHBUnknown>> mReleaseList;
    cJXCriticalSection mReleaseListLock;
    cJXAutoRefCount<cIHBSndPropertyCache> mpPropertyCache;
    cJXAutoRefCount<cIHBSndInstanceCache> mpInstanceCache;
    std::atomic<bool> mbShuttingDown{false};
    bool mbTestMode = false;
};

// The class registry's creator: a new sound system with no references yet.
cIHBUnknown* HBSndSysCreate();
