/*
 * Sends a zone developer its city start and cheat messages and checks which tools it asks for and
 * where it plops lots. The doubles record requests or supply one-cell configurations, and the
 * building development double of the fixture notes each lot built and the type asked for. Doubles
 * local to a test are taken out of the globals or the city again before it ends.
 */
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMSim/tests/Zoning/ZoneDeveloperWorld.h"

#include <cstdlib>
#include <memory>
#include <set>

namespace
{
// Lot configurations of one cell each, in the order of their IDs.
class cPlopConfigurations : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    explicit cPlopConfigurations(int count)
    {
        for (int id = 1; id <= count; ++id)
        {
            mConfigurations.push_back(std::make_unique<cLotTestConfiguration>(uint32(id)));
            // The map holds bare pointers; mConfigurations owns the objects, so both must live
            // equally long.
            mMap[uint32(id)] = mConfigurations.back().get();
        }
    }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    const ConfigurationMap& GetLotConfigurationMap() override { return mMap; }
    // A one-cell configuration for the building type.
    bool CreateGenericLotConfiguration(cIVQMLotConfiguration** configuration, uint32 type) override
    {
        // The building type serves as the configuration's ID, and ownership stays here, not with
        // the caller.
        mConfigurations.push_back(std::make_unique<cLotTestConfiguration>(type));
        *configuration = mConfigurations.back().get();
        return true;
    }

    std::vector<std::unique_ptr<cLotTestConfiguration>> mConfigurations;
    ConfigurationMap mMap;
};

// A network manager without tools that remembers what it was asked.
class cToollessNetworks : public cUncounted<cNullVQMNetworkManager>
{
public:
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool makeNew) override
    {
        mAsked.push_back({type, makeNew});
        return nullptr;
    }
    std::vector<std::pair<uint32, bool>> mAsked;
};

class ZoneDeveloperMessages : public ZoneDeveloperWorld
{
protected:
    void Send(uint32 type, uint64 data1 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        EXPECT_TRUE(mpZones->DoMessage(message));
    }
};

TEST_F(ZoneDeveloperMessages, TheCityInitialisedAsksForNewStreetDirtRoadAndRoadTools)
{
    // Sent before a network manager is set, to show that the message is handled without one.
    Send(cVQMZoneDeveloper::kMsgPostCityInit);
    cToollessNetworks networks;
    mCity.mpNetworkManager = &networks;
    Send(cVQMZoneDeveloper::kMsgPostCityInit);
    // The order of the requests is compared too, not just their contents.
    const std::vector<std::pair<uint32, bool>> asked{{3, true}, {11, true}, {0, true}};
    EXPECT_EQ(networks.mAsked, asked);
    EXPECT_EQ(mpZones->GetStreetTool(), nullptr);
    EXPECT_EQ(mpZones->GetRoadTool(), nullptr);
    mpZones->Shutdown();
    mCity.mpNetworkManager = nullptr;
}

TEST_F(ZoneDeveloperMessages, PloppingAllLotTypesWalksTheCityFromTheCorner)
{
    cPlopConfigurations configurations(3);
    WL::spLotConfigurationManager = &configurations;
    mTerrain.mWater.insert({3, 0});
    Send(cVQMZoneDeveloper::kMsgCheatCodeEntered, cVQMZoneDeveloper::kCheatPlopAllLots);
    WL::spLotConfigurationManager = nullptr;

    ASSERT_EQ(mDeveloper.mBuilt.size(), 3u);
    // Lots stand three cells apart. After 0 comes 3, which is water, so the lot moves on to 4 and
    // the next stands at 7.
    const int expectedX[3] = {0, 4, 7};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mDeveloper.mBuilt[i].first, mpZones->GetLot(expectedX[i], 0, true)) << i;
        // Zero means that no building type was named, unlike when all buildings are plopped.
        EXPECT_EQ(mDeveloper.mBuilt[i].second, 0u);
    }
    EXPECT_EQ(mpZones->GetLotCount(), 3u);
}

TEST_F(ZoneDeveloperMessages, PloppingStopsWhenTheRowsRunOut)
{
    cPlopConfigurations configurations(40);
    WL::spLotConfigurationManager = &configurations;
    // In a 4 x 4 city each lot after the first stands three cells on.
    cSizedCity small(4, 4);
    mpZones->Shutdown();
    ASSERT_TRUE(mpZones->Init());
    mpZones->PlopAllLotTypes();
    WL::spLotConfigurationManager = nullptr;
    EXPECT_EQ(mpZones->GetLotCount(), 6u);
    // Cells are numbered along the rows, four to a row, so cell 6 is (2, 1). After 15 the next
    // would be 18, past the 16 cells, so 6 of the 40 configurations find a place.
    for (int cell : {0, 3, 6, 9, 12, 15})
        EXPECT_NE(mpZones->GetLot(cell % 4, cell / 4, true), nullptr) << cell;
    mpZones->Shutdown();
}
TEST_F(ZoneDeveloperMessages, PloppingAllBuildingsSpiralsOutFromTheCentre)
{
    class cListedBuildings : public cLotTestBuildings
    {
    public:
        void GetAllBuildingTypes(std::vector<uint32>& types) override { types = {0x10, 0x20, 0x30}; }
    } buildings;
    // It starts empty; a configuration is created for each building type on demand.
    cPlopConfigurations configurations(0);
    WL::spBuildingDevelopmentSim = &buildings;
    WL::spLotConfigurationManager = &configurations;
    mpZones->Shutdown();
    ASSERT_TRUE(mpZones->Init());
    // The centre of the 64 x 64 city is water, so the spiral has to begin beside it.
    mTerrain.mWater.insert({32, 32});
    Send(cVQMZoneDeveloper::kMsgCheatCodeEntered, cVQMZoneDeveloper::kCheatPlopAllBuildings);
    WL::spLotConfigurationManager = nullptr;

    ASSERT_EQ(mDeveloper.mBuilt.size(), 3u);
    std::set<cIVQMLot*> lots;
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mDeveloper.mBuilt[i].second, 0x10u * (i + 1));
        VQMRect<int> cells = Bounds(mDeveloper.mBuilt[i].first);
        // The larger of the two distances counts rings around the centre; three lots fit within
        // two rings.
        EXPECT_LE(std::max(std::abs(cells.x1 - 32), std::abs(cells.z1 - 32)), 2) << "near the centre";
        lots.insert(mDeveloper.mBuilt[i].first);
    }
    EXPECT_EQ(lots.size(), 3u);
    EXPECT_EQ(mpZones->GetLot(32, 32, false), nullptr) << "water is skipped";
    mpZones->Shutdown();
    // The listed buildings are local, so the global goes back to the fixture's own.
    WL::spBuildingDevelopmentSim = &mBuildings;
}
} // namespace
