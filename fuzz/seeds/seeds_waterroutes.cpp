// Seeds of the water-route target: the navigation tests' routes, a ferry's
// route and a neighbour boat's of equal length, and a route the traffic
// simulator's writer packs into runs of steps.
#include "VQMAutomata/tests/Watercraft/WaterNavigationWorld.h"
#include "VQMSim/Traffic/cVQMCompressedRouteWriter.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <vector>

namespace seeds_waterroutes
{
namespace
{
std::vector<uint8> Joined(std::vector<uint8> ferry, const std::vector<uint8>& neighbour)
{
    ferry.insert(ferry.end(), neighbour.begin(), neighbour.end());
    return ferry;
}

// A run of steps east from the terminal, then south to the city's edge.
std::vector<uint8> WrittenRoute(int fromX, int toX, int z)
{
    std::vector<uint8> route;
    uint32 travelTypes = 0;
    cVQMCompressedRouteWriter writer(route, travelTypes);
    auto add = [&](int x, int cellZ)
    {
        cVQMCompressedRouteWriter::tNode node;
        node.x = int16(x), node.z = int16(cellZ);
        node.writtenX = uint8(x), node.writtenZ = uint8(cellZ);
        writer.Add(node);
    };
    for (int x = fromX; x <= toX; ++x)
        add(x, z);
    for (int cellZ = z + 1; cellZ < cBoatWorld::kCells; ++cellZ)
        add(toX, cellZ);
    writer.Finish();
    return route;
}
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    folder.Write("terminal-and-neighbour",
                 Joined(CellRoute({{5, 8}, {6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 8}, {11, 8}}),
                        CellRoute({{10, 10}, {11, 10}, {12, 250}, {13, 10}, {14, 10}, {15, 10}, {16, 10}})));
    folder.Write("cell-off-the-map",
                 Joined(CellRoute({{5, 8}, {6, 8}, {7, 8}, {8, 8}, {200, 8}, {9, 8}}),
                        CellRoute({{40, 8}, {41, 8}, {42, 8}, {43, 8}, {44, 8}, {45, 8}})));
    const std::vector<uint8> east = WrittenRoute(5, 20, 8);
    folder.Write("written-runs", Joined(east, east));
    folder.Write("written-across-the-dam", Joined(WrittenRoute(5, 40, 8), WrittenRoute(5, 40, 8)));
}
} // namespace seeds_waterroutes

QM_FUZZ_SEEDS_ENTRY(waterroutes)
