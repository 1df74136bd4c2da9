#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQM000App/Water/cITRNVolcanoLava.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cIVQMDisasterInstanceVolcano.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cVQMVolcanoTuning.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

// A volcano: its eruption is the effect "volcano_control", its lava the
// terrain's lava simulation, fed for the lava time at the curves' rates.
// It ends once the eruption has finished and the lava time is over. The
// manager's list owns it.
class cVQMDisasterInstanceVolcano : public cJXUnknown,
                                    public cIVQMDisasterInstance,
                                    public cIVQMDisasterInstanceVolcano,
                                    public cIHBMessageTarget2
{
public:
    static constexpr uint32 kClassID = 0x29B5AB89;
    static constexpr uint32 kDisasterID = 0xC4C90997;
    // The eruption effect's finish, with the volcano's number as data 1.
    static constexpr uint32 kMsgEruptionFinished = 0xCA493C1D;
    static constexpr const char* kEruptionEffect = "volcano_control";

    // The manager stands in when the layer has none of this kind; it
    // outlives the instance.
    explicit cVQMDisasterInstanceVolcano(cIVQMDisasterManager* manager = nullptr);
    cVQMDisasterInstanceVolcano(const cVQMDisasterInstanceVolcano&) = delete;
    cVQMDisasterInstanceVolcano& operator=(const cVQMDisasterInstanceVolcano&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init();
    bool Shutdown() override;
    cIVQMDisasterManager* GetManager() override { return mpManager; }
    uint32 GetID() override { return kDisasterID; }
    // A volcano's place is the location it registers.
    bool GetLocation(int32&, int32&) override { return false; }
    ePhase GetPhase() override;
    uint32 GetDamagedOccupantsCount() const { return 0; }

    cIVQMDisasterInstance* AsIVQMDisasterInstance() override { return this; }
    const cIVQMDisasterInstance* AsIVQMDisasterInstance() const override { return this; }
    void SetLocation(int32 x, int32 z) override;
    float GetLavaHeightByCityCell(int x, int z) override;
    eState GetState() override { return mState; }
    bool SetState(eState state) override;
    bool DoMessage(cIHBMessage2* message) override;

    void DoAnimationTick(uint32 microseconds);
    // The tuning as read in Init; a test may change it after.
    cVQMVolcanoTuning& Tuning() { return mTuning; }
    uint32 GetNumber() const { return mNumber; }
    int32 GetLocationX() const { return mX; }
    int32 GetLocationZ() const { return mZ; }
    bool IsLavaFlowing() const { return mbLavaFlowing; }

protected:
    ~cVQMDisasterInstanceVolcano() override;

private:
    void ClampLocation();
    void RegisterLocation();
    void Subscribe(bool subscribe);
    void OnState();
    void StartDeformation();
    void EndDeformation();
    cJXAutoRefCount<cIVQMVisualEffect> CreateParticleEffect(const char* name, float x, float z);
    void InitializeVolcanoLava();
    void StartLavaProduction();
    void SetLavaRates(float fraction);
    void EndVolcanoLava();
    bool LavaShouldFlow() const { return mTuning.mbLavaFlows; }

    int32 mX = -1;
    int32 mZ = -1;
    float mEffectX = 0.0f;
    float mEffectZ = 0.0f;
    bool mbInitialized = false;
    bool mbDestroying = false;
    bool mbAnnounced = false;
    bool mbLavaFlowing = false;
    bool mbLavaEnded = false;
    bool mbEndRequested = false;
    bool mbControlEffectMade = false;
    bool mbTicking = false;
    eState mState = kStateCreated;
    uint32 mNumber;
    cIVQMDisasterManager* mpFallbackManager;
    cJXAutoRefCount<cIVQMDisasterManager> mpManager;
    cJXAutoRefCount<cITRNVolcanoLava> mpLava;
    cJXAutoRefCount<cIVQMVisualEffect> mpControlEffect;
    // Microseconds since the lava started; wide enough for any lava time.
    uint64 mElapsedLavaTime = 0;
    cVQMVolcanoTuning mTuning;
};
