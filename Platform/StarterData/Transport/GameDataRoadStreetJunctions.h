#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// Where a street meets a road: the two-type solutions of the multi-type ini
// that give such a cell the road piece of all the edges the two networks
// cross there (a T, a cross, or a corner or straight where a road ends at
// a street), so that traffic passes between them. The cell keeps the road's
// edges; the street's are those the road does not already cross.
namespace GameDataFolder
{
// The "RoadStreetIntersectionSolutions" section: one entry for every road
// edge set and every non-empty set of further street edges.
std::string RoadStreetIntersectionSolutionsText();
} // namespace GameDataFolder
