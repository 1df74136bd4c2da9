/*
 * Checks the debug texts of the building and cell queries, mostly as whole strings, so wording,
 * line order and spacing all count. The fixture hands the text writer doubles for pollution,
 * power, landfill, traffic, networks and lots, whose answers the tests set through plain fields.
 * Building returns the text for one occupant, whose maximums Set stores as properties, and
 * CellTraffic returns the traffic part of a cell's text. The percentage and label helpers are
 * tested directly.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryDebugTexts.h"
#include "VQM000App/tests/CityView/QueryTipsWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMSim/tests/Landfill/NullVQMLandfillDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using Texts = cVQMQueryDebugTexts;

// Current capacities by kind; other kinds are not the building's.
class cDebugPollution : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    bool GetCurrentCapacity(uint32 kind, cIVQMOccupant*, uint32& capacity) override
    {
        const auto found = mCapacities.find(kind);
        // A kind that is missing here gets no line at all, whereas one stored as 0 still gets its
        // capacity line.
        if (found == mCapacities.end())
            return false;
        capacity = found->second;
        return true;
    }
    std::map<uint32, uint32> mCapacities;
};

class cDebugPower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    bool GetOccupantPowerProduced(cIVQMOccupant*, uint32& produced, uint32& capacity) override
    {
        // Production stays at 300, so a capacity of 400 reads as 75%, and the default capacity of
        // 0 leaves the percentage line out.
        produced = 300;
        capacity = mCapacity;
        return true;
    }
    uint32 mCapacity = 0;
};

class cDebugLandfill : public cUncounted<cNullVQMLandfillDeveloper>
{
public:
    void GetLandfillUsage(uint32& used, uint32& capacity) override
    {
        used = mUsed;
        capacity = mCapacity;
    }
    uint32 mUsed = 0;
    uint32 mCapacity = 0;
};

// A road at cell (2, 3) with cars in both planes and trucks in one.
class cDebugTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    cDebugTraffic()
    {
        // The expected cell text adds both planes: 30 + 10 = 40 cars, and with 10 trucks the
        // volume is 50.
        mCars[0].mTotal = 30;
        mCars[1].mTotal = 10;
        mTrucks.mTotal = 10;
    }
    const TrafficEdgeDensity& GetTrafficEdgeDensity(uint8 x, uint8 z, TravelType type,
                                                    bool plane) const override
    {
        if (x == 2 && z == 3 && type == kTravelTypeCar)
            return mCars[plane ? 1 : 0];
        if (x == 2 && z == 3 && type == kTravelTypeFreightTruck && !plane)
            return mTrucks;
        // The function returns a reference, so the empty density has to be a member that outlives
        // the call, not a temporary.
        return mNone;
    }
    float GetCapacity(NetworkType network, int, int) const override
    {
        // The capacity ignores the cell, so the road at x = 258 also shows 100 and only its volume
        // can give away a wrong lookup.
        return network == kTransitNetworkRoad ? 100.0f : 0.0f;
    }
    TrafficEdgeDensity mCars[2];
    TrafficEdgeDensity mTrucks;
    TrafficEdgeDensity mNone;
};

class cDebugNetworks : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32, bool) override
    {
        // Also a cell past the 256th, whose traffic no byte can name.
        return (x == 2 || x == 258) && z == 3 ? StandIn<cIVQMNetworkOccupant>(0) : nullptr;
    }
};

class cDebugLots : public cUncounted<cNullVQMLotManager>
{
public:
    // The same lot is found on whatever cell is asked for, once a test has set one.
    cIVQMLot* GetLot(int, int, bool) override { return mpLot; }
    cIVQMLot* mpLot = nullptr;
};

class QueryDebugTextsTest : public ::testing::Test
{
protected:
    QueryDebugTextsTest()
    {
        mSources.pollution = &mPollution;
        mSources.power = &mPower;
        mSources.landfill = &mLandfill;
        mSources.traffic = &mTraffic;
        mSources.networks = &mNetworks;
        mSources.lots = &mLots;
    }
    std::string CellTraffic(int x, int z)
    {
        // A cell is 16 units wide and the 8 aims at its centre: cell 2 becomes 40.
        const float position[3] = {16.0f * float(x) + 8.0f, 0.0f, 16.0f * float(z) + 8.0f};
        cJXString text;
        Texts(mSources).DescribeCell(1, position, text);
        const std::string described = text.ToChar();
        // Keeps only what follows the marker, whose length is the 6 added here, so the tests need
        // not repeat the general cell text before it.
        return described.substr(described.find("Rad?:0") + 6);
    }
    void Set(uint32 property, uint32 value)
    {
        cKZPropertyHelp::SetPropertyValue(&mBuilding.mProperties, property, value);
    }
    std::string Building()
    {
        cJXString text;
        Texts(mSources).DescribeBuilding(&mBuilding, text);
        return text.ToChar();
    }

    cQueryTipsOccupant mBuilding;
    cDebugPollution mPollution;
    cDebugPower mPower;
    cDebugLandfill mLandfill;
    cDebugTraffic mTraffic;
    cDebugNetworks mNetworks;
    cDebugLots mLots;
    Texts::Sources mSources;
};

TEST_F(QueryDebugTextsTest, CapacityUsedLinesNeedAMaximumAboveZero)
{
    // The incinerator has a current capacity but a maximum of 0, and water treatment the reverse.
    // Both show their capacity line and neither shows a used line.
    mPollution.mCapacities[Texts::kIncineratorCapacity] = 50;
    mPollution.mCapacities[Texts::kWaterTreatmentCapacity] = 0;
    Set(Texts::kIncineratorMaximum, 0);
    Set(Texts::kWaterTreatmentMaximum, 10);
    EXPECT_EQ(Building(), "Power produced: 300\nIncinerator Capacity: 50\nWater treatment capacity: 0\n");

    // A maximum above zero brings in the used line: 50 of 200 is 25%.
    Set(Texts::kIncineratorMaximum, 200);
    mPower.mCapacity = 400;
    EXPECT_EQ(Building(), "Power produced: 300\nPower capacity used: 75%\nIncinerator Capacity: 50\n"
                          "Incinerator capacity used: 25%\nWater treatment capacity: 0\n");
}

TEST_F(QueryDebugTextsTest, WasteToEnergyShowsItsMaximumPowerAsAPercentage)
{
    // 30 of 120 gives the 25% used. The 40 of the maximum power is printed as it stands with a
    // percent sign, not worked out from the 300 produced.
    mPollution.mCapacities[Texts::kWasteToEnergyCapacity] = 30;
    Set(Texts::kWasteToEnergyMaximum, 120);
    Set(Texts::kMaxPowerGenerated, 40);
    EXPECT_EQ(Building(), "Power produced: 300\nWaste to energy capacity: 30\n"
                          "Waste to energy capacity used: 25%\nMax power generated: 40%\n");
}

TEST_F(QueryDebugTextsTest, AnEmptyLandfillReadsZeroPercent)
{
    const float position[3] = {8.0f, 0.0f, 8.0f};
    struct Case
    {
        uint32 used;
        uint32 capacity;
        const char* line;
    };
    // With no capacity the answer is 0% even when something is used, as in the second case, so the
    // division must be guarded by the capacity and not by the usage.
    const Case cases[] = {{0, 0, "Used landfill capacity: 0%\n"},
                          {5, 0, "Used landfill capacity: 0%\n"},
                          {1, 4, "Used landfill capacity: 25%\n"}};
    for (const Case& c : cases)
    {
        mLandfill.mUsed = c.used;
        mLandfill.mCapacity = c.capacity;
        cJXString text;
        Texts(mSources).DescribeCell(14, position, text);
        const std::string described = text.ToChar();
        EXPECT_NE(described.find("Zoned: Landfill\n"), std::string::npos);
        // Compares from the usage line to the end of the text, so it also requires that nothing
        // follows that line.
        EXPECT_EQ(described.substr(described.find("Used")), c.line);
    }
}

TEST_F(QueryDebugTextsTest, ANetworkCellListsItsCapacitiesAndVolumesAndALotItsTrips)
{
    // Congestion is volume over capacity, 50 / 100 = 0.5.
    EXPECT_EQ(CellTraffic(2, 3), " Rd: cap(100) vol(50) cong(0.5) Ca: 40 Tr: 10 ");
    EXPECT_EQ(CellTraffic(4, 3), "");
    // The traffic simulator takes its cell as uint8, where 258 would wrap to 2 and bring back the
    // volume of 50. The writer must notice this and report a volume of 0.
    EXPECT_EQ(CellTraffic(258, 3), " Rd: cap(100) vol(0) cong(0.0) ") << "not the traffic of cell 2";
    cQueryTipsLot lot;
    mLots.mpLot = &lot;
    EXPECT_EQ(CellTraffic(4, 3), "Trip length(n/a) Jobs 0:0:0");
}

TEST(QueryDebugTextsLabelTest, UsedPercentNeverOverflowsOrDividesByZero)
{
    EXPECT_EQ(Texts::UsedPercent(50, 0), 0);
    // The product with 100 needs more than 32 bits: wrapped, it would be 4294967196, and the
    // division would give 0 instead of 100.
    EXPECT_EQ(Texts::UsedPercent(0xFFFFFFFFu, 0xFFFFFFFFu), 100);
    EXPECT_STREQ(Texts::DeveloperLabel(0x4400), "Ih");
    EXPECT_STREQ(Texts::DeveloperLabel(0x2000), "");
}
} // namespace
