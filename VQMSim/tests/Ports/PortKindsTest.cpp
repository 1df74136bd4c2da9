#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMSim/tests/Ports/PortKindsFixture.h"

#include <gtest/gtest.h>

namespace
{
using Airports = cVQMAirportDeveloper;
using Seaports = cVQMSeaportDeveloper;
constexpr uint32 kSmallAirport = 0x7E200010;
constexpr uint32 kMediumAirport = 0x7E200011;
constexpr uint32 kSeaportType = 0x7E200020;
constexpr uint32 kSmall0 = 0x510, kSmall1 = 0x511, kMedium0 = 0x520, kMedium1 = 0x521;
constexpr uint32 kSea0 = 0x530, kSea1 = 0x531;

class cTestAirports : public cVQMAirportDeveloper
{
public:
    using cVQMAirportDeveloper::GetAllocatedFunding;
    using cVQMAirportDeveloper::GetPortLots;
};

class cTestSeaports : public cVQMSeaportDeveloper
{
public:
    using cVQMSeaportDeveloper::GetPortLots;
};
} // namespace

// Small airports (capacity 100, then 200) and medium ones (capacity 200),
// seaports (capacity 300, then 600) whose ground table spans 3 x 2 cells,
// office workers by subnetwork and ground drawn per test.
class PortKindsTest : public SaveTest, public cPortWorld
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        SetUpWorld();
        WL::spTrafficSim = &mTraffic;
        WL::spTerrain = &mTerrain;
        WL::spTerrainMap = &mTerrain;
        WL::spOccupantManager = &mOccupants;
        mTerrain.mRows = {"........", "........", "........", "........"};
        Tune(Airports::kTuningInstance, {kSmallAirport, kMediumAirport});
        PortType(kSmallAirport, {{kSmall0, kSmall1}, {100, 200}, {100, 200}, {0, 1000}}, 20.0f, 1);
        PortType(kMediumAirport, {{kMedium0, kMedium1}, {200, 400}, {200, 400}, {0, 2000}}, 20.0f, 2);
        Tune(Seaports::kTuningInstance, {kSeaportType});
        cFakeExemplar& sea = PortType(kSeaportType, {{kSea0, kSea1}, {300, 600}, {300, 600}, {0, 3000}});
        cKZPropertyHelp::SetPropertyValue(&sea.mProperties, cPortTypeConfig::kPropAltitudeRows, uint8(3));
        cKZPropertyHelp::SetPropertyValue(&sea.mProperties, cPortTypeConfig::kPropAltitudeColumns, uint8(2));
        cKZPropertyHelp::SetPropertyValue(&sea.mProperties, cPortTypeConfig::kPropAltitudes,
                                          std::vector<uint32>{10, 11, 20, 21, 30, 31});
        for (uint32 id : {kSmall0, kMedium0})
            Configuration(id, 1, Airports::kZoneType);
        for (uint32 id : {kSmall1, kMedium1})
            Configuration(id, 2, Airports::kZoneType);
        Configuration(kSea0, 1, Seaports::kZoneType);
        Configuration(kSea1, 2, Seaports::kZoneType);
        mBudget->SetTotalFunds(100000);
    }
    void TearDown() override
    {
        Drop(mAirports);
        Drop(mSeaports);
        for (cSeaProp* prop : mOccupants.mProps)
            prop->Release();
        WL::spOccupantManager = nullptr;
        TearDownWorld();
        SaveTest::TearDown();
    }
    template <class T> static void Drop(T*& developer)
    {
        if (developer)
            developer->Release();
        developer = nullptr;
    }
    cTestAirports& StartAirports()
    {
        mAirports = new cTestAirports();
        mAirports->AddRef();
        EXPECT_TRUE(mAirports->Init());
        return *mAirports;
    }
    cTestSeaports& StartSeaports()
    {
        mSeaports = new cTestSeaports();
        mSeaports->AddRef();
        EXPECT_TRUE(mSeaports->Init());
        return *mSeaports;
    }
    cPortTestLot& Airport(uint32 configuration, const VQMRect<int>& cells, std::vector<uint32> subnetworks)
    {
        cPortTestLot& lot = PortBuilding(Airports::kOccupantGroup, configuration, cells);
        mTraffic.mLotSubnetworks[&lot] = std::move(subnetworks);
        Deliver(*mAirports, cVQMPortDeveloper::kMsgOccupantInserted, BuildingOf(&lot));
        return lot;
    }
    cPortTestLot& Seaport(const VQMRect<int>& cells, int facing = 0)
    {
        cPortTestLot& lot = PortBuilding(Seaports::kOccupantGroup, kSea0, cells, facing);
        Deliver(*mSeaports, cVQMPortDeveloper::kMsgOccupantInserted, BuildingOf(&lot));
        return lot;
    }
    template <class T> void Month(T& developer) { Deliver(developer, cVQMSimulator::kMsgNewMonth); }
    cIVQMDepartmentBudget* Department(uint32 id) { return mBudget->GetDepartmentBudget(id); }
    void Fund(uint32 department, float fraction)
    {
        Department(department)->SetFundingPercentage(VQMPercentage(fraction), 0);
        Department(department)->RecalculateAllLineItemCurrentExpenses();
    }
    static uint32 TripsOf(const cPortTestLot& lot, cTestAirports& airports)
    {
        for (const auto& portLot : airports.GetPortLots())
            if (portLot->GetHeldLot() == &lot)
                return portLot->mTrips;
        ADD_FAILURE() << "not an airport";
        return 0;
    }

    cPortTraffic mTraffic;
    cPortTerrain mTerrain;
    cPortOccupants mOccupants;
    cTestAirports* mAirports = nullptr;
    cTestSeaports* mSeaports = nullptr;
};

TEST_F(PortKindsTest, EachKindOpensItsDepartmentWithOneHiddenLineAndAnswersItsInterfaces)
{
    struct Case
    {
        uint32 department, name, simulatorType, clsid, iid;
    };
    StartAirports();
    StartSeaports();
    const std::pair<cVQMFundedPortDeveloper*, Case> kinds[] = {
        {mAirports, {Airports::kDepartmentID, 0xEA493564, 0xEA3955C4, 0xAA2049A1, 0xEA20548D}},
        {mSeaports, {Seaports::kDepartmentID, 0xCA493AF3, 0xEA3957AD, 0xEA230A28, 0xCA22FE3E}},
    };
    for (const auto& [developer, c] : kinds)
    {
        cIVQMDepartmentBudget* department = Department(c.department);
        ASSERT_NE(department, nullptr);
        EXPECT_EQ(department->GetBudgetGroup(), cVQMFundedPortDeveloper::kBudgetGroup);
        EXPECT_FLOAT_EQ(department->GetMaxAllowedFundingPercentage().GetFraction(), 1.2f);
        cIVQMLineItem* line = department->GetLineItem(1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetDisplayFlags() & 1u, 0u);
        EXPECT_EQ(developer->GetSimulatorType(), c.simulatorType);
        EXPECT_EQ(developer->GetHBCLSID(), c.clsid);
        void* own = nullptr;
        void* port = nullptr;
        EXPECT_TRUE(developer->QueryInterface(c.iid, &own));
        EXPECT_TRUE(developer->QueryInterface(cIVQMPortDeveloper::kIID, &port));
        EXPECT_EQ(port, static_cast<cIVQMPortDeveloper*>(developer));
        developer->Release();
        developer->Release();
    }
    for (uint32 event : {0xEA394B74u, 0xCB3BE815u, 0xEB3BE415u, 0x2B3BE44Au, 0x6B3BE6D8u, 0x0B3BE81Au,
                         0x8A394DC4u, 0x6A3B0AFDu, cVQMPortDeveloper::kMsgOccupantInserted})
        EXPECT_EQ(mPortServer.mSubscribed.count(event), 1u) << std::hex << event;
    Drop(mAirports);
    Drop(mSeaports);
    EXPECT_TRUE(mPortServer.mSubscribed.empty());
}

TEST_F(PortKindsTest, ADepartmentLoadedWithTheCityIsKeptAndWithoutItsLineNothingIsAllocated)
{
    cIVQMDepartmentBudget* loaded = mBudget->CreateDepartmentBudget(Airports::kDepartmentID, 0x1234);
    cTestAirports& airports = StartAirports();
    EXPECT_EQ(Department(Airports::kDepartmentID), loaded);
    EXPECT_EQ(loaded->GetBudgetGroup(), 0x1234u);
    EXPECT_EQ(loaded->GetLineItem(1), nullptr);
    cPortTestLot& lot = Airport(kSmall0, {0, 0, 1, 1}, {0});
    EXPECT_EQ(airports.GetAllocatedFunding(), 0);
    // Unfunded, yet at the full ratio: the cost stays whole and old ports decay.
    EXPECT_FLOAT_EQ(airports.GetFundingRatio(), 1.0f);
    EXPECT_EQ(airports.GetMaintenanceCost(&lot), 100);
    Month(airports);
    EXPECT_EQ(lot.mCondition, cIVQMLot::kDistressed1);
}

TEST_F(PortKindsTest, AirportsShareTheirSubnetworksOfficeWorkersByFundedCapacity)
{
    cTestAirports& airports = StartAirports();
    mTraffic.mOffices[Airports::kOfficeWealth2] = {60, 7, 0};
    mTraffic.mOffices[Airports::kOfficeWealth3] = {40, 3, 0};
    cPortTestLot& small = Airport(kSmall0, {0, 0, 1, 1}, {0, 1, 9});
    cPortTestLot& medium = Airport(kMedium0, {4, 0, 5, 1}, {0});
    cPortTestLot& alone = Airport(kSmall0, {0, 2, 1, 3}, {2});
    Month(airports);
    EXPECT_EQ(TripsOf(small, airports), 33u + 10u);
    EXPECT_EQ(TripsOf(medium, airports), 66u);
    EXPECT_EQ(TripsOf(alone, airports), 0u);
    EXPECT_EQ(airports.GetNumAirportTrips(), 109u);
    EXPECT_EQ(airports.GetNumAirports(cIVQMPortDeveloper::ePortSize(0)), 3u);
    EXPECT_EQ(airports.GetNumAirports(cIVQMPortDeveloper::kPortSizeSmall), 2u);
    EXPECT_EQ(airports.GetNumAirports(cIVQMPortDeveloper::kPortSizeMedium), 1u);
    // Unfunded airports take nobody.
    Fund(Airports::kDepartmentID, 0.0f);
    Month(airports);
    EXPECT_EQ(airports.GetNumAirportTrips(), 0u);
}

TEST_F(PortKindsTest, AtHalfFundingCapacitiesAndCostsAreHalved)
{
    cTestAirports& airports = StartAirports();
    cTestSeaports& seaports = StartSeaports();
    mTraffic.mOffices[Airports::kOfficeWealth2] = {150};
    mTraffic.mOffices[Airports::kOfficeWealth3] = {0};
    cPortTestLot& airport = Airport(kSmall0, {0, 0, 1, 1}, {0});
    cPortTestLot& seaport = Seaport({4, 0, 6, 1});
    mTraffic.mArrived[&seaport.mProperties] = 200;
    EXPECT_EQ(mTraffic.mCapacities[&seaport.mProperties], 300u);
    Fund(Airports::kDepartmentID, 0.5f);
    Fund(Seaports::kDepartmentID, 0.5f);
    Month(airports);
    Month(seaports);
    uint32 used = 0, capacity = 0;
    EXPECT_TRUE(airports.GetAirportUsageValues(&airport, used, capacity));
    EXPECT_EQ(capacity, 50u);
    EXPECT_EQ(used, 50u);
    EXPECT_EQ(airports.GetMaintenanceCost(&airport), 50);
    EXPECT_TRUE(seaports.GetSeaportUsageValues(&seaport, used, capacity));
    EXPECT_EQ(capacity, 150u);
    EXPECT_EQ(used, 150u);
    EXPECT_EQ(seaports.GetMaintenanceCost(&seaport), 150);
    EXPECT_EQ(mTraffic.mCapacities[&seaport.mProperties], 150u);
    EXPECT_EQ(seaports.GetNumSeaportTrips(), 200u);
    EXPECT_FALSE(seaports.GetSeaportUsageValues(&airport, used, capacity));
    EXPECT_EQ(seaports.GetMaintenanceCost(&airport), 0);
}

TEST_F(PortKindsTest, AnAirportOfferNamesItsSizeAndStageAndItsAcceptanceGrowsIt)
{
    EXPECT_EQ(Airports::UpgradeEvent(1, 0), 0xEA394B74u);
    EXPECT_EQ(Airports::UpgradeEvent(1, 1), 0xCB3BE815u);
    EXPECT_EQ(Airports::UpgradeEvent(2, 0), 0xEB3BE415u);
    EXPECT_EQ(Airports::UpgradeEvent(2, 2), 0x2B3BE44Au);
    EXPECT_EQ(Airports::UpgradeEvent(3, 0), 0x6B3BE6D8u);
    EXPECT_EQ(Airports::UpgradeEvent(3, 1), 0x0B3BE81Au);
    EXPECT_EQ(Airports::UpgradeEvent(0, 0), 0u);
    EXPECT_EQ(Airports::UpgradeEvent(4, 0), 0u);

    cTestAirports& airports = StartAirports();
    mTraffic.mOffices[Airports::kOfficeWealth2] = {200};
    mTraffic.mOffices[Airports::kOfficeWealth3] = {0};
    Airport(kMedium0, {0, 0, 1, 1}, {0});
    Month(airports);
    EXPECT_EQ(mAdvisors.mEvents, std::vector<uint32>{0xEB3BE415u});
    Deliver(airports, 0xEB3BE415u);
    EXPECT_EQ(airports.GetNumPorts(~0u, 1u << 1), 1u);
    EXPECT_EQ(mBudget->GetTotalFunds(), 100000 - 2000);
    EXPECT_EQ(Department(Airports::kDepartmentID)->GetLineItem(1)->GetFullExpenses(), 400);
}

TEST_F(PortKindsTest, SeaAccessComesFromWaterThatReachesTheCitysEdge)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> rows;
        bool sea;
        // The access of cell (2, 1) and of cell (5, 2).
        uint8 inner, outer;
    };
    const Case cases[] = {
        {"dry", {"........", "........", "........", "........"}, false, 0x00, 0x00},
        {"lake", {"........", ".~~~....", ".~~~....", "........"}, false, 0x80, 0x00},
        {"bay from x = 0", {"........", "~~~.....", "........", "........"}, true, 0x82, 0x00},
        {"strait from x = 0 to the last column",
         {"........", "~~~~~~~~", "........", "........"},
         true,
         0x86,
         0x00},
        {"south shore and a lake",
         {"........", "..~.....", ".....~..", "........", "~~~~~~~~"},
         true,
         0x80,
         0x80},
        {"bay from z = 0 bending", {"..~.....", "..~~~~..", ".....~..", "........"}, true, 0x81, 0x81},
    };
    for (const Case& c : cases)
    {
        mTerrain.mRows = c.rows;
        cTestSeaports& seaports = StartSeaports();
        EXPECT_EQ(seaports.CityHasSea(), c.sea) << c.name;
        EXPECT_EQ(seaports.GetCellSeaAccess(2, 1), c.inner) << c.name;
        EXPECT_EQ(seaports.GetCellSeaAccess(5, 2), c.outer) << c.name;
        EXPECT_EQ(seaports.GetCellSeaAccess(-1, 0), 0) << c.name;
        EXPECT_EQ(seaports.GetCellSeaAccess(8, 0), 0) << c.name;
        Drop(mSeaports);
    }
}

TEST_F(PortKindsTest, ASeaportOnALakeTellsTheAdvisorsOnceAndShowsItsCutOffProps)
{
    mTerrain.mRows = {"..........", "~~~.......", "..........", "....~~.~..", "....~~.~..", ".........."};
    cTestSeaports& seaports = StartSeaports();
    Seaport({0, 0, 2, 1});
    cPortTestLot& lake = Seaport({3, 3, 4, 4});
    cPortTestLot& lakeToo = Seaport({7, 3, 8, 4});
    // On the lake's lot: a cut-off prop, a plain prop and, beyond it, another.
    auto* cutOff = mOccupants.mProps.emplace_back(new cSeaProp(3 * 16.0f + 4, 3 * 16.0f + 4));
    auto* plain = mOccupants.mProps.emplace_back(new cSeaProp(4 * 16.0f + 4, 3 * 16.0f + 4));
    auto* beyond = mOccupants.mProps.emplace_back(new cSeaProp(6 * 16.0f + 4, 3 * 16.0f + 4));
    for (cSeaProp* prop : mOccupants.mProps)
        prop->AddRef();
    cKZPropertyHelp::SetPropertyValue(&cutOff->mProperties, Seaports::kPropSeaAccessProp, uint32(1));
    cKZPropertyHelp::SetPropertyValue(&beyond->mProperties, Seaports::kPropSeaAccessProp, uint32(1));
    EXPECT_TRUE(seaports.IsAccessCheckPending());
    Month(seaports);
    EXPECT_EQ(mAdvisors.mEvents, std::vector<uint32>{Seaports::kNoSeaAccessEvent});
    EXPECT_EQ(cutOff->GetState(), 1u);
    EXPECT_EQ(plain->GetState(), 0u);
    EXPECT_EQ(beyond->GetState(), 0u);
    EXPECT_FALSE(seaports.CalculateWaterAccessible(&lake));
    EXPECT_FALSE(seaports.CalculateWaterAccessible(&lakeToo));
    // The check waits for the next change of the city's water.
    Month(seaports);
    EXPECT_EQ(mAdvisors.mEvents.size(), 1u);
    mTerrain.mRows[3] = "~~~~~~.~..";
    Deliver(seaports, Seaports::kMsgTerrainOperationEnded);
    EXPECT_TRUE(seaports.CalculateWaterAccessible(&lake));
    EXPECT_FALSE(seaports.CalculateWaterAccessible(&lakeToo));
    Month(seaports);
    EXPECT_EQ(mAdvisors.mEvents.size(), 2u);
}

TEST_F(PortKindsTest, ANewSeaportsGroundFollowsItsTypesTableThroughItsFacing)
{
    // The table spans the lot's corner differences: 3 x 2 for cells 0-3 by 0-2.
    StartSeaports();
    Seaport({0, 0, 3, 2}, 0);
    EXPECT_EQ(mTerrain.mAltitudes.size(), 6u);
    EXPECT_EQ(mTerrain.mAltitudes[std::make_pair(0, 0)], 10.0f);
    EXPECT_EQ(mTerrain.mAltitudes[std::make_pair(0, 1)], 11.0f);
    EXPECT_EQ(mTerrain.mAltitudes[std::make_pair(2, 1)], 31.0f);
    mTerrain.mAltitudes.clear();
    // Facing 2 reads the table from its far end.
    Seaport({10, 0, 13, 2}, 2);
    EXPECT_EQ(mTerrain.mAltitudes[std::make_pair(10, 0)], 31.0f);
    EXPECT_EQ(mTerrain.mAltitudes[std::make_pair(12, 1)], 10.0f);
    mTerrain.mAltitudes.clear();
    // A lot of another span keeps its ground.
    Seaport({20, 0, 22, 2}, 0);
    EXPECT_TRUE(mTerrain.mAltitudes.empty());
}

TEST_F(PortKindsTest, EachKindSavesItsVersionBeforeThePortRecordAndRefusesOthers)
{
    cTestAirports& airports = StartAirports();
    Airport(kMedium0, {0, 0, 1, 1}, {0});
    cJXMemOStream out;
    ASSERT_TRUE(airports.Write(out));
    const std::vector<uint8> bytes = out.GetBytes();
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[2], 1);

    auto* loaded = new cTestAirports();
    loaded->AddRef();
    cJXMemIStream in(bytes.data(), bytes.size());
    EXPECT_TRUE(loaded->Read(in));
    EXPECT_EQ(loaded->GetNumAirports(cIVQMPortDeveloper::kPortSizeMedium), 1u);
    std::vector<uint8> version1 = bytes;
    version1[0] = 1;
    cJXMemIStream older(version1.data(), version1.size());
    auto* refused = new cTestSeaports();
    refused->AddRef();
    EXPECT_FALSE(refused->Read(older));
    loaded->Release();
    refused->Release();
}
