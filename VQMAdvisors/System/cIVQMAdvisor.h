#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"

#include <map>

class cIHBString;
class cIVQMAdviceSubject;

// One of the city's advisors, run by its script.
class cIVQMAdvisor : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA09F544;

    // The active advices, each with its index among the advisor's advices.
    using tCurrentAdvices = std::map<cJXAutoRefCount<cIVQMAdvice>, int32>;

    // Loads the advisor from its entry of the advisors' table.
    virtual bool Init(int32 tableIndex) = 0;
    virtual bool Shutdown() = 0;
    virtual int32 GetID() const = 0;
    virtual const cIHBString& GetName() const = 0;
    virtual void SetName(const cIHBString& name) = 0;
    virtual cIHBString& GetPersonalName() = 0;
    virtual void SetPersonalName(const cIHBString& name) = 0;
    virtual const tCurrentAdvices& GetCurrentAdvices() const = 0;
    virtual tCurrentAdvices& GetCurrentAdvices() = 0;
    // Null when none; not counted.
    virtual cIVQMAdvice* GetAdviceByGUID(int32 guid) const = 0;
    virtual cIVQMAdvice* GetAdviceBySessionID(int32 sessionID) const = 0;
    // 0 a day's step, 1 a month's.
    virtual bool Simulate(int32 interval) = 0;
    // Head list A (true) or B.
    virtual int32 GetHeadAnimCount(bool listA) = 0;
    virtual bool SetHeadAnim(bool listA, int32 index) = 0;
    virtual uint32 GetHeadAnimID(int32 element) = 0;
    // Keeps the event, and a reference to its subject, for the next day's
    // step of the advisor's script.
    virtual bool PushEvent(int32 eventID, cIVQMAdviceSubject* subject) = 0;
    // Whether an advice tied to the command would fire now.
    virtual bool CommandWouldTrigger(uint32 commandID) = 0;
    // Ends an active advice; false for null or one that is not active.
    virtual bool RetireAdvice(cIVQMAdvice* advice) = 0;
};
