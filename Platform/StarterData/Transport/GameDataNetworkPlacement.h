#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>

// How each network the menus offer is laid, in the network package: the
// placement exemplar of its type, by which its tool grades the ground, what
// each new cell costs, which vehicle its construction crew drives, and how
// deep pipes and subways lie.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kNetworkPlacementGroup = 0x084344E0;
// What a cell of each network costs (the road's and the street's are in
// GameDataFolder.h).
constexpr uint32 kRailCostPerCell = 20;
constexpr uint32 kAvenueCostPerCell = 25;
constexpr uint32 kHighwayCostPerCell = 40;
constexpr uint32 kPipeCostPerCell = 3;
constexpr uint32 kSubwayCostPerCell = 50;

// The placement exemplar instance and cost per cell of a network type.
struct tNetworkPlacement
{
    uint32 type;
    uint32 instance;
    uint32 costPerCell;
};

// The networks laid by placement exemplars, in network type order.
std::span<const tNetworkPlacement> NetworkPlacements();

// Writes every network's placement exemplar into the open package; false
// when one could not be written.
bool WriteNetworkPlacement(cPackageWriter& package);
} // namespace GameDataFolder
