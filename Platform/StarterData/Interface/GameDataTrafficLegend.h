#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <span>
#include <string>

// The traffic query's legend: which of each trip's two ways its routes
// follow, a box for every kind of traveller and the ferries, ticked at
// first, and a button that folds it to a small one bringing it back. The
// tool takes both windows out of the layout's root and places them at the
// view's top right.
namespace GameDataFolder
{
constexpr uint32 kTrafficLegendLayout = 0xABB0120F;
constexpr uint32 kTrafficLegendRootID = 0x6BB92BCB;
constexpr uint32 kTrafficLegendID = 0x0BB0F5E7;
constexpr uint32 kTrafficLegendMinimizedID = 0x6BB92BCA;
constexpr uint32 kTrafficLegendMinimizeButton = 0xEBB91356;
constexpr uint32 kTrafficLegendRestoreButton = 0x4BB92C1F;
constexpr uint32 kTrafficLegendFirstRouteToggle = 0xABB0F65F;
constexpr uint32 kTrafficLegendSecondRouteToggle = 0xEBB0F666;

std::span<const uint32> TrafficLegendBoxes();
cJXRect TrafficLegendArea();
std::string TrafficLegendLayoutText();
bool WriteTrafficLegend(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
