#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

// A simulator that only pauses and resumes.
class cFakePausingSimulator
    : public cJXCountedObject<cFakePausingSimulator, eJXLastRelease::kOwnerDeletes, cIVQMSimulator>
{
public:
    bool mbPaused = false;

    bool IsPaused() override { return mbPaused; }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetSimStartDate(cIHBDate&) override {}
    cIHBDate* GetSimDate() override { return nullptr; }
    void GetSimDate(int*, int*, int*, int*, int*) override {}
    uint32 GetSimDateNumber() override { return 0; }
    void Pause() override {}
    void HiddenPause() override {}
    void EmergencyPause() override {}
    void Resume() override {}
    void HiddenResume() override {}
    void EmergencyResume() override {}
    bool IsHiddenPaused() override { return false; }
    bool IsEmergencyPaused() override { return false; }
    bool IsAnyPaused() override { return mbPaused; }
    bool AddAgent(cIHBMessageTarget2*, int, const cIHBString&, uint32) override { return false; }
    bool RemoveAgent(cIHBMessageTarget2*, int) override { return false; }
    bool RemoveAgent(cIHBMessageTarget2*) override { return false; }
    bool RemoveAllAgents() override { return false; }
    bool RemoveAllAgents(int) override { return false; }
    void EnumerateAgentsByName(std::vector<cJXString>&) override {}
    bool GetAgentEnabled(const cIHBString&) override { return false; }
    void SetAgentEnabled(const cIHBString&, bool) override {}
    int GetSimSpeed() override { return 0; }
    bool SetSimSpeed(int) override { return false; }
    int32 GetSimTime() override { return 0; }
    void SetSimTime(int32) override {}
    void SetMaxMillisecondsPerTick(uint32) override {}
    float GetAnimationTimeDilation() override { return 1.0f; }
    void SetCityEstablished(bool) override {}
};
