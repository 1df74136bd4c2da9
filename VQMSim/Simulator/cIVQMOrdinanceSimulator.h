#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The city's ordinance simulator.
class cIVQMOrdinanceSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x41193C3A;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The ordinances' income and cost of one month, as the budget books them.
    virtual int64 GetOrdinanceMonthlyIncome() = 0;
    virtual int64 GetOrdinanceMonthlyExpense() = 0;
    virtual bool IsOrdinanceEnabled(uint32 id) = 0;
    // The combined factor of the enacted ordinances for a key; 1 when none
    // applies.
    virtual float GetCumulativeFactor(uint32 key, uint32 scope) = 0;
};
