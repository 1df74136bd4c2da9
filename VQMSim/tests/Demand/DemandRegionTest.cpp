/*
 * Checks what the demand simulator exchanges with the region when a month begins: homes exported
 * to partner cities, the value of office and freight connections, and populations summed over
 * cities. The neighbours fake holds the cities and connections, and the growth fake says when
 * homes were last built. Exports raise both the partner's growth and a regional supply in this
 * city. Connection values and region sums reach the demands only as the change since the last
 * time.
 */
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Demand/DemandSimulatorFixture.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"

#include <cmath>
#include <list>

namespace
{
// Homes use three related keys: the developer type 0x1010, the demand at 0x21010, and the regional
// supply at 0x11010, which is written below as kHomes + 0x10000.
constexpr uint32 kHomes = 0x1010;
constexpr uint32 kHomesDemand = 0x21010;
constexpr uint32 kToday = 1000;

// Freight trips arrived at every connection.
class cFreightArrivals : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    // Only trips of kind 3 are answered, and each connection gets the same number whichever one is
    // asked about.
    uint32 GetTrafficArrived(cIKZPropertyHolder*, uint32 kind) override { return kind == 3 ? mFreight : 0; }
    uint32 mFreight = 0;
};
} // namespace

// A city whose homes have not grown for long, beside cities of the region.
class DemandRegionTest : public DemandSimulatorTest
{
protected:
    void SetUp() override
    {
        DemandSimulatorTest::SetUp();
        WL::spNeighborsSim = &mNeighbors;
        mClock.mDateNumber = kToday;
    }
    // The returned reference outlives the local pointer because the neighbours' list holds the
    // city, so clearing that list ends its use.
    cTestRegionalCity& City(float taxRate, int32 allowed)
    {
        cJXAutoRefCount<cTestRegionalCity> city(new cTestRegionalCity());
        city->mTaxRates[kHomes] = taxRate;
        city->mAllowable[kHomes] = allowed;
        mNeighbors.mCities.emplace_back(static_cast<cTestRegionalCity*>(city));
        return *city;
    }
    // Homes whose demand exceeds their supply by excess.
    void Homes(int32 excess, uint32 lastBuilt)
    {
        cKZPropertyHelp::SetPropertyValue(&Demand(kHomesDemand), Sim::kPropInitialDemand, excess);
        Demand(kHomes + 0x10000);
        mSimulator->Init();
        // The developer is set up after Init because its source is a demand that Init creates.
        cDemandDeveloper& developer = mGrowth.Developer(kHomes, kCells, kCells);
        developer.mKind = 1;
        developer.mpSource = &Of(kHomesDemand);
        mGrowth.mLastBuilt[kHomes] = lastBuilt;
    }
    // Looking up a city that received nothing inserts a zero, so the tests can read any city
    // without checking first.
    float Exported(cTestRegionalCity& city) { return city.mGrowth[kHomes]; }
    cFakeNeighborsSimulator mNeighbors;
};

// Partners are served in order of tax rate. The cheapest takes only 9 and is passed over, the next
// takes its full 200, and the dearest gets the remaining 100. Homes last built 66 days ago count
// as stalled; the limit is tested from the other side below.
TEST_F(DemandRegionTest, ExportGoesToTheCheapestPartnersThatCanTakeTenOrMore)
{
    cTestRegionalCity& dear = City(9.0f, 1000);
    cTestRegionalCity& small = City(5.0f, 9);
    cTestRegionalCity& cheap = City(6.0f, 200);
    Homes(300, kToday - 66);
    Send(cVQMSimulator::kMsgNewMonth);
    EXPECT_EQ(Exported(small), 0.0f) << "fewer than ten";
    EXPECT_EQ(Exported(cheap), 200.0f);
    EXPECT_EQ(Exported(dear), 100.0f);
    EXPECT_FLOAT_EQ(Of(kHomes + 0x10000).QueryNewSupply(), 300.0f);
    EXPECT_EQ(mHistory.mRecorded.at(0xAA772F1D), 300);
    EXPECT_EQ(mHistory.mRecorded.at(0x6A774F64), 0);
}

// Of 25 homes the first city takes its limit of 20. The 5 left are below the minimum of ten, so
// the second gets none despite its room for 1000. Partners with the same rate must not be
// reordered, or the result would depend on the sort.
TEST_F(DemandRegionTest, ExportStopsBelowTenAndPartnersOfEqualRatesKeepTheirOrder)
{
    cTestRegionalCity& first = City(7.0f, 20);
    cTestRegionalCity& second = City(7.0f, 1000);
    Homes(25, kToday - 100);
    Send(cVQMSimulator::kMsgNewMonth);
    EXPECT_EQ(Exported(first), 20.0f);
    EXPECT_EQ(Exported(second), 0.0f) << "five are left";
}

// Each case fails one condition: 65 days since the last building is still too recent, today more
// so, and an excess of 9 is below the minimum even when nothing was ever built.
TEST_F(DemandRegionTest, ADeveloperThatBuiltLatelyOrHasLittleExcessExportsNothing)
{
    for (const auto& [excess, lastBuilt] :
         {std::pair{300, kToday - 65}, std::pair{300, kToday}, std::pair{9, 0u}})
    {
        SCOPED_TRACE(excess);
        Drop(mSimulator);
        mSimulator = New();
        mNeighbors.mCities.clear();
        cTestRegionalCity& city = City(7.0f, 1000);
        Homes(excess, lastBuilt);
        Send(cVQMSimulator::kMsgNewMonth);
        EXPECT_EQ(Exported(city), 0.0f);
    }
}

// The partner's own populations give the ratios: 200 to 100 is two residents a home, and 30
// against 10 splits the workers three to one. So 100 homes bring 100 workers, 75 and 25 by level,
// and none at a level the partner lacks. The partner's growth gets the same 75.
TEST_F(DemandRegionTest, ExportedHomesBringTheirWorkersByEducation)
{
    cTestRegionalCity& city = City(7.0f, 1000);
    city.mPopulations = {{kHomes, 100}, {kHomes + 1, 200}, {0x2111, 30}, {0x2112, 10}};
    city.mWorkforce = VQMPercentage(0.5f);
    for (const uint32 id : {0x12111u, 0x12112u, 0x12113u})
        Demand(id);
    Homes(100, 0);
    Send(cVQMSimulator::kMsgNewMonth);
    // Two residents a home, half of them working, three in four at the
    // first level.
    EXPECT_FLOAT_EQ(Of(0x12111).QueryNewSupply(), 75.0f);
    EXPECT_FLOAT_EQ(Of(0x12112).QueryNewSupply(), 25.0f);
    EXPECT_FLOAT_EQ(Of(0x12113).QueryNewSupply(), 0.0f);
    EXPECT_FLOAT_EQ(city.mGrowth[0x2111], 75.0f);
}

// Each kind of connection adds its weight times the logarithm of its count. Counts start at 1,
// whose logarithm is 0, so a city without connections scores nothing.
TEST_F(DemandRegionTest, OfficeConnectionsCountConnectionsAndTheCitiesTheyReach)
{
    cJXAutoRefCount<cTestRegionalCity> east(new cTestRegionalCity()), west(new cTestRegionalCity());
    cKZPropertyHelp::SetPropertyValue(&Tuning(), Sim::kPropConnectionWeights,
                                      std::vector<float>{1, 0, 2, 0, 0, 0, 4});
    Demand(0x3800);
    mSimulator->Init();
    Send(cVQMSimulator::kMsgNewMonth);
    EXPECT_EQ(mSimulator->GetOfficeConnectionValue(), 0.0f) << "no connections: every count is 1";

    // Highways: two connections and one city; a ground highway adds its
    // city; the avenue's city is already reached; the road's is not.
    mNeighbors.mConnections = {{3, east}, {3, east}, {12, west}, {8, east}, {2, nullptr}};
    Send(cVQMSimulator::kMsgNewMonth);
    // The factor turns the natural logarithm into base 2. Only the highway term is left, 2 *
    // log2(4) = 4, since the other counts are still 1.
    const float expected = 1.442695f * (2 * std::log(4.0f) + 4 * std::log(1.0f) + 1 * std::log(1.0f));
    EXPECT_FLOAT_EQ(mSimulator->GetOfficeConnectionValue(), expected);
    EXPECT_FLOAT_EQ(Of(0x3800).QueryNewSupply(), expected);
}

// At Init the regional supply is overwritten with the sum over near and further cities, 40 + 60,
// and the initial 15 is lost. Later the sum is compared with the last one, so a city that joins
// adds its own 5 and not a new total of 105.
TEST_F(DemandRegionTest, RegionalDemandsTakeTheRegionsPopulations)
{
    cKZPropertyHelp::SetPropertyValue(&Demand(0x1011), Sim::kPropRegionUse, uint8(1));
    cKZPropertyHelp::SetPropertyValue(&Demand(0x11011), Sim::kPropInitialSupply, int32(15));
    cJXAutoRefCount<cTestRegionalCity> next(new cTestRegionalCity()), further(new cTestRegionalCity());
    next->mPopulations[0x1011] = 40;
    further->mPopulations[0x1011] = 60;
    mNeighbors.mCities.emplace_back(static_cast<cTestRegionalCity*>(next));
    mNeighbors.mFurtherCities.emplace_back(static_cast<cTestRegionalCity*>(further));
    mSimulator->Init();
    EXPECT_FLOAT_EQ(Of(0x11011).QuerySupplyValue(), 100.0f) << "set to the region's sum";

    cJXAutoRefCount<cTestRegionalCity> joined(new cTestRegionalCity());
    joined->mPopulations[0x1011] = 5;
    mNeighbors.mFurtherCities.emplace_back(static_cast<cTestRegionalCity*>(joined));
    Send(Sim::kMsgConnectionMade);
    EXPECT_FLOAT_EQ(Of(0x11011).QueryNewSupply(), 5.0f) << "the city that joined";
}

// Each of the two land connections counts 7 trips at 20, which makes 280, even though neither
// leads to a city. The value goes in full to both freight demands.
TEST_F(DemandRegionTest, FreightArrivingByLandFeedsTheFreightDemandsByItsChange)
{
    cFreightArrivals traffic;
    traffic.mFreight = 7;
    WL::spTrafficSim = &traffic;
    // Road and rail carry freight; a subway does not.
    mNeighbors.mConnections = {{2, nullptr}, {1, nullptr}, {6, nullptr}};
    Demand(0x4800);
    Demand(0x4900);
    mSimulator->Init();
    Send(cVQMSimulator::kMsgNewMonth);
    EXPECT_FLOAT_EQ(mSimulator->GetFreightConnectionValue(), 2 * 7 * 20.0f);
    EXPECT_FLOAT_EQ(Of(0x4900).QueryNewSupply(), 280.0f);
    traffic.mFreight = 5;
    Send(cVQMSimulator::kMsgNewMonth);
    // The new value is 2 * 5 * 20 = 200. Nothing was committed since the first month, so the
    // pending 280 falls by the difference of 80.
    EXPECT_FLOAT_EQ(Of(0x4800).QueryNewSupply(), 280.0f - 80.0f) << "the month's change only";
    // The traffic fake is local to the test, so the global pointer must not outlive it.
    WL::spTrafficSim = nullptr;
}
