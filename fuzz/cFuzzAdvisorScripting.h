#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "KZLua/cKZLua.h"
#include "VQMLib/Properties/cKZStringDetokenizer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"

// What the advisor system's scripts run on, in the global accessors while
// it lives: a fresh interpreter that reports no errors, the string
// detokenizer and a simulator on one day; no city, application or message
// server.
class cFuzzAdvisorScripting
{
public:
    static constexpr uint32 kDay = 2451545;

    cFuzzAdvisorScripting()
    {
        mpLua->SetErrorReporter(nullptr, false);
        mpLua->Open(0x7E);
        mDate.Set(kDay);
        mSimulator.mpSimDate = &mDate;
        mSimulator.mDateNumber = kDay;
        WL::spLua = mpLua;
        WL::spStringDetokenizer = mpDetokenizer;
        WL::spSimulator = &mSimulator;
        WL::spMS2 = nullptr;
        WL::spCity = nullptr;
        WL::spVQM = nullptr;
    }
    ~cFuzzAdvisorScripting()
    {
        WL::spLua = nullptr;
        WL::spStringDetokenizer = nullptr;
        WL::spSimulator = nullptr;
    }
    cFuzzAdvisorScripting(const cFuzzAdvisorScripting&) = delete;
    cFuzzAdvisorScripting& operator=(const cFuzzAdvisorScripting&) = delete;

    cKZLua& Lua() { return *mpLua; }
    cKZStringDetokenizer& Detokenizer() { return *mpDetokenizer; }

private:
    cJXAutoRefCount<cKZLua> mpLua{new cKZLua};
    cJXAutoRefCount<cKZStringDetokenizer> mpDetokenizer{new cKZStringDetokenizer};
    cFakeSimulator mSimulator;
    cHBDate mDate;
};
