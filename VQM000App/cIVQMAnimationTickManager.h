#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBMessageTarget2;

// The animation tick manager service.
class cIVQMAnimationTickManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x86AD10ED;
    static constexpr uint32 kServiceID = 0x86AD10EC;

    // Counted: true adds a pause, false takes one away.
    virtual void PauseAnimationSystem(bool pause) = 0;
    // A registered target is called with the tick message, its data 2 the
    // microseconds since its group last ticked.
    virtual bool AddTickableObject(cIHBMessageTarget2* target, uint32 group) = 0;
    virtual bool RemoveTickableObject(cIHBMessageTarget2* target, uint32 group) = 0;
};
