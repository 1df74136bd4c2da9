// Arbitrary bytes as a compact route read cell by cell, which must stop
// within the bytes it was given; and as a walk of steps, jumps and changes
// of travel type written as a route and read back, which must give the walk's
// cells and travel types in order.
#include "VQMSim/Traffic/VQMRouteEdges.h"
#include "VQMSim/Traffic/cVQMCompressedRouteReader.h"
#include "VQMSim/Traffic/cVQMCompressedRouteWriter.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <vector>

namespace
{
using Node = cVQMCompressedRouteWriter::tNode;
using Cell = cVQMCompressedRouteReader::UncompressedData;

void ReadAsRoute(const uint8_t* data, size_t size)
{
    const std::vector<uint8> route(data, data + size);
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    Cell cell;
    size_t cells = 0;
    while (reader.GetNext(cell))
        FuzzRequire(++cells <= 1 + 4 * size);
}

// Each byte a move: a step by its low two bits, a jump to the cell of the
// next two bytes when bit 7 is set, and a new travel type (bits 2 to 5) when
// bit 6 is set. Cells stay within 0 to 255, as a route's written cells do.
std::vector<Node> Walk(const uint8_t* data, size_t size)
{
    std::vector<Node> nodes = {{128, 128, 1, 128, 128, false}};
    for (size_t i = 0; i < size; ++i)
    {
        Node next = nodes.back();
        const uint8 move = data[i];
        if (move & 0x40)
            next.travelType = uint8((move >> 2) & 0x0F);
        if ((move & 0x80) && i + 2 < size)
        {
            next.x = data[++i];
            next.z = data[++i];
        }
        else if (!(move & 0x40))
        {
            next.x = int16(next.x + kDX[move & 3]);
            next.z = int16(next.z + kDZ[move & 3]);
            if (next.x < 0 || next.x > 255 || next.z < 0 || next.z > 255)
                continue;
        }
        next.writtenX = uint8(next.x);
        next.writtenZ = uint8(next.z);
        nodes.push_back(next);
    }
    return nodes;
}

void WriteAndReadBack(const uint8_t* data, size_t size)
{
    const std::vector<Node> nodes = Walk(data, size);
    std::vector<uint8> route;
    uint32 used = 0;
    cVQMCompressedRouteWriter writer(route, used);
    for (const Node& node : nodes)
        writer.Add(node);
    writer.Finish();
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    Cell cell;
    for (const Node& node : nodes)
    {
        FuzzRequire(reader.GetNext(cell));
        FuzzRequire(cell.x == node.x && cell.z == node.z && cell.travelType == node.travelType);
        FuzzRequire((used >> node.travelType) & 1);
    }
    FuzzRequire(!reader.GetNext(cell));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadAsRoute(data, size);
    WriteAndReadBack(data, size);
    return 0;
}
