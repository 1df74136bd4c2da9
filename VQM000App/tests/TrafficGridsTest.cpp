/*
 * Checks that the traffic simulator can be made through the class registry and that its Init makes
 * grids with the expected instance IDs, tract sizes and tract counts. A small director filled from
 * the game's class table is joined to a test framework, so that the simulator and the grid classes
 * can both be found there. After Shutdown the getters must give null again.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/VQMClassTables.h"
#include "VQM000App/cIVQMSimGrid.h"
#include "VQMLib/WLAccessors.h"
#include "VQMLib/tests/SizedCity.h"
#include "VQMSim/cVQMTrafficSimulator.h"

#include <gtest/gtest.h>

namespace
{
// The traffic simulator and the grids, made from the game's class table.
class cTrafficGridDirector : public cJXCOMDllDirector
{
public:
    cTrafficGridDirector()
    {
        // The grid classes are taken as one range of IDs, from the uint8 grid to the double grid
        // with both ends included, so a grid class numbered outside it would not be registered.
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.classID == cVQMTrafficSimulator::kCLSID ||
                (entry.classID >= kVQMSimGridClassID<uint8> && entry.classID <= kVQMSimGridClassID<double>))
                AddCls(entry.classID, entry.creator);
    }
    uint32 GetDirectorID() const override { return 0x7EA7F1C0; }
};

// No traffic network: the stand-in would be called.
class cTrafficGridCity : public cSizedCity
{
public:
    // The sides differ so that exchanged X and Z counts would show.
    cTrafficGridCity() : cSizedCity(16, 12) {}
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
};

// The registry with the director joined; the registry shuts down first so
// that no later test reaches this test's director through it.
struct cTrafficGridRegistry
{
    // Runs after the members are built, so the director is already joined when the registry
    // initialises.
    cTrafficGridRegistry() { framework->GetCOMObject()->RealInit(); }
    ~cTrafficGridRegistry() { framework->GetCOMObject()->RealShutdown(); }

    TestFramework framework;
    cTrafficGridDirector director;
    cJoinedDirector joined{&director};
};

template <class T>
void ExpectGrid(cIVQMSimGrid<T>* grid, uint32 instance, int tractSize, int countX, int countZ)
{
    // Leaves this helper before a null grid is used; the calling test still goes on to the next
    // grid.
    ASSERT_NE(grid, nullptr) << std::hex << instance;
    EXPECT_EQ(grid->GetInstanceID(), instance);
    EXPECT_EQ(grid->GetTractSize(), tractSize) << std::hex << instance;
    EXPECT_EQ(grid->GetTractCountX(), countX) << std::hex << instance;
    EXPECT_EQ(grid->GetTractCountZ(), countZ) << std::hex << instance;
}
} // namespace

TEST(TrafficGrids, TheClassTableMakesTheSimulatorAndInitMakesEveryGrid)
{
    const cTrafficGridRegistry registry;
    const cTrafficGridCity city;

    cJXAutoRefCount<cIVQMTrafficSimulator> made;
    ASSERT_TRUE(ZADID()->GetClassObject(cVQMTrafficSimulator::kCLSID, cIVQMTrafficSimulator::kIID,
                                        made.AsPPVoidParam()));
    // The map getters are called on the class itself, and the cast also proves which class the
    // table made.
    auto* traffic = dynamic_cast<cVQMTrafficSimulator*>(static_cast<cIVQMTrafficSimulator*>(made));
    ASSERT_NE(traffic, nullptr);
    ASSERT_TRUE(traffic->Init());

    ExpectGrid(traffic->GetAirPollutingTrafficMap(), 0x89D5C3A2, 1, 16, 12);
    ExpectGrid(traffic->GetTrafficVolumeMap(), 0x69D5C3AC, 1, 16, 12);
    // Four cells to a tract side turn 16 by 12 cells into 16 / 4 = 4 by 12 / 4 = 3 tracts.
    ExpectGrid(traffic->GetCommercialTrafficMap(), 0xCABD2925, 4, 4, 3);
    ExpectGrid(traffic->GetRoadLoadMap(), 0xCABD2926, 4, 4, 3);
    ExpectGrid(traffic->GetTripMap(), 0x69D5C3B5, 1, 16, 12);
    ExpectGrid(traffic->GetTripLengthMap(), 0x69D5C3BF, 1, 16, 12);
    // These grids have consecutive instance IDs, starting at 0x69D5C3E0 for network 0.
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
