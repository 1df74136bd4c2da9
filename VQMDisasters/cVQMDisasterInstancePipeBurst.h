#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cVQMPipeBurstTuning.h"
#include "VQMDisasters/cVQMWateredPipeFilter.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <list>
#include <vector>

class cIVQMOccupant;
class cIVQMPipeOccupant;

// A pipe burst spreading along the water network: each leaking pipe bursts
// after a random time, is demolished and leaves a sink hole, and a few
// ticks later the watered pipes it joined start leaking in turn. The burst
// ends when no leak is left.
class cVQMDisasterInstancePipeBurst : public cJXUnknown,
                                      public cIVQMDisasterInstance,
                                      public cIHBMessageTarget2
{
public:
    static constexpr uint32 kClassID = 0x0A133012;
    static constexpr uint32 kDisasterID = 0x4A1332E8;
    static constexpr uint32 kMsgLeak = 0xEA1F0DCD;
    static constexpr uint32 kMsgViewLevelChanging = 0xC6CDBF1A;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    // Inserted occupants carrying it are passed over.
    static constexpr uint32 kPropSkipLeakCheck = 0x029244DB;
    static constexpr uint32 kSinkHoleBrush = 20;
    static constexpr uint32 kBurstDemolitionFlags = 0x302;
    // A burst's neighbours start leaking on the fourth tick after it.
    static constexpr int32 kWaitTicks = 3;
    static constexpr const char* kEffectUnderground = "burst_pipe_underground";
    static constexpr const char* kEffectAboveground = "burst_pipe_aboveground";
    static constexpr const char* kEffectExplosion = "pipe_explodes";

    struct tLeakyPipe
    {
        float position[3] = {};
        int32 x = 0;
        int32 z = 0;
        uint32 elapsed = 0;
        uint32 burstTime = 0;
        cJXAutoRefCount<cIVQMVisualEffect> effect;
    };
    struct tLeaksInWait
    {
        int32 ticks = 0;
        std::vector<VQMPoint<int>> cells;
    };

    explicit cVQMDisasterInstancePipeBurst(cIVQMDisasterManager* manager = nullptr);
    cVQMDisasterInstancePipeBurst(const cVQMDisasterInstancePipeBurst&) = delete;
    cVQMDisasterInstancePipeBurst& operator=(const cVQMDisasterInstancePipeBurst&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Starts leaking at the pipe; false, and shut down, when it cannot.
    bool Init(cIVQMPipeOccupant* pipe);
    bool Shutdown() override;
    cIVQMDisasterManager* GetManager() override { return mpManager; }
    uint32 GetID() override { return kDisasterID; }
    bool GetLocation(int32&, int32&) override { return false; }
    ePhase GetPhase() override { return kPhaseActive; }
    uint32 GetDamagedOccupantsCount() const { return 0; }
    bool DoMessage(cIHBMessage2* message) override;

    // The class-wide tuning, read once a program run.
    static cVQMPipeBurstTuning& Tuning() { return sTuning; }
    // Replaces the clock-seeded generator of the burst times.
    static void SetRandom(const cJXRandom& random) { sRandGen = random; }

    const std::list<tLeakyPipe>& GetLeaks() const { return mLeakyPipes; }
    const std::list<tLeaksInWait>& GetLeaksInWait() const { return mLeaksInWait; }

protected:
    ~cVQMDisasterInstancePipeBurst() override;

private:
    static void StaticInit();
    static bool StaticShutdown(void*);
    void Subscribe(bool subscribe);
    bool StartLeakAtPipe(cIVQMPipeOccupant* pipe);
    void CreateLeakEffectForPipe(tLeakyPipe& leak);
    void StopLeakAtCell(int32 x, int32 z);
    void DoOccupantChanged(cIVQMOccupant* occupant);
    void DoViewLevelChange(uint32 level);
    void DoAnimationTick(uint32 microseconds);
    void TickLeaksInWait();
    void StartLeakAtCells(const std::vector<VQMPoint<int>>& cells);
    void BurstPipe(int32 x, int32 z);
    void CreateSinkHole(int32 x, int32 z);
    void EndDisaster();
    // The first watered pipe of the cell, with a reference.
    cJXAutoRefCount<cIVQMPipeOccupant> WateredPipeAt(int32 x, int32 z);
    bool IsCellInCity(int64 x, int64 z) const;
    std::list<tLeakyPipe>::iterator FindLeak(int32 x, int32 z);

    inline static bool sbInited = false;
    inline static cVQMPipeBurstTuning sTuning;
    inline static cJXRandom sRandGen{cJXRandom::kSeedFromClock};

    cIVQMDisasterManager* mpManager;
    cJXAutoRefCount<cVQMWateredPipeFilter> mpFilter;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;
    uint32 mViewLevel = 1;
    std::list<tLeakyPipe> mLeakyPipes;
    std::list<tLeaksInWait> mLeaksInWait;
    bool mbInitialized = false;
    bool mbTicking = false;
};
