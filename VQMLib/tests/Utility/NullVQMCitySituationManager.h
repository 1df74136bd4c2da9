#pragma once
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"

// City situations without missions; the indicator only remembers whether
// it is shown.
class cNullVQMCitySituationManager : public cIVQMCitySituationManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool GetCSIVisible() override { return mbCSIVisible; }
    void SetCSIVisible(bool visible) override { mbCSIVisible = visible; }
    bool IsSituationAvailable(uint32) override { return false; }
    uint32 GetTrackedAutomataCount() override { return 0; }
    uint32 GetMaxCSI() override { return 0; }
    void ResetTutorials() override {}
    cIVQMCitySituationAdvice* GetActiveSituation() override { return nullptr; }
    cIVQMOccupant* GetCurrentTarget() override { return nullptr; }

    bool mbCSIVisible = true;
};
