#include "VQMLib/Utility/cVQMCompressedRouteReader.h"
#include "VQMSim/Traffic/cVQMCompressedRouteWriter.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{
using RouteNode = cVQMCompressedRouteWriter::tNode;
using RouteCell = cVQMCompressedRouteReader::UncompressedData;

RouteNode At(int16 x, int16 z, uint8 travelType = 1)
{
    return {x, z, travelType, uint8(x), uint8(z), false};
}

std::vector<uint8> Written(const std::vector<RouteNode>& nodes, uint32* used = nullptr)
{
    std::vector<uint8> route = {0xEE};
    uint32 mask = 0xFFFFFFFF;
    cVQMCompressedRouteWriter writer(route, mask);
    for (const RouteNode& node : nodes)
        writer.Add(node);
    writer.Finish();
    if (used)
        *used = mask;
    return route;
}

std::vector<RouteCell> Read(const std::vector<uint8>& route)
{
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    std::vector<RouteCell> cells;
    RouteCell cell;
    while (reader.GetNext(cell) && cells.size() < 100000)
        cells.push_back(cell);
    return cells;
}

// x, z, entry, exit, travel type, next travel type.
using Seen = std::tuple<int, int, int, int, int, int>;
std::vector<Seen> Summary(const std::vector<RouteCell>& cells)
{
    std::vector<Seen> seen;
    for (const RouteCell& cell : cells)
        seen.emplace_back(cell.x, cell.z, cell.entryEdge, cell.exitEdge, cell.travelType,
                          cell.nextTravelType);
    return seen;
}
} // namespace

TEST(CompressedRoute, AOneNodeRouteIsItsHeadAndReadsAsOneCellWithoutAnExit)
{
    uint32 used = 0;
    const std::vector<uint8> route = Written({At(5, 9, 3)}, &used);
    EXPECT_EQ(route, (std::vector<uint8>{3, 5, 9}));
    EXPECT_EQ(used, 1u << 3);
    EXPECT_EQ(Summary(Read(route)), (std::vector<Seen>{{5, 9, 255, 255, 3, 3}}));
}

TEST(CompressedRoute, RunsHoldAtMost255StepsFourToAByte)
{
    std::vector<RouteNode> nodes;
    for (int16 x = 0; x <= 200; ++x)
        nodes.push_back(At(x, 0));
    for (int16 z = 1; z <= 100; ++z)
        nodes.push_back(At(200, z));
    const std::vector<uint8> route = Written(nodes);
    // 300 steps: a run of 255 (64 bytes) and one of 45 (12 bytes).
    ASSERT_EQ(route.size(), 3u + 2 + 64 + 2 + 12);
    EXPECT_EQ(route[3], 0x41);
    EXPECT_EQ(route[4], 255);
    EXPECT_EQ(route[3 + 2 + 64], 0x41);
    EXPECT_EQ(route[3 + 2 + 64 + 1], 45);
    const std::vector<RouteCell> cells = Read(route);
    ASSERT_EQ(cells.size(), nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(std::tie(cells[i].x, cells[i].z), std::tie(nodes[i].x, nodes[i].z)) << i;

    // A count that is a multiple of four fills its bytes exactly.
    EXPECT_EQ(Written({At(0, 0), At(1, 0), At(2, 0), At(3, 0), At(4, 0)}).size(), 3u + 2 + 1);
}

TEST(CompressedRoute, StepsJumpsAndTravelTypeChangesReadBackWithTheirEdges)
{
    RouteNode outside = At(-1, 4, 2);
    outside.writtenX = 0;
    outside.flagsJumpsFromIt = true;
    uint32 used = 0;
    const std::vector<uint8> route = Written(
        {
            At(3, 3, 1), At(4, 3, 1), At(4, 4, 2), // a step, then a step in a new travel type
            At(4, 4, 5),                           // a change in place: a jump to the same cell
            At(9, 4, 5),                           // a tunnel: a jump along x
            outside,                               // a jump to the ring, written as its inner cell
            At(0, 8, 2),                           // a jump from the ring: flagged
        },
        &used);
    EXPECT_EQ(used, (1u << 1) | (1u << 2) | (1u << 5));
    const std::vector<Seen> expected = {
        {3, 3, 255, 2, 1, 1}, {4, 3, 0, 3, 1, 2}, {4, 4, 1, 3, 2, 5},   {4, 4, 1, 2, 5, 5},
        {9, 4, 0, 0, 5, 2},   {0, 4, 2, 3, 2, 2}, {0, 8, 1, 255, 2, 2},
    };
    const std::vector<RouteCell> cells = Read(route);
    EXPECT_EQ(Summary(cells), expected);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[6].jumpFlag, 1) << "a jump from the ring is flagged";
    EXPECT_EQ(cells[5].jumpFlag, 0);
    EXPECT_FALSE(cells[3].reachedByStep);
    EXPECT_TRUE(cells[2].reachedByStep);
}

TEST(CompressedRoute, HandWrittenBytesReadCellByCell)
{
    const std::vector<uint8> route = {0x01, 5, 7, 0x41, 3, 0x26};
    const std::vector<Seen> expected = {
        {5, 7, 255, 2, 1, 1}, {6, 7, 0, 1, 1, 1}, {6, 6, 3, 2, 1, 1}, {7, 6, 0, 255, 1, 1}};
    EXPECT_EQ(Summary(Read(route)), expected);

    // A jump of one cell along x says nothing of its edges, and the cell it
    // reaches keeps the entry edge it came in by.
    const std::vector<Seen> sideways = {{5, 7, 255, 255, 1, 1}, {6, 7, 255, 255, 1, 1}};
    EXPECT_EQ(Summary(Read({0x01, 5, 7, 0x01, 6, 7})), sideways);

    // A flagged jump marks the cell it lands on, not the steps after it.
    const std::vector<RouteCell> landed = Read({0x01, 5, 7, 0x81, 9, 7, 0x41, 1, 0x02});
    ASSERT_EQ(landed.size(), 3u);
    EXPECT_EQ(landed[1].jumpFlag, 1);
    EXPECT_EQ(landed[2].jumpFlag, 0);
}

TEST(CompressedRoute, ADamagedRouteYieldsTheCellsItHoldsAndStops)
{
    const std::vector<uint8> whole = {0x01, 5, 7, 0x41, 9, 0xAA, 0xAA, 0x02, 40, 41};
    for (size_t length = 0; length < whole.size(); ++length)
    {
        const std::vector<uint8> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        const std::vector<RouteCell> cells = Read(cut);
        EXPECT_LE(cells.size(), 12u) << length;
        EXPECT_EQ(cells.empty(), length < 3) << length;
        if (!cells.empty())
        {
            EXPECT_EQ(cells.back().exitEdge, 255) << length;
        }
    }
    // A run of no steps ends the route.
    EXPECT_EQ(Read({0x01, 5, 7, 0x41, 0, 0x02, 40, 41}).size(), 1u);
    cVQMCompressedRouteReader unbound;
    RouteCell cell;
    EXPECT_FALSE(unbound.GetNext(cell));
    unbound.SetData(nullptr);
    EXPECT_FALSE(unbound.GetNext(cell));
}
