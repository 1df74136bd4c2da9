// The distance maps, the population pass and the EQ, HQ and life
// expectancy queries.
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/cIKZResExemplar.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"

void cVQMResidentialSimulator::PrepareDistanceMap(int32 wealthIndex)
{
    // Only the work grid: filling it comes with the population work.
    const int32 tractSize = mpProximityMaps[size_t(wealthIndex)]
                                ? mpProximityMaps[size_t(wealthIndex)]->GetTractSize()
                                : mnProximityTractSize;
    if (!mpDistanceScratchMap)
    {
        cIVQMSimGrid<uint8>* made = VQMMakeSimGrid<uint8>(tractSize, 0);
        mpDistanceScratchMap = made;
        if (made)
            made->Release();
    }
    else
        mpDistanceScratchMap->SetTractSize(tractSize);
}

bool cVQMResidentialSimulator::ExpandDistanceMap(int32, cVQMDynamicLimitTimer&)
{
    // The expansion comes with the population work.
    return true;
}

void cVQMResidentialSimulator::DoPopulationChange(const tPopulationTunableValues&, int32, int32)
{
    // The tract's change comes with the population work.
}

void cVQMResidentialSimulator::PostPopulationChange()
{
    // Only the count: the age groups come with the population work.
    mnPopulation = mnPopulationAccumulator;
}

float cVQMResidentialSimulator::GetCellEQ(uint32, uint32)
{
    // The quotient queries come with the population work.
    return 0.0f;
}

float cVQMResidentialSimulator::GetCellHQ(uint32, uint32)
{
    return 0.0f;
}

float cVQMResidentialSimulator::GetGlobalEQ()
{
    return 0.0f;
}

float cVQMResidentialSimulator::GetGlobalHQ()
{
    return 0.0f;
}

uint8 cVQMResidentialSimulator::GetGlobalLE()
{
    return 0;
}

uint8 cVQMResidentialSimulator::GetCellLifeExpectancy(uint32, uint32)
{
    return 0;
}

float cVQMResidentialSimulator::GetCellWorkforcePercent(uint32, uint32)
{
    return 0.0f;
}

float cVQMResidentialSimulator::GetGlobalWorkforcePercent()
{
    return 0.0f;
}

void cVQMResidentialSimulator::GetAverageEQGrid(cIVQMSimGrid<float>*& grid, float* min, float* max)
{
    // The average grids come with the population work.
    grid = nullptr;
    if (min)
        *min = 0.0f;
    if (max)
        *max = 0.0f;
}

void cVQMResidentialSimulator::GetAverageHQGrid(cIVQMSimGrid<float>*& grid, float* min, float* max)
{
    GetAverageEQGrid(grid, min, max);
}

bool cVQMResidentialSimulator::GetEQMinAndMaxCellCoords(int32& minX, int32& minZ, int32& maxX, int32& maxZ,
                                                        float& min, float& max)
{
    // The extremes come with the population work.
    minX = minZ = maxX = maxZ = 0;
    min = max = 0.0f;
    return false;
}

bool cVQMResidentialSimulator::GetHQMinAndMaxCellCoords(int32& minX, int32& minZ, int32& maxX, int32& maxZ,
                                                        float& min, float& max)
{
    return GetEQMinAndMaxCellCoords(minX, minZ, maxX, maxZ, min, max);
}

uint8 cVQMResidentialSimulator::GetAverageNewAgeByWealth(WealthType)
{
    // The newcomers' ages come with the population work.
    return 0;
}
