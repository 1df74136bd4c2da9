#pragma once
#include "VQMAdvisors/System/cVQMAdvisorBase.h"

// The advisor for the city's money: it publishes the budget's totals, tax
// rates, loans and neighbour-deal money on the base's schedule only, since
// no single building changes them.
class cVQMAdvisorFinance : public cVQMAdvisorBase
{
public:
    static constexpr uint32 kCLSID = 0xAA5292D7;

    bool Init(int32 tableIndex) override;
    bool DoMessage(cIHBMessage2* message) override;
    uint32 GetHBCLSID() const override;
    void update_variables() override;
};

cIHBUnknown* ZADID_CreatecVQMAdvisorFinance();
