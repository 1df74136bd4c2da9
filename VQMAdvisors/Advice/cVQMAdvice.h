/*
 * Declares the table-driven advice, which joins the advice interface, reference counting and
 * saving in one object. A new advice has to go through Init before its trigger can fire by itself;
 * one restored by Read needs Init too, since neither the texts nor the compiled trigger are saved.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Scripting/cADVString.h"

#include <list>
#include <utility>
#include <vector>

class cIKZLua;

// A plain advice, loaded from its entry of the scripts' "advices": texts,
// timing, flags and a compiled trigger. Its advisor drives it.
class cVQMAdvice : public cIVQMAdvice, public cJXUnknown, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0x8A09F5F4;
    // Written at the head of each record. A change to the record's layout needs a higher number
    // and a branch in Read for the older form.
    static constexpr uint16 kRecordVersion = 4;
    // The first version that saves the effects.
    static constexpr uint16 kFirstVersionWithEffects = 4;
    // Means that no trigger is compiled; Unref is called only when the reference differs from
    // this.
    static constexpr int kNoFunction = -2;

    cVQMAdvice();
    // Copying is barred because mTextKeys points into the object itself and the Lua reference has
    // a single owner. Clone is the way to get a second one.
    cVQMAdvice(const cVQMAdvice&) = delete;
    cVQMAdvice& operator=(const cVQMAdvice&) = delete;
    ~cVQMAdvice() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    bool Clone(cIVQMAdvice** out) override;
    int32 GetMood() const override;
    int32 GetPriority() const override;
    bool GetTrigger() const override;
    cIHBString& GetTriggerString() override;
    int32 GetGUID() const override;
    int32 GetAdvisorID() const override;
    void SetAdvisorID(int32 advisorID) override;
    int32 GetSessionID() const override;
    bool SetFlags(int32 flags, bool on) override;
    bool CheckFlags(int32 flags) const override;
    int32 GetFrequencyInDays() const override;
    int32 GetTimeOutInDays() const override;
    const cIHBString& GetTextTitle() const override;
    uint32 GetTextTitleGUID() const override;
    const cIHBString& GetTextMessage() const override;
    uint32 GetTextMessageGUID() const override;
    bool DoLink(const cIHBString& body) override;
    void NotifyGlobalEffectTriggerChanged() override;
    bool SetEventSubject(cIVQMAdviceSubject* subject) override;
    cIVQMAdviceSubject* GetEventSubject() override;
    int32 GetEventID() override;
    int32 GetCommandID() override;
    bool UpdateText() override;

    bool IsCurrent() const;
    bool Write(cIHBOStream& stream) const override;
    // Versions 1 to 4 (the effects only from 4); newer ones are refused. A
    // refused record leaves the advice as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    bool refresh_text();

    const std::list<uint32>& GetEffects() const { return mEffects; }
    int32 GetTableIndex() const { return mTableIndex; }

protected:
    // The trigger's own answer, with this advice as the context advice.
    bool get_raw_trigger() const;
    cIKZLua* Lua() const;
    void compile_trigger(const cJXString& trigger);
    void read_effects(cIKZLua* lua);

    // Pairs a field name of the table entry with the member that shows it. Filled at the end of
    // Init, and left empty for an advice without text, which turns refresh_text into a no-op.
    std::vector<std::pair<const char*, cADVString*>> mTextKeys;
    cADVString mTitle;
    cADVString mMessage;
    // Starts stale so that the first activation fetches the texts.
    int32 mFlags = kAdviceFlagTextStale;
    int32 mAdvisorID = 0;
    int32 mPriority = 50;
    int32 mFrequency = 30;
    int32 mTimeOut = 30;
    int32 mMood = 3;
    // Lua tables count from 1 by custom; 0 means not loaded, and both Init and Clone refuse it.
    int32 mTableIndex = 0;
    int32 mGUID = 0;
    cJXString mTriggerText;
    // Set by Read and used up by the next successful Init, which then leaves the texts stale
    // instead of refreshing them at once.
    bool mbLoadedFromSave = false;
    // Any value but 0 also sets kAdviceFlagEvent in Init.
    int32 mEventID = 0;
    cJXAutoRefCount<cIVQMAdviceSubject> mpEventSubject;
    int32 mSessionID;
    int32 mCommandID = 0;
    int mTriggerFunction = kNoFunction;
    std::list<uint32> mEffects;
    // A failing trigger is logged once.
    mutable bool mbTriggerFailureLogged = false;
};

cIHBUnknown* ZADID_CreatecVQMAdvice();
uint32 ZADID_cVQMAdviceCLSID();
