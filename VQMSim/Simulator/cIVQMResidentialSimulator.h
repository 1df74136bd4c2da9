#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMOccupant;
template <class T> class cIVQMSimGrid;

// The city's residential simulator.
class cIVQMResidentialSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x077AC1EE;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The city's residential population.
    virtual uint32 GetPopulation() = 0;
    // The share, 0 to 1, of a cell's residents that work.
    virtual float GetCellWorkforcePercent(uint32 x, uint32 z) = 0;
    // How near the homes of a wealth (1 to 3) are; not counted, null for
    // another wealth.
    virtual cIVQMSimGrid<uint8>* GetProximityMap(int32 wealth) = 0;
    virtual cIVQMSimGrid<float>* GetSchoolAverageGradeMap() = 0;
    virtual cIVQMSimGrid<float>* GetHospitalAverageGradeMap() = 0;
    // Append every hospital or school, each with a reference for the caller.
    virtual void GetHospitalBuildings(ilist<cIVQMOccupant*>& buildings) = 0;
    virtual void GetSchoolBuildings(ilist<cIVQMOccupant*>& buildings) = 0;
    // The building's reach at the coverage level (0 to 1): a first figure
    // and the radius in metres; false when it has none.
    virtual bool GetOccupantCoverage(cIVQMOccupant* building, float level, float& first, float& radius) = 0;
};
