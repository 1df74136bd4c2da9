/*
 * Additions are refused and lookups by ID or name give null or zero, so an ordinance passed in is
 * never kept. Counts, totals and arrays agree on there being none, and switching an ordinance on
 * or available returns false.
 */
#pragma once
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"

// No ordinances at all.
class cNullVQMOrdinanceSimulator : public cIVQMOrdinanceSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool AddOrdinance(cIVQMOrdinance*) override { return false; }
    bool RemoveOrdinance(cIVQMOrdinance*) override { return false; }
    bool IsOrdinanceAvailable(uint32) override { return false; }
    bool IsOrdinanceOn(uint32) override { return false; }
    bool IsOrdinanceAvailableButOff(uint32) override { return false; }
    bool SetOrdinanceAvailable(uint32, bool) override { return false; }
    uint32 GetOrdinanceAvailableCount() override { return 0; }
    // The assignment is also the return value: a caller passing count = 8 gets 0 back and finds
    // count at 0. The array is not touched, so it may be null.
    uint32 GetOrdinanceAvailableArray(uint32*, uint32& count) override { return count = 0; }
    bool SetOrdinanceOn(uint32, bool) override { return false; }
    uint32 GetOrdinanceOnCount() override { return 0; }
    uint32 GetOrdinanceOnArray(uint32*, uint32& count) override { return count = 0; }
    bool IsOrdinanceEnabled(uint32) override { return false; }
    bool SetOrdinanceEnabled(uint32, bool) override { return false; }
    uint32 GetOrdinanceIDArray(uint32*, uint32& count) override { return count = 0; }
    uint32 GetOrdinanceIDByName(const cIHBString&) override { return 0; }
    cIVQMOrdinance* GetOrdinanceByID(uint32) override { return nullptr; }
    cIVQMOrdinance* GetOrdinanceByName(const cIHBString&) override { return nullptr; }
    int64 GetOrdinanceMonthlyExpense() override { return 0; }
    int64 GetOrdinanceMonthlyIncome() override { return 0; }
    int32 GetCumulativeOffset(uint32, uint32) override { return 0; }
    // One, not zero, because a factor of 1 leaves a product unchanged, as the offset of 0 above
    // leaves a sum.
    float GetCumulativeFactor(uint32, uint32) override { return 1.0f; }
};
