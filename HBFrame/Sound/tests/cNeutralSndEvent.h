#pragma once
#include "HBFrame/Sound/cIHBSndEventStd.h"

// A sound event's own operations with nothing behind them; a test double
// adds the counting.
class cNeutralSndEvent : public cIHBSndEventStd
{
public:
    bool GetHasEventId() const override { return false; }
    uint32 GetEventId() const override { return 0; }
    void SetEventId(uint32) override {}
    cIHBMessage2Standard* AsMessage2Standard() override { return nullptr; }
};
