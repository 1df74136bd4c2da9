/*
 * Tests the ferries' path finder on cities of water laid out cell by cell. A test fills the water
 * first and then calls Start, which makes the finder and tells it that the city is ready; later
 * changes reach its depth map through messages. Routes come back as compressed bytes, and CellsOf
 * unpacks them so that they can be checked cell by cell.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMCompressedRouteReader.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ferries/cVQMWaterPathFinder.h"
#include "VQMSim/tests/Ferries/FerryWater.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"
#include "VQMSim/tests/Traffic/TrafficWorld.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using Cells = std::vector<std::pair<int, int>>;

// The cap of 100000 cells ends the loop even if the reader never reports an end, so a bad route
// fails its test and does not hang it.
Cells CellsOf(const std::vector<uint8>& route)
{
    cVQMCompressedRouteReader reader;
    reader.SetData(&route);
    Cells cells;
    cVQMCompressedRouteReader::UncompressedData cell;
    while (reader.GetNext(cell) && cells.size() < 100000)
        cells.emplace_back(cell.x, cell.z);
    return cells;
}
} // namespace

// The ferries' search over a city of water the test lays out.
class WaterPathFinderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The framework comes up first and goes down last, around everything else the test makes.
        mFramework->GetCOMObject()->RealInit();
        WL::spMS2 = &mServer;
        WL::OnCityCreate(&mCity);
        WL::spSurfaceWater = &mWater;
        WL::spTerrainMap = &mWater.mTerrain;
        mGrids = std::make_unique<cScopedSavedTestGrids>();
    }
    void TearDown() override
    {
        // Null in a test that never calls Start, such as the one that needs only the static
        // functions.
        if (mFinder)
            mFinder->Release();
        mGrids.reset();
        WL::spTerrainMap = nullptr;
        WL::spSurfaceWater = nullptr;
        WL::OnCityDestroy(&mCity);
        WL::spMS2 = nullptr;
        mFramework->GetCOMObject()->RealShutdown();
    }
    // A finder over the water laid so far.
    void Start()
    {
        mFinder = new cVQMWaterPathFinder();
        mFinder->AddRef();
        // A failed ASSERT leaves Start only, not the test that called it.
        ASSERT_TRUE(mFinder->Init());
        ASSERT_NE(mFinder->GetDepthMap(), nullptr);
        Send(cVQMWaterPathFinder::kMessageCityInitialized);
    }
    void Send(uint32 type, uint32 data1 = 0, uint32 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        // A false answer fails the test, so send only messages the finder handles.
        EXPECT_TRUE(mFinder->DoMessage(message));
    }
    uint8 DepthAt(int x, int z) const { return mFinder->GetDepthMap()->GetCellValue(x, z); }

    static cTrafficCity CityOf(int cellsX, int cellsZ)
    {
        cTrafficCity city;
        city.mCellCountX = cellsX;
        city.mCellCountZ = cellsZ;
        return city;
    }

    TestFramework mFramework;
    cTrafficMessageServer mServer;
    // The city and the water have to agree in size, here 40 x 20 cells.
    cTrafficCity mCity = CityOf(40, 20);
    cFerryWater mWater{40, 20};
    std::unique_ptr<cScopedSavedTestGrids> mGrids;
    cVQMWaterPathFinder* mFinder = nullptr;
};

// Depth is stored at 5 units a metre, up to 200: 55 m would give 275 and stays at 200. 0.1 m is
// only half a unit yet is stored as 1, which keeps it apart from the 0 of dry cells. A step costs
// 5 less 0.02 a unit, so 3 units cost 4.94 and 200 units cost 1.
TEST_F(WaterPathFinderTest, DepthsAreStoredInFifthsOfAMetreAndCostMoreWhenShallow)
{
    struct Case
    {
        float depth;
        uint8 units;
        float cost;
    };
    for (const Case& c : {Case{40.0f, 200, 1.0f}, Case{55.0f, 200, 1.0f}, Case{0.1f, 1, 4.98f},
                          Case{0.6f, 3, 4.94f}, Case{0.0f, 0, 5.0f}, Case{-2.0f, 0, 5.0f}})
    {
        EXPECT_EQ(cVQMWaterPathFinder::DepthUnits(c.depth), c.units) << c.depth;
        EXPECT_NEAR(cVQMWaterPathFinder::StepCost(c.units), c.cost, 1e-5f) << c.depth;
    }
}

TEST_F(WaterPathFinderTest, TheDepthMapFollowsTheWaterWhereTheTerrainChanged)
{
    mWater.Fill(2, 2, 5, 5, 3.0f, 1);
    Start();
    EXPECT_EQ(DepthAt(3, 3), 15);
    EXPECT_EQ(DepthAt(6, 6), 0);

    // Only the reported rectangle is read again, once the operation ends.
    mWater.Fill(3, 3, 3, 3, 40.0f, 1);
    // This cell changes too but lies outside the reported rectangle, so its stored depth stays at
    // 3 * 5 = 15.
    mWater.Fill(5, 5, 5, 5, 40.0f, 1);
    // Both words hold 3 in the low half and 4 in the high half; the rectangle they describe takes
    // in cell (3, 3) and leaves out (5, 5).
    Send(cVQMWaterPathFinder::kMessageTerrainChanged, 4u << 16 | 3u, 4u << 16 | 3u);
    EXPECT_EQ(DepthAt(3, 3), 15);
    Send(cVQMWaterPathFinder::kMessageLongTerrainOperationEnded);
    EXPECT_EQ(DepthAt(3, 3), 200);
    EXPECT_EQ(DepthAt(5, 5), 15);
}

TEST_F(WaterPathFinderTest, TheCheapestWayCrossesDeepWaterAndTheWayBackRetracesIt)
{
    // Shallow water straight across, deep water around it.
    mWater.Fill(0, 0, 10, 4, 40.0f, 1);
    // Nine cells of the straight way now cost 4.98 each, about 46 in all. The way round by row 3
    // takes 16 moves through deep water at 1 each.
    mWater.Fill(1, 0, 9, 2, 0.1f, 1);
    Start();
    int length = 0;
    std::vector<uint8> route;
    std::vector<uint8> routeBack;
    ASSERT_TRUE(mFinder->FindPath(0, 0, 10, 0, length, &route, &routeBack));
    const Cells cells = CellsOf(route);
    // The length counts cells, the start included, so 16 moves give 17.
    ASSERT_EQ(int(cells.size()), length);
    EXPECT_EQ(cells.front(), std::make_pair(0, 0));
    EXPECT_EQ(cells.back(), std::make_pair(10, 0));
    // Down to row 3, along it and back up: 17 steps against 10 shallow ones.
    EXPECT_EQ(length, 17);
    for (const auto& [x, z] : cells)
        EXPECT_TRUE(x == 0 || x == 10 || z == 3) << x << " " << z;
    // The way back starts at the goal, so it is reversed before the two are compared.
    Cells back = CellsOf(routeBack);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, cells);
}

// The first goal lies in another body of water, beyond the dry columns 6 to 9, and the second is
// itself dry. The 7 and the -1 are marks that a failed search must not overwrite.
TEST_F(WaterPathFinderTest, SeparateOrDryWaterHasNoWayAndLeavesTheRouteAlone)
{
    mWater.Fill(0, 0, 5, 5, 10.0f, 1);
    mWater.Fill(10, 0, 15, 5, 10.0f, 2);
    Start();
    std::vector<uint8> route = {7};
    int length = -1;
    EXPECT_FALSE(mFinder->FindPath(1, 1, 12, 1, length, &route, nullptr));
    EXPECT_FALSE(mFinder->FindPath(1, 1, 30, 10, length, &route, nullptr));
    EXPECT_EQ(route, std::vector<uint8>{7});
    EXPECT_EQ(length, -1);
}

// Open water of 151 x 151 cells: a corner-to-corner way takes 300 steps.
class LongWaterPathTest : public WaterPathFinderTest
{
protected:
    cTrafficCity mBigCity = CityOf(151, 151);
    cFerryWater mBigWater{151, 151};
};

TEST_F(LongWaterPathTest, A300StepRouteIsWrittenAsRunsOf255And45)
{
    // SetUp has already created the 40 x 20 city, so it is exchanged before Start makes the
    // finder.
    WL::OnCityDestroy(&mCity);
    WL::OnCityCreate(&mBigCity);
    WL::spSurfaceWater = &mBigWater;
    WL::spTerrainMap = &mBigWater.mTerrain;
    mBigWater.Fill(0, 0, 150, 150, 40.0f, 1);
    Start();
    int length = 0;
    std::vector<uint8> route;
    ASSERT_TRUE(mFinder->FindPath(0, 0, 150, 150, length, &route, nullptr));
    EXPECT_EQ(length, 301);
    // Head, run of 255 steps in 64 bytes, run of 45 in 12.
    ASSERT_EQ(route.size(), 3u + 2u + 64u + 2u + 12u);
    // A run's count is a single byte, which limits it to 255 steps. Four steps share a byte, so
    // 255 steps take 64 bytes and the remaining 45 take 12.
    EXPECT_EQ((std::vector<uint8>{route[0], route[1], route[2], route[3], route[4]}),
              (std::vector<uint8>{0, 0, 0, 0x40, 255}));
    // The second run begins after the head, the first run's two bytes and its steps: 3 + 2 + 64 =
    // 69.
    EXPECT_EQ(route[69], 0x40);
    EXPECT_EQ(route[70], 45);
    EXPECT_EQ(CellsOf(route).back(), std::make_pair(150, 150));
    // TearDown destroys mCity, so it has to be the current city again by then.
    WL::OnCityDestroy(&mBigCity);
    WL::OnCityCreate(&mCity);
}
