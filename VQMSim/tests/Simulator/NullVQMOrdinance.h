/*
 * Apart from start and stop, which succeed, the ordinance reports itself unavailable, off and
 * disabled, with zero amounts and empty texts. Setters and the forcing calls store nothing, so
 * SetOn(true) returns false and IsOn still answers false afterwards.
 */
#pragma once
#include "VQMSim/Ordinances/cIVQMOrdinance.h"

// An ordinance without numbers or effects.
class cNullVQMOrdinance : public cIVQMOrdinance
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int64 GetCurrentMonthlyIncome() override { return 0; }
    uint32 GetID() override { return 0; }
    cJXString GetName() override { return {}; }
    cJXString GetDescription() override { return {}; }
    uint32 GetYearFirstAvailable() override { return 0; }
    // The interface returns a reference, so the answer must be an object that outlives the call; a
    // local would dangle. The reference holds as long as this ordinance does.
    const VQMPercentage& GetChanceAvailability() override { return mChance; }
    int64 GetEnactmentIncome() override { return 0; }
    int64 GetRetracmentIncome() override { return 0; }
    int64 GetMonthlyConstantIncome() override { return 0; }
    float GetMonthlyIncomeFactor() override { return 0.0f; }
    uint32 GetAdvisorID() override { return 0; }
    cIKZPropertyHolder* GetMiscProperties() override { return nullptr; }
    bool IsAvailable() override { return false; }
    bool IsOn() override { return false; }
    bool IsEnabled() override { return false; }
    int64 GetMonthlyAdjustedIncome() override { return 0; }
    bool CheckConditions() override { return false; }
    bool IsIncomeOrdinance() override { return false; }
    bool Simulate() override { return false; }
    bool SetAvailable(bool) override { return false; }
    bool SetOn(bool) override { return false; }
    void SetEnabled(bool) override {}
    void ForceAvailable(bool) override {}
    void ForceOn(bool) override {}
    void ForceMonthlyAdjustedIncome(int64) override {}

private:
    // Stays default-constructed, as no method here writes it.
    VQMPercentage mChance;
};
