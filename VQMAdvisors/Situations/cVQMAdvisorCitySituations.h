#pragma once
#include "VQMAdvisors/System/cVQMAdvisorBase.h"

// The advisor that owns the mission advices. The advisor system runs their
// triggers like any other advisor's; this one also looks again at the
// resident missions of the resident the player has selected, and retires
// only advices it holds as current.
class cVQMAdvisorCitySituations : public cVQMAdvisorBase
{
public:
    static constexpr uint32 kCLSID = 0x4BE372CD;

    ~cVQMAdvisorCitySituations() override;

    bool RetireAdvice(cIVQMAdvice* advice) override;
    uint32 GetHBCLSID() const override;
    // Activates the selected resident's missions whose triggers hold now
    // and deactivates the others.
    virtual void UpdateMyZellAdvices();
};

cIHBUnknown* ZADID_CreatecVQMAdvisorCitySituations();
