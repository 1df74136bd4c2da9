// The residential simulator's grids and their simple queries.
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/VQMFitSimGrid.h"

namespace
{
// Shutdown is called while the reference is still held; the null assignment then drops it. Because
// the member ends up null, a second call on the same grid does nothing.
template <class T> void ShutDownResidentialGrid(cJXAutoRefCount<cIVQMSimGrid<T>>& grid)
{
    if (grid)
        grid->Shutdown();
    grid = nullptr;
}

// Hands the three grids out, each with a reference.
template <class T>
void HandOutResidentialGrids(const std::array<cJXAutoRefCount<cIVQMSimGrid<T>>, 3>& grids,
                             cIVQMSimGrid<T>*& low, cIVQMSimGrid<T>*& medium, cIVQMSimGrid<T>*& high)
{
    // Holds the addresses of the caller's three pointers, so writing through out[0], out[1] and
    // out[2] sets low, medium and high.
    cIVQMSimGrid<T>** out[3] = {&low, &medium, &high};
    for (size_t w = 0; w < 3; ++w)
    {
        *out[w] = grids[w];
        // The raw pointer copied above carries no reference of its own, so one is added for the
        // caller, who has to release it. A grid that does not exist is handed out as null with no
        // reference.
        if (*out[w])
            (*out[w])->AddRef();
    }
}
} // namespace

// The age, coverage and grade maps share the population tract size. DoPopulationChange uses one
// tract index for the population, age, EQ and HQ grids, so their tract sizes must keep describing
// the same ground.
void cVQMResidentialSimulator::CreateGrids()
{
    for (size_t w = 0; w < kWealthCount; ++w)
        VQMFitSimGrid(mpProximityMaps[w], mnProximityTractSize, kProximityMapIDs[w]);
    for (size_t w = 0; w < kWealthCount; ++w)
        VQMFitSimGrid(mpPopulationGrids[w], mnPopulationTractSize, kPopulationGridIDs[w]);
    VQMFitSimGrid(mpAverageAgeMap, mnPopulationTractSize, kAverageAgeMapID);
    // The map vectors are indexed and not grown here, so they must already hold an entry for each
    // type before this runs.
    for (size_t type = 0; type < kSchoolTypeCount; ++type)
        VQMFitSimGrid(mSchoolCoverageMaps[type], mnPopulationTractSize, kSchoolCoverageMapInstanceIDs[type]);
    for (size_t type = 0; type < kHospitalTypeCount; ++type)
        VQMFitSimGrid(mHospitalCoverageMaps[type], mnPopulationTractSize,
                      kHospitalCoverageMapInstanceIDs[type]);
    VQMFitSimGrid(mpSchoolGradeMap, mnPopulationTractSize, kSchoolGradeMapID);
    VQMFitSimGrid(mpHospitalGradeMap, mnPopulationTractSize, kHospitalGradeMapID);
    for (size_t w = 0; w < kWealthCount; ++w)
        VQMFitSimGrid(mpEQGrids[w], mnQuotientTractSize, kEQGridIDs[w]);
    for (size_t w = 0; w < kWealthCount; ++w)
        VQMFitSimGrid(mpHQGrids[w], mnQuotientTractSize, kHQGridIDs[w]);
}

void cVQMResidentialSimulator::ShutDownGrids()
{
    for (size_t w = 0; w < kWealthCount; ++w)
    {
        ShutDownResidentialGrid(mpProximityMaps[w]);
        ShutDownResidentialGrid(mpPopulationGrids[w]);
        ShutDownResidentialGrid(mpEQGrids[w]);
        ShutDownResidentialGrid(mpHQGrids[w]);
    }
    ShutDownResidentialGrid(mpAverageAgeMap);
    // Looping over pointers to the two vectors reaches the members themselves instead of copies.
    // The vectors keep their length and are left with null entries.
    for (std::vector<tGrid<uint8>>* maps : {&mSchoolCoverageMaps, &mHospitalCoverageMaps})
        for (tGrid<uint8>& map : *maps)
            ShutDownResidentialGrid(map);
    ShutDownResidentialGrid(mpSchoolGradeMap);
    ShutDownResidentialGrid(mpHospitalGradeMap);
    // CreateGrids does not set this one up, but it is released here with the rest.
    ShutDownResidentialGrid(mpDistanceScratchMap);
}

cIVQMSimGrid<uint8>* cVQMResidentialSimulator::GetProximityMap(WealthType wealth)
{
    // Wealth counts from 1, so wealth 1 reads index 0. Unlike the getters that hand out three
    // grids, this one adds no reference to the pointer it returns.
    if (wealth < 1 || wealth > kWealthCount)
        return nullptr;
    return mpProximityMaps[size_t(wealth - 1)];
}

void cVQMResidentialSimulator::GetEQGrids(cIVQMSimGrid<float>*& low, cIVQMSimGrid<float>*& medium,
                                          cIVQMSimGrid<float>*& high)
{
    HandOutResidentialGrids(mpEQGrids, low, medium, high);
}

void cVQMResidentialSimulator::GetHQGrids(cIVQMSimGrid<float>*& low, cIVQMSimGrid<float>*& medium,
                                          cIVQMSimGrid<float>*& high)
{
    HandOutResidentialGrids(mpHQGrids, low, medium, high);
}

void cVQMResidentialSimulator::GetPopulationGrids(cIVQMSimGrid<uint16>*& low, cIVQMSimGrid<uint16>*& medium,
                                                  cIVQMSimGrid<uint16>*& high)
{
    HandOutResidentialGrids(mpPopulationGrids, low, medium, high);
}

namespace
{
// The value of wealth 1 to 3 at the cell's tract; 0 for another wealth and
// outside the grid.
float ResidentialCellValue(const std::array<cJXAutoRefCount<cIVQMSimGrid<float>>, 3>& grids, uint32 x,
                           uint32 z, int32 wealth)
{
    if (wealth < 1 || wealth > 3)
        return 0.0f;
    const cIVQMSimGrid<float>* grid = grids[size_t(wealth - 1)];
    if (!grid)
        return 0.0f;
    // Widening to int64 keeps large unsigned cells from turning negative, which is why only the
    // upper bounds are tested below. With a tract shift of 2, cell 13 lies in tract 3.
    const int64 tractX = int64(x) >> grid->GetTractShift();
    const int64 tractZ = int64(z) >> grid->GetTractShift();
    if (tractX >= grid->GetTractCountX() || tractZ >= grid->GetTractCountZ())
        return 0.0f;
    return grid->GetTractValue(int(tractX), int(tractZ));
}
} // namespace

// Gives the stored value of a single wealth, where GetCellEQ averages the three by their
// residents.
float cVQMResidentialSimulator::GetCellEQByWealth(uint32 x, uint32 z, WealthType wealth)
{
    return ResidentialCellValue(mpEQGrids, x, z, wealth);
}

float cVQMResidentialSimulator::GetCellHQByWealth(uint32 x, uint32 z, WealthType wealth)
{
    return ResidentialCellValue(mpHQGrids, x, z, wealth);
}
