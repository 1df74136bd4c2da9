#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Utility/ilist.h"

#include <vector>

class cIVQMOccupant;
template <class T> class cIVQMSimGrid;

// The city's residential simulator: the residents' education (EQ) and
// health (HQ), their age and life expectancy, and the schools and hospitals
// that serve them with their two budget departments.
class cIVQMResidentialSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x077AC1EE;
    using WealthType = int32;

    // The query window's figures of one school or hospital.
    struct tQueryData
    {
        cJXString name;
        uint32 capacity = 0;
        uint32 effectiveCapacity = 0;
        int32 staffCapacity = 0;
        int32 staffWorking = 0;
        uint32 served = 0;
        float capacityRatio = 0.0f;
        float staffLocalFunding = 0.0f;
        int32 staffMonthlyCost = 0;
        float vehicleLocalFunding = 1.0f;
        int32 vehicleMonthlyCost = 0;
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // How near the homes of a wealth (1 to 3) are; not counted, null for
    // another wealth.
    virtual cIVQMSimGrid<uint8>* GetProximityMap(WealthType wealth) = 0;
    virtual bool SchoolIsOnStrike() = 0;
    virtual bool HealthIsOnStrike() = 0;
    // False when the department is not on strike.
    virtual bool EndSchoolStrike() = 0;
    virtual bool EndHealthStrike() = 0;
    // This month's chance, 0 to 1, that the department strikes.
    virtual float ChanceOfSchoolStrike() = 0;
    virtual float ChanceOfHealthStrike() = 0;
    virtual float GetSchoolSystemRating() = 0;
    virtual float GetHealthSystemRating() = 0;
    // The summed figures of the buildings in any of the groups; answers
    // how many were summed.
    virtual uint32 GetSchoolSystemTotals(tQueryData& totals, const std::vector<uint32>& groups) = 0;
    virtual uint32 GetHospitalSystemTotals(tQueryData& totals, const std::vector<uint32>& groups) = 0;
    // The city's residential population.
    virtual uint32 GetPopulation() = 0;
    virtual int64 GetTotalCityEducationUpkeepCost() = 0;
    virtual int64 GetTotalCityHealthUpkeepCost() = 0;
    virtual void SetOccupantFundingPercentages(cIVQMOccupant* building, const VQMPercentage& staff,
                                               const VQMPercentage& vehicle, bool education) = 0;
    virtual void GetOccupantFundingPercentages(cIVQMOccupant* building, VQMPercentage& staff,
                                               VQMPercentage& vehicle, bool education) = 0;
    // A new grid of the tracts' mean quotient with one reference for the
    // caller, and the least and greatest mean when asked.
    virtual void GetAverageEQGrid(cIVQMSimGrid<float>*& grid, float* min, float* max) = 0;
    virtual void GetAverageHQGrid(cIVQMSimGrid<float>*& grid, float* min, float* max) = 0;
    // The grids of low, medium and high wealth, each with a reference.
    virtual void GetEQGrids(cIVQMSimGrid<float>*& low, cIVQMSimGrid<float>*& medium,
                            cIVQMSimGrid<float>*& high) = 0;
    virtual void GetHQGrids(cIVQMSimGrid<float>*& low, cIVQMSimGrid<float>*& medium,
                            cIVQMSimGrid<float>*& high) = 0;
    virtual void GetPopulationGrids(cIVQMSimGrid<uint16>*& low, cIVQMSimGrid<uint16>*& medium,
                                    cIVQMSimGrid<uint16>*& high) = 0;
    virtual bool GetSchoolQueryData(cIVQMOccupant* building, tQueryData& data) = 0;
    virtual bool GetHospitalQueryData(cIVQMOccupant* building, tQueryData& data) = 0;
    // Capacity and staff as funded, strikes left aside.
    virtual void EstimateCurrentOccupantCapacity(cIVQMOccupant* building, uint32& capacity,
                                                 uint32& staff) = 0;
    virtual uint8 GetCellLifeExpectancy(uint32 x, uint32 z) = 0;
    // The share, 0 to 1, of a cell's residents that work.
    virtual float GetCellWorkforcePercent(uint32 x, uint32 z) = 0;
    virtual float GetGlobalWorkforcePercent() = 0;
    virtual float GetGlobalEQ() = 0;
    virtual float GetGlobalHQ() = 0;
    virtual uint8 GetGlobalLE() = 0;
    virtual float GetCellEQ(uint32 x, uint32 z) = 0;
    virtual float GetCellHQ(uint32 x, uint32 z) = 0;
    // 0 for a wealth other than 1 to 3.
    virtual float GetCellEQByWealth(uint32 x, uint32 z, WealthType wealth) = 0;
    virtual float GetCellHQByWealth(uint32 x, uint32 z, WealthType wealth) = 0;
    // Held grids, not counted: the caller must not release them.
    virtual cIVQMSimGrid<float>* GetSchoolAverageGradeMap() = 0;
    virtual cIVQMSimGrid<float>* GetHospitalAverageGradeMap() = 0;
    virtual cIVQMSimGrid<uint8>* GetAverageAgeMap() = 0;
    virtual uint8 GetAverageNewAgeByWealth(WealthType wealth) = 0;
    // The cells of the least and greatest tract quotient and the two
    // quotients; false without residents.
    virtual bool GetEQMinAndMaxCellCoords(int32& minX, int32& minZ, int32& maxX, int32& maxZ, float& min,
                                          float& max) = 0;
    virtual bool GetHQMinAndMaxCellCoords(int32& minX, int32& minZ, int32& maxX, int32& maxZ, float& min,
                                          float& max) = 0;
    // The building's reach at the coverage level (0 to 1): a first figure
    // and the radius in metres; false when it has none.
    virtual bool GetOccupantCoverage(cIVQMOccupant* building, float level, float& first, float& radius) = 0;
    virtual uint32 GetSchoolBuildingCount() = 0;
    // Append every school, or those in one of the groups when given, each
    // with a reference for the caller.
    virtual void GetSchoolBuildings(ilist<cIVQMOccupant*>& buildings, const std::vector<uint32>* groups) = 0;
    virtual uint32 GetHospitalBuildingCount() = 0;
    virtual void GetHospitalBuildings(ilist<cIVQMOccupant*>& buildings,
                                      const std::vector<uint32>* groups) = 0;
    virtual float GetMaxEQ() = 0;
    virtual float GetMaxHQ() = 0;
    virtual bool GetGlobalAutoBudgetForSchools() = 0;
    virtual bool SetGlobalAutoBudgetForSchools(bool on) = 0;
    virtual bool GetGlobalAutoBudgetForHospitals() = 0;
    virtual bool SetGlobalAutoBudgetForHospitals(bool on) = 0;
    virtual bool GetAutoBudget(cIVQMOccupant* building) = 0;
    virtual bool SetAutoBudget(cIVQMOccupant* building, bool on) = 0;
    // The staff funding the building needs to serve its residents.
    virtual bool EstimateIdealFunding(cIVQMOccupant* building, VQMPercentage& funding) = 0;
    virtual void ToggleTractTracking(int32 x, int32 z) = 0;
};
