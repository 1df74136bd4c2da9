/*
 * Accepts events and script values without keeping them, and refuses to add, remove or find
 * advisors. Code that reports to the advisors can run against it unchanged, as long as it copes
 * with null advisors, scripting context and random source.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"

// An advisor system without advisors: events go nowhere.
class cNullVQMAdvisorSystem : public cIVQMAdvisorSystem
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Refused, so the advisor is not held and GetAdvisors stays empty; the caller keeps whatever
    // reference it had.
    bool AddAdvisor(cIVQMAdvisor*) override { return false; }
    bool RemoveAdvisor(int32) override { return false; }
    cIVQMAdvisor* GetAdvisor(int32) override { return nullptr; }
    const tAdvisors& GetAdvisors() override { return mNoAdvisors; }
    cJXRandom* GetRandom() override { return nullptr; }
    cIKZLua* GetScriptingContext() override { return nullptr; }
    bool DoLink(const cIHBString&) override { return false; }
    // The value setters return true so that callers see no error, but the value cannot be read
    // back.
    bool SetGlobalValue(const char*, double) override { return true; }
    bool SetGlobalValue(const char*, cIHBString*) override { return true; }
    bool SetLocalValue(const char*, double, cIVQMAdviceSubject*) override { return true; }
    void PushEvent(int32, cIVQMAdviceSubject*) override {}
    // Subscribing succeeds while unsubscribing fails, because no subscription is recorded that
    // could be removed.
    bool SubscribeToEvent(int32, cIVQMAdvisor*) override { return true; }
    bool UnsubscribeFromEvent(int32, cIVQMAdvisor*) override { return false; }
    void PushContextAdvice(cIVQMAdvice*) override {}
    // Null even directly after PushContextAdvice, which drops its argument.
    cIVQMAdvice* PopContextAdvice() override { return nullptr; }
    cIVQMAdvice* GetContextAdvice() override { return nullptr; }
    int32 GetAdvicePopupPriorityThreshold() const override { return 100; }
    int32 GetDataTag(int32) override { return 0; }

private:
    tAdvisors mNoAdvisors;
};
