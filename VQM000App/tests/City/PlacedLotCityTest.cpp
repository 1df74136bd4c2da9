// A lot placed with the lot placement tool in a whole city: the game's lot
// manager checks the site, its demolition and zone manager clear and zone
// it, its lot developer builds the building and its treasury is charged.
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/tests/City/ZonedCityFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace
{
constexpr int64 kPlacedShopCost = 1500;
// The shop's 2 × 2 lot south of the road, centred on the corner between
// cells 10 and 11 across and 31 and 32 down.
constexpr float kPlacedShopX = 176.0f;
constexpr float kPlacedShopZ = 512.0f;

class PlacedLotCityTest : public nZonedCity::ZonedCityGrowthTest
{
protected:
    static constexpr const nZonedCity::tGrowingBuilding& kShop = nZonedCity::kGrowingBuildings[1];

    // The shop gets a price, as a civic building has, before the city reads
    // its buildings.
    void StartViewServices() override
    {
        auto* shop = dynamic_cast<cFakeExemplar*>(
            mResources.mObjects.at({cIKZResExemplar::kType, nZonedCity::kExemplarGroup, kShop.type}));
        ASSERT_NE(shop, nullptr);
        cKZPropertyHelp::SetPropertyValue(shop->AsIKZPropertyHolder(), nZonedCity::Buildings::kPropValue64,
                                          kPlacedShopCost);
    }
};

TEST_F(PlacedLotCityTest, ThePlacedLotStandsZonedWithItsBuildingAndIsPaidFor)
{
    LayRoad();
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    ASSERT_NE(budget, nullptr);
    budget->SetTotalFunds(100000);
    cJXAutoRefCount<cVQMViewInputControlPlaceLot> tool(
        new cVQMViewInputControlPlaceLot(0, kShop.lot, 0, false));
    ASSERT_TRUE(tool->Init());
    // The tool leaves the city's message server before the city goes.
    const std::unique_ptr<void, std::function<void(void*)>> shutdown(tool.operator->(),
                                                                     [&](void*) { tool->Shutdown(); });
    EXPECT_EQ(tool->GetPlopCost(), kPlacedShopCost);

    // The price the cursor would show is what the placement charges.
    const cQ3DVector3 site(kPlacedShopX, 0, kPlacedShopZ);
    VQMRect<int> cells;
    bool onMap = false;
    int64 shown = 0;
    int result = 0;
    cJXString message;
    ASSERT_TRUE(tool->CanPlaceLot(site, 0, cells, onMap, shown, result, message)) << result;
    EXPECT_GE(shown, kPlacedShopCost);
    ASSERT_TRUE(tool->PlaceLot(site, 0, false, cells));
    EXPECT_EQ(std::make_tuple(cells.x1, cells.z1, cells.x2, cells.z2), std::make_tuple(10, 31, 11, 32));
    cIVQMLot* lot = WL::spLotManager->GetLot(10, 31, false);
    ASSERT_NE(lot, nullptr);
    ASSERT_NE(lot->GetBuilding(), nullptr);
    EXPECT_EQ(lot->GetBuilding()->GetBuildingType(), kShop.type);
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
            EXPECT_EQ(WL::spZoneManager->GetZoneType(x, z), cIVQMZoneManager::kPloppedBuilding)
                << x << ", " << z;
    EXPECT_EQ(budget->GetTotalFunds(), 100000 - shown);

    // The site is taken now: a second placement there changes nothing.
    EXPECT_FALSE(tool->PlaceLot(site, 0, false, cells));
    EXPECT_EQ(budget->GetTotalFunds(), 100000 - shown);
}
} // namespace
