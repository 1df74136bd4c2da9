#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Emergency/cVQMEmergencyVehicle.h"
#include "VQMAutomata/Helpers/VQMCrimeScene.h"

class cVQMRiotPolice;

// The police kind of emergency vehicle. At the scene it arrests: it clears
// the crimes around it and plays an arrest animation; while a disaster runs
// it puts a riot policeman on the street instead. A blocked car puts a
// policeman beside it who calls for help until it moves again.
class cVQMPatrolCar : public cVQMEmergencyVehicle
{
public:
    static constexpr uint32 kCLSID = 0x4A222B98;
    static constexpr uint16 kPatrolCarRecordVersion = 2;
    static constexpr uint32 kDispatchType = 0;
    // The reach of a car that came from no police station, metres.
    static constexpr float kDefaultEffectiveRadius = 16.0f;
    static constexpr uint32 kStateArrest = 104;
    // Crime this close to the car is dealt with, metres.
    static constexpr float kCrimeRadius = VQMCrimeScene::kRadius;
    // The arrest, or the look around when there is nothing to arrest.
    static constexpr float kSceneWaitMs = 2000.0f;
    static constexpr uint32 kResolvedPropState = VQMCrimeScene::kResolvedPropState;
    static constexpr float kCriminalHoldMs = VQMCrimeScene::kCriminalHoldMs;
    static constexpr uint32 kArrestPlayMode = 1;
    // The arrest animation by the station's efficiency in bands of 40
    // percent; an efficiency of 1.6 or more plays the last.
    static constexpr uint32 kArrestAnimationInstance[] = {0x03400000, 0x03200000, 0x03300000, 0x0B500000};
    static constexpr float kArrestBandPercent = 40.0f;

    cVQMPatrolCar(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // cIVQMAutomaton.
    bool Shutdown() override;
    // The emergency vehicle's change, then the policeman and the arrest
    // that go with the (possibly unchanged) dispatch state.
    void SetDispatchState(cIVQMDispatchManager::tDispatchState state) override;

    // cVQMAutomaton.
    // Version 2, the emergency vehicle's record, then the policeman.
    bool Write(cIHBOStream& stream) const override;
    // Version 2 only; a refused record leaves the policeman as he was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoStateTick(float dt) override;
    bool HandleEnterState(tAutomataState* state) override;
    bool HandleExitState(const tAutomataState* state) override;

    // cVQMEmergencyVehicle.
    uint32 GetDispatchType() const override { return kDispatchType; }
    // The source police station's dispatch radius.
    float GetEffectiveRadius() const override;
    // Done without a disaster: home. At the scene without one: done.
    bool DoHandlingEventTick(float dt) override;

    // The patrol car's own operations, in slot order.
    virtual void HandleCrewFinished();
    // The arrest state's tick, which counts down its own timeout.
    virtual bool DoArrestTick(float dt);

    void CreateRiotPolice();
    void ReleaseRiotPolice();
    cVQMRiotPolice* GetRiotPolice() const { return mpRiotPolice; }
    // The arrest animation's band for a station efficiency.
    static size_t ArrestBand(float efficiency);

protected:
    ~cVQMPatrolCar() override;

    // The source occupant when it is a police station, else null.
    cIVQMOccupant* SourcePoliceStation() const;
    float SourceStationEfficiency(float withoutStation) const;
    static bool DisasterOngoing();
    // Whether a criminal or a crime prop is within reach.
    bool CrimeNearby() const;
    void ResolveCrimesNearby();
    void PlayArrestAnimation();
    bool ArrestAnimationEnded();

    cJXAutoRefCount<cVQMRiotPolice> mpRiotPolice;
};
