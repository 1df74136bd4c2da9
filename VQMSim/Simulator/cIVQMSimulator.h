#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <vector>

class cIHBDate;
class cIHBMessageTarget2;
class cIHBString;
class cJXString;

// The simulation clock and agent scheduler: the calendar, the speed, three
// kinds of pause, and the simulators (agents) it serves per interval.
class cIVQMSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8695664E;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // 1 January 2000.
    virtual void GetSimStartDate(cIHBDate& date) = 0;
    // The current simulation date; no reference added.
    virtual cIHBDate* GetSimDate() = 0;
    // Fills each pointer that is not null.
    virtual void GetSimDate(int* year, int* month, int* dayOfMonth, int* dayOfYear, int* weekDay) = 0;
    virtual uint32 GetSimDateNumber() = 0;

    // Counted pauses: the player's, one hidden from the player, and one the
    // player can neither lift nor bypass.
    virtual void Pause() = 0;
    virtual void HiddenPause() = 0;
    virtual void EmergencyPause() = 0;
    virtual void Resume() = 0;
    virtual void HiddenResume() = 0;
    virtual void EmergencyResume() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsHiddenPaused() = 0;
    virtual bool IsEmergencyPaused() = 0;
    virtual bool IsAnyPaused() = 0;

    // Intervals 0 to 10; see cVQMSimulator for their meaning.
    virtual bool AddAgent(cIHBMessageTarget2* target, int interval, const cIHBString& name, uint32 flags) = 0;
    virtual bool RemoveAgent(cIHBMessageTarget2* target, int interval) = 0;
    virtual bool RemoveAgent(cIHBMessageTarget2* target) = 0;
    virtual bool RemoveAllAgents() = 0;
    virtual bool RemoveAllAgents(int interval) = 0;
    virtual void EnumerateAgentsByName(std::vector<cJXString>& names) = 0;
    // Names compare without regard to case.
    virtual bool GetAgentEnabled(const cIHBString& name) = 0;
    virtual void SetAgentEnabled(const cIHBString& name, bool enabled) = 0;

    // 0 slow, 1 medium, 2 fast; 3 while unset.
    virtual int GetSimSpeed() = 0;
    virtual bool SetSimSpeed(int speed) = 0;
    // The simulation-time mode: 0 is city time.
    virtual int32 GetSimTime() = 0;
    virtual void SetSimTime(int32 time) = 0;
    // The simulation's time budget for the rest of this tick, in milliseconds.
    virtual void SetMaxMillisecondsPerTick(uint32 milliseconds) = 0;
    // The factor animation applies to its time steps.
    virtual float GetAnimationTimeDilation() = 0;
    // Founding the city switches the agents that wait for it on or off.
    virtual void SetCityEstablished(bool established) = 0;
};
