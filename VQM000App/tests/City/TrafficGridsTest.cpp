/*
 * Checks that the class registry can make the traffic simulator and that its Init creates the
 * grids with the expected instance IDs and sizes. The sizes follow from the city's cells and each
 * grid's tract size, and after Shutdown the getters tried give null.
 */
#include "VQM000App/tests/City/TrafficGridRegistry.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

namespace
{
// A failed assertion on a null grid leaves only this function, so the test still checks the other
// grids.
template <class T>
void ExpectGrid(cIVQMSimGrid<T>* grid, uint32 instance, int tractSize, int countX, int countZ)
{
    ASSERT_NE(grid, nullptr) << std::hex << instance;
    EXPECT_EQ(grid->GetInstanceID(), instance);
    EXPECT_EQ(grid->GetTractSize(), tractSize) << std::hex << instance;
    EXPECT_EQ(grid->GetTractCountX(), countX) << std::hex << instance;
    EXPECT_EQ(grid->GetTractCountZ(), countZ) << std::hex << instance;
}
} // namespace

TEST(TrafficGrids, TheClassTableMakesTheSimulatorAndInitMakesEveryGrid)
{
    // Declared first and so destroyed last: the simulator reference below is released before the
    // registry shuts down.
    const cTrafficGridRegistry registry;
    // The sides differ so that swapped axes show. Tracts of one cell give 16 by 12, tracts of four
    // cells 16 / 4 = 4 by 12 / 4 = 3.
    const cTrafficGridCity city(16, 12);

    cJXAutoRefCount<cIVQMTrafficSimulator> made;
    ASSERT_TRUE(ZADID()->GetClassObject(cVQMTrafficSimulator::kCLSID, cIVQMTrafficSimulator::kIID,
                                        made.AsPPVoidParam()));
    auto* traffic = dynamic_cast<cVQMTrafficSimulator*>(static_cast<cIVQMTrafficSimulator*>(made));
    ASSERT_NE(traffic, nullptr);
    ASSERT_TRUE(traffic->Init());

    ExpectGrid(traffic->GetAirPollutingTrafficMap(), 0x89D5C3A2, 1, 16, 12);
    ExpectGrid(traffic->GetTrafficVolumeMap(), 0x69D5C3AC, 1, 16, 12);
    ExpectGrid(traffic->GetCommercialTrafficMap(), 0xCABD2925, 4, 4, 3);
    ExpectGrid(traffic->GetRoadLoadMap(), 0xCABD2926, 4, 4, 3);
    ExpectGrid(traffic->GetTripMap(), 0x69D5C3B5, 1, 16, 12);
    ExpectGrid(traffic->GetTripLengthMap(), 0x69D5C3BF, 1, 16, 12);
    // The transit grids have consecutive instance IDs, one for each network number.
    for (uint32 network = 0; network < cVQMTrafficSimulator::kTransitNetworks; ++network)
        ExpectGrid(traffic->GetTransitNetworkTrafficMap(network), 0x69D5C3E0 + network, 1, 16, 12);
    ExpectGrid(traffic->GetUnusedFloatMap(), 0x69D5C3FA, 1, 16, 12);
    ExpectGrid(traffic->GetCongestionMap(), 0x69D5C402, 1, 16, 12);
    ExpectGrid(traffic->GetCongestionRatioMap(), 0x69D5C40E, 1, 16, 12);
    ExpectGrid(traffic->GetSwitchEntryMap(), 0x69D5C424, 1, 16, 12);
    ExpectGrid(traffic->GetTransitSwitchMap(), 0x69D5C42D, 1, 16, 12);

    ASSERT_TRUE(traffic->Shutdown());
    EXPECT_EQ(traffic->GetCongestionMap(), nullptr);
    EXPECT_EQ(traffic->GetTripMap(), nullptr);
    cVQMTrafficSimulator::ResetStatics();
}
