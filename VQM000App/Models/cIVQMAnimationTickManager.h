#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBMessageTarget2;

// Sent to every registered target of a due band: data 2 holds the band's
// elapsed time in microseconds, data 3 the bits of that time in milliseconds
// as a float.
constexpr uint32 kVQMMessageAnimationTick = 0x86AD10EE;

// The heartbeat of whatever moves on screen between simulation steps.
// Targets register with a priority 0..255 that picks one of four bands:
// 192 and above tick every frame, 128 and above every second frame, 64 and
// above every fourth, the rest every eighth. Main thread only.
class cIVQMAnimationTickManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x86AD10ED;
    static constexpr uint32 kServiceID = 0x86AD10EC;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Requests made during a tick wait until it ends; the target receives no
    // message in that tick.
    virtual bool AddTickableObject(cIHBMessageTarget2* target, uint32 priority) = 0;
    // A priority of -1, or one whose band lacks the target, searches every band.
    virtual bool RemoveTickableObject(cIHBMessageTarget2* target, uint32 priority) = 0;
    virtual bool FindTickableObject(cIHBMessageTarget2* target, uint32 priority) = 0;
    virtual bool SetNewPriority(cIHBMessageTarget2* target, uint32 priority) = 0;
    // Ticks the due bands; the elapsed microseconds handed out, 0 when
    // nothing ran.
    virtual uint32 DoAnimationTick() = 0;
    virtual uint32 GetCurrentTickTime() = 0;
    // Elapsed times are clamped to these, in microseconds.
    virtual void SetMinAndMaxTickTimeDeltas(uint32 minimum, uint32 maximum) = 0;
    // Counted: true adds a pause, false takes one away.
    virtual void PauseAnimationSystem(bool pause) = 0;
    virtual bool IsAnimationSystemPaused() = 0;
    // While paused, single steps come by themselves every interval (µs).
    virtual void EnableAutoStep(bool enable, uint32 interval) = 0;
    // The elapsed time each due band gets in a single step.
    virtual void SetStepTickTimeDelta(uint32 delta) = 0;
    // Paused: one single step on the next tick. Running: pauses.
    virtual bool StepAnimationSystem() = 0;
};
