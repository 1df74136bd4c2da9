/*
 * Gives an advisor interface with an empty advice list, lookups that find nothing, and setters
 * that drop their input. Simulation and events report success so that a caller's loop goes on,
 * though nothing results from them.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"

// An advisor without advices: it keeps nothing it is told.
class cNullVQMAdvisor : public cIVQMAdvisor
{
public:
    bool Init(int32) override { return true; }
    bool Shutdown() override { return true; }
    int32 GetID() const override { return 0; }
    const cIHBString& GetName() const override { return mName; }
    void SetName(const cIHBString&) override {}
    // Returns the same string as GetName, and a writable one: text assigned through this reference
    // also shows up as the name, while SetPersonalName itself changes nothing.
    cIHBString& GetPersonalName() override { return mName; }
    void SetPersonalName(const cIHBString&) override {}
    const tCurrentAdvices& GetCurrentAdvices() const override { return mNoAdvices; }
    // The list is writable through this overload, but GetAdviceByGUID and GetAdviceBySessionID do
    // not search it.
    tCurrentAdvices& GetCurrentAdvices() override { return mNoAdvices; }
    cIVQMAdvice* GetAdviceByGUID(int32) const override { return nullptr; }
    cIVQMAdvice* GetAdviceBySessionID(int32) const override { return nullptr; }
    bool Simulate(int32) override { return true; }
    int32 GetHeadAnimCount(bool) override { return 0; }
    bool SetHeadAnim(bool, int32) override { return false; }
    uint32 GetHeadAnimID(int32) override { return 0; }
    bool PushEvent(int32, cIVQMAdviceSubject*) override { return true; }
    bool CommandWouldTrigger(uint32) override { return false; }
    bool RetireAdvice(cIVQMAdvice*) override { return false; }

private:
    cJXString mName;
    tCurrentAdvices mNoAdvices;
};
