#include "VQMLib/Occupants/cVQMConstructionOccupant.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Occupants/VQMConstructionLayout.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
namespace layout = nVQMConstructionLayout;

enum : uint8
{
    kCraneOuterOnly = 1,
    kCraneInnerOnly = 2,
    kCraneOuterOrInner = 3,
};
// A prop on the scaffold top is an auxiliary object.
constexpr uint32 kRoofPropFlag = 0x10;

// The lot's world rectangle from its cells' corners; empty without a city.
VQMRect<float> LotWorldRectangle(cIVQMLot* lot)
{
    VQMRect<float> world{};
    if (!lot || !WL::spCity)
        return world;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    WL::spCity->CellCornerToPosition(cells.x1, cells.z1, world.x1, world.z1);
    WL::spCity->CellCornerToPosition(cells.x2 + 1, cells.z2 + 1, world.x2, world.z2);
    return world;
}

cQ3DBoundingBox BuildingBox(cIVQMBuildingOccupant* building)
{
    cQ3DBoundingBox box;
    if (building)
        building->AsOccupant()->GetBoundingBox(&box.minimum.x, &box.maximum.x);
    return box;
}

layout::CraneArms CraneArmsOf(int model)
{
    using Site = cVQMConstructionOccupant;
    return {Site::sfCraneLength[model], Site::sfCraneFrontArmLength[model],
            Site::sfCraneBackArmLength[model]};
}

layout::CraneSpacing CraneSpacingNow()
{
    return {cVQMConstructionOccupant::sfCranePostWidth, cVQMConstructionOccupant::sfCranePostToBuildingGap};
}

float TerrainHeight(float x, float z)
{
    return WL::spTerrainMap ? WL::spTerrainMap->GetAltitude(x, z) : 0.0f;
}

// The lot's foundation when it has one, else the highest ground under the
// footprint's corners.
float PropBaseHeight(cIVQMLot* lot, const cQ3DBoundingBox& footprint)
{
    cIVQMFoundationOccupant* foundation =
        WL::spLotDeveloper && lot ? WL::spLotDeveloper->GetLotFoundation(lot) : nullptr;
    if (foundation)
    {
        float position[3];
        foundation->AsOccupant()->GetPosition(position);
        return position[1];
    }
    return std::max({TerrainHeight(footprint.minimum.x, footprint.minimum.z),
                     TerrainHeight(footprint.maximum.x, footprint.minimum.z),
                     TerrainHeight(footprint.minimum.x, footprint.maximum.z),
                     TerrainHeight(footprint.maximum.x, footprint.maximum.z)});
}

bool CrewAllowed()
{
    return WL::spPedestrianManager && WL::spRenderProperties &&
           WL::spRenderProperties->IntValue(cIVQMRenderProperties::kEffectPriorityLevel) >=
               cVQMConstructionOccupant::kLeastEffectPriorityForWorkers;
}
} // namespace

void cVQMConstructionOccupant::DivideLot(Areas& areas)
{
    layout::DivideLot(LotWorldRectangle(mpLot), BuildingBox(mpBuilding), sfScaffoldGap, areas.data());
}

void cVQMConstructionOccupant::RemoveRectangle(Area& area, const Area& rectangle)
{
    layout::RemoveRectangle(area, rectangle);
}

void cVQMConstructionOccupant::AttemptAddCrane(Areas& areas)
{
    uint8 rule = 0;
    if (!mpBuilding || !cKZPropertyHelp::GetPropertyValue(mpBuilding->AsOccupant()->AsPropertyHolder(),
                                                          kCraneRuleProperty, rule))
        return;
    if (rule == kCraneOuterOnly)
        AttemptAddOuterCrane(areas);
    else if (rule == kCraneInnerOnly)
        AttemptAddInnerCrane();
    else if (rule == kCraneOuterOrInner && !AttemptAddOuterCrane(areas))
        AttemptAddInnerCrane();
}

bool cVQMConstructionOccupant::AttemptAddOuterCrane(Areas& areas)
{
    const VQMRect<float> lot = LotWorldRectangle(mpLot);
    const float scaffoldHeight = mScaffoldBounds.maximum.y - mScaffoldBounds.minimum.y;
    for (int model = 0; model < kCraneModelCount; ++model)
    {
        const layout::CraneArms arms = CraneArmsOf(model);
        const uint32 strips =
            layout::OuterCraneStrips(areas.data(), lot, scaffoldHeight, arms, CraneSpacingNow());
        const int strip = layout::ChooseStrip(strips, sRandom);
        if (strip < 0)
            continue;
        const layout::CranePlacement crane =
            layout::PlaceOuterCrane(strip, areas[strip], lot, arms, CraneSpacingNow());
        mCraneYawMinimum = crane.mYawMinimum;
        mCraneYawMaximum = crane.mYawMaximum;
        CreateCrane(crane.mX, crane.mZ, uint8(model));
        RemoveRectangle(areas[strip],
                        layout::OuterCraneClearance(crane, areas[strip], arms, CraneSpacingNow()));
        return true;
    }
    return false;
}

bool cVQMConstructionOccupant::AttemptAddInnerCrane()
{
    const cQ3DBoundingBox building = BuildingBox(mpBuilding);
    for (int model = 0; model < kCraneModelCount; ++model)
    {
        const layout::CraneArms arms = CraneArmsOf(model);
        if (!layout::InnerCraneFits(building, arms))
            continue;
        const layout::CranePlacement crane =
            layout::PlaceInnerCrane(building, arms, sRandom.RandomUint32Uniform(2));
        mCraneYawMinimum = crane.mYawMinimum;
        mCraneYawMaximum = crane.mYawMaximum;
        CreateCrane(crane.mX, crane.mZ, uint8(model));
        return true;
    }
    return false;
}

void cVQMConstructionOccupant::AddGroundProps(Areas& areas)
{
    if (sPropList.empty())
        return;
    int remaining = sRandom.RandomSint32RangeUniform(1, 4);
    bool took = true;
    while (took && remaining > 0)
    {
        took = false;
        for (uint32 a : layout::VisitOrder(kAreaCount, sRandom))
        {
            if (!layout::HasRoom(areas[a]))
                continue;
            for (uint32 entry : layout::VisitOrder(snTotalPropCount, sRandom))
                if (layout::PropFits(areas[a], sPropList[entry].mSizeX, sPropList[entry].mSizeZ))
                {
                    cIVQMPropOccupant* prop = nullptr;
                    CreateAndPlaceProp(areas[a], entry, prop, true);
                    took = true;
                    break;
                }
            if (took)
                break;
        }
        remaining -= took ? 1 : 0;
    }
}

void cVQMConstructionOccupant::AddRoofProps(Area& roofArea)
{
    const float size = layout::ExtentX(roofArea) * layout::ExtentZ(roofArea);
    int remaining = size <= 256.0f ? 0 : size <= 1024.0f ? 1 : 2;
    bool took = true;
    while (took && remaining > 0)
    {
        took = false;
        for (uint32 entry : layout::VisitOrder(snUniversalPropCount, sRandom))
            if (layout::PropFits(roofArea, sPropList[entry].mSizeX, sPropList[entry].mSizeZ))
            {
                cIVQMPropOccupant* prop = nullptr;
                CreateAndPlaceProp(roofArea, entry, prop, false);
                took = true;
                break;
            }
        remaining -= took ? 1 : 0;
    }
}

bool cVQMConstructionOccupant::CreateAndPlaceProp(Area& area, uint32 entryIndex, cIVQMPropOccupant*& out,
                                                  bool onGround)
{
    out = nullptr;
    if (!WL::spPropManager || entryIndex >= sPropList.size())
        return false;
    const ConstructionPropEntry& entry = sPropList[entryIndex];
    cIVQMPropOccupant* created = nullptr;
    if (!WL::spPropManager->CreateProp(entry.mPropType, created) || !created)
        return false;
    cJXAutoRefCount<cIVQMPropOccupant> prop(created);
    created->Release(); // the list below holds the one reference CreateProp gave

    const layout::PropSpot spot =
        layout::ChoosePropSpot(area, entry.mSizeX, entry.mSizeZ, kPropOrientationTable, sRandom);
    const float position[3] = {spot.mX, PropBaseHeight(mpLot, spot.mFootprint), spot.mZ};
    cIVQMOccupant* occupant = prop->AsOccupant();
    occupant->SetPosition(position);
    prop->SetOrientation(spot.mOrientation);
    if (!onGround)
        occupant->SetFlag(kRoofPropFlag);
    WL::spPropManager->AddLotProp(mpLot, occupant);
    (onGround ? mGroundProps : mRoofProps).push_back(prop);
    RemoveRectangle(area, spot.mFootprint);
    out = prop;
    return true;
}

void cVQMConstructionOccupant::CreateConstructionCrew(Areas& areas, Area& roofArea)
{
    if (!CrewAllowed())
        return;
    const int groups = sRandom.RandomSint32RangeUniform(2, 4);
    bool found = true;
    for (int group = 0; group < groups && found; ++group)
    {
        found = false;
        for (uint32 a : layout::VisitOrder(kAreaCount, sRandom))
            if (layout::WorkerFits(areas[a]))
            {
                CreateAutomata(areas[a], false,
                               kGroundAutomata[sRandom.RandomUint32Uniform(std::size(kGroundAutomata))]);
                found = true;
                break;
            }
    }
    const int roofWorkers = sRandom.RandomSint32RangeUniform(1, 3);
    for (int i = 0; i < roofWorkers && layout::WorkerFits(roofArea); ++i)
        CreateAutomata(roofArea, true, kRoofAutomata[sRandom.RandomUint32Uniform(std::size(kRoofAutomata))]);
}

void cVQMConstructionOccupant::CreateAutomata(Area& area, bool onRoof, uint32 workerType)
{
    const cQ3DBoundingBox spot = layout::ChooseWorkerSpot(area, sRandom);
    RemoveRectangle(area, spot);
    const float x = spot.minimum.x + 0.5f;
    const float z = spot.minimum.z + 0.5f;
    const cQ3DVector3 position{x, TerrainHeight(x, z), z};
    const cHBPersistResourceKey key{kWorkerKeyType, kWorkerKeyGroup, workerType};
    cIVQMAutomaton* worker =
        WL::spPedestrianManager
            ? WL::spPedestrianManager->CreateAutomaton(kWorkerGroup, position, kWorkerFlags, key, nullptr,
                                                       kWorkerPriority, nullptr)
            : nullptr;
    if (!worker)
        return;
    worker->SetAutomataFlag(kWorkerAutomataFlag, false);
    const float angle =
        static_cast<float>(sRandom.RandomDoubleRangeUniform(0.0, 2.0 * std::numbers::pi_v<double>));
    const float direction[3] = {std::cos(angle), 0.0f, std::sin(angle)};
    worker->SetOrientation(direction);
    CrewData crew;
    crew.mbOnRoof = onRoof;
    crew.mpAutomaton = worker;
    mCrew.push_back(std::move(crew));
}
