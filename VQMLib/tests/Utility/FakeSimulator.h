/*
 * Replaces the simulator with a clock that stands still. Hidden pauses are counted, so a test can
 * check that code under test pairs each HiddenPause with a HiddenResume by looking for mPauses
 * back at 0. The date, date number and dilation are read straight from fields the test sets.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

// The simulation clock, counting its hidden pauses and keeping its last
// time budget, with a date and an animation dilation a test may set;
// everything else does nothing.
class cFakeSimulator : public cUncounted<cIVQMSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetSimStartDate(cIHBDate&) override {}
    cIHBDate* GetSimDate() override { return mpSimDate; }
    // Leaves its outputs unwritten, so a caller must not rely on them.
    void GetSimDate(int*, int*, int*, int*, int*) override {}
    uint32 GetSimDateNumber() override { return mDateNumber; }
    // Has no effect, so IsPaused stays false afterwards.
    void Pause() override {}
    void HiddenPause() override { ++mPauses; }
    void EmergencyPause() override {}
    void Resume() override {}
    // Pauses nest: after two pauses and one resume the clock is still paused. A resume too many
    // takes the count to -1, and the next pause then brings it to 0, which reads as not paused.
    void HiddenResume() override { --mPauses; }
    void EmergencyResume() override {}
    bool IsPaused() override { return false; }
    bool IsHiddenPaused() override { return mPauses > 0; }
    bool IsEmergencyPaused() override { return false; }
    bool IsAnyPaused() override { return mPauses > 0; }
    bool AddAgent(cIHBMessageTarget2*, int, const cIHBString&, uint32) override { return true; }
    bool RemoveAgent(cIHBMessageTarget2*, int) override { return false; }
    bool RemoveAgent(cIHBMessageTarget2*) override { return false; }
    bool RemoveAllAgents() override { return true; }
    bool RemoveAllAgents(int) override { return true; }
    void EnumerateAgentsByName(std::vector<cJXString>&) override {}
    bool GetAgentEnabled(const cIHBString&) override { return false; }
    void SetAgentEnabled(const cIHBString&, bool) override {}
    int GetSimSpeed() override { return 0; }
    bool SetSimSpeed(int) override { return true; }
    int32 GetSimTime() override { return 0; }
    void SetSimTime(int32) override {}
    void SetMaxMillisecondsPerTick(uint32 milliseconds) override { mMillisecondsPerTick = milliseconds; }
    float GetAnimationTimeDilation() override { return mAnimationTimeDilation; }
    void SetCityEstablished(bool) override {}

    int mPauses = 0;
    // Null until a test points it at a date, which the test goes on owning.
    cIHBDate* mpSimDate = nullptr;
    float mAnimationTimeDilation = 1.0f;
    uint32 mDateNumber = 0;
    uint32 mMillisecondsPerTick = 0;
};
