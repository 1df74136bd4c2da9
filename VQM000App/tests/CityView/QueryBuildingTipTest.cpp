/*
 * Checks which background, meter and text a building's query tip chooses from its occupant groups,
 * and the arithmetic behind the meters. The fixture points the tip's sources at small doubles with
 * fixed answers; Look writes the groups into the building's properties and asks a new tip for its
 * look. Tests steer the result between calls by changing the lot, its development profile or the
 * building's position. The meter formulas are also tested alone, without the fixture.
 */
#include "VQM000App/CityView/QueryTips/cVQMQueryBuildingTip.h"
#include "VQM000App/tests/CityView/QueryTipsWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMSim/Ports/cIVQMAirportDeveloper.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Tip = cVQMQueryBuildingTip;

// A building on cell (5, 6) whose occupant groups a test sets.
class cTipBuilding : public cQueryTipsOccupant
{
public:
    cTipBuilding() : cQueryTipsOccupant(5, 6) {}
    void SetGroups(const std::vector<uint32>& groups)
    {
        // An empty list still sets the property, which the tip tells apart from a building whose
        // groups were never set.
        cKZPropertyHelp::SetPropertyValue(&mProperties, Tip::kOccupantGroupsProperty, groups);
    }
};

class cTipLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Any occupant gets the same lot, so clearing mpLot is enough to leave the building without
    // one.
    cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return mpLot; }
    cIVQMLot* mpLot = nullptr;
};

class cTipPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    int32 GetJailCapacity(cIVQMOccupant*) override { return 100; }
    // With meters falling from 80% to full, 0.9 leaves (1 - 0.9) / (1 - 0.8) = 0.5.
    float GetJailedPercentage() override { return 0.9f; }
};

class cTipAirports : public cUncounted<cIVQMAirportDeveloper>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMPortDeveloper* AsIVQMPortDeveloper() override { return nullptr; }
    uint32 GetNumAirports(cIVQMPortDeveloper::ePortSize) override { return 0; }
    bool GetAirportUsageValues(cIVQMLot* lot, uint32& used, uint32& capacity) override
    {
        // 95 of 100 leaves (1 - 0.95) / 0.2 = 0.25 on the meter. The numbers are filled in even
        // for a null lot; only the return value says whether they count.
        used = 95;
        capacity = 100;
        return lot != nullptr;
    }
    uint32 GetNumAirportTrips() override { return 0; }
    int64 GetMaintenanceCost(cIVQMLot*) override { return 0; }
};

// A transit switch at cell (5, 6) only.
class cTipTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    bool GetTransitSwitchQueryData(uint32 x, uint32 z, TransitSwitchQueryData& data) override
    {
        if (x != 5 || z != 6)
            return false;
        // 30 available against 60 in use gives a transit meter of 0.5.
        data.mAvailableCapacity = 30;
        data.mUsage = 60;
        return true;
    }
};

class QueryBuildingTipTest : public ::testing::Test
{
protected:
    QueryBuildingTipTest()
    {
        mSources.lots = &mLots;
        mSources.police = &mPolice;
        mSources.airports = &mAirports;
        mSources.traffic = &mTraffic;
        mSources.headlines.development = &mDevelopment;
        mSources.headlines.zones = &mZones;
        // Tests start with a lot and clear this pointer when they want the answer without one.
        mLots.mpLot = &mLot;
    }
    Tip::Look Look(const std::vector<uint32>& groups)
    {
        mBuilding.SetGroups(groups);
        return Tip(mSources).ChooseLook(&mBuilding);
    }

    cTipBuilding mBuilding;
    cQueryTipsLot mLot;
    cTipLots mLots;
    cTipPolice mPolice;
    cTipAirports mAirports;
    cTipTraffic mTraffic;
    cQueryTipsDevelopment mDevelopment;
    cQueryTipsZones mZones;
    Tip::Sources mSources;
};

TEST_F(QueryBuildingTipTest, TheTablesOrderPicksTheBackgroundNotTheGroupsOrder)
{
    struct Case
    {
        std::vector<uint32> groups;
        uint32 background;
        uint32 meterIcon;
    };
    // 0x1501 stands first in its list, yet the first case expects no meter icon, while 0x1501
    // alone gets the jail's icon in a later test: the row for 0x1000 wins. Likewise 0x150B beats
    // 0x1006, whose own background is the one in the fourth case. An unknown group and an empty
    // list both end at the default.
    const Case cases[] = {
        {{0x1501, 0x1000}, 0x14416208, 0},      {{0x1506}, 0x14416201, 0x14416210},
        {{0x150B, 0x1006}, 0x1441620C, 0},      {{0x1006}, 0x14416204, 0},
        {{0x9999}, Tip::kDefaultBackground, 0}, {{}, Tip::kDefaultBackground, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.background);
        const Tip::Look look = Look(c.groups);
        EXPECT_EQ(look.background, c.background);
        EXPECT_EQ(look.meterIcon, c.meterIcon);
    }
}

TEST_F(QueryBuildingTipTest, WithoutGroupsThereIsNoBackground)
{
    // Calls the tip directly because Look would set the groups property. With the property absent
    // the background is 0, not the default one.
    const Tip::Look look = Tip(mSources).ChooseLook(&mBuilding);
    EXPECT_EQ(look.background, 0u);
    EXPECT_EQ(look.meterValue, Tip::kDefaultMeter);
}

TEST_F(QueryBuildingTipTest, GrowableBuildingsAreNamedByTheirLotsDeveloperType)
{
    // The lookup runs from the lot's building type to its profile, and the profile's purpose times
    // 16 is the developer type. The text is found only if that type suits the row the group
    // selected.
    mLot.mBuildingType = 0x77;
    mDevelopment.mProfiles[0x77].mPurpose = 0x102; // developer type 0x1020
    EXPECT_EQ(Look({0x1000}).textInstance, 0x6A95F2B0u);
    EXPECT_EQ(Look({0x1001}).textInstance, 0u);    // a residential type in a commercial row
    mDevelopment.mProfiles[0x77].mPurpose = 0x444; // developer type 0x4440
    EXPECT_EQ(Look({0x1002}).textInstance, 0u);
    mLots.mpLot = nullptr;
    EXPECT_EQ(Look({0x1000}).textInstance, 0u);
}

TEST_F(QueryBuildingTipTest, MetersOfJailsPortsAndTransit)
{
    Tip::Look look = Look({0x1501});
    EXPECT_EQ(look.meterIcon, 0x14416212u);
    EXPECT_FLOAT_EQ(look.meterValue, 0.5f);

    look = Look({0x1003, 0x1508});
    EXPECT_EQ(look.meterIcon, 0x14416214u);
    EXPECT_FLOAT_EQ(look.meterValue, 0.25f);
    mLots.mpLot = nullptr;
    EXPECT_FLOAT_EQ(Look({0x1003, 0x1508}).meterValue, Tip::kDefaultMeter);

    // The lot is still null here, so the transit meter does not depend on one.
    look = Look({0x1003, 0x1301, 0x1300});
    EXPECT_EQ(look.meterIcon, 0x1441621Bu);
    EXPECT_FLOAT_EQ(look.meterValue, 0.5f);
    // Moves the building to x cell 0, where the traffic double reports no switch. The meter then
    // reads 0 rather than the default.
    mBuilding.mMin[0] = mBuilding.mMax[0] = 0.0f;
    EXPECT_FLOAT_EQ(Look({0x1003}).meterValue, 0.0f); // no switch on the cell
}

TEST(QueryBuildingTipMeterTest, FallFromEightyPercentToFull)
{
    struct Case
    {
        float value;
        float expected;
    };
    // Jail and usage meters are (1 - used share) / 0.2, held at 1 when 80% is used and 0 when
    // full; zero capacity gives 0 instead of a division. The transit meter is available / usage
    // capped at 1, so 90 / 60 gives 1, zero usage gives 1, and no switch gives 0.
    const Case cases[] = {
        {Tip::JailMeter(0.9f, 100), 0.5f},        {Tip::JailMeter(0.8f, 100), 1.0f},
        {Tip::JailMeter(0.9f, 0), 0.0f},          {Tip::JailMeter(1.0f, 100), 0.0f},
        {Tip::UsageMeter(90, 100), 0.5f},         {Tip::UsageMeter(80, 100), 1.0f},
        {Tip::UsageMeter(100, 100), 0.0f},        {Tip::UsageMeter(0, 0), 0.0f},
        {Tip::TransitMeter(true, 30, 60), 0.5f},  {Tip::TransitMeter(true, 30, 0), 1.0f},
        {Tip::TransitMeter(true, 90, 60), 1.0f},  {Tip::TransitMeter(true, 0, 60), 0.0f},
        {Tip::TransitMeter(false, 30, 60), 0.0f},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        // The comparison allows a few units of float rounding, needed because values such as 0.9f
        // are not exact.
        EXPECT_FLOAT_EQ(cases[i].value, cases[i].expected);
    }
}
} // namespace
