/*
 * Implements the advice interface over public members, so a test can set what the getters report
 * and inspect what callers changed. The constructor takes the advisor, mood, priority and texts,
 * while the flags and the replacement text are set afterwards.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"

// An advice with its texts, mood, priority and flags set by the test; it
// lives on the test's stack and counts the references handed out.
class cFakeAdvice : public cIVQMAdvice
{
public:
    cFakeAdvice(int32 advisorID, int32 mood, int32 priority, const char* title = "", const char* text = "")
        : mAdvisorID(advisorID), mMood(mood), mPriority(priority), mTitle(title), mText(text)
    {
    }

    // Both accepted IDs yield the same pointer and add a reference the caller has to release. For
    // another ID, out is left untouched and nothing is counted.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kIID && iid != 1)
            return false;
        *out = static_cast<cIVQMAdvice*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    // Reaching zero deletes nothing, since the test owns the object. The count starts at 1, so a
    // value of 1 after the code has run means each reference taken was given back.
    uint32 Release() override { return --mRefCount; }

    bool Init(int32) override { return true; }
    bool Shutdown() override { return true; }
    bool Clone(cIVQMAdvice**) override { return false; }
    int32 GetMood() const override { return mMood; }
    int32 GetPriority() const override { return mPriority; }
    bool GetTrigger() const override { return true; }
    cIHBString& GetTriggerString() override { return mTrigger; }
    int32 GetGUID() const override { return 1; }
    int32 GetAdvisorID() const override { return mAdvisorID; }
    void SetAdvisorID(int32 advisorID) override { mAdvisorID = advisorID; }
    int32 GetSessionID() const override { return 1; }
    bool SetFlags(int32 flags, bool on) override
    {
        // Only the bits passed in change: clearing 6 from 7 leaves 1.
        mFlags = on ? (mFlags | flags) : (mFlags & ~flags);
        return true;
    }
    // All the bits asked for must be set: with mFlags at 1, asking for 3 gives false.
    bool CheckFlags(int32 flags) const override { return (mFlags & flags) == flags; }
    int32 GetFrequencyInDays() const override { return 1; }
    int32 GetTimeOutInDays() const override { return 1; }
    const cIHBString& GetTextTitle() const override { return mTitle; }
    uint32 GetTextTitleGUID() const override { return 0; }
    const cIHBString& GetTextMessage() const override { return mText; }
    uint32 GetTextMessageGUID() const override { return 0; }
    bool DoLink(const cIHBString&) override { return false; }
    void NotifyGlobalEffectTriggerChanged() override {}
    bool SetEventSubject(cIVQMAdviceSubject*) override { return true; }
    cIVQMAdviceSubject* GetEventSubject() override { return nullptr; }
    int32 GetEventID() override { return 0; }
    int32 GetCommandID() override { return 0; }
    // Reads the texts again: the message becomes mRefreshedText when the
    // test gave one.
    bool UpdateText() override
    {
        // Counted even when no new text was given, so a test can tell that the call was made.
        ++mTextUpdates;
        if (mRefreshedText.Strlen() != 0)
            mText = mRefreshedText;
        return true;
    }

    uint32 mRefCount = 1;
    int32 mAdvisorID;
    int32 mMood;
    int32 mPriority;
    // An advice starts out active; a test that needs an inactive one has to clear this flag.
    int32 mFlags = kAdviceFlagActive;
    cJXString mTitle;
    cJXString mText;
    cJXString mTrigger;
    cJXString mRefreshedText;
    int mTextUpdates = 0;
};
