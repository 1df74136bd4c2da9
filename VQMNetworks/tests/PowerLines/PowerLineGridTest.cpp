#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMNetworks/tests/PowerLines/PowerLinePlacingFixture.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using PowerSim = cVQMPowerSimulator;

// A building over a box of cells, filed under its centre cell, carrying
// the power properties a test gives it.
class cGridBuilding : public cFilterTestOccupant
{
public:
    explicit cGridBuilding(const VQMRect<int>& cells) : cFilterTestOccupant(kTypeBuilding), mCells(cells)
    {
        mFlags |= kFlagFiled;
        mMin[0] = float(cells.x1) * 16.0f + 1.0f;
        mMin[2] = float(cells.z1) * 16.0f + 1.0f;
        mMax[0] = float(cells.x2) * 16.0f + 15.0f;
        mMax[2] = float(cells.z2) * 16.0f + 15.0f;
    }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }
    void Set(uint32 id, uint32 value) { cKZPropertyHelp::SetPropertyValue(&mProperties, id, value); }

    VQMRect<int> mCells;
};

// A lot waiting for a building.
class cEmptyLot : public cRectLot
{
public:
    using cRectLot::cRectLot;
    HabitationState GetState() const override { return kEmpty; }
};
} // namespace

// Lines placed by the tool's driver with real poles and wire cells, in a
// city whose power simulator learns of every occupant the manager inserts,
// as the manager's messages tell it.
class PowerLineGridTest : public PowerLinePlacingTest
{
protected:
    void SetUp() override
    {
        PowerLinePlacingTest::SetUp();
        // The test runs the grid cycle's steps itself, with no clock.
        mPowerCity.mpSimulator = nullptr;
        mBudget = new cVQMBudgetSimulator();
        mBudget->AddRef();
        WL::spBudgetSim = mBudget;
        mPower = new cVQMPowerSimulator();
        mPower->AddRef();
        ASSERT_TRUE(mPower->Init());
        WL::spPowerSim = mPower;
    }
    void TearDown() override
    {
        WL::spPowerSim = nullptr;
        mPower->Shutdown();
        mPower->Release();
        WL::spBudgetSim = nullptr;
        static_cast<cIVQMBudgetSimulator*>(mBudget)->Release();
        PowerLinePlacingTest::TearDown();
    }

    void Send(uint32 type, void* object, void* object2 = nullptr, uint64 data3 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(object);
        message->SetVoid2(object2);
        message->SetData3(data3);
        mPower->DoMessage(message);
    }
    // The insertions the simulator has not heard of yet.
    void DeliverInsertions()
    {
        for (; mDelivered < mOccupants.mInserts.size(); ++mDelivered)
            Send(PowerSim::kMsgOccupantInserted, mOccupants.mInserts[mDelivered].mpOccupant);
    }
    // A coal plant of the given capacity, funded in full and in full condition.
    void BuildPlant(const VQMRect<int>& cells, uint32 capacity)
    {
        cGridBuilding& plant = Building(cells);
        plant.Set(PowerSim::kPropCapacity, capacity);
        plant.Set(PowerSim::kPropSourceType, cIVQMPowerSimulator::kCoal);
        cKZPropertyHelp::SetPropertyValue(&plant.mProperties, PowerSim::kPropConditionCurve,
                                          std::vector<float>{0.0f, 1.0f});
        cKZPropertyHelp::SetPropertyValue(&plant.mProperties, cVQMBudgetSimulator::kPropItemDepartment,
                                          std::vector<uint32>{PowerSim::kDepartmentID});
        cKZPropertyHelp::SetPropertyValue(&plant.mProperties, cVQMBudgetSimulator::kPropItemPurpose,
                                          std::vector<uint32>{PowerSim::kGenerationPurpose});
        mOccupants.InsertOccupant(&plant, 0);
    }
    // A building that consumes power, standing on a lot of its own cells.
    void BuildConsumerOnLot(const VQMRect<int>& cells, uint32 consumption)
    {
        cGridBuilding& building = Building(cells);
        building.Set(PowerSim::kPropConsumption, consumption);
        mLots.mLots.push_back(std::make_unique<cRectLot>(cells));
        mOccupants.InsertOccupant(&building, 0);
    }
    // An empty lot in a zone, the zone manager telling of the zoned cells.
    void ZoneLot(const VQMRect<int>& cells, int32 zone)
    {
        for (int x = cells.x1; x <= cells.x2; ++x)
            for (int z = cells.z1; z <= cells.z2; ++z)
                mZones.mZones[{x, z}] = zone;
        mLots.mLots.push_back(std::make_unique<cEmptyLot>(cells));
        VQMCellRegion<int> region(cells);
        Send(PowerSim::kMsgZonesChanged, nullptr, &region, uint64(zone));
    }
    void Drag(VQMPoint<uint32> from, VQMPoint<uint32> to)
    {
        mPowerTool->SetAnchorPoints({from, to});
        mPowerTool->PlaceAllSegments(true, false, false, cIVQMNetworkManager::kPowerLine);
    }
    // Delivers what was inserted and runs the steps of one grid cycle.
    void RunOneCycle()
    {
        DeliverInsertions();
        Send(PowerSim::kMsgRegionalConnectionsCreated, nullptr);
        for (int step = 0; step < 5; ++step)
            mPower->DoIdle(0);
    }
    // Rows z1..z2 of cells x1..x2: '#' powered, '.' dark, the supply
    // value and the powered bit always agreeing.
    std::vector<std::string> PoweredRows(const VQMRect<int>& cells)
    {
        std::vector<std::string> rows;
        for (int z = cells.z1; z <= cells.z2; ++z)
        {
            std::string row;
            for (int x = cells.x1; x <= cells.x2; ++x)
            {
                const bool powered = mPower->IsPowered(x, z);
                EXPECT_EQ(mPower->GetSupplyValue(x, z), powered ? 1u : 0u) << x << ", " << z;
                row += powered ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    static constexpr int32 kSuitable = -1;

    // Why the building development simulator would not put a building of
    // the zone at the cell, kSuitable when it would; it takes the power
    // simulator of the city.
    int32 ConstructionRefusal(int32 x, int32 z, int32 zone)
    {
        using Development = cVQMBuildingDevelopmentSimulator;
        auto* development = new Development();
        development->AddRef();
        EXPECT_TRUE(development->Init());
        Development::ConstructionProfile profile;
        profile.mZoneType = zone;
        profile.mCellX = x;
        profile.mCellZ = z;
        Development::ReasonForFailure reason = Development::ReasonForFailure(kSuitable);
        const bool suitable = development->IsSuitableForConstruction(profile, reason);
        EXPECT_EQ(suitable, reason == kSuitable);
        development->Shutdown();
        static_cast<cIVQMBuildingDevelopmentSimulator*>(development)->Release();
        Development::StaticShutdown();
        return int32(reason);
    }
    cGridBuilding& Building(const VQMRect<int>& cells)
    {
        auto building = std::make_unique<cGridBuilding>(cells);
        cGridBuilding& made = *building;
        mHeldOccupants.push_back(std::move(building));
        return made;
    }

    cVQMBudgetSimulator* mBudget = nullptr;
    cVQMPowerSimulator* mPower = nullptr;
    size_t mDelivered = 0;
};

TEST_F(PowerLineGridTest, ALineFromAPlantToAZonedLotPowersTheLotAfterOneCycle)
{
    const VQMRect<int> lot{20, 9, 22, 11};
    BuildPlant({2, 9, 3, 11}, 100);
    ZoneLot(lot, 1);
    Drag({5, 10}, {21, 10});
    ASSERT_GE(Poles().size(), 2u);
    DeliverInsertions();
    EXPECT_EQ(PoweredRows(lot), (std::vector<std::string>{"...", "...", "..."}));
    EXPECT_EQ(ConstructionRefusal(21, 10, 1), cIVQMBuildingDevelopmentSimulator::kNoPower);

    RunOneCycle();
    EXPECT_EQ(PoweredRows(lot), (std::vector<std::string>{"###", "###", "###"}));
    for (int32 x = lot.x1; x <= lot.x2; ++x)
        EXPECT_EQ(ConstructionRefusal(x, 10, 1), kSuitable) << x;
    // Far from every wire nothing is lit.
    EXPECT_FALSE(mPower->IsPowered(40, 40));
}

TEST_F(PowerLineGridTest, ALineSpanningOrEndingOnABuiltLotPowersItWhenAWireIsWithinReach)
{
    struct Case
    {
        const char* what;
        int32 lotX;
        uint32 dragToX;
        bool lit;
        uint32 failure;
    };
    constexpr uint32 kNoFailure = cVQMNetworkTool::kNoFailure;
    constexpr uint32 kBlocked = cVQMNetworkTool::kFailedBuildingOrLot;
    // One line per row, each from a plant of its own; poles stand 20 steps
    // apart, and the lot's building conducts its cells and two around them.
    const Case cases[] = {
        {"spanned: wire cells on both sides, none on the lot", 15, 30, true, kNoFailure},
        {"ending on the lot three cells past the last pole", 28, 28, true, kBlocked},
        {"ending on the lot ten cells past the last pole", 35, 35, false, kBlocked},
        {"ending on the lot with one pole planned: nothing is built", 20, 20, false, kBlocked},
    };
    int32 row = 4;
    for (const Case& c : cases)
    {
        BuildPlant({2, row - 1, 3, row + 1}, 100);
        BuildConsumerOnLot({c.lotX, row - 1, c.lotX + 1, row + 1}, 10);
        Drag({5, uint32(row)}, {c.dragToX, uint32(row)});
        EXPECT_EQ(mPowerTool->mFailureReason, c.failure) << c.what;
        EXPECT_TRUE(mOccupants.OfType(c.lotX, row, cIVQMOccupant::kTypePowerLine).empty()) << c.what;
        row += 14;
    }
    RunOneCycle();
    row = 4;
    for (const Case& c : cases)
    {
        const std::string expected(2, c.lit ? '#' : '.');
        EXPECT_EQ(PoweredRows({c.lotX, row - 1, c.lotX + 1, row + 1}),
                  (std::vector<std::string>{expected, expected, expected}))
            << c.what;
        row += 14;
    }
    EXPECT_EQ(mPower->GetPoweredConsumerCount(), 2);
}
