#pragma once
#include "VQMAdvisors/cIVQMAdvisorSystem.h"

// An advisor system without advisors: events go nowhere.
class cNullVQMAdvisorSystem : public cIVQMAdvisorSystem
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMAdvisor* GetAdvisor(int32) override { return nullptr; }
    void PushEvent(int32, cIVQMAdviceSubject*) override {}
};
