#pragma once
#include "VQMAdvisors/Advice/cVQMAdvice.h"

// An advice of a resident character: its links run with the resident's
// table as the scripts' "myzell".
class cVQMMyZellAdvice : public cVQMAdvice
{
public:
    static constexpr uint32 kCLSID = 0x6A9335DE;

    bool DoLink(const cIHBString& body) override;
    uint32 GetHBCLSID() const override;
};

cIHBUnknown* ZADID_CreatecVQMMyZellAdvice();
uint32 ZADID_cVQMMyZellAdviceCLSID();
