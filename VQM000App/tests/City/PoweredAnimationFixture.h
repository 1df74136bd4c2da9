#pragma once
#include "VQM000App/Models/cVQMAnimatableOccupantFilter.h"
#include "VQM000App/Models/cVQMAnimationCoordinator.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/CoalPlant.h"
#include "VQM000App/tests/City/SimulatingCityFixture.h"
#include "VQM000App/tests/City/TerrainStartUp.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <algorithm>

// Buildings on the real lot manager's lots beside the real power simulator,
// and the model maker's animation coordinator deciding which of them
// animate. The city is founded on a region tile, so its grid starts once
// the tile's summary says the connections are ready. The test stands in for
// the message server: it hands each posted message to the components that
// listen for it.
class PoweredAnimationTest : public SimulatingCityTest
{
protected:
    using PowerSim = cVQMPowerSimulator;
    static constexpr uint32 kBuildingType = 0x7E5A0074;
    static constexpr VQMRect<int> kPlantCells{1, 1, 2, 2};
    // Within a wire's reach of the plant, and out of reach of both.
    static constexpr VQMRect<int> kWiredLot{3, 1, 4, 2};
    static constexpr VQMRect<int> kDarkLot{12, 1, 13, 2};

    void SetUp() override
    {
        mNation.mpActive = nullptr;
        cGroundDirector::sbLots = true;
        mAlsoReal.insert(cVQMZoneDeveloper::kCLSID);
        WL::spPreferences = &mPreferences;
        SimulatingCityTest::SetUp();
        ASSERT_TRUE(mTickManager->Init());
    }
    void TearDown() override
    {
        if (mCoordinator)
            mCoordinator->Shutdown();
        SimulatingCityTest::TearDown();
        mTickManager->Shutdown();
        WL::spPreferences = nullptr;
        cGroundDirector::sbLots = false;
    }

    PowerSim* Power() { return dynamic_cast<PowerSim*>(City()->GetPowerSimulator()); }

    static void Hand(cIHBUnknown* component, cIHBMessage2* message)
    {
        cJXAutoRefCount<cIHBMessageTarget2> target;
        if (component && component->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()))
            target->DoMessage(message);
    }
    // Until nothing more is posted.
    void DeliverPosted()
    {
        while (!mServer.mPosted.empty())
        {
            const auto posted = std::move(mServer.mPosted);
            mServer.mPosted.clear();
            for (cIHBMessage2Standard* message : posted)
            {
                const uint32 type = message->GetType();
                mBlockChanges += type == PowerSim::kMsgBlockPowerChanged ? 1 : 0;
                if (std::find(PowerSim::kSubscribedMessages.begin(), PowerSim::kSubscribedMessages.end(),
                              type) != PowerSim::kSubscribedMessages.end())
                    Hand(City()->GetPowerSimulator(), message);
                if (type == cVQMZoneDeveloper::kMsgPostCityInit)
                    Hand(City()->GetZoneDeveloper(), message);
                if (type == cVQMAnimationCoordinator::kMsgPoweredLotsChanged && mCoordinator)
                    Hand(static_cast<cIHBMessageTarget2*>(mCoordinator), message);
                if (type == cTerrainStartUp::kMsgCityInitialized)
                    mTerrainStartUp.DoMessage(message);
                if (type == cVQMRegionalCity::kMsgEdgesReconciled)
                    Hand(mTile, message);
                HandToFurtherListeners(message);
            }
        }
    }
    // Components a derived test makes real as well take their messages here.
    virtual void HandToFurtherListeners(cIHBMessage2Standard*) {}
    // A running game delivers what the closed city posted while it closed.
    void ForgetPostsOfClosedCity()
    {
        auto& posted = mServer.mPosted;
        const auto shutDown =
            std::find_if(posted.rbegin(), posted.rend(),
                         [](const auto& message) { return message->GetType() == kCityShutDown; });
        posted.erase(posted.begin(), shutDown.base());
    }
    // The steps of one grid cycle, each followed by what it posted.
    void RunGridCycle()
    {
        DeliverPosted();
        for (int step = 0; step < 5; ++step)
        {
            Power()->DoIdle(0);
            DeliverPosted();
        }
    }

    // A building over the cells, of the test's type, with one power
    // property; it is inserted into the city.
    cTickedBuilding* Build(const VQMRect<int>& cells, uint32 powerProperty, uint32 amount)
    {
        cJXAutoRefCount<cTickedBuilding> building(new cTickedBuilding);
        const float min[3] = {float(cells.x1) * 16.0f + 1.0f, 0.0f, float(cells.z1) * 16.0f + 1.0f};
        const float max[3] = {float(cells.x2) * 16.0f + 15.0f, 10.0f, float(cells.z2) * 16.0f + 15.0f};
        building->SetBoundingBox(min, max);
        building->SetBuildingType(kBuildingType);
        cKZPropertyHelp::SetPropertyValue(building->AsPropertyHolder(), powerProperty, amount);
        if (powerProperty == PowerSim::kPropCapacity)
            MakeCoalPlant(building->AsPropertyHolder());
        EXPECT_TRUE(City()->GetOccupantManager()->InsertOccupant(building, 0));
        return building;
    }
    // A lot over the cells for a building of the test's type; the lot
    // manager holds it.
    cIVQMLot* MakeLot(const VQMRect<int>& cells)
    {
        cIVQMLot* lot = nullptr;
        EXPECT_TRUE(City()->GetLotManager()->CreateLot(cells.x1, cells.z1, cells.x2 - cells.x1 + 1,
                                                       cells.z2 - cells.z1 + 1, 0, lot));
        if (!lot)
            return nullptr;
        lot->Release();
        lot->SetBuildingType(kBuildingType);
        return lot;
    }
    // An occupied lot whose building consumes power, or what the property
    // given names, and animates only while powered.
    cTickedBuilding* BuildConsumer(const VQMRect<int>& cells, uint32 consumption = PowerSim::kPropConsumption)
    {
        cIVQMLot* lot = MakeLot(cells);
        if (!lot)
            return nullptr;
        cTickedBuilding* building = Build(cells, consumption, 10);
        cIKZPropertyHolder* holder = building->AsPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(
            holder, cVQMModelMakerUtility::kModelClassProperty,
            std::vector<uint32>{cVQMAnimatableOccupantFilter::kAnimatedModelClass});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMAnimationCoordinator::kNeedsPowerToAnimateProperty,
                                          uint32(1));
        lot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
        return building;
    }
    // The building of the lot over the cells, as the lot manager finds it.
    cIVQMOccupant* BuildingOn(const VQMRect<int>& cells)
    {
        cIVQMLot* lot = City()->GetLotManager()->GetLot(cells.x1, cells.z1, false);
        cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
        return building ? building->AsOccupant() : nullptr;
    }
    // A coordinator of the city's model maker, shown both consumers. With
    // no view the coordinator sees the first 256 m square, which holds them.
    void ShowConsumers()
    {
        if (mCoordinator)
            mCoordinator->Shutdown();
        mCoordinator = new cVQMAnimationCoordinator;
        ASSERT_TRUE(mCoordinator->Init());
        for (const VQMRect<int>& cells : {kWiredLot, kDarkLot})
        {
            cIVQMOccupant* building = BuildingOn(cells);
            ASSERT_NE(building, nullptr) << cells.x1;
            mCoordinator->SetOccupantAnimation(building, true);
        }
        ASSERT_EQ(mCoordinator->GetTrackedCount(), 2);
    }
    bool Animates(const VQMRect<int>& cells)
    {
        cIVQMOccupant* building = BuildingOn(cells);
        cJXAutoRefCount<cIHBMessageTarget2> target;
        if (!building || !building->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()))
            return false;
        const bool ticked = mTickManager->FindTickableObject(target, cVQMAnimationCoordinator::kTickPriority);
        EXPECT_EQ(ticked, building->IsFlagSet(cIVQMOccupant::kFlagAnimated));
        return ticked;
    }
    // Rows of the cells 0 to 15 of the rows 0 to 3: '#' powered.
    std::vector<std::string> PoweredRows()
    {
        std::vector<std::string> rows;
        for (int z = 0; z < 4; ++z)
        {
            std::string row;
            for (int x = 0; x < 16; ++x)
                row += Power()->IsPowered(x, z) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    VQMPreferences mPreferences;
    cJXAutoRefCount<cVQMAnimationTickManager> mTickManager{new cVQMAnimationTickManager};
    cJXAutoRefCount<cVQMAnimationCoordinator> mCoordinator;
    int mBlockChanges = 0;
    cTerrainStartUp mTerrainStartUp;
};
