#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "VQM000App/DataViews/VQMMapViewRotatedAlphaBlt.h"
#include "VQM000App/DataViews/cVQMTrafficVolumeGrid.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/tests/DataViews/DataViewWorld.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"

namespace
{
constexpr uint32 kPropDeveloperMapKind = 0x4A0B47ED;
constexpr uint32 kPropTravelTypes = 0x6B7C5CDD;
constexpr uint32 kMediumWealthHomes = 0x1020;
constexpr uint32 kCarTrips = 1;

const uint16 kNoTrips[4][4] = {};

// A developer with a desirability map and a growth list the test fills.
class cGrowingDeveloper : public cTestCounted<cNullVQMGrowthDeveloper>
{
public:
    const GrowthList& GetGrowthList() override { return mGrowth; }
    bool GrowthAndDeclineListsAreValid() override { return mbValid; }
    cIVQMSimGrid<int16>* GetDesirabilityMap() override { return &mDesirability; }
    cIVQMSimGrid<int16>* GetPopulationMap() override { return &mPopulation; }
    cIVQMSimGrid<uint16>* GetCapacityMap() override { return &mCapacity; }

    GrowthList mGrowth;
    bool mbValid = true;
    cValueGrid<int16> mDesirability{16};
    cValueGrid<int16> mPopulation{16};
    cValueGrid<uint16> mCapacity{16};
};

class cDevelopers : public cTestCounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        return type == kMediumWealthHomes ? mpDeveloper : nullptr;
    }
    cIVQMGrowthDeveloper* mpDeveloper = nullptr;
};

// Roads with capacity on the cells a test lists; no trips, no damage
// unless listed.
class cRoads : public cTestCounted<cNullVQMTrafficSimulator>
{
public:
    float GetCapacity(NetworkType network, int x, int z) const override
    {
        return network == kTransitNetworkRoad && x == 2 && z == 3 ? 100.0f : 0.0f;
    }
    bool IsRoadDamaged(int x, int z) const override { return x == mDamagedX && z == 3; }
    int mDamagedX = -1;
};
} // namespace

TEST(TrafficVolumeGrid, RoadsShowABaseVolumeCappedCellsAndSteadyFlowsStripe)
{
    // W = 512: cap (512 × 255) >> 8 = 510, base (512 + 383) >> 8 = 3.
    cVQMTrafficVolumeGrid grid(32, 4, 512);
    grid.AddTrips(1, 0, kNoTrips, 0);
    EXPECT_EQ(grid.Volume().At(1, 0), 3) << "a road with capacity and no trips";
    grid.AddTrips(1, 0, kNoTrips, 0);
    EXPECT_EQ(grid.Volume().At(1, 0), 3) << "the base counts once";
    grid.AddTrips(2, 0, kNoTrips, 60000);
    EXPECT_EQ(grid.Volume().At(2, 0), 510);

    // All trips in through the −x edge and out through +x: a flow along +x.
    uint16 east[4][4] = {};
    east[0][2] = 10;
    uint16 west[4][4] = {};
    west[2][0] = 20;
    struct
    {
        int32 x, z;
        const uint16 (*counts)[4];
        uint16 total;
        bool stripe;
    } cases[] = {
        {5, 1, east, 10, false},     // volume 13 with base, but x mod 16 ≠ phase
        {3, 1, east, 10, true},      // x mod 16 = phase 3
        {19, 1, east, 10, true},     // the next stripe along
        {12, 2, west, 20, true},     // towards −x: 15 − (12 mod 16) = 3
        {3, 3, east, 7, false},      // volume 10: too little to stripe
        {3, 0, kNoTrips, 40, false}, // trips without a direction
    };
    for (const auto& c : cases)
        grid.AddTrips(c.x, c.z, reinterpret_cast<const uint16(&)[4][4]>(*c.counts), c.total);
    EXPECT_EQ(grid.FlowX(3, 1), 20) << "(in − out through −x) − (in − out through +x)";
    grid.MarkStripes(3);
    for (const auto& c : cases)
        EXPECT_EQ(grid.Volume().At(c.x, c.z) == 512, c.stripe) << c.x << "," << c.z;
}

TEST(TrafficVolumeGrid, FerryStepsCountTowardsTheirDirection)
{
    cVQMTrafficVolumeGrid grid(4, 4, 256);
    grid.AddFerryStep(1, 1, 2, 30);
    grid.AddFerryStep(1, 1, 1, 5);
    grid.AddFerryStep(1, 1, 7, 4);
    grid.AddFerryStep(9, 9, 2, 4); // off the grid: skipped
    EXPECT_EQ(grid.Volume().At(1, 1), 39);
    EXPECT_EQ(grid.FlowX(1, 1), 30);
    EXPECT_EQ(grid.FlowZ(1, 1), -5);
}

TEST(MapViewRotatedAlphaBlt, IconsTurnAboutTheirMiddleAndStopAtTheEdges)
{
    auto make = [](uint32 w, uint32 h)
    {
        cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer);
        buffer->Init(w, h, {cHBBufferColorType::eColorType(9), 32});
        buffer->Fill(0, nullptr);
        return buffer;
    };
    // A 3 × 1 icon: opaque red, half-transparent green, opaque blue.
    cJXAutoRefCount<cIHBBuffer> icon = make(3, 1);
    icon->SetPixel(0, 0, 0xFFFF0000);
    icon->SetPixel(1, 0, 0x8000FF00);
    icon->SetPixel(2, 0, 0xFF0000FF);
    cJXAutoRefCount<cIHBBuffer> map = make(8, 8);
    // A quarter turn counter-clockwise stands it upright, blue on top; an
    // opaque pixel over a clear one comes to 254 of 255.
    VQMMapViewRotatedAlphaBlt(map, icon, 4, 4, 1);
    EXPECT_EQ(map->GetPixel(4, 3), 0xFF0000FEu);
    EXPECT_EQ(map->GetPixel(4, 5), 0xFFFE0000u);
    EXPECT_EQ(map->GetPixel(4, 4), 0x80008000u) << "half of green over a clear pixel";
    // Minus one turn is three: red on top.
    VQMMapViewRotatedAlphaBlt(map, icon, 1, 4, -1);
    EXPECT_EQ(map->GetPixel(1, 3), 0xFFFE0000u);
    // Half past the corner: only the part inside is drawn.
    VQMMapViewRotatedAlphaBlt(map, icon, 0, 0, 0);
    EXPECT_EQ(map->GetPixel(0, 0), 0x80008000u);
    EXPECT_EQ(map->GetPixel(1, 0), 0xFF0000FEu);
    VQMMapViewRotatedAlphaBlt(map, icon, -5, -5, 2);
}

// A 16 × 16 cell city under a 64-pixel legend map.
class DataViewSourcesTest : public DataViewWorld
{
protected:
    void SetUp() override
    {
        DataViewWorld::SetUp();
        WL::spBuildingDevelopmentSim = &mDevelopers;
        WL::spTrafficSim = &mRoads;
        mDevelopers.mpDeveloper = &mDeveloper;
    }
    void TearDown() override
    {
        DataViewWorld::TearDown();
        WL::spTrafficSim = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
    }
    cKZPropertyHolder& View(uint32 view, uint32 source)
    {
        cKZPropertyHolder& properties = Exemplar(view);
        cKZPropertyHelp::SetPropertyValue(&properties, kPropSource, source);
        cKZPropertyHelp::SetPropertyValue(&properties, kPropRamp,
                                          std::vector<uint32>{0, 0xFF000000, 255, 0xFF0000FF});
        return properties;
    }
    uint32 Pixel(int32 x, int32 y) const { return mpMiniMap->mpOverlay->GetPixel(x, y); }
    uint32 Entry(uint8 index) const { return mpMapView->GetPainter().OverlayColor(index); }

    cSizedCity mCity{16, 16};
    cDevelopers mDevelopers;
    cGrowingDeveloper mDeveloper;
    cRoads mRoads;
};

TEST_F(DataViewSourcesTest, DeveloperMapsPaintByTheirKind)
{
    // Growth: the listed cell at its stage × 12, the rest at zero; 0 maps
    // to 128 and 60 to 128 + 29 with the signed scale of range 256; the
    // entry off the map is skipped.
    mDeveloper.mGrowth = {{2, 3, 5}, {40, 3, 5}};
    cKZPropertyHolder& growth = View(3, 65);
    cKZPropertyHelp::SetPropertyValue(&growth, kPropDeveloperMapKind, uint32(6));
    cKZPropertyHelp::SetPropertyValue(&growth, kPropValueRange, uint32(256));
    mpMapView->PushView(3);
    ASSERT_EQ(mpMiniMap->mOverlays, 1);
    EXPECT_EQ(Pixel(2 * 4, 3 * 4), Entry(157));
    EXPECT_EQ(Pixel(0, 0), Entry(128));

    // The default kind paints nothing but the highlights.
    View(4, 65);
    mpMapView->PushView(4);
    ASSERT_EQ(mpMiniMap->mOverlays, 2);
    EXPECT_EQ(Pixel(2 * 4, 3 * 4), 0u);

    // A developer type the city lacks leaves the overlay as it was.
    cKZPropertyHolder& missing = View(6, 64);
    cKZPropertyHelp::SetPropertyValue(&missing, kPropDeveloperMapKind, uint32(2));
    mpMapView->PushView(6);
    EXPECT_EQ(mpMiniMap->mOverlays, 2);
}

TEST_F(DataViewSourcesTest, OccupancyIsPopulationOverCapacityInPercent)
{
    struct
    {
        int16 population;
        uint16 capacity;
        int16 percent;
    } cases[] = {{50, 200, 25}, {1, 3, 33}, {7, 0, 0}, {-9, 10, -90}, {30000, 1, 32767}};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        mDeveloper.mPopulation.mRows[i][1] = cases[i].population;
        mDeveloper.mCapacity.mRows[i][1] = cases[i].capacity;
    }
    mpMapView->UpdateOccupancyMap(&mDeveloper);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(mpMapView->GetOccupancyMap().At(int32(i), 1), cases[i].percent) << i;
}

TEST_F(DataViewSourcesTest, TrafficVolumeRepaintsFourTimesASecondWithStripesInWhite)
{
    cKZPropertyHolder& volume = View(9, 76);
    cKZPropertyHelp::SetPropertyValue(&volume, kPropValueRange, uint32(4));
    cKZPropertyHelp::SetPropertyValue(&volume, kPropTravelTypes, std::vector<uint32>{kCarTrips});
    mpMapView->PushView(9);
    ASSERT_EQ(mpMiniMap->mOverlays, 1);
    EXPECT_EQ(mpMiniMap->mUpdates, 2) << "the view's own repaint and the volume's";
    EXPECT_EQ(Entry(255), 0xFFFFFFFFu);
    // The road cell: W = 4 gives base (4 + 383) >> 8 = 1 and scale
    // 0xFFFF00 / 4, so 1 paints entry 63.
    EXPECT_EQ(Pixel(2 * 4, 3 * 4), Entry(63));
    EXPECT_EQ(Pixel(0, 0), Entry(0));

    // No grid message: the clock alone repaints it.
    auto tick = [this](uint32 now)
    {
        mNow = now;
        Deliver(kVQMMessageAnimationTick);
    };
    tick(mNow + 249);
    EXPECT_EQ(mpMiniMap->mOverlays, 1);
    tick(mNow + 1);
    EXPECT_EQ(mpMiniMap->mOverlays, 2);
    tick(mNow + 250);
    EXPECT_EQ(mpMiniMap->mOverlays, 3);
}
