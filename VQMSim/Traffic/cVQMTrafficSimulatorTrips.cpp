#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"

// Making path finders, and whether a cell of the ring leaves the map.

bool cVQMTrafficSimulator::CreatePathFinder(cIVQMPathFinder** out)
{
    if (!out)
        return false;
    auto* finder = new cVQMPathFinder(this);
    finder->AddRef();
    finder->Init();
    *out = finder;
    return true;
}

bool cVQMTrafficSimulator::HasMapExit(int x, int z) const
{
    int innerX = 0, innerZ = 0;
    const int edge = GetNeighborConnectionInnerCell(x, z, innerX, innerZ);
    if (edge < 0 || !mpPathNodeInfo)
        return false;
    // Bit (4 a + edge) for any entry a: some travel type leaves over the edge.
    const uint16 exits = uint16(0x1111u << edge);
    for (const uint16 connections : mpPathNodeInfo[PathNodeIndex(innerX, innerZ)].mConnections)
        if (connections & exits)
            return true;
    const size_t index = size_t((edge & 1) ? x : z);
    return (mNeighborConnections[size_t(edge)][index].mConnectionTypes & (1u << kFerryConnectionType)) != 0;
}
