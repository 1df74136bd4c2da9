/*
 * Checks the bit arithmetic of the edge masks and the agreement between the per-type tables and
 * the type flags. Both tests walk small tables or loops, so a network type out of step with its
 * flag or placement exemplar shows up as a failed index.
 */
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

#include <gtest/gtest.h>

TEST(NetworkTypes, EdgeMasksReadEachEdgeByte)
{
    struct Case
    {
        uint32 edgeWord, active, activeNoGroup, grouped;
    };
    // Byte n of the word belongs to edge n, which sets bit n of the masks: 0x00020002 fills bytes
    // 0 and 2 and gives 0b0101.
    const Case cases[] = {
        {0x00020002, 0b0101, 0b0101, 0},
        {0x04040404, 0b1111, 0, 0b1111},
        {0x00000301, 0b0011, 0b0011, 0},
        {0xF8F8F8F8, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(nVQMNetworks::ActiveEdges(c.edgeWord), c.active) << std::hex << c.edgeWord;
        EXPECT_EQ(nVQMNetworks::ActiveEdgesNoGroup(c.edgeWord), c.activeNoGroup) << std::hex << c.edgeWord;
        EXPECT_EQ(nVQMNetworks::GroupedEdges(c.edgeWord), c.grouped) << std::hex << c.edgeWord;
    }
}

TEST(NetworkTypes, TablesAgreeWithTheTypeMasks)
{
    for (int type = 0; type < kNetworkTypeCount; ++type)
        EXPECT_EQ(kFlagForNetworkType[type], 1u << type);
    EXPECT_EQ(kNetworkTypeToNeighborConnectionType[cIVQMNetworkManager::kStreet],
              kNetworkTypeToNeighborConnectionType[cIVQMNetworkManager::kOneWayRoad]);
    // Only the power line tool has no placement exemplar and no transit.
    for (int type = 0; type < kNetworkTypeCount; ++type)
        EXPECT_EQ(kNetworkPlacementExemplarIDs[type] == 0, type == cIVQMNetworkManager::kPowerLine);
    EXPECT_EQ(kNetworkMaskAllTypes, (1u << kNetworkTypeCount) - 1);
    EXPECT_EQ(kNetworkMaskVisibleTraffic, kNetworkMaskSurfaceTransport | kFlagForNetworkType[7]);
}
