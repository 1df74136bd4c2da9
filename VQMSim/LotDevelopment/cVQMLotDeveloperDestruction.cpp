// A building destroyed by fire or explosion: it leaves a burnt shell, a
// scorch decal and rubble on its lot.
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupantBurntBuilding.h"
#include "VQMLib/Occupants/cVQMPropOccupantTerrainDecal.h"
#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <algorithm>
#include <array>

namespace
{
constexpr uint32 kBlownUpRemoval = 4;
constexpr uint32 kDecalTextureType = 0x7AB50E44;
constexpr uint32 kDecalTextureGroup = 0x1ABE787D;
constexpr uint32 kBurntDecalTexture = 0x49C80EC7;
constexpr uint32 kBlastDecalTexture = 0x2A2EF55D;
constexpr float kDecalOpacity = 0.7f;

// The last entry comes twice, so that piece turns up twice as often.
constexpr std::array<uint32, 6> kRubble = {0x1DCF0000, 0x1DD00000, 0x1DD10000,
                                           0x1DD20000, 0x1DD30000, 0x1DD30000};
constexpr std::array<uint32, 2> kCornerRubbleBurnt = {0x1C480000, 0x1C460000};
constexpr std::array<uint32, 2> kMiddleRubbleBurnt = {0x1C470000, 0x1C490000};
constexpr int kCorners = 4;
// One middle piece for every 128 square metres of the footprint.
constexpr float kMiddlePiecesPerSquareMetre = 0.0078125f;
// Corner pieces need a footprint at least this wide both ways; above the
// larger width they may be any piece.
constexpr float kSmallFootprint = 10.0f;
constexpr float kLargeFootprint = 12.0f;

uint32 RandomBelow(size_t count)
{
    return LotDeveloperRandom().RandomUint32Uniform(uint32(count));
}

// Corner 0 is at the far corner along both x and z, the others follow it
// round the footprint.
void CornerPosition(int corner, const float min[3], const float max[3], float position[3])
{
    position[0] = corner == 0 || corner == 3 ? max[0] : min[0];
    position[1] = min[1];
    position[2] = corner == 0 || corner == 1 ? max[2] : min[2];
}

// How far a prop box must move along one axis to lie inside the footprint.
float PushInside(float propMin, float propMax, float min, float max)
{
    if (propMin < min)
        return min - propMin;
    if (propMax > max)
        return max - propMax;
    return 0.0f;
}
} // namespace

void cVQMLotDeveloper::ExplodeLot(cIVQMLot* lot, bool burnt)
{
    if (!lot || lot->GetState() == cIVQMLot::kDestructing || lot->GetState() == cIVQMLot::kDestroyed)
        return;
    float position[3] = {};
    float min[3] = {};
    float max[3] = {};
    cJXAutoRefCount<cVQMPropOccupantBurntBuilding> shell;
    if (cIVQMBuildingOccupant* building = GetFirstBuilding(lot))
    {
        cIVQMOccupant* occupant = building->AsOccupant();
        occupant->GetPosition(position);
        occupant->GetBoundingBox(min, max);
        shell = new cVQMPropOccupantBurntBuilding();
        shell->SetBoundsFromOccupant(occupant);
        shell->SetFlag(cIVQMOccupant::kFlagBlownUp);
        shell->Init();
    }
    // Foundations stay under the ruin.
    ClearLotBuildings(lot, cIVQMLot::kDestroyed, false, kBlownUpRemoval);
    RemoveLotProps(lot);
    RemoveNetworkConnectionNodes(lot);
    if (shell)
    {
        AddScorchDecal(lot, position, 2.0f * std::max(max[0] - min[0], max[2] - min[2]), burnt);
        AddLotRubbleProps(lot, min, max, burnt);
        if (mpPropManager)
            mpPropManager->AddLotProp(lot, shell);
    }
    if (burnt)
        lot->SetCondition(cIVQMLot::kScorched2);
    lot->SetBuildingType(0);
}

void cVQMLotDeveloper::AddScorchDecal(cIVQMLot* lot, const float position[3], float size, bool burnt)
{
    const auto decal = HBPersistCreate<cIVQMPropOccupantTerrainDecal, cVQMPropOccupantTerrainDecal>(
        cIVQMPropOccupantTerrainDecal::kClassID);
    const auto occupant = VQMSimNumbers::Face<cIVQMOccupant>(decal);
    if (!occupant)
        return;
    occupant->Init();
    decal->SetDecalTexture(
        {kDecalTextureType, kDecalTextureGroup, burnt ? kBurntDecalTexture : kBlastDecalTexture}, size);
    decal->SetOpacity(kDecalOpacity);
    occupant->SetPosition(position);
    occupant->SetFlag(cIVQMOccupant::kFlagBlownUp);
    if (mpPropManager)
        mpPropManager->AddLotProp(lot, occupant);
}

void cVQMLotDeveloper::AddLotRubbleProps(cIVQMLot* lot, const float min[3], const float max[3], bool burnt)
{
    const float dx = max[0] - min[0];
    const float dz = max[2] - min[2];
    if (dx >= kSmallFootprint && dz >= kSmallFootprint)
        AddCornerRubble(lot, min, max, burnt, dx > kLargeFootprint && dz > kLargeFootprint);
    AddMiddleRubble(lot, min, max, burnt,
                    VQMSimNumbers::Truncate<int>(dx * dz * kMiddlePiecesPerSquareMetre));
}

// Each corner gets a piece by chance: on a large footprint any piece, else
// the first piece turned away from the corner.
void cVQMLotDeveloper::AddCornerRubble(cIVQMLot* lot, const float min[3], const float max[3], bool burnt,
                                       bool large)
{
    for (int corner = 0; corner < kCorners; ++corner)
    {
        if (RandomBelow(2) == 0)
            continue;
        const uint32 piece = large ? RandomBelow(burnt ? kCornerRubbleBurnt.size() : kRubble.size()) : 0;
        const int orientation = piece != 0 ? corner : (corner + 2) % kCorners;
        float position[3];
        CornerPosition(corner, min, max, position);
        AddRubbleProp(lot, burnt ? kCornerRubbleBurnt[piece] : kRubble[piece], orientation, position, min,
                      max);
    }
}

void cVQMLotDeveloper::AddMiddleRubble(cIVQMLot* lot, const float min[3], const float max[3], bool burnt,
                                       int count)
{
    cJXRandom& random = LotDeveloperRandom();
    for (int i = 0; i < count; ++i)
    {
        const int orientation = int(RandomBelow(kCorners));
        const uint32 piece = RandomBelow(burnt ? kMiddleRubbleBurnt.size() : kRubble.size());
        float position[3] = {float(random.RandomDoubleRangeGaussian(min[0], max[0])), min[1], 0.0f};
        position[2] = float(random.RandomDoubleRangeGaussian(min[2], max[2]));
        AddRubbleProp(lot, burnt ? kMiddleRubbleBurnt[piece] : kRubble[piece], orientation, position, min,
                      max);
    }
}

// A type the prop manager cannot make is left out.
void cVQMLotDeveloper::AddRubbleProp(cIVQMLot* lot, uint32 type, int orientation, float position[3],
                                     const float min[3], const float max[3])
{
    cIVQMPropOccupant* prop = nullptr;
    const bool made = mpPropManager && mpPropManager->CreateProp(type, prop) && prop;
    if (made && prop->AsOccupant()->Init())
        PlaceRubbleProp(lot, prop, orientation, position, min, max);
    if (prop)
        prop->Release();
}

void cVQMLotDeveloper::PlaceRubbleProp(cIVQMLot* lot, cIVQMPropOccupant* prop, int orientation,
                                       float position[3], const float min[3], const float max[3])
{
    cIVQMOccupant* occupant = prop->AsOccupant();
    occupant->SetFlag(cIVQMOccupant::kFlagBlownUp);
    prop->SetOrientation(orientation);
    occupant->SetPosition(position);
    float propMin[3];
    float propMax[3];
    occupant->GetBoundingBox(propMin, propMax);
    position[0] += PushInside(propMin[0], propMax[0], min[0], max[0]);
    position[2] += PushInside(propMin[2], propMax[2], min[2], max[2]);
    occupant->SetPosition(position);
    mpPropManager->AddLotProp(lot, occupant);
}
