#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// The framework's test service. The game registers none, so looking it up
// finds nothing; the test window works with whatever provides one.
class cIHBTestService : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8BF5E36D;
    static constexpr uint32 kServiceID = 0x8BF5E368;

    // What GetTestResult answers besides "not known yet".
    static constexpr int32 kResultFail = 0;
    static constexpr int32 kResultPass = 1;

    virtual bool RunAllTests() = 0;
    virtual bool StartTest(const cIHBString& name) = 0;
    virtual bool StopTest(const cIHBString& name) = 0;
    virtual bool IsTestRunning(const cIHBString& name) = 0;
    // False once every name was given.
    virtual bool GetNextTestName(cIHBString& name) = 0;
    virtual void ResetTestNameEnumeration() = 0;
    virtual int32 GetTestResult(const cIHBString& name) = 0;
};
