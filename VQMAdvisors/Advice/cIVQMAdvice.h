#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIVQMAdviceSubject;

// One piece of advice an advisor can give: its texts, when its script's
// trigger says it applies, and how long it stays.
class cIVQMAdvice : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A09F5F5;

    // Marks for news-ticker-only advice, which the advisor does not test.
    static constexpr int32 kAdviceFlagNewsOnly = 0x1;
    static constexpr int32 kAdviceFlagActive = 0x2;
    // Never tested again by the daily sweep once it ends.
    static constexpr int32 kAdviceFlagOnce = 0x4;
    // Ends at the next daily step.
    static constexpr int32 kAdviceFlagExpired = 0x8;
    static constexpr int32 kAdviceFlagTextStale = 0x10;
    // Tested only when its event arrives.
    static constexpr int32 kAdviceFlagEvent = 0x40;
    // Neither a title nor a message: it never fires unless forced.
    static constexpr int32 kAdviceFlagNoText = 0x80;
    // While active its trigger is not tested again.
    static constexpr int32 kAdviceFlagPersist = 0x100;
    static constexpr int32 kAdviceFlagShowGUIDs = 0x200;
    static constexpr int32 kAdviceFlagForced = 0x400;
    // The script names another class: the advisor replaces the object.
    static constexpr int32 kAdviceFlagClassMismatch = 0x800;
    static constexpr int32 kAdviceFlagReward = 0x1000;
    // Kept to its advisor's window: out of the news and of the pop-ups, as a
    // city situation's advice is. An advices entry asks for it with
    // "advisor_only", for a readout of figures rather than news.
    static constexpr int32 kAdviceFlagAdvisorOnly = 0x2000;
    static constexpr int32 kAdviceFlagNoTimeout = 0x8000;

    // Loads the advice from its entry of the advices' table.
    virtual bool Init(int32 tableIndex) = 0;
    virtual bool Shutdown() = 0;
    // A new advice of the same class and entry, with a reference.
    virtual bool Clone(cIVQMAdvice** out) = 0;
    virtual int32 GetMood() const = 0;
    virtual int32 GetPriority() const = 0;
    // Whether the advice applies now.
    virtual bool GetTrigger() const = 0;
    virtual cIHBString& GetTriggerString() = 0;
    virtual int32 GetGUID() const = 0;
    virtual int32 GetAdvisorID() const = 0;
    virtual void SetAdvisorID(int32 advisorID) = 0;
    // Unique among the advices of the process.
    virtual int32 GetSessionID() const = 0;
    virtual bool SetFlags(int32 flags, bool on) = 0;
    // True when every one of the flags is set.
    virtual bool CheckFlags(int32 flags) const = 0;
    virtual int32 GetFrequencyInDays() const = 0;
    virtual int32 GetTimeOutInDays() const = 0;
    virtual const cIHBString& GetTextTitle() const = 0;
    virtual uint32 GetTextTitleGUID() const = 0;
    virtual const cIHBString& GetTextMessage() const = 0;
    virtual uint32 GetTextMessageGUID() const = 0;
    // Runs a link's script code for an active advice.
    virtual bool DoLink(const cIHBString& body) = 0;
    virtual void NotifyGlobalEffectTriggerChanged() = 0;
    // Holds a reference; null lets go.
    virtual bool SetEventSubject(cIVQMAdviceSubject* subject) = 0;
    // Not counted.
    virtual cIVQMAdviceSubject* GetEventSubject() = 0;
    virtual int32 GetEventID() = 0;
    virtual int32 GetCommandID() = 0;
    virtual bool UpdateText() = 0;
};
