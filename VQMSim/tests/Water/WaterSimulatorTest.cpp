#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMDisasterManager.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Water/WaterFixture.h"

#include <algorithm>

namespace
{
// A pipe-burst manager that keeps the cells it was asked to start at.
class cBurstManager : public cUncounted<cNullVQMDisasterManager>
{
public:
    bool AttemptDisasterStart(int32 x, int32 z) override
    {
        // Repeats are kept, so the length of the list equals the number of requests, which the
        // repair test compares with the number of burst pipes.
        mStarts.emplace_back(x, z);
        return true;
    }
    std::vector<std::pair<int32, int32>> mStarts;
};

class cBurstLayer : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsADisasterOngoing() override { return false; }
    cIVQMDisasterManager* GetDisasterManager(uint32 id) override
    {
        // Any other id gets null. The manager is a member of the layer, so the pointer is good
        // only while the layer lives.
        return id == cVQMPlumbingSimulator::kPipeBurstDisaster ? &mManager : nullptr;
    }
    cBurstManager mManager;
};

// Sets the type and nothing else, since the type is what the deal test varies.
cJXAutoRefCount<cIVQMNeighborDeal> WaterTestDeal(uint32 type)
{
    cJXAutoRefCount<cIVQMNeighborDeal> deal(new cVQMNeighborDeal());
    deal->SetType(type);
    return deal;
}
} // namespace

TEST_F(WaterTest, InitJoinsTheClockMessagesAndBudgetAndShutdownLeavesThem)
{
    // Compared as a list, so the month, day and idle agents must also be registered in this order.
    // The subscribed messages are compared as a set, where order does not count.
    const std::vector<std::pair<int, uint32>> agents = {
        {cVQMSimulator::kIntervalMonth, cVQMSimulator::kAgentRunsEstablished},
        {cVQMSimulator::kIntervalDay, cVQMSimulator::kAgentRunsEstablished},
        {cVQMSimulator::kIntervalIdle, cVQMSimulator::kAgentRunsEstablished}};
    EXPECT_EQ(mCity.mClock.mAgents, agents);
    EXPECT_EQ(mServer.mSubscribed,
              std::set<uint32>(Sim::kSubscribedMessages.begin(), Sim::kSubscribedMessages.end()));
    cIVQMDepartmentBudget* department = mBudget->GetDepartmentBudget(Sim::kDepartmentID);
    ASSERT_NE(department, nullptr);
    // The simulator keeps the very object the budget hands out, so charges made through one are
    // seen through the other.
    EXPECT_EQ(department, mSimulator->mpDepartment);
    EXPECT_NE(department->GetLineItem(Sim::kPipeLineItem), nullptr);
    EXPECT_EQ(mSimulator->mnCycleState, uint32(Sim::kStateBegin));
    EXPECT_TRUE(mSimulator->mbDirty);

    ASSERT_TRUE(mSimulator->Shutdown());
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mServer.mSubscribed.empty());
}

TEST_F(WaterTest, PipesMarkTheirCellsAndABurstOrRemovalClearsOnlyThePipeBits)
{
    Producer(4, 4, 5, 5, 100);
    Consumer(6, 6, 10);
    // Edges 0b1101 join toward x - 1, x + 1 and z + 1. The cell lies on the producer's lot, so lot
    // and pipe bits have to share one value.
    cTestPipe& pipe = Pipe(5, 5, 0b1101);
    EXPECT_EQ(mSimulator->CellState(5, 5), Sim::kCellProducerLot | Sim::kCellPipe | 0b1101);
    EXPECT_EQ(mSimulator->GetNumPipes(), 1u);
    EXPECT_EQ(pipe.mRefs, 1);
    Pipe(6, 6, 0b0001);
    EXPECT_EQ(mSimulator->CellState(6, 6), Sim::kCellConsumer | Sim::kCellPipe | 0b0001);

    cJXAutoRefCount<cJXMessage2Standard> burst(new cJXMessage2Standard());
    burst->SetType(Sim::kMsgPipeBurst);
    burst->SetData1(5);
    burst->SetData2(5);
    // Inserting the occupants may have set it, so it is cleared to show that the burst itself asks
    // for a new cycle.
    mSimulator->mbDirty = false;
    mSimulator->DoMessage(burst);
    EXPECT_EQ(mSimulator->CellState(5, 5), Sim::kCellProducerLot);
    EXPECT_TRUE(mSimulator->mbDirty);
    // The burst clears the cell but leaves the pipe in the list; a pipe stops being counted when
    // it is removed.
    EXPECT_EQ(mSimulator->GetNumPipes(), 2u);

    Remove(&pipe);
    EXPECT_EQ(mSimulator->GetNumPipes(), 1u);
    EXPECT_EQ(pipe.mRefs, 0);
    // Removing a pipe that is no longer listed must not lower the count a second time or release
    // another reference.
    Remove(&pipe);
    EXPECT_EQ(mSimulator->GetNumPipes(), 1u);
}

TEST_F(WaterTest, APiecePlacedOnlyAsATestChangesNoCellAndNoCount)
{
    cTestPipe& preview = Pipe(3, 3, 0b1111, Sim::kNetworkFlagTest);
    EXPECT_EQ(mSimulator->CellState(3, 3), 0);
    EXPECT_EQ(mSimulator->GetNumPipes(), 0u);
    EXPECT_EQ(preview.mRefs, 0);
    // A real pipe now shares the preview's cell. Removing the preview must leave that pipe's bits
    // and count alone.
    Pipe(3, 3, 0b0100);
    Remove(&preview);
    EXPECT_EQ(mSimulator->CellState(3, 3), Sim::kCellPipe | 0b0100);
    EXPECT_EQ(mSimulator->GetNumPipes(), 1u);
}

TEST_F(WaterTest, PipesAreChargedOnTheirLineRoundedToEven)
{
    cIVQMLineItem* line = mSimulator->mpDepartment->GetLineItem(Sim::kPipeLineItem);
    ASSERT_NE(line, nullptr);
    // Set before any pipe is laid. Three pipes cost 4.5, which rounds to the even 4 where rounding
    // halves up would give 5; four cost exactly 6.
    mSimulator->mfPipeUnitCost = 1.5f;
    PipeRow(0, 2, 0);
    EXPECT_EQ(line->GetFullExpenses(), 4);
    cTestPipe& fourth = Pipe(3, 0, 0);
    EXPECT_EQ(line->GetFullExpenses(), 6);
    Remove(&fourth);
    EXPECT_EQ(line->GetFullExpenses(), 4);
}

TEST_F(WaterTest, ConsumersSharingACellKeepItsBitUntilTheLastLeaves)
{
    cWaterBuilding& first = Consumer(7, 7, 10);
    cWaterBuilding& second = Consumer(7, 7, 25);
    EXPECT_EQ(mSimulator->GetWaterDemand(), 35u);
    Remove(&first);
    // The occupant manager's list is edited by hand, so when the second consumer leaves, the first
    // is no longer filed at the cell.
    mOccupants.mOccupants.erase(
        std::find(mOccupants.mOccupants.begin(), mOccupants.mOccupants.end(), &first));
    EXPECT_EQ(mSimulator->CellState(7, 7), Sim::kCellConsumer);
    EXPECT_EQ(mSimulator->GetWaterDemand(), 25u);
    Remove(&second);
    EXPECT_EQ(mSimulator->CellState(7, 7), 0);
    EXPECT_EQ(mSimulator->GetWaterDemand(), 0u);
}

TEST_F(WaterTest, AProducerWithoutALotIsNotKeptAndHoldsNoReference)
{
    // Made directly, not through Building, so no lot is filed for it.
    cWaterBuilding& orphan = Make<cWaterBuilding>(3, 3, 3, 3);
    orphan.Set(Sim::kPropCapacity, uint32(100));
    Insert(&orphan);
    EXPECT_EQ(mSimulator->GetNumWaterSources(), 0u);
    // A reference taken while the building was being looked at must have been given back when it
    // was turned down.
    EXPECT_EQ(orphan.mRefs, 0);

    cWaterBuilding& kept = Producer(8, 8, 9, 9, 100);
    EXPECT_EQ(mSimulator->GetNumWaterSources(), 1u);
    EXPECT_EQ(kept.mRefs, 1);
    EXPECT_EQ(mSimulator->CellState(8, 8) & Sim::kCellProducerLot, Sim::kCellProducerLot);
    Remove(&kept);
    EXPECT_EQ(kept.mRefs, 0);
    EXPECT_EQ(mSimulator->CellState(8, 8), 0);
}

TEST_F(WaterTest, PipeDistressFollowsTheFundingAndStaysZeroWithoutPipes)
{
    // Zero funding would normally raise the distress, so with no pipes it is the case that matters
    // here.
    for (float funding : {0.0f, 1.0f})
    {
        mSimulator->ApplyPipeFunding(funding);
        EXPECT_EQ(mSimulator->mfPipeDistress, 0.0f);
    }
    // Pipes must exist from here on, or every case would end at 0.
    PipeRow(0, 9, 1);
    // The repair is subtracted: 0.5 - 0.005 = 0.495 at full funding and 0.5 + 0.02 = 0.52 at none.
    // The last two cases would reach -0.005 and 1.01 and are held to 0 and 1.
    struct Case
    {
        float start;
        float funding;
        float expected;
    };
    // The default repair curve: -0.02 at no funding, 0.005 at full.
    for (const Case& c :
         {Case{0.5f, 1.0f, 0.495f}, Case{0.5f, 0.0f, 0.52f}, Case{0.0f, 1.0f, 0.0f}, Case{0.99f, 0.0f, 1.0f}})
    {
        mSimulator->mfPipeDistress = c.start;
        mSimulator->ApplyPipeFunding(c.funding);
        EXPECT_NEAR(mSimulator->mfPipeDistress, c.expected, 1e-6f) << c.start << " at " << c.funding;
    }
}

TEST_F(WaterTest, RepairsFollowAShuffledOrderAndBurstPipesStayBurst)
{
    // Lives on the stack, so the global that points at it is cleared again before the test ends.
    cBurstLayer layer;
    WL::spDisasterLayer = &layer;
    std::vector<cTestPipe*> pipes;
    for (int x = 0; x < 32; ++x)
        for (int z = 0; z < 2; ++z)
            pipes.push_back(&Pipe(x, z, 0));
    // Already at the top, so another month without funding leaves it at 1 and all 64 pipes become
    // distressed.
    mSimulator->mfPipeDistress = 1.0f;
    mSimulator->ApplyPipeFunding(0.0f);
    EXPECT_EQ(mSimulator->GetNumDistressedPipes(), 64u);
    const uint32 burst = mSimulator->GetNumBurstPipes();
    EXPECT_GT(burst, 0u);
    EXPECT_EQ(layer.mManager.mStarts.size(), burst);

    mSimulator->mfPipeDistress = 0.5f;
    mSimulator->mRandom.Seed(7);
    mSimulator->ApplyPipeFunding(1.0f);
    // Distress falls to 0.495, and 64 * 0.495 = 31.68 is cut to 31 pipes.
    const uint32 target = uint32(64 * mSimulator->mfPipeDistress);
    EXPECT_EQ(mSimulator->GetNumDistressedPipes(), target);
    // Filled in the order the pipes were laid. is_partitioned would be true if the repaired pipes
    // all came first, which is what repairing from the front of the list would give.
    std::vector<bool> repaired;
    for (cTestPipe* pipe : pipes)
        repaired.push_back(!pipe->HasNetworkFlag(Sim::kNetworkFlagDistressed));
    // Not the first pipes laid, but a random choice among them.
    EXPECT_FALSE(std::is_partitioned(repaired.begin(), repaired.end(), [](bool r) { return r; }));
    const auto stillBurst =
        std::count_if(pipes.begin(), pipes.end(),
                      [](cTestPipe* pipe) { return pipe->HasNetworkFlag(Sim::kNetworkFlagBurst); });
    EXPECT_EQ(uint32(stillBurst), mSimulator->GetNumBurstPipes());
    // The second pass may burst more pipes but must not mend one, so the number can grow and never
    // shrink.
    EXPECT_GE(uint32(stillBurst), burst);

    cTestPipe* gone =
        *std::find_if(pipes.begin(), pipes.end(),
                      [](cTestPipe* pipe) { return pipe->HasNetworkFlag(Sim::kNetworkFlagBurst); });
    // Taking away a burst pipe has to lower the burst count as well as the pipe count.
    Remove(gone);
    EXPECT_EQ(uint32(mSimulator->GetNumBurstPipes()), uint32(stillBurst) - 1);
    WL::spDisasterLayer = nullptr;
}

TEST_F(WaterTest, WithoutADisasterLayerPipesAreStillFlaggedBurst)
{
    // EnterWater left the disaster layer null, so no burst can be reported and the flag on the
    // pipe is all that remains to count.
    PipeRow(0, 19, 3);
    mSimulator->mfPipeDistress = 1.0f;
    mSimulator->ApplyPipeFunding(0.0f);
    EXPECT_GT(mSimulator->GetNumBurstPipes(), 0u);
}

TEST_F(WaterTest, OnlyAChangedWaterDealRestartsTheCycle)
{
    // These three hold the deals for the whole loop, because Case stores plain pointers.
    const auto buy = WaterTestDeal(cIVQMNeighborDeal::kBuyWater);
    const auto sell = WaterTestDeal(cIVQMNeighborDeal::kSellWater);
    const auto power = WaterTestDeal(cIVQMNeighborDeal::kBuyPower);
    struct Case
    {
        cIVQMNeighborDeal* deal;
        uint64 data1;
        bool restarts;
    };
    for (const Case& c : {Case{buy, 0, true}, Case{sell, 0, true}, Case{buy, 8, false}, Case{sell, 1, false},
                          Case{power, 0, false}, Case{nullptr, 0, false}})
    {
        // Put back for each case, since a restart in one would hide a missing restart in the next.
        // A restart shows as kStateRest with the dirty flag set, from which the next idle steps
        // begin a new cycle.
        mSimulator->mnCycleState = Sim::kStateLots;
        mSimulator->mbDirty = false;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(Sim::kMsgCommoditySupplyChanged);
        message->SetData1(c.data1);
        message->SetIHBUnknown(c.deal);
        mSimulator->DoMessage(message);
        EXPECT_EQ(mSimulator->mnCycleState, c.restarts ? uint32(Sim::kStateRest) : uint32(Sim::kStateLots));
        EXPECT_EQ(mSimulator->mbDirty, c.restarts);
    }
}

TEST_F(WaterTest, TheMonthMarksTheCycleDirtyAndTheProducersForAgeing)
{
    mSimulator->mbDirty = false;
    Send(cVQMSimulator::kMsgNewMonth, nullptr);
    EXPECT_TRUE(mSimulator->mbDirty);
    EXPECT_TRUE(mSimulator->mbAgeProducers);
}

TEST_F(WaterTest, TheMostWornProducerIsFoundAndOutputsWithoutACandidateStayAsTheyWere)
{
    cWaterBuilding& light = Producer(2, 2, 2, 2, 100);
    cWaterBuilding& worn = Producer(6, 6, 6, 6, 100);
    light.Set(Sim::kPropWear, 10.0f);
    worn.Set(Sim::kPropWear, 50.0f);
    // The limit turns wear into a percentage: 50 of 1000 is 5, while 10 of 99 is 10.1, reported as
    // 10. The building with less wear is therefore the more worn one.
    worn.Set(Sim::kPropFailureWear, 1000.0f);
    cIVQMOccupant* mostWorn = nullptr;
    cIVQMOccupant* leastFunded = nullptr;
    // 0.75 is a marker. No building qualifies as least funded, so both it and the null pointer
    // must come back unchanged.
    VQMPercentage funding(0.75f);
    int wornPercent = -1;
    ASSERT_TRUE(mSimulator->FindWaterBuildings(&leastFunded, funding, &mostWorn, wornPercent));
    // 50 of the larger limit, 1000, is less than 10 of 99.
    EXPECT_EQ(mostWorn, &light);
    EXPECT_EQ(wornPercent, 10);
    // One reference is the simulator's own and the other came with the returned pointer, which the
    // caller must release, as done below.
    EXPECT_EQ(light.mRefs, 2);
    EXPECT_EQ(leastFunded, nullptr);
    EXPECT_EQ(funding.GetFraction(), 0.75f);
    light.Release();

    VQMPercentage condition(0.0f);
    // Without a condition curve there is no answer, and the call reports that by returning false.
    EXPECT_FALSE(mSimulator->GetWaterProducerConditionPercent(&worn, condition));
    // Pairs of wear and condition: 1 at wear 0, falling to 0 at wear 100. The wear of 50 is read
    // as it stands and gives 0.5; its 5 percent of the failure limit would have given 0.95.
    worn.Set(Sim::kPropConditionCurve, std::vector<float>{0.0f, 1.0f, 100.0f, 0.0f});
    ASSERT_TRUE(mSimulator->GetWaterProducerConditionPercent(&worn, condition));
    EXPECT_FLOAT_EQ(condition.GetFraction(), 0.5f);
}
