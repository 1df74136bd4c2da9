/*
 * Runs the lot iteration on a city without lots: it must report success and leave the callback's
 * counter at zero.
 */
#include "VQMNetworks/tests/NetworkLotWorld.h"

#include <gtest/gtest.h>

namespace
{
using NetworkLotManager = NetworkLotWorld;

bool CountLot(uint32, uint32, cIVQMNetworkLot*, void* data)
{
    ++*static_cast<int*>(data);
    return true;
}
} // namespace

TEST_F(NetworkLotManager, VisitsNoLotsInAnEmptyCity)
{
    int visits = 0;
    EXPECT_TRUE(mManager->IterateAllNetworkLots(CountLot, &visits));
    EXPECT_EQ(visits, 0);
}
