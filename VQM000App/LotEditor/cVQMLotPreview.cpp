/*
 * Builds the edited lot for real in the city's corner so that it can be seen in 3D. Prepare shapes
 * the ground: it clears and zones the corner, then sets its heights. Refresh then replaces what
 * stands there, laying the roads first and the lot inside them. The road tool is the only state
 * kept between calls; TakeRoadTool must have succeeded before Refresh, or no ring is laid. City
 * services may be missing, and a step whose service is null is skipped.
 */
#include "VQM000App/LotEditor/cVQMLotPreview.h"

#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
// The ramp falls this far per unit of the slope's tangent over its 25 steps.
constexpr float kRampLength = 400.0f;
// Rows 0 to 25 make 25 steps, each falling 400 / 25 = 16 m times the slope's tangent.
constexpr int kRampSteps = 25;
// The network tool flag that lays the preview's roads.
constexpr uint32 kRoadFlags = 9;
// The lot faces +z, onto the ring's far road.
constexpr int kLotFacing = 2;

VQMCellRegion<int> CornerRegion(int cells)
{
    VQMCellRegion<int> region;
    region.SetRectInclusion({0, 0, cells, cells}, true);
    return region;
}
} // namespace

cVQMLotPreview::cVQMLotPreview() = default;
cVQMLotPreview::~cVQMLotPreview() = default;

cJXAutoRefCount<cIVQMNetworkTool> cVQMLotPreview::TakeNetworkTool(uint32 type)
{
    cJXAutoRefCount<cIVQMNetworkTool> tool;
    if (cIVQMNetworkManager* networks = WL::NetworkManager())
    {
        // A new tool comes with the reference the holder takes over.
        cIVQMNetworkTool* made = networks->GetNetworkTool(type, true);
        // The holder takes its own reference before Release gives up the one that came with the
        // call. The other way round, the count could reach zero while the tool is still needed.
        tool = made;
        if (made)
        {
            made->Release();
            made->Init();
        }
    }
    return tool;
}

bool cVQMLotPreview::TakeRoadTool()
{
    // A tool already held is kept, so repeated calls do not fetch another.
    if (!mpRoadTool)
        mpRoadTool = TakeNetworkTool(cIVQMNetworkManager::kRoad);
    return mpRoadTool != nullptr;
}

void cVQMLotPreview::ReleaseTools()
{
    // Shutdown has to run while the reference is still held. The destructor does not call this
    // method, so the owner must do it. A second call does nothing, and TakeRoadTool can fetch a
    // new tool afterwards.
    if (mpRoadTool)
        mpRoadTool->Shutdown();
    mpRoadTool = nullptr;
}

float cVQMLotPreview::RowAltitude(int row, float plateau, float seaLevel, uint32 slopeDegrees)
{
    if (slopeDegrees == 0)
        return plateau;
    const float drop = kRampLength * std::tan(float(slopeDegrees) * kDegreesToRadians);
    float top = plateau;
    // If the foot of the ramp would lie below the sea, the whole ramp is lifted until its foot
    // stands 16 m above it. At 45 degrees the drop is 400: with plateau 300 and sea level 250, top
    // becomes 250 + 16 + 400 = 666 and row 25 gets 266.
    if (top - drop < seaLevel)
        top = seaLevel + kPlateauRise + drop;
    return top - float(row) * drop / float(kRampSteps);
}

void cVQMLotPreview::ClearCorner(int cells)
{
    if (WL::spDemolition)
        WL::spDemolition->DemolishRegion(true, CornerRegion(cells), cIVQMDemolition::kPrivilegeSystem,
                                         kDemolishFlags, false, nullptr, nullptr, nullptr, nullptr, 0, 0);
    if (WL::spLotManager)
        WL::spLotManager->DeleteLots(0, 0, cells, cells);
}

void cVQMLotPreview::Prepare(uint32 slopeDegrees)
{
    VQMCellRegion<int> region = CornerRegion(kCornerCells);
    if (WL::spDemolition)
        WL::spDemolition->DemolishRegion(true, region, cIVQMDemolition::kPrivilegeSystem, kDemolishFlags,
                                         false, nullptr, nullptr, nullptr, nullptr, 0, 0);
    if (WL::spZoneManager)
        WL::spZoneManager->PlaceZone(region, kPreviewZone, true, true, false, true, false, nullptr, nullptr,
                                     nullptr);
    cITRNTerrain* terrain = WL::Terrain();
    // Without terrain the corner is still cleared and zoned, only not reshaped.
    if (!terrain)
        return;
    const float seaLevel = terrain->GetSeaLevel();
    // Starting from sea level puts the plateau at least 16 m above the water even where the ground
    // lies below it. The search must finish before the first height is written, and it reads
    // vertices 0 to 27, beyond the 0 to 25 that are set.
    float highest = seaLevel;
    for (int x = 0; x <= kCornerCells + 1; ++x)
        for (int z = 0; z <= kCornerCells + 1; ++z)
            highest = std::max(highest, terrain->GetAltitudeAtVertex(x, z));
    const float plateau = highest + kPlateauRise;
    // x is the ramp's row, so heights are equal along z. The last x is 25, which is where the full
    // drop is reached.
    for (int x = 0; x <= kCornerCells - 1; ++x)
        for (int z = 0; z <= kCornerCells - 1; ++z)
            terrain->SetAltitudeAtVertex(x, z, RowAltitude(x, plateau, seaLevel, slopeDegrees));
    // Redisplayed once, after all the heights are in.
    terrain->RedisplayTerrain(true, true, VQMRect<int>{0, 0, kCornerCells, kCornerCells}, 0);
}

void cVQMLotPreview::LookAtLot(const cIVQMLotConfiguration* configuration)
{
    int cx = 3;
    int cz = 3;
    if (configuration)
    {
        uint32 width = 0;
        uint32 depth = 0;
        configuration->GetSize(width, depth);
        // Halves are cut to whole cells: a width of 4 gives cx = 4, which is 64 m, and a width of
        // 3 gives 3. The target's height is read from the terrain at that vertex.
        cx = int(width / 2) + 2;
        cz = int(depth / 2) + 2;
    }
    cITRNTerrain* terrain = WL::Terrain();
    cIVQMCameraControl* camera = WL::spRenderer ? WL::spRenderer->GetCameraControl() : nullptr;
    if (!terrain || !camera)
        return;
    camera->SetViewTargetPosition(
        cQ3DVector3{16.0f * float(cx), terrain->GetAltitudeAtVertex(cx, cz), 16.0f * float(cz)});
}

void cVQMLotPreview::LayRoadRing(int width, int depth)
{
    if (!mpRoadTool)
        return;
    // The lot fills cells 1 to width and 1 to depth, so the ring runs through cell 0 and the cell
    // just past each far side. A 3 by 2 lot gets roads along x = 0 and 4 and z = 0 and 3, the runs
    // meeting in the corner cells.
    const int far = width + 1;
    const int bottom = depth + 1;
    const int runs[][4] = {
        {0, 0, far, 0}, {0, 0, 0, bottom}, {0, bottom, far, bottom}, {far, 0, far, bottom}};
    for (const auto& run : runs)
        mpRoadTool->PlaceNetworkOccupants(run[0], run[1], run[2], run[3], kRoadFlags, mpRoadTool, true, -1);
}

void cVQMLotPreview::Refresh(cIVQMLotConfiguration* configuration, uint32 slopeDegrees, uint8 condition,
                             uint32 previewBuilding)
{
    // Clearing comes before the null check, so a null configuration leaves the corner empty.
    ClearCorner(kCornerCells);
    if (!configuration)
        return;
    uint32 width = 0;
    uint32 depth = 0;
    configuration->GetSize(width, depth);
    if (slopeDegrees == 0)
        LayRoadRing(int(width), int(depth));
    cIVQMLot* lot = nullptr;
    // When no lot can be made, the corner stays cleared, with any road ring already laid.
    if (!WL::spLotManager ||
        !WL::spLotManager->CreateLotIfPossible(kLotCell, kLotCell, int(width), int(depth), kLotFacing, lot,
                                               true, configuration->IsCompatibleWithWater(), configuration) ||
        !lot)
        return;
    cJXAutoRefCount<cIVQMLot> held;
    held = lot;
    // The holder has its own reference by now, which keeps the lot alive to the end of the
    // function.
    lot->Release();
    cIVQMLotDeveloper* developer =
        WL::spBuildingDevelopmentSim ? WL::spBuildingDevelopmentSim->GetLotDeveloper() : nullptr;
    if (developer)
        developer->ConstructDefaultLot(lot, configuration, previewBuilding, false);
    // Set last, and also when there was no developer to build on the lot.
    lot->SetCondition(cIVQMLot::BuildingCondition(condition));
}
