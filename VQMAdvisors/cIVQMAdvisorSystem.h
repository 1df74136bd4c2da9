#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMAdviceSubject;
class cIVQMAdvisor;

// The city's advisors.
class cIVQMAdvisorSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A0DD617;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The advisor of that ID, or null; not counted.
    virtual cIVQMAdvisor* GetAdvisor(int32 advisorID) = 0;
    // Hands the event to every advisor that subscribed to it; the subject
    // may be null.
    virtual void PushEvent(int32 eventID, cIVQMAdviceSubject* subject) = 0;
};
