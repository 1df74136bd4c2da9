#include "Platform/StarterData/Transport/GameDataNetworkPlacement.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"
#include "Platform/StarterData/Transport/GameDataUndergroundNetworks.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Underground/cVQMUndergroundNetworkTool.h"

namespace GameDataFolder
{
namespace
{
using cNetworks = cIVQMNetworkManager;

constexpr uint32 kMaxSlopeProperty = 0x879D12E7;
constexpr uint32 kSmoothnessProperty = 0x07B36C71;
constexpr uint32 kGroundRaiseProperty = 0xC7B36CA4;
constexpr uint32 kGroundLowerProperty = 0xC7B36CA5;
constexpr uint32 kExistingCornerToleranceProperty = 0xC804DD86;
constexpr uint32 kPlaneToleranceProperty = 0xC804DD89;
constexpr uint32 kNewCornerToleranceProperty = 0xC804DD93;
constexpr uint32 kCostPerCellProperty = 0x4A2D49B9;
constexpr uint32 kTerrainCostPerMetreProperty = 0x6A2D49F4;
constexpr uint32 kCrewLeadVehicleProperty = 0x4A271248;
constexpr uint32 kCrewTrailingVehicleProperty = 0x4A27124F;

const tNetworkPlacement kPlacements[] = {
    {cNetworks::kRoad, 0x0781214F, kRoadCostPerCell},
    {cNetworks::kRail, 0x0814E612, kRailCostPerCell},
    {cNetworks::kHighway, 0xA8433F6B, kHighwayCostPerCell},
    {cNetworks::kStreet, kStreetPlacementID, kStreetCostPerCell},
    {cNetworks::kPipe, 0x095117DB, kPipeCostPerCell},
    {cNetworks::kAvenue, 0x2B730A17, kAvenueCostPerCell},
    {cNetworks::kSubway, 0x0A367CA7, kSubwayCostPerCell},
};

// How the roads meet the generated hills: new corners may leave the ground
// by a few metres so a piece can lie level across a slope, the run may bend
// gently from cell to cell, and the ground is graded up or down to meet it.
// Trains climb and bend more gently still.
constexpr float kRoadSlopeDegrees = 45.0f;
constexpr float kRoadSmoothnessDegrees = 15.0f;
constexpr float kRailSlopeDegrees = 20.0f;
constexpr float kRailSmoothnessDegrees = 10.0f;
constexpr float kGroundRaiseAndLower = 20.0f;
constexpr float kNewCornerTolerance = 4.0f;
constexpr float kPlaneTolerance = 1.0f;
constexpr float kExistingCornerTolerance = 1.0f;

bool IsUnderground(uint32 type)
{
    return type == cNetworks::kPipe || type == cNetworks::kSubway;
}

void AddGrading(cKZResExemplar& record, float slope, float smoothness)
{
    AddFloats(record, kMaxSlopeProperty, {slope});
    AddFloats(record, kSmoothnessProperty, {smoothness});
    AddFloats(record, kGroundRaiseProperty, {kGroundRaiseAndLower});
    AddFloats(record, kGroundLowerProperty, {kGroundRaiseAndLower});
    AddFloats(record, kExistingCornerToleranceProperty, {kExistingCornerTolerance});
    AddFloats(record, kPlaneToleranceProperty, {kPlaneTolerance});
    AddFloats(record, kNewCornerToleranceProperty, {kNewCornerTolerance});
}

// Pipes and subways lie at one depth, their floor and their bodies alike,
// and follow the ground above them as steeply as it goes. They never shape
// the ground, so the depth costs nothing as a change of height would.
void AddDepth(cKZResExemplar& record)
{
    AddFloats(record, kTerrainCostPerMetreProperty, {0.0f});
    using cTool = cVQMUndergroundNetworkTool;
    AddFloats(record, cTool::kNetworkDepthProperty, {kUndergroundDepth});
    AddFloats(record, cTool::kPieceDepthProperty, {kUndergroundDepth});
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(), cTool::kUsePieceDepthProperty, false);
    AddFloats(record, cTool::kPieceIntersectionHeightProperty, {0.0f});
}

void FillPlacement(cKZResExemplar& record, const tNetworkPlacement& placement)
{
    const bool rail = placement.type == cNetworks::kRail;
    AddGrading(record, rail ? kRailSlopeDegrees : kRoadSlopeDegrees,
               rail ? kRailSmoothnessDegrees : kRoadSmoothnessDegrees);
    record.AddProperty(kCostPerCellProperty, placement.costPerCell, false);
    if (IsUnderground(placement.type))
        AddDepth(record);
    // The crews that build long drags drive the folder's crew vehicle; the
    // zone developer lays its streets without one.
    else if (placement.type != cNetworks::kStreet)
    {
        record.AddProperty(kCrewLeadVehicleProperty, kCrewVehicleModelInstance, false);
        record.AddProperty(kCrewTrailingVehicleProperty, kCrewVehicleModelInstance, false);
    }
}
} // namespace

std::span<const tNetworkPlacement> NetworkPlacements()
{
    return kPlacements;
}

bool WriteNetworkPlacement(cPackageWriter& package)
{
    for (const tNetworkPlacement& placement : kPlacements)
        if (!package.Exemplar({cIKZResExemplar::kType, kNetworkPlacementGroup, placement.instance},
                              [&placement](cKZResExemplar& record) { FillPlacement(record, placement); }))
            return false;
    return true;
}
} // namespace GameDataFolder
