#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBMessageTarget2;
class cIHBString;
class cIVQMAutomaton;
class cIVQMCitySituationAdvice;
class cIVQMOccupant;

// The city's situations: driving missions.
class cIVQMCitySituationManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6BB1437A;

    // The status of the situation.
    enum eSuccessResult : uint32
    {
        kResultSuccess = 1,
        kResultFailure = 2,
        kResultInProgress = 3,
        kResultNone = 4,
        // A dialog without a situation was shown.
        kResultFreeDrive = 5,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // How often the situation was won; 0 for none.
    virtual uint16 GetMissionSuccessCount(uint32 guid) = 0;
    // The running mission's advice, vehicle and current target occupant;
    // null when none. No reference is added.
    virtual cIVQMCitySituationAdvice* GetActiveSituation() = 0;
    virtual eSuccessResult GetCurrentStatus() = 0;
    virtual cIVQMAutomaton* GetActiveAuto() = 0;
    virtual cIVQMOccupant* GetCurrentTarget() = 0;
    virtual uint32 GetCurrentTargetIndex() = 0;
    virtual uint32 GetNumTargets() = 0;
    virtual uint32 GetNumTargetsRemaining() = 0;
    // Seconds; the limit is 0 when there is none, and the time remaining
    // goes below 0 once it has passed.
    virtual float GetCurrentTimeLimitSeconds() = 0;
    virtual float GetCurrentSituationTime() = 0;
    virtual float GetCurrentTimeRemainingSeconds() = 0;
    // The building's name when the current target is a building, else empty.
    virtual void GetCurrentTargetName(cIHBString& name) = 0;
    // What the running mission's outcome pays: the failure's once it is
    // lost, the success's otherwise. False without a running mission.
    virtual bool GetSituationAura(float& radius, float& magnitude) = 0;
    virtual bool GetSituationMoney(int64& amount) = 0;
    // Whether an available situation could be played with the automaton, or
    // with automata of the group.
    virtual bool IsSituationAvailable(cIVQMOccupant* occupant) = 0;
    virtual bool IsSituationAvailable(uint32 group) = 0;
    // Offers (offer true) or starts a situation; true when it was.
    virtual bool InitiateSituationByGuid(uint32 guid, bool offer, uint32 group) = 0;
    virtual bool InitiateSituationForOccupant(cIVQMOccupant* occupant, cIVQMCitySituationAdvice* advice) = 0;
    virtual bool InitiateSituationByAutomataGroup(uint32 group, bool offer, bool joyride) = 0;
    // The player drives the automaton without a situation.
    virtual void StartJoyride(cIVQMAutomaton* automaton, bool countdown, cIHBMessageTarget2* callback) = 0;
    virtual void TreatAutomatonAsGroup(cIVQMAutomaton* automaton, uint32 group) = 0;
    // The number of situation indicators, and how many there may be.
    virtual void SetMaxCSI(uint8 count) = 0;
    virtual uint8 GetMaxCSI() = 0;
    virtual uint32 GetTrackedAutomataCount() = 0;
    // The situation indicators shown or hidden.
    virtual void SetCSIVisible(bool visible) = 0;
    virtual bool GetCSIVisible() = 0;
    virtual bool HandleTuningParametersChanged() = 0;
    // The start countdown of a situation has time left.
    virtual bool CountdownIsInProgress() = 0;
    // Forgets the missions won, in the city and in the preferences.
    virtual void ResetTutorials() = 0;
};
