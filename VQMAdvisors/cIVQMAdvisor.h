#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMAdviceSubject;

// One of the city's advisors, run by its script.
class cIVQMAdvisor : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA09F544;

    // Loads the advisor from its entry of the advisors' table.
    virtual bool Init(int32 tableIndex) = 0;
    virtual bool Shutdown() = 0;
    virtual int32 GetID() const = 0;
    // Keeps the event, and a reference to its subject, for the next day's
    // step of the advisor's script.
    virtual bool PushEvent(int32 eventID, cIVQMAdviceSubject* subject) = 0;
};
