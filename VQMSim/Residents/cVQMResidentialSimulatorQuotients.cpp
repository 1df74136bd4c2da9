// The residents' EQ, HQ, life expectancy and workforce: per cell, over the
// city, as average grids and as extremes.
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
// Ages are whole years.
uint8 LifeExpectancyOn(const cVQMResponseCurve& curve, float hq)
{
    // Truncation turns 78.9 into 78. The clamp must come before the cast, because converting a
    // float outside the range of uint8 is undefined.
    return uint8(std::clamp(std::trunc(curve.GetOutputValue(hq)), 0.0f, 255.0f));
}
} // namespace

// A grid that is missing or does not contain the tract adds nothing, so a total of 0 can mean
// empty or out of bounds.
uint32 cVQMResidentialSimulator::TractPopulation(const tWealthGrids<uint16>& populations, int32 x, int32 z)
{
    uint32 total = 0;
    for (const tGrid<uint16>& grid : populations)
        if (grid && grid->TractIsInBounds(x, z))
            total += grid->GetTractValue(x, z);
    return total;
}

// Average over the wealths, weighted by residents. Values of 50, 100 and 150 with 10, 20 and 10
// residents give (500 + 2000 + 1500) / 40 = 100. An empty tract gives 0, which callers cannot tell
// from a true zero.
float cVQMResidentialSimulator::GetTractQuotient(const tWealthGrids<float>& values,
                                                 const tWealthGrids<uint16>& populations, int32 x, int32 z)
{
    const uint32 total = TractPopulation(populations, x, z);
    if (total == 0)
        return 0.0f;
    float sum = 0.0f;
    for (size_t w = 0; w < kWealthCount; ++w)
        if (values[w] && values[w]->TractIsInBounds(x, z) && populations[w] &&
            populations[w]->TractIsInBounds(x, z))
            sum += values[w]->GetTractValue(x, z) * float(populations[w]->GetTractValue(x, z));
    return sum / float(total);
}

float cVQMResidentialSimulator::GetCellQuotient(const tWealthGrids<float>& values, uint32 x, uint32 z) const
{
    if (!values[0])
        return 0.0f;
    // The tract comes from the first value grid's shift and is then used on the population grids
    // as well, so both sets need the same tract size. The int64 casts keep large cells positive,
    // leaving only the upper bounds to check.
    const int64 tractX = int64(x) >> values[0]->GetTractShift();
    const int64 tractZ = int64(z) >> values[0]->GetTractShift();
    if (tractX >= values[0]->GetTractCountX() || tractZ >= values[0]->GetTractCountZ())
        return 0.0f;
    return GetTractQuotient(values, mpPopulationGrids, int32(tractX), int32(tractZ));
}

float cVQMResidentialSimulator::GetCellEQ(uint32 x, uint32 z)
{
    return GetCellQuotient(mpEQGrids, x, z);
}

float cVQMResidentialSimulator::GetCellHQ(uint32 x, uint32 z)
{
    return GetCellQuotient(mpHQGrids, x, z);
}

float cVQMResidentialSimulator::GetGlobalQuotient(const tWealthGrids<float>& values) const
{
    // The divisor is the population published by PostPopulationChange, not a fresh count of the
    // grids. Testing it here also avoids a division by zero before the first pass.
    if (mnPopulation <= 0 || !values[0])
        return 0.0f;
    // Summed in double, because a float would lose small contributions once the city's total grows
    // large.
    double sum = 0.0;
    for (int32 x = 0; x < values[0]->GetTractCountX(); ++x)
        for (int32 z = 0; z < values[0]->GetTractCountZ(); ++z)
            for (size_t w = 0; w < kWealthCount; ++w)
                if (values[w] && values[w]->TractIsInBounds(x, z) && mpPopulationGrids[w] &&
                    mpPopulationGrids[w]->TractIsInBounds(x, z))
                    sum += double(values[w]->GetTractValue(x, z)) * mpPopulationGrids[w]->GetTractValue(x, z);
    return float(sum / double(mnPopulation));
}

float cVQMResidentialSimulator::GetGlobalEQ()
{
    return GetGlobalQuotient(mpEQGrids);
}

float cVQMResidentialSimulator::GetGlobalHQ()
{
    return GetGlobalQuotient(mpHQGrids);
}

// Reads the curve anew on each call and evaluates it at the cell's average HQ. Without a curve the
// result is 0. DoPopulationChange compares a tract's age with this number to decide on turnover.
uint8 cVQMResidentialSimulator::GetCellLifeExpectancy(uint32 x, uint32 z)
{
    cVQMResponseCurve curve;
    return ReadLifeExpectancyCurve(curve) ? LifeExpectancyOn(curve, GetCellHQ(x, z)) : 0;
}

uint8 cVQMResidentialSimulator::GetGlobalLE()
{
    cVQMResponseCurve curve;
    return ReadLifeExpectancyCurve(curve) ? LifeExpectancyOn(curve, GetGlobalHQ()) : 0;
}

// Chains two curves: the cell's HQ gives a life expectancy, and that gives a workforce percentage.
// Despite the name the result is a fraction, so 60 percent comes back as 0.6.
float cVQMResidentialSimulator::GetCellWorkforcePercent(uint32 x, uint32 z)
{
    cVQMResponseCurve curve;
    return ReadWorkforceCurve(curve) ? curve.GetOutputValue(float(GetCellLifeExpectancy(x, z))) * 0.01f
                                     : 0.0f;
}

float cVQMResidentialSimulator::GetGlobalWorkforcePercent()
{
    cVQMResponseCurve curve;
    return ReadWorkforceCurve(curve) ? curve.GetOutputValue(float(GetGlobalLE())) * 0.01f : 0.0f;
}

void cVQMResidentialSimulator::AverageGrids(const tWealthGrids<float>& values,
                                            const tWealthGrids<uint16>& populations,
                                            cIVQMSimGrid<float>* target, float* min, float* max)
{
    // With a null target the loop never runs, and the caller receives these starting values, 255
    // and 0.
    float low = 255.0f, high = 0.0f;
    for (int32 x = 0; target && x < target->GetTractCountX(); ++x)
        for (int32 z = 0; z < target->GetTractCountZ(); ++z)
        {
            // Means are stored as whole numbers, so 99.6 becomes 99. Empty tracts count as 0 here
            // and pull the minimum down, unlike in GetMinAndMaxCellCoords.
            const float mean = std::trunc(GetTractQuotient(values, populations, x, z));
            target->SetTractValue(x, z, mean);
            low = std::min(low, mean);
            high = std::max(high, mean);
        }
    // Either extreme may be left out by passing null.
    if (min)
        *min = low;
    if (max)
        *max = high;
}

void cVQMResidentialSimulator::MakeAverageGrid(const tWealthGrids<float>& values, uint32 instance,
                                               cIVQMSimGrid<float>*& grid, float* min, float* max) const
{
    // The caller's pointer is overwritten without releasing what it held, so it should not own a
    // grid when this is called.
    grid = VQMMakeSimGrid<float>(mnQuotientTractSize, instance);
    AverageGrids(values, mpPopulationGrids, grid, min, max);
}

void cVQMResidentialSimulator::GetAverageEQGrid(cIVQMSimGrid<float>*& grid, float* min, float* max)
{
    MakeAverageGrid(mpEQGrids, kAverageEQGridID, grid, min, max);
}

void cVQMResidentialSimulator::GetAverageHQGrid(cIVQMSimGrid<float>*& grid, float* min, float* max)
{
    MakeAverageGrid(mpHQGrids, kAverageHQGridID, grid, min, max);
}

bool cVQMResidentialSimulator::GetMinAndMaxCellCoords(const tWealthGrids<float>& values, int32& minX,
                                                      int32& minZ, int32& maxX, int32& maxZ, float& min,
                                                      float& max) const
{
    // All outputs are set before the early return, so a false result comes with zeros everywhere.
    minX = minZ = maxX = maxZ = 0;
    min = max = 0.0f;
    if (mnPopulation == 0 || !values[0])
        return false;
    min = kMaxQuotient;
    max = -kMaxQuotient;
    for (int32 x = 0; x < values[0]->GetTractCountX(); ++x)
        for (int32 z = 0; z < values[0]->GetTractCountZ(); ++z)
        {
            // An empty tract has a quotient of 0 and would otherwise pass for the city's lowest.
            if (TractPopulation(mpPopulationGrids, x, z) == 0)
                continue;
            const float quotient = GetTractQuotient(values, mpPopulationGrids, x, z);
            // The strict comparisons keep the first tract found when several are equal, scanning z
            // within x.
            if (quotient < min)
            {
                min = quotient;
                minX = x;
                minZ = z;
            }
            if (quotient > max)
            {
                max = quotient;
                maxX = x;
                maxZ = z;
            }
        }
    // Tracts to the cells at their middles.
    const int32 size = values[0]->GetTractSize();
    // Works through pointers to change the caller's variables in place: with size 4, tract 3
    // becomes cell 3 * 4 + 2 = 14.
    for (int32* position : {&minX, &minZ, &maxX, &maxZ})
        *position = *position * size + size / 2;
    return true;
}

bool cVQMResidentialSimulator::GetEQMinAndMaxCellCoords(int32& minX, int32& minZ, int32& maxX, int32& maxZ,
                                                        float& min, float& max)
{
    return GetMinAndMaxCellCoords(mpEQGrids, minX, minZ, maxX, maxZ, min, max);
}

bool cVQMResidentialSimulator::GetHQMinAndMaxCellCoords(int32& minX, int32& minZ, int32& maxX, int32& maxZ,
                                                        float& min, float& max)
{
    return GetMinAndMaxCellCoords(mpHQGrids, minX, minZ, maxX, maxZ, min, max);
}
