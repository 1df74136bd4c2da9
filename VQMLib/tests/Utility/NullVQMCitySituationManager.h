/*
 * Reports a city with no active situation, target or time limit, and refuses each request to start
 * one. Visibility of the indicator is the only state: SetCSIVisible writes it and GetCSIVisible
 * reads it back. The field is public, so a test can set or check it without going through the
 * calls.
 */
#pragma once
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"

// City situations without missions; the indicator only remembers whether
// it is shown.
class cNullVQMCitySituationManager : public cIVQMCitySituationManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint16 GetMissionSuccessCount(uint32) override { return 0; }
    cIVQMCitySituationAdvice* GetActiveSituation() override { return nullptr; }
    eSuccessResult GetCurrentStatus() override { return kResultNone; }
    cIVQMAutomaton* GetActiveAuto() override { return nullptr; }
    cIVQMOccupant* GetCurrentTarget() override { return nullptr; }
    uint32 GetCurrentTargetIndex() override { return 0; }
    uint32 GetNumTargets() override { return 0; }
    uint32 GetNumTargetsRemaining() override { return 0; }
    float GetCurrentTimeLimitSeconds() override { return 0.0f; }
    float GetCurrentSituationTime() override { return 0.0f; }
    float GetCurrentTimeRemainingSeconds() override { return 0.0f; }
    // The string is left as passed, not emptied, so a reused one still shows its former text.
    void GetCurrentTargetName(cIHBString&) override {}
    // On false neither float is written. GetSituationMoney treats its amount the same way.
    bool GetSituationAura(float&, float&) override { return false; }
    bool GetSituationMoney(int64&) override { return false; }
    bool IsSituationAvailable(cIVQMOccupant*) override { return false; }
    bool IsSituationAvailable(uint32) override { return false; }
    bool InitiateSituationByGuid(uint32, bool, uint32) override { return false; }
    bool InitiateSituationForOccupant(cIVQMOccupant*, cIVQMCitySituationAdvice*) override { return false; }
    bool InitiateSituationByAutomataGroup(uint32, bool, bool) override { return false; }
    // Starts nothing, and the message target is not notified, so a test must not wait for a
    // message from here.
    void StartJoyride(cIVQMAutomaton*, bool, cIHBMessageTarget2*) override {}
    void TreatAutomatonAsGroup(cIVQMAutomaton*, uint32) override {}
    // The limit is dropped: after SetMaxCSI(5), GetMaxCSI still returns 0.
    void SetMaxCSI(uint8) override {}
    uint8 GetMaxCSI() override { return 0; }
    uint32 GetTrackedAutomataCount() override { return 0; }
    void SetCSIVisible(bool visible) override { mbCSIVisible = visible; }
    bool GetCSIVisible() override { return mbCSIVisible; }
    bool HandleTuningParametersChanged() override { return true; }
    bool CountdownIsInProgress() override { return false; }
    void ResetTutorials() override {}

    // Starts as shown, so a test for hiding sees a change from true to false without any setup.
    bool mbCSIVisible = true;
};
