#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

template <class T> class cIVQMSimGrid;
class cIVQMOccupant;
class VQMPercentage;

// The city's air, water, garbage and radiation pollution. Cells are city
// cells; a setter writes the tract holding the cell.
class cIVQMPollutionSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x877181EC;

    enum PollutionType : uint32
    {
        kAir = 0,
        kWater = 1,
        kGarbage = 2,
        kRadiation = 3,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The published grid of the type (radiation is its own source); not
    // counted, null for another type.
    virtual cIVQMSimGrid<int16>* GetPollutionGrid(uint32 type) = 0;
    // The source value of the type at the cell, negative read as 0.
    virtual uint16 GetPollutionValue(uint32 type, int x, int z) = 0;
    virtual bool GetAirValue(uint32 x, uint32 z, int& value) = 0;
    virtual bool GetWaterValue(uint32 x, uint32 z, int& value) = 0;
    // The uncollected garbage, without the active-landfill flag.
    virtual bool GetGarbageValue(uint32 x, uint32 z, int& value) = 0;
    virtual uint32 GetAverageAirValue() = 0;
    virtual uint32 GetAverageWaterValue() = 0;
    virtual uint16 GetAverageGarbageValue() = 0;
    virtual bool IsAirPolluted(uint32 x, uint32 z) = 0;
    virtual bool IsWaterPolluted(uint32 x, uint32 z) = 0;
    virtual bool IsGarbageAccumulated(uint32 x, uint32 z) = 0;
    virtual bool IsRadioactive(uint32 x, uint32 z) = 0;
    virtual bool GetWorstAirTract(int& x, int& z, int& value) = 0;
    virtual bool GetWorstWaterTract(int& x, int& z, int& value) = 0;
    virtual bool GetWorstGarbageTract(int& x, int& z, int& value) = 0;
    virtual int32 GetGarbageSupply() = 0;
    virtual uint32 GetLandfillTileCapacity() = 0;
    virtual int32 GetGarbageCapacity() = 0;
    virtual bool IsGarbageUncollected() = 0;
    virtual uint32 GetTotalGarbageUncollected() = 0;
    virtual void SetIsRadioactive(uint32 x, uint32 z, bool radioactive) = 0;
    virtual void SetAirValue(uint32 x, uint32 z, int value) = 0;
    virtual void SetWaterValue(uint32 x, uint32 z, int value) = 0;
    // Keeps the active-landfill flag; the amount is at most 32767.
    virtual void SetGarbageValue(uint32 x, uint32 z, int value) = 0;
    // Never takes the supply below 0.
    virtual void AddToGarbageSupply(int amount) = 0;
    virtual void SetGarbageCapacity(int capacity) = 0;
    virtual uint32 GetMonthlyIncineratorCapacity() = 0;
    virtual uint32 GetMonthlyWasteToEnergyCapacity() = 0;
    virtual const VQMPercentage& GetRecyclingCenterEffect() = 0;
    virtual uint32 GetGarbageAbductedPrevMonth() = 0;
    virtual int64 GetGarbageProducedPrevMonth() = 0;
    virtual int64 GetGarbageImportedPrevMonth() = 0;
    virtual int64 GetGarbageExportedPrevMonth() = 0;
    virtual int64 GetGarbageRecycledPrevMonth() = 0;
    virtual int64 GetGarbageIncineratedPrevMonth() = 0;
    virtual int64 GetGarbageConvertedToEnergyPrevMonth() = 0;
    virtual int64 GetGarbageLandfilledPrevMonth() = 0;
    virtual uint32 GetIncineratorCount() = 0;
    virtual uint32 GetWasteToEnergyBuildingCount() = 0;
    virtual uint32 GetRecyclingCenterCount() = 0;
    virtual uint32 GetWaterTreatmentPlantCount() = 0;
    // Appends with a reference each.
    virtual bool GetGarbageBuildings(ilist<cIVQMOccupant*>& buildings) = 0;
    virtual int32 GetBuildingGarbageCapacity(cIVQMOccupant* occupant) = 0;
    virtual float GetGarbageScalingFactor() = 0;
    virtual bool IsActiveLandfill(uint32 x, uint32 z) = 0;
    // Only cells of landfill zones become active.
    virtual void SetIsActiveLandfill(uint32 x, uint32 z, bool active) = 0;
    virtual void GarbagePutInLandfill(int amount) = 0;

    // Capacities of the disposal buildings.
    virtual bool GetMaxCapacity(uint32 id, cIVQMOccupant* occupant, uint32& capacity) = 0;
    virtual bool GetCurrentCapacity(uint32 id, cIVQMOccupant* occupant, uint32& capacity) = 0;
    virtual bool GetRecyclingCenterMaxCapacity(cIVQMOccupant* occupant, VQMPercentage& capacity) = 0;
    virtual bool GetRecyclingCenterCurrentCapacity(cIVQMOccupant* occupant, VQMPercentage& capacity) = 0;
    virtual bool GetCurrentOccupantCondition(cIVQMOccupant* occupant, VQMPercentage& condition) = 0;
    virtual bool GetCurrentOccupantEfficiency(cIVQMOccupant* occupant, VQMPercentage& efficiency) = 0;
    virtual bool GetIncineratorUsedCapacity(cIVQMOccupant* occupant, uint32& used) = 0;
    virtual bool GetWasteToEnergyUsedCapacity(cIVQMOccupant* occupant, uint32& used) = 0;
    virtual bool GetIncineratorCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity) = 0;
    virtual bool GetWasteToEnergyCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity) = 0;
    virtual bool GetWaterTreatmentMaxCapacity(cIVQMOccupant* occupant, uint32& capacity) = 0;
    virtual bool GetWaterTreatmentCurrentCapacity(cIVQMOccupant* occupant, uint32& capacity) = 0;
    virtual bool GetWaterTreatmentUsedCapacity(cIVQMOccupant* occupant, uint32& used) = 0;
    virtual bool CalcOccupantMaintenanceCost(cIVQMOccupant* occupant, int64& cost) = 0;

    // Radiation around the position (x, y, z in metres) falling to 0 at the
    // radius (tracts).
    virtual void AddRadiationToCity(const float* position, float amount, float radius) = 0;

    // The top of each display's scale.
    virtual uint32 GetMaxAirPollutionLevelForUI() = 0;
    virtual uint32 GetMaxWaterPollutionLevelForUI() = 0;
    virtual uint32 GetMaxGarbagePollutionLevelForUI() = 0;
    virtual uint32 GetMaxRadiationPollutionLevelForUI() = 0;
};
