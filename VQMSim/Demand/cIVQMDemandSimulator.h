#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <map>

class cIVQMDemand;
class VQMPercentage;

// The city's demand simulator: the table of the city's demands by ID and the
// economy that links them.
class cIVQMDemandSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x47967E16;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    virtual uint32 GetSimulatorType() const = 0;
    // The demand id + offset, or null; initialises the simulator first when
    // it is not yet. The table keeps the reference.
    virtual cIVQMDemand* GetDemand(uint32 id, uint32 offset) = 0;
    // Moves a building type's effects on the demands from one share of the
    // building to another.
    virtual void UpdateOccupantEffects(uint32 buildingType, const VQMPercentage& previous,
                                       const VQMPercentage& current) = 0;
    // Fills jobs[1] to jobs[3] with the jobs of wealth 1 to 3 per unit of
    // the demand demandIndex + offset.
    virtual void CalculateJobsPerUnitOfDemand(float* jobs, uint32 demandIndex, uint32 offset) = 0;
    // The jobs behind a census key's supply; none for the residential keys.
    virtual int32 GetJobsBySensus(uint32 censusKey) = 0;
    // The tax rate, in percent, that the city's size makes neutral.
    virtual float GetNeutralTaxRate() = 0;
    // The population figures that the region keeps of this city, by demand ID.
    virtual void GetLocalPopulationSummary(std::map<uint32, int32>& populations) = 0;
};
