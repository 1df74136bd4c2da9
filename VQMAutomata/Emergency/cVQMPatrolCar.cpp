/*
 * Decides what a police car does at a scene and when a riot policeman stands beside it.
 * SetDispatchState removes the old policeman and then acts on the state reached: a policeman for a
 * blocked car or a disaster, otherwise a short arrest or idle state at the scene.
 * DoHandlingEventTick then moves state 5 to 2, and 2 to the trip home, unless a disaster goes on.
 * The policeman is held by reference and also listed in the pedestrian manager, so creating and
 * releasing him deals with both.
 */
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMAutomata/Emergency/cVQMRiotPolice.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Utility/VQMHeldReference.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"

cVQMPatrolCar::cVQMPatrolCar(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMEmergencyVehicle(manager, modelKey)
{
}

cVQMPatrolCar::~cVQMPatrolCar() = default;

bool cVQMPatrolCar::Shutdown()
{
    ReleaseRiotPolice();
    return cVQMEmergencyVehicle::Shutdown();
}

// A non-null result implies that the police simulator exists, which lets SourceStationEfficiency
// and GetEffectiveRadius use it directly.
cIVQMOccupant* cVQMPatrolCar::SourcePoliceStation() const
{
    cIVQMPoliceSimulator* police = WL::spPoliceSim;
    cIVQMOccupant* source = GetSourceOccupant();
    return police && source && police->IsPoliceStation(source) ? source : nullptr;
}

float cVQMPatrolCar::SourceStationEfficiency(float withoutStation) const
{
    cIVQMOccupant* station = SourcePoliceStation();
    return station ? WL::spPoliceSim->GetStationEfficiency(station) : withoutStation;
}

float cVQMPatrolCar::GetEffectiveRadius() const
{
    cIVQMOccupant* station = SourcePoliceStation();
    return station ? WL::spPoliceSim->GetStationDispatchRadius(station) : kDefaultEffectiveRadius;
}

bool cVQMPatrolCar::DisasterOngoing()
{
    cIVQMDisasterLayer* disasters = WL::spDisasterLayer;
    return disasters && disasters->IsADisasterOngoing();
}

bool cVQMPatrolCar::CrimeNearby() const
{
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    return crime && (crime->GetNearestCrimeSim(mPosition, kCrimeRadius) ||
                     crime->GetNearestCrimeProp(mPosition, kCrimeRadius));
}

// The policeman is released before the player check, so a player-driven car loses him on a state
// change and gets no new one.
void cVQMPatrolCar::SetDispatchState(cIVQMDispatchManager::tDispatchState state)
{
    cVQMEmergencyVehicle::SetDispatchState(state);
    ReleaseRiotPolice();
    if (PlayerDriveOnStack())
        return;
    switch (mDispatchState)
    {
    case 1:
        // He calls for help beside the blocked car.
        CreateRiotPolice();
        break;
    case 5:
        // The pushed arrest or idle state lies above handling-event for 2000 ms; once it is gone,
        // DoHandlingEventTick finds state 5 and moves on to 2.
        if (DisasterOngoing())
            CreateRiotPolice();
        else
            PushState(CrimeNearby() ? kStateArrest : tAutomataState::kTypeIdle, nullptr, kSceneWaitMs, false,
                      0, 0, nullptr);
        break;
    default:
        break;
    }
}

// Without a disaster it takes two ticks to leave: the first turns 5 into 2, the second starts the
// return.
bool cVQMPatrolCar::DoHandlingEventTick(float)
{
    if (DisasterOngoing())
        return true;
    if (mDispatchState == 2)
        ReturnToSourceOccupant();
    else if (mDispatchState == 5)
        SetDispatchState(2);
    return true;
}

void cVQMPatrolCar::HandleCrewFinished()
{
    ReleaseRiotPolice();
    SetDispatchState(2);
}

bool cVQMPatrolCar::HandleEnterState(tAutomataState* state)
{
    if (state && state->type == kStatePlayerDrive)
        ReleaseRiotPolice();
    // A state that is not null counts as handled, whatever the base answers.
    return cVQMEmergencyVehicle::HandleEnterState(state) || state != nullptr;
}

bool cVQMPatrolCar::HandleExitState(const tAutomataState* state)
{
    if (cVQMEmergencyVehicle::HandleExitState(state))
        return true;
    // Reached only when the base has not handled the exit; animation 0 then takes over from the
    // arrest.
    if (state && state->type == kStateArrest)
        PlayAnim(0u);
    return state != nullptr;
}

void cVQMPatrolCar::CreateRiotPolice()
{
    if (mpRiotPolice)
        return;
    mpRiotPolice = new cVQMRiotPolice(this);
    mpRiotPolice->SetCompetence(VQMPercentage(SourceStationEfficiency(1.0f)));
    if (cIVQMAutomataManager* pedestrians = WL::spPedestrianManager)
        pedestrians->AddAutomaton(mpRiotPolice);
    mpRiotPolice->SetupRiotPolice();
}

void cVQMPatrolCar::ReleaseRiotPolice()
{
    if (!mpRiotPolice)
        return;
    // The car's own reference keeps him alive until the manager has let go.
    if (cIVQMAutomataManager* pedestrians = WL::spPedestrianManager)
        pedestrians->RemoveAutomaton(mpRiotPolice, false);
    mpRiotPolice = nullptr;
}

bool cVQMPatrolCar::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kPatrolCarRecordVersion);
    if (stream.GetError() || !cVQMEmergencyVehicle::Write(stream))
        return false;
    VQMWriteHBSerializable(stream, static_cast<const cIVQMAutomaton*>(mpRiotPolice.operator->()));
    return !stream.GetError();
}

bool cVQMPatrolCar::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kPatrolCarRecordVersion ||
        !cVQMEmergencyVehicle::Read(stream))
        return false;
    cJXAutoRefCount<cIVQMAutomaton> policeman;
    // He is replaced only after this read succeeds, and the local reference keeps the object alive
    // until mpRiotPolice holds its own.
    if (!VQMReadHeldReference(stream, policeman))
        return false;
    // Anything but a riot policeman in his place is no policeman.
    mpRiotPolice = dynamic_cast<cVQMRiotPolice*>(policeman.operator->());
    return true;
}
