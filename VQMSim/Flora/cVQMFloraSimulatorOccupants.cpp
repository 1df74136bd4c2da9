// Plants giving way: to buildings and networks, to new ground, and to
// demolition.
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMFloraOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Clears or moves plants when something else needs their place: a new building or network,
// reshaped ground, a demolished area, or flora being switched off. Plants are found by box or by
// cell, and each removal goes through the occupant manager's RemoveOccupant. Insertions lead to a
// box demolition, while terrain changes go plant by plant and either lift the plant or remove it.
// Burnt plants sit in mState.mBurntFlora with a counted reference, which is given back when their
// removal is reported.
constexpr uint32 kEveryFloraOccupant = 0xFFFFFFFF;
// Plants this close to a new building go.
constexpr float kFloraBuildingClearance = 2.0f;
constexpr float kFloraNoCeiling = std::numeric_limits<float>::max();
// Ground that moved less than this under a plant keeps it.
constexpr float kFloraGroundTolerance = 0.001f;

bool IsFloraPreview(cIVQMOccupant* occupant)
{
    // The property's presence alone marks a preview; its value is not read.
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && holder->GetProperty(cVQMFloraSimulator::kPropPreview);
}
} // namespace

void cVQMFloraSimulator::DoOccupantInserted(cIVQMOccupant* occupant, uint32 type)
{
    if (!occupant || IsFloraPreview(occupant))
        return;
    float min[3], max[3];
    occupant->GetBoundingBox(min, max);
    if (type == cIVQMOccupant::kTypeBuilding)
    {
        // The box grows sideways by the clearance and has no top: a building spanning x 10 to 20
        // clears plants from x 8 to 22 at any height above y -2.
        const float low[3] = {min[0] - kFloraBuildingClearance, -kFloraBuildingClearance,
                              min[2] - kFloraBuildingClearance};
        const float high[3] = {max[0] + kFloraBuildingClearance, kFloraNoCeiling,
                               max[2] + kFloraBuildingClearance};
        DemolishFloraInBoundingBox(low, high, 0);
    }
    else if (type == cIVQMOccupant::kTypeNetwork && mpBlockingFilter &&
             mpBlockingFilter->IsOccupantIncluded(occupant))
    {
        // A network clears its own footprint with no margin, and only if the blocking filter
        // counts it as an obstacle.
        const float low[3] = {min[0], 0.0f, min[2]};
        const float high[3] = {max[0], kFloraNoCeiling, max[2]};
        DemolishFloraInBoundingBox(low, high, 0);
    }
}

void cVQMFloraSimulator::DoOccupantRemoved(cIVQMOccupant* occupant, uint32)
{
    if (!occupant || IsFloraPreview(occupant))
        return;
    const auto burnt = std::find(mState.mBurntFlora.begin(), mState.mBurntFlora.end(), occupant);
    if (burnt == mState.mBurntFlora.end())
        return;
    // The list owned one reference to this plant. The entry goes first, so the list never holds a
    // pointer whose reference has been given up.
    mState.mBurntFlora.erase(burnt);
    occupant->Release();
}

bool cVQMFloraSimulator::DemolishFloraInBoundingBox(const float* min, const float* max, int)
{
    if (!mpOccupantManager)
        return false;
    ilist<cIVQMOccupant*> plants;
    mpOccupantManager->GetOccupantsByBBox(plants, min, max, cIVQMOccupant::kTypeFlora, kEveryFloraOccupant);
    // RemoveOccupant stands left of the && so that one refusal does not stop the remaining
    // removals. An empty box yields true.
    bool all = true;
    for (cIVQMOccupant* plant : plants)
        all = mpOccupantManager->RemoveOccupant(plant, true, 0) && all;
    mpOccupantManager->ReleaseOccupantList(plants);
    return all;
}

void cVQMFloraSimulator::DemolishFloraInCellArea(const VQMRect<int>& cells, int reason)
{
    ForEachFloraInCells(cells, [&](cIVQMOccupant* plant) { DemolishFloraOccupant(plant, reason); });
}

void cVQMFloraSimulator::DemolishFloraOccupant(cIVQMOccupant* occupant, int)
{
    if (occupant && mpOccupantManager)
        mpOccupantManager->RemoveOccupant(occupant, true, 0);
}

int64 cVQMFloraSimulator::GetCostOfOccupantDemolition(cIVQMOccupant*, int)
{
    return 0;
}

void cVQMFloraSimulator::EnableFlora(bool enable)
{
    mState.mbFloraEnabled = enable;
    // Cell rectangles include their last cell, hence the minus one: 64 cells run from 0 to 63.
    // Enabling again only sets the flag and brings no plants back.
    if (!enable)
        DemolishFloraInCellArea(VQMRect<int>{0, 0, mState.mnCellCountX - 1, mState.mnCellCountZ - 1}, 0);
}

void cVQMFloraSimulator::DoTerrainAltitudeChange(const VQMRect<int>& cells)
{
    ForEachFloraInCells(cells,
                        [this](cIVQMOccupant* occupant)
                        {
                            const auto plant = VQMSimNumbers::Face<cIVQMFloraOccupant>(occupant);
                            if (!plant)
                                return;
                            float position[3];
                            occupant->GetPosition(position);
                            const float altitude = LotSavvyAltitude(position[0], position[2], nullptr);
                            // With preservation on, a plant follows its ground however far it
                            // moved. Otherwise it stays only if the ground is within the tolerance
                            // of its old height.
                            if (mState.mbPreserveOnTerrainChange ||
                                std::fabs(altitude - position[1]) < kFloraGroundTolerance)
                                AdjustFloraPositionFromTerrainChange(plant, altitude);
                            else if (mpOccupantManager)
                                mpOccupantManager->RemoveOccupant(occupant, true, 0);
                        });
}

void cVQMFloraSimulator::AdjustFloraPositionFromTerrainChange(cIVQMFloraOccupant* plant, float altitude)
{
    float position[3];
    plant->AsOccupant()->GetPosition(position);
    float ground = altitude;
    // Land plants are held at the water's surface when their ground sinks below it; aquatic ones
    // follow the bottom down.
    if (ground < SeaLevel() && !IsAquatic(plant->GetFloraType()))
        ground = SeaLevel();
    // The negated test also returns when the height is NaN, so such a height never reaches
    // SetPosition.
    if (!(std::fabs(ground - position[1]) >= kFloraGroundTolerance))
        return;
    position[1] = ground;
    plant->AsOccupant()->SetPosition(position);
    // The manager is told after the position is set, so that it sees the plant at its new place.
    if (mpOccupantManager)
        mpOccupantManager->MoveOccupant(plant->AsOccupant(), true);
}

bool cVQMFloraSimulator::IsAquatic(uint32 floraType) const
{
    // An unknown type counts as a land plant.
    const cVQMStaticFloraData* data = GetStaticFloraData(floraType);
    return data && data->mbAquatic;
}
