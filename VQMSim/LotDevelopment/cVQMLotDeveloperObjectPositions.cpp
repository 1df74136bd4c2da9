// Where a lot configuration's objects stand on a placed lot, which occupant
// stands for an object, and keeping the objects on the ground when it moves.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <cmath>

namespace
{
constexpr float kObjectCellMetres = 16.0f;
// All bits set, so the search for occupants is not narrowed by type.
constexpr uint32 kEveryObjectOccupant = 0xFFFFFFFF;
// Objects closer than this to their place stay where they are.
constexpr float kObjectAltitudeSlack = 0.1f;
// A lot flatter than this keeps its objects' altitudes.
constexpr float kObjectRefitSlope = 0.25f;
// The kind of refit that leaves a lot without a foundation as it is.
constexpr uint32 kRefitWithoutFoundation = 5;
// Covers two flag bits, and the lower one is also kObjectsAtLotAltitudeFlag. A lot with that bit
// has its foundation refitted and its objects placed at the lot's altitude.
constexpr int kRefitLotFoundationFlags = 0x3;
constexpr int kObjectsAtLotAltitudeFlag = 0x1;

// A tile is laid on whole cells: its position moves to its cell's centre.
float TileCellCentre(float metres)
{
    // 20 metres lies in cell 1 and moves to 24. Truncation rounds towards zero, so this gives the
    // right cell only for positions from 0 up.
    return (std::trunc(metres / kObjectCellMetres) + 0.5f) * kObjectCellMetres;
}

// These kinds take the ground at a single point; other kinds use their whole footprint.
bool IsPlacedOnTerrain(uint8 kind)
{
    return kind == cVQMLotConfigurationObject::kProp || kind == cVQMLotConfigurationObject::kLotTexture ||
           kind == cVQMLotConfigurationObject::kFlora;
}

bool KeepsItsAltitude(uint32 occupantType)
{
    return occupantType != cIVQMOccupant::kTypeBuilding && occupantType != cIVQMOccupant::kTypeProp &&
           occupantType != cIVQMOccupant::kTypeFlora;
}

// Edges count as inside, so a point on the line between two lots is in both. The lookup by object
// therefore checks the lot tag too.
bool HoldsPoint(const VQMRect<float>& area, float x, float z)
{
    return x >= area.x1 && x <= area.x2 && z >= area.z1 && z <= area.z2;
}
} // namespace

// The bounding rectangle includes its last cell, so the far corner is that of the cell after it:
// cells 3 to 4 reach from corner 3 to corner 5.
VQMRect<float> cVQMLotDeveloper::GetLotArea(cIVQMLot* lot) const
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    VQMRect<float> area;
    if (mpCity)
    {
        mpCity->CellCornerToPosition(cells.x1, cells.z1, area.x1, area.z1);
        mpCity->CellCornerToPosition(cells.x2 + 1, cells.z2 + 1, area.x2, area.z2);
    }
    return area;
}

// Facing 2 keeps the configuration's own frame; the others turn it about the
// lot, facing 0 by a half turn.
bool cVQMLotDeveloper::GetPositionForLotConfigurationObject(cIVQMLot* lot,
                                                            cIVQMLotConfiguration* configuration,
                                                            cVQMLotConfigurationObject* object,
                                                            float position[3], int& orientation)
{
    // On false, position and orientation are left as the caller had them;
    // GetOccupantTargetAltitude relies on this.
    if (!lot || !object)
        return false;
    const VQMRect<float> lotArea = GetLotArea(lot);
    const float ax = lotArea.x1, az = lotArea.z1, bx = lotArea.x2, bz = lotArea.z2;
    float u = object->mPosition[0];
    float w = object->mPosition[2];
    if (object->mKind == cVQMLotConfigurationObject::kLotTexture)
    {
        u = TileCellCentre(u);
        w = TileCellCentre(w);
    }
    // The bounds hold x and z in elements 0 and 1, while the position keeps its height in element
    // 1 and z in element 2.
    const float umin = object->mMin[0], wmin = object->mMin[1];
    const float umax = object->mMax[0], wmax = object->mMax[1];
    const int facing = lot->GetFacing();
    float x = 0.0f;
    float z = 0.0f;
    VQMRect<float> footprint{0.0f, 1.0f, 0.0f, 1.0f};
    switch (facing)
    {
    case 0:
        // In a lot from 160 to 192 metres both ways, an object at u 4 and w 6 lands at x 188 and z
        // 186.
        x = bx - u, z = bz - w;
        // Subtracting turns the bounds round, so the maximum gives the low edge: u from 2 to 6
        // becomes x from 186 to 190.
        footprint = {bx - umax, bz - wmax, bx - umin, bz - wmin};
        break;
    case 1:
        // A quarter turn swaps the axes, so the configuration's depth runs along x. The same
        // object at u 4 and w 6 lands at x 166 and z 188.
        x = ax + w, z = bz - u;
        footprint = {ax + wmin, bz - umax, ax + wmax, bz - umin};
        break;
    case 2:
        x = ax + u, z = az + w;
        footprint = {ax + umin, az + wmin, ax + umax, az + wmax};
        break;
    case 3:
        // The opposite quarter turn: u 4 and w 6 land at x 186 and z 164.
        x = bx - w, z = az + u;
        footprint = {bx - wmax, az + umin, bx - wmin, az + umax};
        break;
    default:
        break;
    }
    // Needs the turned place and footprint, so it comes after the switch.
    const float ground = GetObjectGroundAltitude(lot, configuration, *object, x, z, footprint);
    position[0] = x;
    // The configuration gives the height above the ground, not above sea level.
    position[1] = ground + object->mPosition[1];
    position[2] = z;
    // The second remainder keeps the result from 0 to 3 for negative sums too: facing 3 with
    // orientation 2 gives 1, and facing 0 with orientation -1 gives 3.
    orientation = ((facing + object->mOrientation) % 4 + 4) % 4;
    return true;
}

// A levelled lot or a lot foundation carries every object; otherwise small
// objects follow the ground under their point and large ones stand on the
// highest ground under their footprint.
float cVQMLotDeveloper::GetObjectGroundAltitude(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                                const cVQMLotConfigurationObject& object, float x, float z,
                                                const VQMRect<float>& footprint)
{
    // The order of the tests decides: a lot with this flag uses its own altitude even if it has a
    // foundation, and the terrain is read only when neither applies.
    if (lot->GetFlags() & kObjectsAtLotAltitudeFlag)
        return lot->GetAltitude();
    if (cIVQMFoundationOccupant* foundation = GetLotFoundation(lot))
    {
        float top[3] = {};
        foundation->AsOccupant()->GetPosition(top);
        return top[1];
    }
    if (IsPlacedOnTerrain(object.mKind))
        return mpTerrain ? mpTerrain->GetAltitude(x, z) : 0.0f;
    const bool water = configuration && configuration->IsCompatibleWithWater();
    return GetLowestOrHighestAreaAltitude(footprint, false, water);
}

// Places the primary building alone. Without a lot, a configuration or such a building it returns
// false and leaves the outputs untouched.
bool cVQMLotDeveloper::GetPositionForBuilding(cIVQMLot* lot, float position[3], int& orientation)
{
    cIVQMLotConfiguration* configuration = lot ? lot->GetLotConfiguration() : nullptr;
    cVQMLotConfigurationObject* building =
        configuration ? configuration->GetPrimaryBuildingConfigurationObject() : nullptr;
    if (!building)
        return false;
    return GetPositionForLotConfigurationObject(lot, configuration, building, position, orientation);
}

cVQMLotConfigurationObject* cVQMLotDeveloper::GetLotObject(cIVQMLot* lot, uint32 objectIndex) const
{
    cIVQMLotConfiguration* configuration = lot ? lot->GetLotConfiguration() : nullptr;
    if (!configuration)
        return nullptr;
    std::vector<cVQMLotConfigurationObject>& objects = configuration->GetLotConfigurationObjectArray();
    // Points into the configuration's own array, so the pointer must not be kept past a change to
    // that array. An index past the end gives null.
    return objectIndex < objects.size() ? &objects[objectIndex] : nullptr;
}

// Occupants made for a lot object carry its ID as their lot tag; of several
// on the lot, the last found stands for the object.
bool cVQMLotDeveloper::GetLotConfigurationObjectOccupant(cIVQMLot* lot, uint32 objectIndex,
                                                         cIVQMOccupant*& occupant)
{
    // Cleared first, so the caller finds null after every failure. On success the occupant carries
    // a reference that the caller has to release.
    occupant = nullptr;
    const cVQMLotConfigurationObject* object = GetLotObject(lot, objectIndex);
    if (!object || !mpOccupantManager)
        return false;
    const VQMRect<float> lotArea = GetLotArea(lot);
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    ilist<cIVQMOccupant*> found;
    mpOccupantManager->GetOccupantsByStandardCityCells(
        found, min, max, static_cast<cIVQMOccupantFilter*>(nullptr), kEveryObjectOccupant);
    for (cIVQMOccupant* candidate : found)
    {
        float position[3] = {};
        candidate->GetPosition(position);
        uint32 tag = 0;
        // The search went by cell, so the position is checked against the lot's area in metres.
        // The tag is read before it is compared.
        if (!HoldsPoint(lotArea, position[0], position[2]) || !candidate->GetLotTag(tag) ||
            tag != object->mObjectInstance)
            continue;
        // An earlier match gives its reference back, so only one is handed out however many match.
        if (occupant)
            occupant->Release();
        occupant = candidate;
        // Taken before the list is released below, so that the occupant outlives it.
        occupant->AddRef();
    }
    mpOccupantManager->ReleaseOccupantList(found);
    return occupant != nullptr;
}

// Moves the lot's buildings, props and flora up or down to their target altitude, never sideways.
// The result is 0 in every case and tells nothing about how many moved.
int cVQMLotDeveloper::UpdateLotObjectAlitudes(cIVQMLot* lot)
{
    if (!lot || !mpOccupantManager)
        return 0;
    ilist<cIVQMOccupant*> occupants;
    lot->GetLotOccupants(occupants);
    for (cIVQMOccupant* occupant : occupants)
    {
        if (KeepsItsAltitude(occupant->GetType()))
            continue;
        float position[3] = {};
        occupant->GetPosition(position);
        const float target = GetOccupantTargetAltitude(lot, occupant);
        // An object at 100.0 with a target of 100.05 stays, and one with a target of 100.5 moves.
        // Written as a negation, the test also leaves the object alone when the difference is not
        // a number.
        if (!(std::fabs(position[1] - target) > kObjectAltitudeSlack))
            continue;
        position[1] = target;
        occupant->SetPosition(position);
        // The new position is set first, so the manager works with the place the occupant moves
        // to.
        mpOccupantManager->MoveOccupant(occupant, true);
        // Done after the move, so the need for a foundation is tested with the building at its new
        // height.
        if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
            AddFoundationUnderMovedBuilding(lot, occupant);
    }
    mpOccupantManager->ReleaseOccupantList(occupants);
    return 0;
}

// Asks the configuration object first. An occupant without one takes the terrain under it, and
// without terrain it keeps its own altitude, so the caller sees no difference and does not move
// it.
float cVQMLotDeveloper::GetOccupantTargetAltitude(cIVQMLot* lot, cIVQMOccupant* occupant)
{
    float position[3] = {};
    occupant->GetPosition(position);
    int orientation = 0;
    if (cVQMLotConfigurationObject* object = lot->GetLotConfigurationObject(occupant))
        if (GetPositionForLotConfigurationObject(lot, lot->GetLotConfiguration(), object, position,
                                                 orientation))
            return position[1];
    return mpTerrain ? mpTerrain->GetAltitude(position[0], position[2]) : position[1];
}

void cVQMLotDeveloper::AddFoundationUnderMovedBuilding(cIVQMLot* lot, cIVQMOccupant* occupant)
{
    // An existing foundation ends this, so repeated moves do not stack a second one.
    if (GetFoundationByOccupant(occupant) || !IsLotObjectFoundationRequired(occupant))
        return;
    if (auto building = VQMSimNumbers::Face<cIVQMBuildingOccupant>(occupant))
        AddBuildingFoundation(building, lot->GetLotConfiguration());
}

bool cVQMLotDeveloper::UpdateLotElements(cIVQMLot* lot, uint32 kind)
{
    // Relies on the order of the states: those before construction have nothing to refit. The
    // result is true here as well, so it does not show whether anything was done.
    if (!lot || lot->GetState() < cIVQMLot::kConstructing)
        return true;
    bool refit = false;
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    if (lot->GetFlags() & kRefitLotFoundationFlags)
    {
        UpdateLotFoundation(lot);
        UpdateLotRetainingWalls(lot);
    }
    else if (kind != kRefitWithoutFoundation && configuration)
    {
        const float slope = GetLotSlope(lot, configuration->IsCompatibleWithWater());
        // The signed slope is compared here and its size below, so the two limits work apart. With
        // a limit of 2, a slope of 1 adds no foundation but still refits the objects.
        if (slope > configuration->GetMaximumSlopeBeforeFoundation())
        {
            // A lot joined to networks stays at their altitude.
            AddLotFoundation(lot, configuration,
                             configuration->HasObjectsOfType(cVQMLotConfigurationObject::kNetworkNode), false,
                             true);
            refit = true;
        }
        // Comes after the foundation is added, because objects take their altitude from a lot
        // foundation when there is one.
        if (std::fabs(slope) > kObjectRefitSlope)
            UpdateLotObjectAlitudes(lot);
    }
    // Runs on every path, also for lots with the flags, and learns through refit whether a
    // foundation was just added.
    UpdateLotBaseTextureOccupant(lot, refit);
    lot->UpdateSlope();
    return true;
}
