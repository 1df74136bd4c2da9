#include "VQMLib/Occupants/cVQMConstructionOccupant.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Occupants/VQMConstructionLayout.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupantVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>

namespace
{
using Spec = cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification;

// The occupant flag that says an occupant is filed in the occupant manager.
constexpr uint32 kInsertedFlag = 0x01;

// A visual-effect prop running, or ready to run, the named effect at the
// position, filed with the lot's props.
cJXAutoRefCount<cIVQMPropOccupantVisualEffect> MakeConstructionEffect(const char* name,
                                                                      const float position[3], cIVQMLot* lot)
{
    cJXAutoRefCount<cIVQMPropOccupantVisualEffect> effect(new cVQMPropOccupantVisualEffect());
    cIVQMOccupant* occupant = effect->AsOccupant();
    occupant->Init();
    occupant->SetPosition(position);
    effect->SetEffectType(name);
    if (WL::spPropManager)
        WL::spPropManager->AddLotProp(lot, occupant);
    return effect;
}

float LargerExtent(const cQ3DBoundingBox& box)
{
    return std::max(nVQMConstructionLayout::ExtentX(box), nVQMConstructionLayout::ExtentZ(box));
}

// A point on side s of the scaffold (0 minimum z, 1 maximum x, 2 maximum z,
// 3 minimum x), along the side and in height by the mean of three draws.
cQ3DVector3 SparkPoint(int side, const cQ3DBoundingBox& box, cJXRandom& random)
{
    auto draw = [&random](float low, float high)
    { return static_cast<float>(random.RandomDoubleRangeGaussianFast(low, high)); };
    cQ3DVector3 point;
    if (side % 2 == 0)
        point.x = draw(box.minimum.x, box.maximum.x), point.z = side == 0 ? box.minimum.z : box.maximum.z;
    else
        point.z = draw(box.minimum.z, box.maximum.z), point.x = side == 1 ? box.maximum.x : box.minimum.x;
    point.y = draw(box.minimum.y, box.maximum.y);
    return point;
}

bool CellTakesGroundTexture(int x, int z)
{
    return WL::spCity && WL::spCity->CellIsInBounds(x, z) &&
           !(WL::spTerrainMap && WL::spTerrainMap->CellHasWater(uint32(x), uint32(z)));
}
} // namespace

void cVQMConstructionOccupant::CreateDustClouds()
{
    if (!mpBuilding)
        return;
    const float extent = LargerExtent(mScaffoldBounds);
    const char* name = extent < 10.0f ? "small_dust" : extent < 20.0f ? "medium_dust" : "large_dust";
    float position[3];
    mpBuilding->AsOccupant()->GetPosition(position);
    mpDust = MakeConstructionEffect(name, position, mpLot);
    mpDust->StartEffect(true);
}

void cVQMConstructionOccupant::CreateSparks()
{
    if (!mpBuilding)
        return;
    const float extent = LargerExtent(mScaffoldBounds);
    const int count = extent < 20.0f ? 1 : extent < 30.0f ? 2 : 3;
    float position[3];
    mpBuilding->AsOccupant()->GetPosition(position);
    for (int i = 0; i < count; ++i)
    {
        cJXAutoRefCount<cIVQMPropOccupantVisualEffect> spark =
            MakeConstructionEffect("welding_sparks", position, mpLot);
        spark->StopEffect(true);
        mSparks.push_back(spark);
    }
}

void cVQMConstructionOccupant::RepositionSparks()
{
    std::vector<uint32> sides;
    for (const cJXAutoRefCount<cIVQMPropOccupantVisualEffect>& spark : mSparks)
    {
        if (sides.empty())
            sides = nVQMConstructionLayout::VisitOrder(kSideCount, sRandom);
        const cQ3DVector3 point = SparkPoint(int(sides.back()), mScaffoldBounds, sRandom);
        sides.pop_back();
        const float position[3] = {point.x, point.y, point.z};
        spark->AsOccupant()->SetPosition(position);
        spark->StartEffect(true);
    }
}

void cVQMConstructionOccupant::CreateLotTexture()
{
    if (!mpLot || !WL::spLotDeveloper)
        return;
    VQMRect<int> cells;
    mpLot->GetBoundingRect(cells);
    std::vector<Spec> entries;
    for (int z = cells.z1; z <= cells.z2; ++z)
        for (int x = cells.x1; x <= cells.x2; ++x)
        {
            if (!CellTakesGroundTexture(x, z))
                continue;
            Spec entry;
            entry.texture =
                kGroundTextureBase + kGroundTextureStep * sRandom.RandomUint32Uniform(kGroundTextureCount);
            entry.x = uint8(x);
            entry.z = uint8(z);
            entry.frame = Spec::kRandomFrame;
            entries.push_back(entry);
        }
    cIVQMLotBaseTextureOccupant* ground = nullptr;
    if (!WL::spLotDeveloper->GetLotBaseTextureOccupant(mpLot, ground, true) || !ground)
        return;
    ground->SetTextureSpecification(entries.data(), uint32(entries.size()), nullptr);
    cIVQMOccupant* occupant = ground->AsOccupant();
    if (WL::spOccupantManager && occupant->IsFlagSet(kInsertedFlag))
        WL::spOccupantManager->MoveOccupant(occupant, false);
    else if (WL::spOccupantManager)
        WL::spOccupantManager->InsertOccupant(occupant, 0);
    ground->Release();
}
