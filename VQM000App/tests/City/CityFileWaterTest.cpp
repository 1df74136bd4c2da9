/*
 * Runs the real plumbing and flammability simulators in a small test city, checks what they work
 * out, then saves, reopens and saves the city again to see that their state survives. Time moves
 * only when a helper hands a clock message to a simulator; what the simulators post goes out
 * through HandToFurtherListeners, which also counts finished water cycles. The flammability
 * fixture builds on the water one, because its expected values depend on which cells a water cycle
 * has reached. The town therefore has to be built and a water cycle run before either test reads
 * results.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Water/cTRNSurfaceWater.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/PipeRow.h"
#include "VQM000App/tests/City/PoweredAnimationFixture.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <algorithm>

namespace
{
// A pumping station beside a pond, pipes from it along a row of the real
// occupant manager, and buildings on the real lot manager's lots that take
// water, with the real plumbing simulator. The surface water is real, so
// ground lowered under the sea is water. No lot developer raises a station
// yet, so it is placed by hand on a lot of its own.
class WateredCityTest : public PoweredAnimationTest
{
protected:
    using WaterSim = cVQMPlumbingSimulator;
    static constexpr int kPipeRow = 20;
    static constexpr int kStationColumn = 12;
    static constexpr int kPipeEnd = 30;
    // The pond's vertices: its cells end west of the station's.
    static constexpr VQMRect<int> kPondVertices{9, 18, kStationColumn - 1, 22};
    // Rectangles of cells include both ends, so this is the single cell 12,20. The pipe row starts
    // on the same cell, which puts station and first pipe together.
    static constexpr VQMRect<int> kStationCells{kStationColumn, kPipeRow, kStationColumn, kPipeRow};
    // Beside the pipes on either side, and far out of the water's reach.
    static constexpr VQMRect<int> kNearLots[] = {{20, kPipeRow + 1, 21, kPipeRow + 2},
                                                 {28, kPipeRow - 2, 29, kPipeRow - 1}};
    static constexpr VQMRect<int> kFarLot{50, 50, 51, 51};

    void SetUp() override
    {
        // The flag and the set of real classes are filled in before the base SetUp, which is where
        // the city gets set up; later changes would come too late for it.
        cGroundDirector::sbWater = true;
        mAlsoReal.insert({WaterSim::kCLSID, cTRNSurfaceWater::kClassID});
        PoweredAnimationTest::SetUp();
    }
    void TearDown() override
    {
        PoweredAnimationTest::TearDown();
        // The flag is static and outlives the fixture, so it is cleared for the tests that follow,
        // after the base has taken the city down.
        cGroundDirector::sbWater = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        const uint32 type = message->GetType();
        mCyclesDone += type == WaterSim::kMsgWaterCycleDone ? 1 : 0;
        // The simulator is handed just the types on its own subscription list, as it would get
        // them from a message server.
        if (std::find(WaterSim::kSubscribedMessages.begin(), WaterSim::kSubscribedMessages.end(), type) !=
            WaterSim::kSubscribedMessages.end())
            Hand(City()->GetPlumbingSimulator(), message);
    }

    cIVQMPlumbingSimulator* Plumbing() { return City()->GetPlumbingSimulator(); }

    void DigPond()
    {
        cITRNTerrain* terrain = City()->GetTerrain();
        VQMRect<int> vertices = kPondVertices;
        // The height is taken relative to the sea, so the ground ends up under water whatever
        // level the terrain uses.
        terrain->SetAltitude(vertices, terrain->GetSeaLevel() - 2.0f, false, 0);
    }
    // A station that draws from water near it, on an empty lot that needs
    // no power.
    void BuildStation()
    {
        ASSERT_NE(MakeLot(kStationCells), nullptr);
        cTickedBuilding* station = Build(kStationCells, WaterSim::kPropCapacity, 1000);
        cKZPropertyHelp::SetPropertyValue(station->AsPropertyHolder(), WaterSim::kPropSourceType, uint8(0));
    }
    void LayPipes() { LayPipeRow(City()->GetOccupantManager(), kStationColumn, kPipeEnd, kPipeRow); }
    void BuildTown()
    {
        DigPond();
        BuildStation();
        LayPipes();
        for (const VQMRect<int>& lot : kNearLots)
            BuildConsumer(lot, WaterSim::kPropConsumption);
        BuildConsumer(kFarLot, WaterSim::kPropConsumption);
    }
    // Idle time of the clock until the simulator ends a cycle.
    void RunWaterCycle()
    {
        cJXAutoRefCount<cJXMessage2Standard> idle(new cJXMessage2Standard());
        idle->SetType(cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle);
        idle->SetData3(1000);
        const int done = mCyclesDone;
        // The count changes only in HandToFurtherListeners, so each step has to deliver the posts
        // before the loop can see that the cycle ended. The limit of 100 turns a simulator that
        // never finishes into a failure instead of a hang.
        for (int steps = 0; steps < 100 && mCyclesDone == done; ++steps)
        {
            Hand(Plumbing(), idle);
            DeliverPosted();
        }
        ASSERT_GT(mCyclesDone, done) << "the cycle never ended";
    }
    std::vector<cVQMPipeOccupant*> Pipes()
    {
        std::vector<cVQMPipeOccupant*> pipes;
        const int low[2] = {0, kPipeRow}, high[2] = {63, kPipeRow};
        ilist<cIVQMOccupant*> found;
        cIVQMOccupantManager* occupants = City()->GetOccupantManager();
        occupants->GetOccupantsByStandardCityCells(found, low, high, cIVQMOccupant::kTypeNetwork, ~0u);
        // The search is by network type, which other pieces may share, so the cast keeps pipes
        // alone.
        for (cIVQMOccupant* occupant : found)
            if (auto* pipe = dynamic_cast<cVQMPipeOccupant*>(occupant))
                pipes.push_back(pipe);
        // The list's references are given back here, so the returned pointers are borrowed.
        // Callers fetch them afresh after the city is reopened.
        occupants->ReleaseOccupantList(found);
        return pipes;
    }
    // The cells 0 to 39 of the rows within 8 of the pipes: '~' watered.
    std::vector<std::string> WateredRows()
    {
        std::vector<std::string> rows;
        // Gives 17 strings of 40 characters, where string r is row 12 + r and the pipes lie on
        // string 8. The window reaches two rows past the expected six, so water spreading too far
        // would show.
        for (int z = kPipeRow - 8; z <= kPipeRow + 8; ++z)
        {
            std::string row;
            for (int x = 0; x <= 39; ++x)
                row += Plumbing()->IsCellWatered(x, z) ? '~' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    void ExpectLotsWatered()
    {
        for (const VQMRect<int>& lot : kNearLots)
        {
            EXPECT_TRUE(Plumbing()->IsBuildingWatered(BuildingOn(lot))) << lot.x1;
            for (int z = lot.z1; z <= lot.z2; ++z)
                for (int x = lot.x1; x <= lot.x2; ++x)
                    EXPECT_TRUE(Plumbing()->AreWateredBuildingsInCell(x, z)) << x << "," << z;
        }
        EXPECT_FALSE(Plumbing()->IsBuildingWatered(BuildingOn(kFarLot)));
        EXPECT_FALSE(Plumbing()->IsCellWatered(kFarLot.x1, kFarLot.z1));
        const std::vector<cVQMPipeOccupant*> pipes = Pipes();
        EXPECT_EQ(pipes.size(), size_t(kPipeEnd - kStationColumn + 1));
        EXPECT_EQ(Plumbing()->GetNumPipes(), pipes.size());
        for (cVQMPipeOccupant* pipe : pipes)
            EXPECT_TRUE(pipe->IsWatered());
    }

    // Never reset: RunWaterCycle compares it with the value it had on entry.
    int mCyclesDone = 0;
};

TEST_F(WateredCityTest, PipesFromAStationBesideAPondWaterTheLotsAroundThemAndComeBackWatered)
{
    ASSERT_NE(dynamic_cast<WaterSim*>(Plumbing()), nullptr) << "made by class";
    DeliverPosted();
    BuildTown();
    // Cell 11 touches the lowered vertices at column 11, while cell 12 has its corners at columns
    // 12 and 13, which stay dry. The station thus stands on land with water next to it.
    ASSERT_TRUE(City()->GetTerrain()->CellHasWater(kStationColumn - 1, kPipeRow));
    ASSERT_FALSE(City()->GetTerrain()->CellHasWater(kStationColumn, kPipeRow));
    DeliverPosted();
    RunWaterCycle();
    // Six rings around the pipes, the first three of them growing
    // diagonally too.
    const std::vector<std::string> watered = WateredRows();
    // With pipes on columns 12 to 30, six rings reach columns 6 to 36 and rows 14 to 26. Three
    // diagonal rings fill the corners out to three cells; the other three grow straight only, so
    // row 14 is watered just from 9 to 33.
    EXPECT_EQ(watered, (std::vector<std::string>{
                           "........................................",
                           "........................................",
                           ".........~~~~~~~~~~~~~~~~~~~~~~~~~......",
                           "........~~~~~~~~~~~~~~~~~~~~~~~~~~~.....",
                           ".......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~....",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           ".......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~....",
                           "........~~~~~~~~~~~~~~~~~~~~~~~~~~~.....",
                           ".........~~~~~~~~~~~~~~~~~~~~~~~~~......",
                           "........................................",
                           "........................................",
                       }));
    ExpectLotsWatered();

    const auto [first, second] = SaveLoadSave();
    // Without this check the comparison below would also pass if neither save held a record of the
    // simulator.
    EXPECT_TRUE(first.contains({WaterSim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    ForgetPostsOfClosedCity();
    DeliverPosted();
    // Compared before another cycle is run, so a map that only a new cycle would redraw fails
    // here. The cycle after it shows that the reopened simulator can carry on and reach the same
    // result.
    EXPECT_EQ(WateredRows(), watered);
    RunWaterCycle();
    EXPECT_EQ(WateredRows(), watered);
    ExpectLotsWatered();
}

// The real flammability simulator beside the real water: ground out of the
// water's reach burns more readily.
class FlammableCityTest : public WateredCityTest
{
protected:
    using FlammabilitySim = cVQMFlammabilitySimulator;

    void SetUp() override
    {
        cGroundDirector::sbFlammability = true;
        mAlsoReal.insert(FlammabilitySim::kCLSID);
        WateredCityTest::SetUp();
    }
    void TearDown() override
    {
        WateredCityTest::TearDown();
        cGroundDirector::sbFlammability = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        // The base call keeps the water simulator supplied and the cycles counted; without it
        // RunWaterCycle would use up its steps and fail.
        WateredCityTest::HandToFurtherListeners(message);
        if (std::ranges::count(FlammabilitySim::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetFlammabilitySimulator(), message);
    }
    cIVQMSimGrid<uint8>* Published() { return City()->GetFlammabilitySimulator()->GetFlammabilityGrid(); }
    // A cycle's days, every tract published once.
    void RunFlammabilityCycle()
    {
        cJXAutoRefCount<cJXMessage2Standard> day(new cJXMessage2Standard());
        day->SetType(cVQMSimulator::kMsgNewDay);
        // The 42 days go straight to the flammability simulator, so the plumbing simulator sees
        // none of them and the watered cells stay as they were.
        for (int days = 0; days <= 41; ++days)
            Hand(City()->GetFlammabilitySimulator(), day);
    }
};

TEST_F(FlammableCityTest, UnwateredGroundPublishesItsFlammabilityRaisedAndComesBackFromASaveAndReopen)
{
    ASSERT_NE(dynamic_cast<FlammabilitySim*>(City()->GetFlammabilitySimulator()), nullptr) << "made by class";
    // The global pointer and the city's accessor have to lead to the same simulator.
    ASSERT_EQ(WL::spFlammabilitySim, City()->GetFlammabilitySimulator());
    DeliverPosted();
    BuildTown();
    DeliverPosted();
    RunWaterCycle();
    // Cell 22,21 lies one row from the pipes, beside the first near lot; 54,54 is far beyond
    // column 36, where the water ends. Both are clear of the town's lots.
    constexpr VQMRect<int> kWateredCells{22, kPipeRow + 1, 22, kPipeRow + 1}, kDryCells{54, 54, 54, 54};
    ASSERT_TRUE(Plumbing()->IsCellWatered(kWateredCells.x1, kWateredCells.z1));
    ASSERT_FALSE(Plumbing()->IsCellWatered(kDryCells.x1, kDryCells.z1));
    Build(kWateredCells, FlammabilitySim::kPropFlammability, 180);
    Build(kDryCells, FlammabilitySim::kPropFlammability, 180);
    // The season sets the factor: 1 with no ordinance in force.
    cJXAutoRefCount<cJXMessage2Standard> season(new cJXMessage2Standard());
    season->SetType(FlammabilitySim::kMsgSeasonChanged);
    Hand(City()->GetFlammabilitySimulator(), season);
    DeliverPosted();
    RunFlammabilityCycle();
    EXPECT_EQ(Published()->GetTractValue(kWateredCells.x1, kWateredCells.z1), 180);
    // Both buildings have flammability 180. The watered one is published unchanged, the dry one a
    // tenth higher: 180 × 1.1 = 198, which still fits the grid's uint8.
    EXPECT_EQ(Published()->GetTractValue(kDryCells.x1, kDryCells.z1), 198);
    EXPECT_FALSE(City()->GetFlammabilitySimulator()->IsCellFlammable(kDryCells.x1 + 1, kDryCells.z1));

    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({FlammabilitySim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    // No days are run after reopening, so the raised value has to come back with the save.
    EXPECT_EQ(Published()->GetTractValue(kDryCells.x1, kDryCells.z1), 198);
    EXPECT_TRUE(City()->GetFlammabilitySimulator()->IsCellFlammable(kWateredCells.x1, kWateredCells.z1));
}
} // namespace
