/*
 * Drives the power simulator's grid cycle over a faked city and checks what it lights, counts,
 * posts and trades. A test places plants and consumers, sends the message that starts the grid,
 * then calls DoIdle five times, which takes a dirty grid from rest back to rest. It then reads the
 * simulator's totals, the powered cells and the messages kept by the fake server. A second fixture
 * adds neighbours whose deals import or export power at the west edge. The cell boxes passed
 * around are inclusive at both ends, so a plant at (2, 2, 3, 3) covers four cells.
 */
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Power/PowerFixture.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"

#include <random>
#include <set>

namespace
{
using PowerSim = cVQMPowerSimulator;

// Radiation that a failing plant adds, as the pollution simulator is asked.
class cRadiationLog : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    // The position is dropped, so a test can check how much radiation was added and how often, but
    // not where.
    void AddRadiationToCity(const float*, float amount, float radius) override
    {
        mAdded.push_back({amount, radius});
    }
    std::vector<std::pair<float, float>> mAdded;
};
} // namespace

// The grid cycle over a 64-cell city whose plants are funded in full and in
// full condition.
class PowerCycle : public PowerTest
{
protected:
    // The order matters: the base SetUp nulls the global budget pointer while entering the world,
    // so the budget simulator has to be published after it, and before Start() runs Init.
    void SetUp() override
    {
        // Has to precede the base SetUp, which copies mCells into the city's cell counts; set
        // later, the city would keep its 32 cells a side.
        mCells = 64;
        PowerTest::SetUp();
        mBudget = new cVQMBudgetSimulator();
        mBudget->AddRef();
        WL::spBudgetSim = mBudget;
        WL::spPollutionSim = &mPollution;
        Start();
        mSimulator->mpSupplyGrid = new cTestTractGrid<uint8>(mCells, mCells, 1);
        mSimulator->mpSupplyGrid->AddRef();
    }
    // The simulator goes first, while the budget and pollution pointers it may still use are
    // valid. PowerTest::TearDown drops mSimulator once more, so Drop must accept a simulator that
    // is already gone.
    void TearDown() override
    {
        Drop(mSimulator);
        WL::spBudgetSim = nullptr;
        WL::spPollutionSim = nullptr;
        // Gives back the reference taken in SetUp, once the global pointer no longer leads here.
        static_cast<cIVQMBudgetSimulator*>(mBudget)->Release();
        PowerTest::TearDown();
    }
    // Builds a generator that consumes nothing. The curve of 0 to 1 and the budget department and
    // purpose are what give it full condition and funding; without them the expected outputs, such
    // as 100 for a capacity of 100, would not be a plain sum of capacities.
    cPowerBuilding& Plant(int x1, int z1, int x2, int z2, uint32 capacity,
                          uint32 source = cIVQMPowerSimulator::kCoal)
    {
        cPowerBuilding& plant = Make<cPowerBuilding>(x1, z1, x2, z2, 0, capacity, source);
        cKZPropertyHolder* holder = &plant.mProperties;
        cKZPropertyHelp::SetPropertyValue(holder, PowerSim::kPropConditionCurve,
                                          std::vector<float>{0.0f, 1.0f});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemDepartment,
                                          std::vector<uint32>{PowerSim::kDepartmentID});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropItemPurpose,
                                          std::vector<uint32>{PowerSim::kGenerationPurpose});
        // Inserted last, so that the properties are complete by the time the simulator first meets
        // the plant.
        Insert(&plant);
        return plant;
    }
    // A one-cell building. Its capacity of 0 means that no capacity property is written, so it
    // differs from a plant by a missing property and not by a zero one.
    cPowerBuilding& Consumer(int x, int z, uint32 consumption)
    {
        cPowerBuilding& consumer = Make<cPowerBuilding>(x, z, x, z, consumption, 0);
        Insert(&consumer);
        return consumer;
    }
    void StartGrid() { Send(PowerSim::kMsgRegionalConnectionsCreated, nullptr); }
    // Runs the steps of one cycle from rest back to rest.
    void RunCycle()
    {
        // Five steps complete a cycle only if the simulator is dirty and the grid has been
        // started. A clean city stays at rest and passes the assertion too, so a test that wants
        // another cycle must first make the simulator dirty.
        for (int step = 0; step < 5; ++step)
            mSimulator->DoIdle(0);
        ASSERT_EQ(mSimulator->mnCycleState, PowerSim::kCycleRest);
    }
    // Starts from -1, which no test expects, so a lookup that leaves the value untouched cannot
    // pass for a delivery of 0.
    int32 Delivered(cPowerBuilding& plant) const
    {
        int32 delivered = -1;
        cKZPropertyHelp::GetPropertyValue(&plant.mProperties, PowerSim::kPropDelivered, delivered);
        return delivered;
    }

    cVQMBudgetSimulator* mBudget = nullptr;
    cRadiationLog mPollution;
};

TEST_F(PowerCycle, NothingRunsBeforeTheGridIsStartedAndARestingCityPostsNothing)
{
    Plant(2, 2, 3, 3, 100);
    Consumer(5, 5, 10);
    // One step more than a full cycle needs, so a cycle that began without the start message would
    // show. The dirty flag must survive these steps, or the later StartGrid would have nothing to
    // work on.
    for (int step = 0; step < 6; ++step)
        mSimulator->DoIdle(0);
    EXPECT_EQ(mSimulator->mnCycleState, PowerSim::kCycleRest);
    EXPECT_TRUE(mSimulator->mbDirty);
    EXPECT_FALSE(mSimulator->IsPowered(5, 5));
    EXPECT_TRUE(mServer.mPosted.empty());

    StartGrid();
    RunCycle();
    EXPECT_TRUE(mSimulator->IsPowered(5, 5));
    // The first cycle posts its own messages; they are cleared so that the ten steps that follow
    // are judged alone.
    mServer.mPosted.clear();
    mServer.mData1.clear();
    for (int step = 0; step < 10; ++step)
        mSimulator->DoIdle(0);
    EXPECT_EQ(mSimulator->mnCycleState, PowerSim::kCycleRest);
    EXPECT_TRUE(mServer.mPosted.empty());
}

// Both plants and the consumer at (6, 6) form one island, while (40, 40) lies out of reach. Demand
// is 30 and not 60, so it leaves out the consumer that no plant reaches, though that one still
// counts as unpowered.
TEST_F(PowerCycle, APlantLightsOnlyItsIslandAndASecondPlantThereFloodsNoSecondTime)
{
    cPowerBuilding& first = Plant(2, 2, 3, 3, 100);
    cPowerBuilding& second = Plant(2, 8, 3, 9, 100);
    Consumer(6, 6, 30);
    Consumer(40, 40, 30);
    StartGrid();
    RunCycle();
    EXPECT_TRUE(mSimulator->IsPowered(6, 6));
    EXPECT_FALSE(mSimulator->IsPowered(40, 40));
    // Ten cells from the far consumer and further from everything else, so no building's wires
    // extend to it.
    EXPECT_FALSE(mSimulator->IsWired(40, 30));
    EXPECT_EQ(mSimulator->GetMonthlyProduction(), 200);
    EXPECT_EQ(mSimulator->GetMonthlyDemand(), 30);
    EXPECT_EQ(mSimulator->GetPoweredConsumerCount(), 1);
    EXPECT_EQ(mSimulator->GetUnpoweredConsumerCount(), 1);
    // The island uses what its consumers need, shared by the plants' output.
    EXPECT_EQ(mSimulator->GetMonthlyConsumption(), 30);
    // Each plant delivers its share of the use by output: 30 * 100 / 200 = 15. A second flood from
    // the other plant would count the consumer twice and upset these figures.
    EXPECT_EQ(Delivered(first), 15);
    EXPECT_EQ(Delivered(second), 15);
    EXPECT_EQ(mSimulator->mpSupplyGrid->GetCellValue(6, 6), PowerSim::kSupplyPowered);
}

// A capacity of 100 offers 110 once the margin is added. The demands of 100 + 10 and 101 + 10 sit
// on either side of that limit, and since both consumers share a block they are lit or darkened
// together.
TEST_F(PowerCycle, ABlockIsLitWhileTheSupplyWithItsMarginCoversItsDemand)
{
    struct Case
    {
        uint32 demand;
        bool lit;
    };
    for (const Case& c : {Case{110, true}, Case{111, false}})
    {
        SCOPED_TRACE(c.demand);
        Restart();
        Plant(2, 2, 3, 3, 100);
        // Two consumers in the same block.
        Consumer(5, 5, c.demand - 10);
        Consumer(6, 5, 10);
        StartGrid();
        RunCycle();
        EXPECT_EQ(mSimulator->IsPowered(5, 5), c.lit);
        EXPECT_EQ(mSimulator->IsPowered(6, 5), c.lit);
        // The plant's own block is wired and in the flood, but shares the
        // fate of the budget.
        EXPECT_EQ(mSimulator->GetPoweredConsumerCount(), c.lit ? 2 : 0);
        // Use is capped by supply, not summed over the lit blocks: min(110, 110) and min(111, 110)
        // are both 110, even where nothing is lit.
        EXPECT_EQ(mSimulator->GetMonthlyConsumption(), 110);
    }
}

// Blocks are 8 cells a side, so the consumers fall in blocks (3, 3), (3, 4) and (4, 3). Two of
// them take 100 of the 110 on offer, and the 10 left over cannot light the third.
TEST_F(PowerCycle, AShortGridDarkensWholeBlocksAndWhichOnesChangesFromCycleToCycle)
{
    Plant(30, 30, 31, 31, 100);
    // Three blocks of demand 50 each: the supply of 110 lights two.
    const std::pair<int, int> consumers[] = {{28, 28}, {28, 35}, {35, 28}};
    for (const auto& [x, z] : consumers)
        Consumer(x, z, 50);
    StartGrid();
    std::set<std::pair<int, int>> darkened;
    for (int cycle = 0; cycle < 12; ++cycle)
    {
        // Nothing in the city changes between cycles, so without this the simulator would stay at
        // rest and the first result would be read twelve times.
        mSimulator->mbDirty = true;
        RunCycle();
        int lit = 0;
        for (const auto& [x, z] : consumers)
        {
            const bool powered = mSimulator->IsPowered(x, z);
            lit += powered ? 1 : 0;
            // The whole block shares the consumer's fate.
            EXPECT_EQ(mSimulator->IsPowered(x + 1, z), powered);
            if (!powered)
                darkened.insert({x, z});
        }
        EXPECT_EQ(lit, 2);
        EXPECT_EQ(mSimulator->GetPoweredConsumerCount(), 2);
        // The demand of 150 is capped at the supply of 110, although the two lit blocks need just
        // 100.
        EXPECT_EQ(mSimulator->GetMonthlyConsumption(), 110);
    }
    // Compares the blocks darkened over the twelve cycles; a fixed order of service would leave a
    // single entry here.
    EXPECT_GT(darkened.size(), 1u);
}

// The block message carries its cell rectangle as x1, z1, x2, z2 with the far corner included, so
// the first block of 8 cells reads 0, 0, 7, 7.
TEST_F(PowerCycle, EachChangedBlockIsAnnouncedAndTheCycleEndsWithTheSupplyMessage)
{
    Plant(2, 2, 3, 3, 100);
    Consumer(5, 5, 10);
    StartGrid();
    RunCycle();
    const std::vector<cIHBMessage2Standard*> blocks = mServer.Posted(PowerSim::kMsgBlockPowerChanged);
    // Has to stop the test when the list is empty, since blocks[0] is read below.
    ASSERT_FALSE(blocks.empty());
    // The plant and the consumer share the first block; its wires reach no
    // further than cell 7.
    EXPECT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->GetData1(), 0u);
    EXPECT_EQ(blocks[0]->GetData2(), 0u);
    EXPECT_EQ(blocks[0]->GetData3(), 7u);
    EXPECT_EQ(blocks[0]->GetData4(), 7u);
    EXPECT_EQ(mServer.Posted(PowerSim::kMsgPoweredLotsChanged).size(), 1u);
    const auto ends = mServer.Posted(PowerSim::kMsgCommoditySupplyChanged);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->GetData1(), PowerSim::kCommodityPower);
}

TEST_F(PowerCycle, APlantWhoseBoxReachesPastTheCityStillFeedsItsGrid)
{
    cPowerBuilding& plant = Plant(0, 0, 1, 1, 100);
    // The box is moved after Insert, so insertion saw it inside the city and the cycle then meets
    // a negative edge. The plant's cells stay (0, 0, 1, 1), because GetBoundingCityCells answers
    // from mCells and not from the box.
    plant.mMin[0] = plant.mMin[2] = -40.0f;
    Consumer(4, 4, 10);
    StartGrid();
    RunCycle();
    EXPECT_TRUE(mSimulator->IsPowered(4, 4));
    EXPECT_EQ(mSimulator->GetMonthlyProduction(), 100);
}

// A worn plant without a failure cause is merely distressed and stays standing; one with a cause
// is demolished. Radiation needs a radius above zero as well, which the coal case lacks, and the
// failure message goes out for the nuclear plant alone.
TEST_F(PowerCycle, WornPlantsAreDistressedOrFailByTheirCause)
{
    struct Case
    {
        const char* name;
        uint32 cause;
        uint32 source;
        float radius;
        bool demolished;
        bool announced;
    };
    const Case cases[] = {
        {"no cause", 0, cIVQMPowerSimulator::kNuclear, 3.0f, false, false},
        {"coal", 7, cIVQMPowerSimulator::kCoal, 0.0f, true, false},
        {"nuclear", 7, cIVQMPowerSimulator::kNuclear, 3.0f, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Restart itself does not clear the server's posted messages. The one case that expects a
        // nuclear failure message comes last, so the counts before it can be 0.
        Restart();
        mPollution.mAdded.clear();
        cPowerBuilding& plant = Plant(2, 2, 3, 3, 100, c.source);
        // Wear of 98.5 with a rate of 1.0 leaves the plant one month short of distress or failure,
        // so a single ageing pass decides the case.
        cKZPropertyHelp::SetPropertyValue(&plant.mProperties, PowerSim::kPropWear, 98.5f);
        cKZPropertyHelp::SetPropertyValue(&plant.mProperties, PowerSim::kPropWearRate, 1.0f);
        cKZPropertyHelp::SetPropertyValue(&plant.mProperties, PowerSim::kPropFailureCause, c.cause);
        cKZPropertyHelp::SetPropertyValue(&plant.mProperties, PowerSim::kPropRadiationAmount, 500.0f);
        cKZPropertyHelp::SetPropertyValue(&plant.mProperties, PowerSim::kPropRadiationRadius, c.radius);
        // Keeps the condition it is given as a number. It starts at 0, which is also what the
        // demolished cases expect, so 2 can come only from the simulator marking a distressed
        // plant.
        class cConditionLot : public cPowerLot
        {
        public:
            using cPowerLot::cPowerLot;
            void SetCondition(BuildingCondition condition) override { mCondition = condition; }
            int mCondition = 0;
        } lot({2, 2, 3, 3}, false);
        mLots.mLots = {{&plant, &lot}};
        StartGrid();
        // The month must come before the cycle: it requests the ageing, and the cycle carries it
        // out.
        mSimulator->DoMonthlySimulation();
        RunCycle();
        EXPECT_EQ(mSimulator->GetDistressedPowerPlantCount(), c.demolished ? 0 : 1);
        EXPECT_EQ(lot.mCondition, c.demolished ? 0 : 2);
        EXPECT_EQ(mDemolition.mLots.size(), c.demolished ? 1u : 0u);
        if (c.demolished)
        {
            // The cause is combined with fixed flag bits, so cause 7 arrives as 7 | 0x300 = 0x307,
            // in a single demolition call.
            EXPECT_EQ(mDemolition.mFlags, std::vector<uint32>{c.cause | 0x300});
        }
        EXPECT_EQ(mPollution.mAdded.size(), c.demolished && c.radius > 0.0f ? 1u : 0u);
        EXPECT_EQ(mServer.Posted(PowerSim::kMsgNuclearPlantFailed).size(), c.announced ? 1u : 0u);
        // The lot is a local of this pass, so the entry has to go before it is destroyed, or the
        // next Restart would tear down with a dangling pointer in the list.
        mLots.mLots.clear();
    }
}

TEST_F(PowerCycle, PoleDistressFollowsTheDepartmentsFunding)
{
    // One pole to a cell, row by row: 1000 poles fill rows 0 to 14 and 40 cells of row 15.
    for (int i = 0; i < 1000; ++i)
    {
        cPowerPole& pole = Make<cPowerPole>(i % 64, i / 64);
        Insert(&pole);
    }
    struct Case
    {
        float funding;
        float change;
    };
    // Full funding lowers distress slowly, 0.8 holds it, and none raises it four times as fast.
    // From 0.5 the unfunded case reaches 0.52, which makes 520 of the 1000 poles distressed.
    for (const Case& c : {Case{1.0f, -0.005f}, Case{0.8f, 0.0f}, Case{0.0f, 0.02f}})
    {
        mSimulator->mfPoleDistress = 0.5f;
        mSimulator->ApplyPoleFunding(c.funding);
        EXPECT_NEAR(mSimulator->mfPoleDistress, 0.5f + c.change, 1e-6f) << c.funding;
        // Uses the same float product and truncation as the expected count, so rounding of the
        // share cannot make the two differ by one.
        EXPECT_EQ(mSimulator->mnDistressedPoleCount, uint32(1000.0f * mSimulator->mfPoleDistress));
    }
}

TEST_F(PowerCycle, TheMonthAdvancesTheSlotAndAgesThePlantsInTheNextCycle)
{
    // The last month slot, so the advance has to wrap to 0. The dirty flag is cleared next to
    // prove that the message sets it.
    mSimulator->mnMonthIndex = 11;
    mSimulator->mbDirty = false;
    Send(cVQMSimulator::kMsgNewMonth, nullptr);
    EXPECT_EQ(mSimulator->mnMonthIndex, 0);
    EXPECT_TRUE(mSimulator->mbDirty);
    EXPECT_TRUE(mSimulator->mbAgePlants);
    // The city's initialisation starts the grid of a city that has no
    // regional city; one founded on a tile waits for its connections.
    EXPECT_FALSE(mSimulator->mbGridActive);
    // The same message is sent twice: with a regional city behind the app it must leave the grid
    // inactive, and with no app it must start it.
    cJXAutoRefCount<cTestRegionalCity> tile(new cTestRegionalCity);
    cNullVQMApp app;
    app.mpRegionalCity = tile;
    WL::spVQM = &app;
    Send(PowerSim::kMsgCityInitialized, nullptr);
    // The app is a local, so the global pointer must not outlive this test; clearing it also sets
    // up the second message.
    WL::spVQM = nullptr;
    EXPECT_FALSE(mSimulator->mbGridActive);
    Send(PowerSim::kMsgCityInitialized, nullptr);
    EXPECT_TRUE(mSimulator->mbGridActive);
    // Here day messages move the cycle on instead of idle calls. By state 2 the ageing request has
    // been consumed.
    for (int step = 0; step < 3; ++step)
        Send(cVQMSimulator::kMsgNewDay, nullptr);
    EXPECT_EQ(mSimulator->mnCycleState, 2u);
    EXPECT_FALSE(mSimulator->mbAgePlants);
}

// Growth against a plain model: each pass every cell takes in its row
// neighbours inside the mask, then its column neighbours.
TEST_F(PowerCycle, FloodsGrowInsideTheWiresPassByPassWithoutWrapping)
{
    constexpr int kSide = 64;
    using Cells = std::vector<std::vector<bool>>;
    // The fixed seed gives the same masks, seeds and pass counts on each run, so a failing trial
    // can be repeated.
    std::mt19937 random(7);
    for (int trial = 0; trial < 20; ++trial)
    {
        Cells mask(kSide, std::vector<bool>(kSide)), model = mask;
        // One bit per cell, 64 * 64 / 32 = 128 words. Cell (33, 1) has index 97 and so is bit 1 of
        // word 3.
        cTestPowerSimulator::tBitmap maskMap(kSide * kSide / 32), selection(kSide * kSide / 32);
        const auto set = [](cTestPowerSimulator::tBitmap& map, int x, int z)
        { map[size_t(z * kSide + x) / 32] |= 1u << (z * kSide + x) % 32; };
        // Trial 0 wires every cell, leaving nothing but the map's edges to stop growth; the others
        // leave out about a quarter.
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                if (trial == 0 || random() % 4 != 0)
                {
                    mask[size_t(z)][size_t(x)] = true;
                    set(maskMap, x, z);
                }
        // Seeds at the ends of rows, where a wrap would show.
        const int seedX = trial % 2 ? kSide - 1 : 0, seedZ = int(random() % kSide);
        // The seed is selected even where the mask has no wire: a selected cell stays selected,
        // and the mask limits just the cells taken in.
        model[size_t(seedZ)][size_t(seedX)] = true;
        set(selection, seedX, seedZ);
        const int passes = int(random() % 12) + 1;
        for (int pass = 0; pass < passes; ++pass)
        {
            // Separate copies keep each half step to one cell, while the column step reads the row
            // step's result and so reaches diagonals. On a full mask one pass from (0, 10) fills x
            // 0 to 1 and z 9 to 11.
            Cells across = model;
            for (int z = 0; z < kSide; ++z)
                for (int x = 0; x < kSide; ++x)
                    across[size_t(z)][size_t(x)] =
                        model[size_t(z)][size_t(x)] ||
                        (mask[size_t(z)][size_t(x)] && ((x > 0 && model[size_t(z)][size_t(x - 1)]) ||
                                                        (x + 1 < kSide && model[size_t(z)][size_t(x + 1)])));
            model = across;
            for (int z = 0; z < kSide; ++z)
                for (int x = 0; x < kSide; ++x)
                    model[size_t(z)][size_t(x)] =
                        across[size_t(z)][size_t(x)] ||
                        (mask[size_t(z)][size_t(x)] && ((z > 0 && across[size_t(z - 1)][size_t(x)]) ||
                                                        (z + 1 < kSide && across[size_t(z + 1)][size_t(x)])));
        }
        // Half-open range of rows that hold selected cells. It starts as the seed's row, and
        // MapGrow has to widen it over the rows it grows into, as the check on z below demands.
        int first = seedZ, end = seedZ + 1;
        cTestPowerSimulator::MapGrow(selection, maskMap, kSide, passes, first, end);
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
            {
                const bool grown = (selection[size_t(z * kSide + x) / 32] >> (z * kSide + x) % 32 & 1) != 0;
                ASSERT_EQ(grown, model[size_t(z)][size_t(x)])
                    << "trial " << trial << " cell " << x << ", " << z;
                if (grown)
                {
                    EXPECT_TRUE(z >= first && z < end) << z;
                }
            }
    }
}

TEST_F(PowerCycle, ZonedLandReachedByAPlantReadsPoweredAfterOneCycle)
{
    Plant(10, 10, 11, 11, 100);
    // A zoned strip from the plant's reach to well beyond it, and one apart.
    for (int x = 14; x < 40; ++x)
        mCity.mZones.mZones[{x, 12}] = 1;
    mCity.mZones.mZones[{50, 50}] = 1;
    // The zones are written straight into the fake, so the simulator has to be told of each cell
    // by hand.
    for (const auto& [cell, zone] : mCity.mZones.mZones)
        mSimulator->CellChanged({cell.first, cell.second, cell.first, cell.second});
    StartGrid();
    RunCycle();
    for (int x = 14; x < 40; ++x)
        EXPECT_EQ(mSimulator->GetSupplyValue(x, 12), 1u) << x;
    // Wired but without supply, which the powered grid shows as a state of its own, apart from the
    // powered cells of the strip.
    EXPECT_EQ(mSimulator->GetSupplyValue(50, 50), 0u);
    EXPECT_TRUE(mSimulator->IsWired(50, 50));
    EXPECT_EQ(mSimulator->GetPoweredGrid()->GetCellValue(39, 12), PowerSim::kSupplyPowered);
    EXPECT_EQ(mSimulator->GetPoweredGrid()->GetCellValue(50, 50), PowerSim::kSupplyWired);
}

// Neighbours beyond the city's west edge, each with a power line that
// reaches cell (0, z) and active on their side, and deals with them.
class PowerDeals : public PowerCycle
{
protected:
    // Entering the world leaves the global neighbour pointer null, so the fake is handed to the
    // simulator directly. Restart runs this again, since each new simulator needs the pointer too.
    void SetUp() override
    {
        PowerCycle::SetUp();
        mSimulator->mpNeighborsSimulator = &mNeighbors;
    }
    // Posted messages may keep the simulator past the neighbours.
    void TearDown() override
    {
        // Done before the base TearDown drops the simulator, while mSimulator can still be
        // reached.
        if (mSimulator)
            mSimulator->mpNeighborsSimulator = nullptr;
        PowerCycle::TearDown();
    }
    cFakeNeighborDeal& Deal(uint32 type, int32 amount, int z)
    {
        return mNeighbors.AddNeighborWithDeal(type, amount, PowerSim::kPowerConnectionType, z);
    }
    // Uses the type that the simulator itself posts at the end of a cycle; what sets this message
    // apart is the deal attached to it.
    void SendDealChange(cFakeNeighborDeal& deal)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(PowerSim::kMsgCommoditySupplyChanged);
        message->SetIHBUnknown(&deal);
        mSimulator->DoMessage(message);
    }

    cFakeNeighborsSimulator mNeighbors;
};

// No plant stands in the city, so the deal is the sole source. Of the 80 on offer the consumer
// uses 50, and that is what is imported and recorded on the deal.
TEST_F(PowerDeals, BoughtPowerFloodsFromItsConnectionAndOnlyWhatIsUsedIsImported)
{
    Consumer(0, 5, 50);
    cFakeNeighborDeal& deal = Deal(cIVQMNeighborDeal::kBuyPower, 80, 5);
    StartGrid();
    // A new deal starts a cycle, as a changed one does.
    SendDealChange(deal);
    EXPECT_TRUE(mSimulator->mbDirty);
    RunCycle();
    EXPECT_TRUE(mSimulator->IsPowered(0, 5));
    EXPECT_EQ(mSimulator->GetMonthlyImport(), 50);
    EXPECT_EQ(deal.mnUsed, 50);
    EXPECT_EQ(deal.mFlags, 0u);
    EXPECT_EQ(mNeighbors.mnDirtyMarks, 1);

    // With the neighbour's side of the line dead nothing comes.
    mNeighbors.mOtherSides.front().mActive = 0;
    // Changing the fake's connection tells the simulator nothing; this message makes it dirty, or
    // RunCycle would stay at rest and show the old import.
    SendDealChange(deal);
    RunCycle();
    EXPECT_FALSE(mSimulator->IsPowered(0, 5));
    EXPECT_EQ(mSimulator->GetMonthlyImport(), 0);
    EXPECT_EQ(deal.mnUsed, 0);
}

// Of 110, a first sale of 40 and a second of 10 leave 60, enough for the consumer's 50. A sale of
// 100 leaves 10 for the second buyer and nothing for the city. A sale of 110 leaves the second
// buyer short, and its deal is flagged.
TEST_F(PowerDeals, SalesAreServedBeforeTheCitysConsumersAndThoseLeftWithoutPowerAreFlagged)
{
    struct Case
    {
        int32 firstSale;
        bool consumerLit;
        bool secondFlagged;
    };
    // A plant of 100 offers 110; the consumer needs 50, the second buyer 10.
    for (const Case& c : {Case{40, true, false}, Case{100, false, false}, Case{110, false, true}})
    {
        SCOPED_TRACE(c.firstSale);
        Restart();
        // Restart empties the managers of the world but not the neighbours, so the deals of the
        // previous case have to be removed here.
        mNeighbors.mDeals.clear();
        mNeighbors.mConnections.clear();
        mNeighbors.mOtherSides.clear();
        Plant(0, 2, 1, 3, 100);
        Consumer(3, 2, 50);
        cFakeNeighborDeal& first = Deal(cIVQMNeighborDeal::kSellPower, c.firstSale, 2);
        cFakeNeighborDeal& second = Deal(cIVQMNeighborDeal::kSellPower, 10, 3);
        StartGrid();
        RunCycle();
        EXPECT_EQ(mSimulator->IsPowered(3, 2), c.consumerLit);
        EXPECT_EQ(first.mnUsed, c.firstSale);
        EXPECT_EQ(first.mFlags, 0u);
        EXPECT_EQ(second.mFlags == cIVQMNeighborDeal::kOverCapacity, c.secondFlagged);
        EXPECT_EQ(mSimulator->GetMonthlyExport(), c.firstSale + second.mnUsed);
    }
}
