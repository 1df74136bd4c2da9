#pragma once
#include "VQMAdvisors/Advice/cVQMAdvice.h"

// The advice that announces a reward building. Its script's "condition"
// decides whether the building is unlocked; the civic building simulator
// keeps the building's status (0x1 locked, 0x2 available, 0x4 announced),
// so the advice fires once, on the first test that finds the condition met.
class cVQMRewardAdvice : public cVQMAdvice
{
public:
    static constexpr uint32 kCLSID = 0xAA371C32;
    static constexpr uint8 kStatusLocked = 0x1;
    static constexpr uint8 kStatusAvailable = 0x2;
    static constexpr uint8 kStatusAnnounced = 0x4;

    bool Init(int32 tableIndex) override;
    bool GetTrigger() const override;
    uint32 GetHBCLSID() const override;

private:
    // The condition's answer on top of the stack, applied to the status.
    bool apply_condition(uint8& state, cJXString& reason) const;
    void announce() const;
};

cIHBUnknown* ZADID_CreatecVQMRewardAdvice();
uint32 ZADID_cVQMRewardAdviceCLSID();
