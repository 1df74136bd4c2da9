/*
 * Puts a building's pollution into the simulator's grids when it is inserted and takes it out
 * again when it is removed. DoOccupantChanged reads the emission from the building's properties
 * and passes it to AddEmission, which lays garbage on the cells under the building and spreads
 * four types over a radius. Removal runs the same path with negated amounts, so it relies on
 * properties, position and box being as they were at insertion. AddRadiationToCity shares the
 * radius routine.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The leading values of the array over the defaults, so that a short array
// keeps the defaults of the types it lacks.
template <class T, size_t N>
void TakeLeadingPollution(const cIKZPropertyHolder* holder, uint32 id, std::array<T, N>& values)
{
    std::vector<T> read;
    if (!cKZPropertyHelp::GetPropertyValue(holder, id, read))
        return;
    // With N of 4, two values read replace the first two defaults, and six values read give only
    // their first four.
    std::copy_n(read.begin(), std::min(read.size(), N), values.begin());
}
} // namespace

cVQMPollutionSimulator::tEmission cVQMPollutionSimulator::ReadEmission(const cIKZPropertyHolder* holder)
{
    tEmission emission;
    TakeLeadingPollution(holder, kPropPollutionAtCentre, emission.centre);
    TakeLeadingPollution(holder, kPropPollutionAtEdge, emission.edge);
    TakeLeadingPollution(holder, kPropPollutionRadii, emission.radius);
    return emission;
}

// An ignored building returns before both steps, so it neither pollutes nor enters or leaves the
// disposal lists.
void cVQMPollutionSimulator::DoOccupantChanged(cIVQMOccupant* occupant, bool inserted)
{
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    if (!holder)
        return;
    bool ignored = false;
    if (cKZPropertyHelp::GetPropertyValue(holder, kPropIgnored, ignored) && ignored)
        return;
    // Read here only to see whether the property exists: without it, edge or radius values alone
    // emit nothing, while the disposal lists are still updated below.
    std::vector<int32> centre;
    if (cKZPropertyHelp::GetPropertyValue(holder, kPropPollutionAtCentre, centre))
        AddEmission(occupant, ReadEmission(holder), inserted);
    ChangeDisposalLists(occupant, inserted);
}

void cVQMPollutionSimulator::AddEmission(cIVQMOccupant* occupant, const tEmission& emission, bool inserted)
{
    // In 64 bits: the most negative value of an array turns positive on
    // removal.
    const int64 sign = inserted ? 1 : -1;
    AddGarbageFootprint(occupant, sign * emission.centre[kGarbage]);
    float position[3] = {};
    occupant->GetPosition(position);
    // Each type has its own grid, radius and strengths; a type with a null grid or no positive
    // radius is skipped by AddRadiusEffect.
    for (uint32 type = 0; type < 4; ++type)
        AddRadiusEffect(SourceGrid(type), position, emission.radius[type],
                        float(sign * emission.centre[type]), float(sign * emission.edge[type]));
}

void cVQMPollutionSimulator::AddGarbageFootprint(cIVQMOccupant* occupant, int64 amount)
{
    cIVQMSimGrid<int16>* grid = Grid(kGarbageSource);
    const cIVQMCity* city = WL::spCity;
    if (!grid || !city)
        return;
    float low[3] = {}, high[3] = {};
    occupant->GetBoundingBox(low, high);
    int x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    city->PositionToCell(low[0], low[2], x1, z1);
    city->PositionToCell(high[0], high[2], x2, z2);
    // Only the cells inside the grid, however far a damaged box reaches.
    const int shift = grid->GetTractShift();
    // Tract counts become cell counts through the shift: 64 tracts with a shift of 1 make 128
    // cells, so the last index is 127.
    x2 = std::min(x2, (grid->GetTractCountX() << shift) - 1);
    z2 = std::min(z2, (grid->GetTractCountZ() << shift) - 1);
    for (int x = std::max(x1, 0); x <= x2; ++x)
        for (int z = std::max(z1, 0); z <= z2; ++z)
        {
            if (!CellInGrid(grid, x, z))
                continue;
            const int16 sum = int16(int64(grid->GetCellValue(x, z)) + amount);
            grid->SetTractValue(x >> shift, z >> shift, sum);
        }
    mbGarbageChanged = true;
}

void cVQMPollutionSimulator::AddRadiusEffect(cIVQMSimGrid<int16>* grid, const float position[3], float radius,
                                             float centre, float edge)
{
    // A radius that is not a number reaches nowhere; one beyond the grid
    // reaches no further than its far side.
    if (!grid || !std::isfinite(radius) || !(radius > 0.0f))
        return;
    const int width = grid->GetTractCountX(), height = grid->GetTractCountZ();
    // On a grid of 64 by 32 tracts a radius of 500 becomes 64.
    radius = std::min(radius, float(std::max(width, height)));
    int x = 0, z = 0;
    grid->PositionToTract(position[0], position[2], x, z);
    cVQMMapUtilities::AddRadiusEffect(grid->GetGridData(), width, height, x, z, radius, centre, edge);
}

void cVQMPollutionSimulator::AddRadiationToCity(const float* position, float amount, float radius)
{
    // The radius is tested here as well as in AddRadiusEffect, so that a call with nothing to add
    // sends no message and redraws nothing.
    if (!position || amount == 0.0f || !std::isfinite(amount) || !std::isfinite(radius) || !(radius > 0.0f))
        return;
    // The strength falls from the full amount at the centre to zero at the edge.
    AddRadiusEffect(Grid(kRadiationGrid), position, radius, amount, 0.0f);
    UpdatePollutionVisualEffect();
    PostMessage(kMessageRadiationChanged);
}

int32 cVQMPollutionSimulator::GetBuildingGarbageCapacity(cIVQMOccupant* occupant)
{
    // Stays 0 for a null occupant or one without a property holder.
    int32 capacity = 0;
    if (const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr)
        cKZPropertyHelp::GetPropertyValue(holder, kPropBuildingGarbageCapacity, capacity);
    return capacity;
}
