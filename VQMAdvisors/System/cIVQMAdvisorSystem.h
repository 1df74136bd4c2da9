#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"

#include <map>

class cIHBString;
class cIKZLua;
class cIVQMAdvice;
class cIVQMAdviceSubject;
class cJXRandom;

// The city's advisors: their scripting context, the events they subscribe
// to, the advice that scripts and texts currently work for, and the links
// of advice texts.
class cIVQMAdvisorSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A0DD617;
    // The class the city makes its advisor system of.
    static constexpr uint32 kCLSID = 0x4A0DD616;

    using tAdvisors = std::map<int32, cJXAutoRefCount<cIVQMAdvisor>>;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Keeps the advisor under its ID, replacing one kept there before.
    virtual bool AddAdvisor(cIVQMAdvisor* advisor) = 0;
    // Does not shut the advisor down; false for an unknown ID.
    virtual bool RemoveAdvisor(int32 advisorID) = 0;
    // The advisor of that ID, or null; not counted.
    virtual cIVQMAdvisor* GetAdvisor(int32 advisorID) = 0;
    // In ascending ID order.
    virtual const tAdvisors& GetAdvisors() = 0;
    virtual cJXRandom* GetRandom() = 0;
    // Null while not initialised.
    virtual cIKZLua* GetScriptingContext() = 0;
    // An advice link's text after "vqm://advice/"; false when it does not
    // begin with the advisor's and the advice's hexadecimal numbers.
    virtual bool DoLink(const cIHBString& text) = 0;
    // Values of the scripts' table "game".
    virtual bool SetGlobalValue(const char* name, double value) = 0;
    virtual bool SetGlobalValue(const char* name, cIHBString* value) = 0;
    // Also keeps the subject under the name followed by "_subject".
    virtual bool SetLocalValue(const char* name, double value, cIVQMAdviceSubject* subject) = 0;
    // Hands the event to every advisor that subscribed to it; the subject
    // may be null.
    virtual void PushEvent(int32 eventID, cIVQMAdviceSubject* subject) = 0;
    // Not counted: an advisor unsubscribes before it goes.
    virtual bool SubscribeToEvent(int32 eventID, cIVQMAdvisor* advisor) = 0;
    virtual bool UnsubscribeFromEvent(int32 eventID, cIVQMAdvisor* advisor) = 0;
    // The advice that scripts and texts work for; null is allowed.
    virtual void PushContextAdvice(cIVQMAdvice* advice) = 0;
    // The advice removed, only as a marker: it may be gone.
    virtual cIVQMAdvice* PopContextAdvice() = 0;
    // Not counted; null when none.
    virtual cIVQMAdvice* GetContextAdvice() = 0;
    // The lowest priority of advice that pops up at the city's difficulty.
    virtual int32 GetAdvicePopupPriorityThreshold() const = 0;
    // The Lua tags of userdata holding a subject (0) or a string (1).
    virtual int32 GetDataTag(int32 index) = 0;
};
