#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "VQM000App/App/cVQMMicrosecondStopwatch.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"

#include <array>
#include <unordered_set>
#include <vector>

class cIHBMessage2Standard;

// The animation tick manager. The city view window calls DoAnimationTick
// from its paint; each call sends the tick message to the targets of the
// bands due at that tick, each band with the time since it was last due.
// Within a band, targets are called in the order they registered. The
// registrations are saved with the city.
class cVQMAnimationTickManager : public cIVQMAnimationTickManager,
                                 public cIHBMessageTarget2,
                                 public cIHBSerializable,
                                 public cJXSystemService
{
public:
    static constexpr uint32 kCLSID = 0xA9C73857;
    static constexpr int32 kServicePriority = -2000000;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint32 kAnyPriority = 0xFFFFFFFF;
    static constexpr int kBandCount = 4;

    cVQMAnimationTickManager();
    ~cVQMAnimationTickManager() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;

    bool AddTickableObject(cIHBMessageTarget2* target, uint32 priority) override;
    bool RemoveTickableObject(cIHBMessageTarget2* target, uint32 priority) override;
    bool FindTickableObject(cIHBMessageTarget2* target, uint32 priority) override;
    bool SetNewPriority(cIHBMessageTarget2* target, uint32 priority) override;
    uint32 DoAnimationTick() override;
    uint32 GetCurrentTickTime() override { return mCurrentTickTime; }
    void SetMinAndMaxTickTimeDeltas(uint32 minimum, uint32 maximum) override;
    void PauseAnimationSystem(bool pause) override;
    bool IsAnimationSystemPaused() override { return mPauseCount > 0; }
    void EnableAutoStep(bool enable, uint32 interval) override;
    void SetStepTickTimeDelta(uint32 delta) override { mStepDelta = delta; }
    bool StepAnimationSystem() override;

    bool DoMessage(cIHBMessage2* message) override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    uint32 GetMinTickTimeDelta() const { return mMinDelta; }
    uint32 GetMaxTickTimeDelta() const { return mMaxDelta; }
    // Ticks per second, smoothed over every eighth tick.
    float GetTickRate() const { return mTickRate; }
    // Where both clocks read absolute microseconds; empty is the system's
    // monotonic clock.
    void SetClockSource(const cVQMMicrosecondStopwatch::Source& source);

private:
    enum class RequestKind
    {
        kAdd,
        kRemove
    };
    struct DeferredRequest
    {
        RequestKind kind;
        cJXAutoRefCount<cIHBMessageTarget2> target;
        uint32 priority;
    };
    using Band = std::vector<cJXAutoRefCount<cIHBMessageTarget2>>;

    static int BandOf(uint32 priority);
    bool IsInBand(cIHBMessageTarget2* target, int band) const;
    bool RemoveFromBand(cIHBMessageTarget2* target, int band);
    void Defer(RequestKind kind, cIHBMessageTarget2* target, uint32 priority);
    void DoDelayedAdditionsAndRemovals();
    uint32 RunTick();
    void FinishTick();
    void ReadClock(uint32 previousTickTime);
    void UpdateTickRate(uint32 previousTickTime);
    void AutoStep();
    uint32 TickDueBands();
    void TickBand(int band, uint32& result);
    void Deliver(const Band& targets, uint32 elapsed);
    bool ReadBand(cIHBIStream& stream, int band);
    void ReleaseEverything();

    bool mbInitialised = false;
    bool mbInTick = false;
    cJXAutoRefCount<cIHBMessage2Standard> mpTickMessage;
    cVQMMicrosecondStopwatch mClock;
    uint32 mMinDelta = 2000;
    uint32 mMaxDelta = 500000;
    uint32 mCurrentTickTime = 0;
    uint32 mTickCount = 0;
    float mTickRate = 0.0f;
    int32 mPauseCount = 0;
    uint32 mStepDelta = 100000;
    bool mbStepRequested = false;
    bool mbAutoStep = false;
    uint32 mAutoStepInterval = 0;
    cVQMMicrosecondStopwatch mAutoStepClock;
    std::vector<DeferredRequest> mDeferredRequests;
    std::unordered_set<cIHBMessageTarget2*> mDeferredTargets;
    std::array<Band, kBandCount> mBands;
    std::array<uint32, kBandCount> mLastTickTimes{};
};

// The class registry's creator: a new manager with no reference yet.
cIHBUnknown* ZADID_CreatecVQMAnimationTickManager();
