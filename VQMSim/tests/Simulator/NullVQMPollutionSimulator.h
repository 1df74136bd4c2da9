/*
 * Queries answer zero, false or null, and the setters drop what they are given, so a value set is
 * not read back. Queries that return a bool and fill a single amount go through one helper, which
 * resets the amount and returns false. That way a caller that ignores the result still reads a
 * defined value. The start, stop and building-list calls are the ones that answer true.
 */
#pragma once
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"

// No pollution anywhere and no disposal buildings.
class cNullVQMPollutionSimulator : public cIVQMPollutionSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Null for any argument, so a caller that walks the grid must check it first;
    // GetPollutionValue answers 0 without needing one.
    cIVQMSimGrid<int16>* GetPollutionGrid(uint32) override { return nullptr; }
    uint16 GetPollutionValue(uint32, int, int) override { return 0; }
    // The out value is overwritten even though the answer is false: a caller's 25 becomes 0. An
    // earlier reading kept in the same variable is therefore lost.
    bool GetAirValue(uint32, uint32, int& value) override { return Nothing(value); }
    bool GetWaterValue(uint32, uint32, int& value) override { return Nothing(value); }
    bool GetGarbageValue(uint32, uint32, int& value) override { return Nothing(value); }
    uint32 GetAverageAirValue() override { return 0; }
    uint32 GetAverageWaterValue() override { return 0; }
    uint16 GetAverageGarbageValue() override { return 0; }
    bool IsAirPolluted(uint32, uint32) override { return false; }
    bool IsWaterPolluted(uint32, uint32) override { return false; }
    bool IsGarbageAccumulated(uint32, uint32) override { return false; }
    bool IsRadioactive(uint32, uint32) override { return false; }
    // The three tract queries leave their out arguments as passed, unlike the value queries above,
    // so they mean nothing after the false.
    bool GetWorstAirTract(int&, int&, int&) override { return false; }
    bool GetWorstWaterTract(int&, int&, int&) override { return false; }
    bool GetWorstGarbageTract(int&, int&, int&) override { return false; }
    int32 GetGarbageSupply() override { return 0; }
    uint32 GetLandfillTileCapacity() override { return 0; }
    int32 GetGarbageCapacity() override { return 0; }
    bool IsGarbageUncollected() override { return false; }
    uint32 GetTotalGarbageUncollected() override { return 0; }
    // Dropped without a trace: IsRadioactive still answers false for a cell set to true here.
    void SetIsRadioactive(uint32, uint32, bool) override {}
    void SetAirValue(uint32, uint32, int) override {}
    void SetWaterValue(uint32, uint32, int) override {}
    void SetGarbageValue(uint32, uint32, int) override {}
    void AddToGarbageSupply(int) override {}
    void SetGarbageCapacity(int) override {}
    uint32 GetMonthlyIncineratorCapacity() override { return 0; }
    uint32 GetMonthlyWasteToEnergyCapacity() override { return 0; }
    // Returned by reference, so it has to be a member and not a temporary made in the call.
    const VQMPercentage& GetRecyclingCenterEffect() override { return mNoEffect; }
    uint32 GetGarbageAbductedPrevMonth() override { return 0; }
    int64 GetGarbageProducedPrevMonth() override { return 0; }
    int64 GetGarbageImportedPrevMonth() override { return 0; }
    int64 GetGarbageExportedPrevMonth() override { return 0; }
    int64 GetGarbageRecycledPrevMonth() override { return 0; }
    int64 GetGarbageIncineratedPrevMonth() override { return 0; }
    int64 GetGarbageConvertedToEnergyPrevMonth() override { return 0; }
    int64 GetGarbageLandfilledPrevMonth() override { return 0; }
    uint32 GetIncineratorCount() override { return 0; }
    uint32 GetWasteToEnergyBuildingCount() override { return 0; }
    uint32 GetRecyclingCenterCount() override { return 0; }
    uint32 GetWaterTreatmentPlantCount() override { return 0; }
    // True with the list untouched: the query succeeds and adds no building. Entries already in
    // the list stay there, so callers should pass an empty one.
    bool GetGarbageBuildings(ilist<cIVQMOccupant*>&) override { return true; }
    int32 GetBuildingGarbageCapacity(cIVQMOccupant*) override { return 0; }
    // Zero, so an amount multiplied by this factor comes out as 0, and it must not be used as a
    // divisor.
    float GetGarbageScalingFactor() override { return 0.0f; }
    bool IsActiveLandfill(uint32, uint32) override { return false; }
    void SetIsActiveLandfill(uint32, uint32, bool) override {}
    void GarbagePutInLandfill(int) override {}
    // T is deduced as uint32 here, so the capacity becomes 0.
    bool GetMaxCapacity(uint32, cIVQMOccupant*, uint32& capacity) override { return Nothing(capacity); }
    bool GetCurrentCapacity(uint32, cIVQMOccupant*, uint32& capacity) override { return Nothing(capacity); }
    bool GetRecyclingCenterMaxCapacity(cIVQMOccupant*, VQMPercentage& capacity) override
    {
        // For a percentage, the helper assigns a default-constructed VQMPercentage in place of a
        // plain number.
        return Nothing(capacity);
    }
    bool GetRecyclingCenterCurrentCapacity(cIVQMOccupant*, VQMPercentage& capacity) override
    {
        return Nothing(capacity);
    }
    bool GetCurrentOccupantCondition(cIVQMOccupant*, VQMPercentage& condition) override
    {
        return Nothing(condition);
    }
    bool GetCurrentOccupantEfficiency(cIVQMOccupant*, VQMPercentage& efficiency) override
    {
        return Nothing(efficiency);
    }
    bool GetIncineratorUsedCapacity(cIVQMOccupant*, uint32& used) override { return Nothing(used); }
    bool GetWasteToEnergyUsedCapacity(cIVQMOccupant*, uint32& used) override { return Nothing(used); }
    bool GetIncineratorCurrentCapacity(cIVQMOccupant*, uint32& capacity) override
    {
        return Nothing(capacity);
    }
    bool GetWasteToEnergyCurrentCapacity(cIVQMOccupant*, uint32& capacity) override
    {
        return Nothing(capacity);
    }
    bool GetWaterTreatmentMaxCapacity(cIVQMOccupant*, uint32& capacity) override { return Nothing(capacity); }
    bool GetWaterTreatmentCurrentCapacity(cIVQMOccupant*, uint32& capacity) override
    {
        return Nothing(capacity);
    }
    bool GetWaterTreatmentUsedCapacity(cIVQMOccupant*, uint32& used) override { return Nothing(used); }
    // The cost is 64 bits wide; T follows the argument, so the whole value is cleared.
    bool CalcOccupantMaintenanceCost(cIVQMOccupant*, int64& cost) override { return Nothing(cost); }
    void AddRadiationToCity(const float*, float, float) override {}
    uint32 GetMaxAirPollutionLevelForUI() override { return 0; }
    uint32 GetMaxWaterPollutionLevelForUI() override { return 0; }
    uint32 GetMaxGarbagePollutionLevelForUI() override { return 0; }
    uint32 GetMaxRadiationPollutionLevelForUI() override { return 0; }

private:
    // Static, as it needs no state of the simulator. T must be default-constructible and
    // assignable, which the integer types and VQMPercentage used above are.
    template <class T> static bool Nothing(T& value)
    {
        // T() is value-initialised, which gives 0 for the integer types; a bare declaration of a
        // local T would leave them indeterminate.
        value = T();
        return false;
    }
    // Default-constructed and never written here, so GetRecyclingCenterEffect gives the same
    // answer throughout the simulator's life.
    VQMPercentage mNoEffect;
};
