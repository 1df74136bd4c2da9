/*
 * Exercises the links that pass amounts between demands and the daily settling that commits them.
 * Each test declares links as exemplar properties, lets Init read them, adds pending amounts and
 * then calls DoDemandIndexLinks or sends the message that triggers it. Settling repeats in passes
 * until nothing worth passing on is left or the pass limit is reached, and its return value tells
 * the two apart. Other tests cover sums, saving a city and the daily history.
 */
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Demand/DemandSimulatorFixture.h"

#include <tuple>

namespace
{
constexpr uint32 kSource = 0x100;
constexpr uint32 kTarget = 0x200;
constexpr uint32 kOther = 0x300;
} // namespace

// Two demands, the target linking to the source as each case declares.
class DemandLinksTest : public DemandSimulatorTest
{
};

// The property sits on the target, but the amount flows from the target to the source it names.
// Shares are percentages of the pending amount, so 200 percent of a demand of 10 adds 20. A cap
// link sets the source's cap to the target's demand over its supply, held between 0 and 1: 50 /
// 200 is 0.25 and 80 / 50 becomes 1. A target without supply must give 0 and not a division by
// zero.
TEST_F(DemandLinksTest, EachLinkKindCarriesItsShareToItsSource)
{
    // kind, percent, target's pending supply and demand, source's supply,
    // demand and cap once the links settle.
    struct tCase
    {
        uint32 kind;
        uint32 percent;
        float supply, demand;
        float sourceSupply, sourceDemand, sourceCap;
    };
    const tCase cases[] = {
        {Sim::kLinkSupplyToSupply, 50, 100, 0, 50, 0, 0},
        {Sim::kLinkSupplyToDemand, 25, 100, 0, 0, 25, 0},
        {Sim::kLinkDemandToDemand, 200, 0, 10, 0, 20, 0},
        {Sim::kLinkSupplyToSupply, 1, 1, 0, 0, 0, 0}, // 0.01 does not propagate
        {Sim::kLinkCap, 0, 200, 50, 0, 0, 0.25f},
        {Sim::kLinkCap, 0, 50, 80, 0, 0, 1.0f},
        {Sim::kLinkCap, 0, 0, -5, 0, 0, 0},
    };
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.kind << std::dec << " " << c.percent);
        Drop(mSimulator);
        mSimulator = New();
        Demand(kSource);
        // Percentage links are stored as pairs of demand and percent, while a cap link lists the
        // demand alone.
        std::vector<uint32> link{kSource};
        if (c.kind != Sim::kLinkCap)
            link.push_back(c.percent);
        cKZPropertyHelp::SetPropertyValue(&Demand(kTarget), c.kind, link);
        mSimulator->Init();
        Of(kTarget).AddToSupplyValue(c.supply);
        Of(kTarget).AddToDemandValue(c.demand);
        EXPECT_TRUE(mSimulator->DoDemandIndexLinks());
        // A cap reads committed values, so it follows a day later.
        EXPECT_TRUE(mSimulator->DoDemandIndexLinks());
        // These totals also show that the second settling carried nothing twice, because amounts
        // already committed are no longer pending.
        EXPECT_FLOAT_EQ(Of(kSource).QuerySupplyValue(), c.sourceSupply);
        EXPECT_FLOAT_EQ(Of(kSource).QueryDemandValue(), c.sourceDemand);
        EXPECT_FLOAT_EQ(Of(kSource).GetDemandCap().GetFraction(), c.sourceCap);
        EXPECT_EQ(Of(kTarget).QuerySupplyValue(), c.supply) << "committed";
    }
}

// A sum is set from its sources' committed values and not added to, so repeated settling does not
// inflate it. Supply and demand are summed separately, giving 30 and 12 from sources that each
// start with only one of them.
TEST_F(DemandLinksTest, ASumTracksItsSources)
{
    cKZPropertyHelp::SetPropertyValue(&Demand(kSource), Sim::kPropInitialSupply, int32(30));
    cKZPropertyHelp::SetPropertyValue(&Demand(kOther), Sim::kPropInitialDemand, int32(12));
    cKZPropertyHelp::SetPropertyValue(&Demand(kTarget), Sim::kLinkSum, std::vector<uint32>{kSource, kOther});
    mSimulator->Init();
    EXPECT_FLOAT_EQ(Of(kTarget).QuerySupplyValue(), 30.0f);
    EXPECT_FLOAT_EQ(Of(kTarget).QueryDemandValue(), 12.0f);
    Of(kOther).AddToSupplyValue(5);
    mSimulator->DoDemandIndexLinks();
    EXPECT_FLOAT_EQ(Of(kTarget).QuerySupplyValue(), 30.0f)
        << "a source committed after the sum counts next day";
    mSimulator->DoDemandIndexLinks();
    EXPECT_FLOAT_EQ(Of(kTarget).QuerySupplyValue(), 35.0f);
}

// At 101 percent in both directions the amount grows on every round trip (1, 1.01, 1.0201 and so
// on), so it never falls below the threshold that normally ends the passes. Only the pass limit
// stops it, and the result is then false.
TEST_F(DemandLinksTest, ACycleThatAmplifiesStopsAfterItsLastPass)
{
    cKZPropertyHelp::SetPropertyValue(&Demand(kSource), Sim::kLinkSupplyToSupply,
                                      std::vector<uint32>{kTarget, 101});
    cKZPropertyHelp::SetPropertyValue(&Demand(kTarget), Sim::kLinkSupplyToSupply,
                                      std::vector<uint32>{kSource, 101});
    mSimulator->Init();
    Of(kSource).AddToSupplyValue(1);
    EXPECT_FALSE(mSimulator->DoDemandIndexLinks());
    // The source gains more than 1 in each pass, so a total above the pass limit proves that no
    // pass was skipped.
    EXPECT_GT(Of(kSource).QuerySupplyValue(), float(Sim::kMaxLinkPasses)) << "every pass ran";
}

// Pending amounts have to be settled before the city is written. The message must commit the
// target's 8 and also carry half of it over its link, which makes the source's 4, and leave
// nothing pending in any demand.
TEST_F(DemandLinksTest, TheCityIsSavedWithCommittedValues)
{
    Demand(kSource);
    cKZPropertyHelp::SetPropertyValue(&Demand(kTarget), Sim::kLinkSupplyToDemand,
                                      std::vector<uint32>{kSource, 50});
    mSimulator->Init();
    Of(kTarget).AddToSupplyValue(8);
    Send(Sim::kMsgCityAboutToBeSaved);
    for (const auto& [id, demand] : mSimulator->GetDemands())
        EXPECT_EQ(std::make_pair(demand->QueryNewSupply(), demand->QueryNewDemand()),
                  std::make_pair(0.0f, 0.0f))
            << std::hex << id;
    EXPECT_FLOAT_EQ(Of(kSource).QueryDemandValue(), 4.0f);
}

// Init prepares twelve histories, whether or not their demands exist, but a day records only those
// whose demand is present.
TEST_F(DemandLinksTest, EachDayRecordsTheActiveDemands)
{
    cKZPropertyHolder& residential = Demand(kResidential);
    cKZPropertyHelp::SetPropertyValue(&residential, Sim::kPropActiveMax, int32(2000));
    cKZPropertyHelp::SetPropertyValue(&residential, Sim::kPropInitialDemand, int32(300));
    mSimulator->Init();
    EXPECT_EQ(mHistory.mQueueLengths.at(0x2A67A399), 1u);
    EXPECT_EQ(mHistory.mQueueLengths.size(), 12u);
    Of(kResidential).AddToDemandValue(0.5f);
    Send(cVQMSimulator::kMsgNewDay);
    EXPECT_EQ(mHistory.mRecorded.at(0x2A67A399), 300) << "truncated";
    EXPECT_FALSE(mHistory.mRecorded.contains(0xAA67A3A0)) << "no demand, no record";
}
