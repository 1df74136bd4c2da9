#pragma once
#include "VQM000App/Region/VQMRegionalCityRecord.h"

#include <vector>

// The order in which a city replays the edge connections its neighbours
// added or took away while it was closed: the last change of a cell wins,
// changes run along the edges, and of two neighbouring cells of a network
// two cells wide only the second draws the piece of network at the edge.
namespace nVQMConnectionChanges
{
using tChange = VQMRegionalCityRecord::ConnectionChange;
struct tPlannedChange
{
    tChange change;
    // Draws the stub of network at the edge; else only the connection.
    bool draw = true;
    // Which lane of a wide network the connection stands for.
    bool side = false;
};

// The cells of a side of so many tiles; tile counts come from a file, so the
// count is held to the int range.
int CellCountOf(int32 tiles);
// 0 west, 1 north, 2 east, 3 south, of a cell just outside a city of cellsX
// columns.
int EdgeOf(const tChange& change, int cellsX);
bool OrderAlongEdge(const tChange& first, const tChange& second, int cellsX);
// Highways, avenues and ground highways.
bool IsWideType(uint32 type);
// The changes without the superseded ones, in edge order, with their marks;
// symmetric is the automata's tuning flag for symmetric connections.
std::vector<tPlannedChange> PlanChanges(const std::vector<tChange>& changes, int cellsX, int cellsZ,
                                        bool symmetric);
} // namespace nVQMConnectionChanges
