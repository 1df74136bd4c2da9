#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The animation tick manager service.
class cIVQMAnimationTickManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x86AD10ED;
    static constexpr uint32 kServiceID = 0x86AD10EC;

    // Counted: true adds a pause, false takes one away.
    virtual void PauseAnimationSystem(bool pause) = 0;
};
