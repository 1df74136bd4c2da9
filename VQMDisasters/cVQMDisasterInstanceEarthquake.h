#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cVQMEarthquakeTuning.h"
#include "VQMDisasters/cVQMFaultLine.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

#include <vector>

// One earthquake: two brushes travel out from the epicentre along the fault
// line, weakening with the distance, until both leave the city or fade;
// effects follow them and repulsors along the line keep automata away. It
// ends three seconds after the ground began to move, or once it stops
// moving if that is later, and takes itself off its manager's list.
class cVQMDisasterInstanceEarthquake : public cJXUnknown,
                                       public cIVQMDisasterInstance,
                                       public cIHBMessageTarget2
{
public:
    static constexpr uint32 kClassID = 0xAA086D86;
    static constexpr uint32 kDisasterID = 0x42963812;

    enum eState : uint32
    {
        kStateStarting = 1,
        kStateDeforming = 2,
        kStateWaiting = 3,
        kStateEnded = 4,
    };

    // The brushes of the two branches, and metres between their strokes.
    static constexpr uint32 kBrushA = 17;
    static constexpr uint32 kBrushB = 18;
    static constexpr float kStrokeLength = 8.0f;
    // The ground stops moving no sooner than this after it began.
    static constexpr uint32 kMinDuration = 3000001;
    // Below these the brushes leave no mark and the deformation ends.
    static constexpr float kMinWidth = 0.002f;
    static constexpr float kMinStrength = 0.001f;
    static constexpr float kIntensity = 0.1f;
    static constexpr uint32 kRedisplayMode = 3;

    static constexpr const char* kStartEffect = "QuakeStart";
    static constexpr const char* kTravellingEffect = "Quaker";
    static constexpr const char* kRepulsorTemplate = "quake_repulsor";

    // The rumbles, and the sound events that start, place and stop them.
    static constexpr uint32 kSoundRumbleA = 0x2A3836F0;
    static constexpr uint32 kSoundRumbleB = 0xCA383686;
    static constexpr uint32 kSoundEventStart = 0xEA451903;
    static constexpr uint32 kSoundEventPlace = 0xCA45190F;
    static constexpr uint32 kSoundEventStop = 0x6A451908;

    // Without a manager, Init asks the disaster layer for the earthquake's.
    explicit cVQMDisasterInstanceEarthquake(cIVQMDisasterManager* manager = nullptr);
    cVQMDisasterInstanceEarthquake(const cVQMDisasterInstanceEarthquake&) = delete;
    cVQMDisasterInstanceEarthquake& operator=(const cVQMDisasterInstanceEarthquake&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // At (x, z) in metres, clamped into the city: the line, the repulsors,
    // the opening effect, the ticks and the begun disaster. False without a
    // city of some size; true at once when already initialised.
    bool Init(float x, float z);
    // The brushes set off from the epicentre and the rumbles start.
    void StartDeformation();
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;

    cIVQMDisasterManager* GetManager() override { return mpManager; }
    uint32 GetID() override { return kDisasterID; }
    bool GetLocation(int32&, int32&) override { return false; }
    ePhase GetPhase() override { return kPhaseActive; }
    uint32 GetDamagedOccupantsCount() const { return 0; }

    void DoAnimationTick(uint32 microseconds);

    eState GetState() const { return mState; }
    float GetEpicenterX() const { return mEpicenter.x; }
    float GetEpicenterZ() const { return mEpicenter.z; }
    double GetDistanceTravelled() const { return mTravelled; }
    const cVQMFaultLine& GetFaultLine() const { return mLine; }
    // The two rumbles' sound instance numbers.
    uint32 GetSoundInstance(uint32 branch) const { return mSoundInstances[branch & 1]; }

    // Read once a run, on the first Init; a test or a tool may change it.
    static cVQMEarthquakeTuning& Tuning() { return sTuning; }
    static cJXRandom& Random() { return sRandGen; }
    // The typical slope of this run's fault lines, in radians.
    static float TypicalSlope();
    // Reads the tuning, once until StaticShutdown; the first Init calls it.
    static void StaticInit();
    // Reads the tuning again on the next Init.
    static bool StaticShutdown(void* = nullptr);

protected:
    ~cVQMDisasterInstanceEarthquake() override;

private:
    using tPoint = cVQMFaultLine::tPoint;

    // The brush, affected cells and followed effect of one branch.
    struct tBranch
    {
        uint32 brushID = 0;
        cITRNTerrain::tBrushParameters brush;
        VQMRect<int> affected{};
        bool affectedAny = false;
        cJXAutoRefCount<cIVQMVisualEffect> effect;
        double sinceEffectMove = 0.0;
        tPoint previous{};
        bool hasPrevious = false;
    };

    void ComputeFaultLine();
    void PlaceAutomataRepulsors();
    // True when the deformation is over.
    bool DoDeformation(uint32 microseconds);
    // One stroke of the branch's brush up to the point, and its effect
    // moved on when it is due.
    void Stroke(tBranch& branch, tPoint point);
    void EndEarthquakeAction();
    void PostRumbles();
    cJXAutoRefCount<cIVQMVisualEffect> CreateParticleEffect(const char* name, tPoint point);
    float AltitudeAt(tPoint point) const;

    static inline cVQMEarthquakeTuning sTuning;
    static inline cJXRandom sRandGen{cJXRandom::kSeedFromClock};
    static inline float sFaultLineSlope = 0.0f;
    static inline bool sbFaultLineSlopeInited = false;
    static inline bool sbInited = false;

    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMDisasterManager> mpManager;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cIVQMEffectsManager> mpEffects;
    eState mState = kStateStarting;
    uint32 mElapsed = 0;
    tPoint mEpicenter{};
    float mExtentX = 0.0f;
    float mExtentZ = 0.0f;
    cVQMFaultLine mLine;
    double mTravelled = 0.0;
    double mTarget = 0.0;
    float mEpicenterStrength = 0.0f;
    float mEpicenterWidth = 0.0f;
    tBranch mBranches[2];
    std::vector<cJXAutoRefCount<cIVQMAutomataController>> mRepulsors;
    uint32 mSoundInstances[2] = {};
    bool mbTicking = false;
    bool mbLongOperation = false;
    bool mbAccumulating = false;
};
