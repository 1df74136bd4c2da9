/*
 * Checks the density and creation-point answers of the traffic manager against hand-worked
 * numbers. The density tests fill the simulator's edge table or a tile's flows, ask for a layer,
 * and compare one or more entries of the 4 x 4 result after scale and commotion. The creation
 * tests put one piece in the city's map and read back both the point returned and the search the
 * map was asked for. Most tests walk a table of cases against a single fixture, so a case must set
 * what it depends on.
 */
#include "VQMAutomata/tests/TrafficManager/TrafficManagerWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using TrafficManagerDensity = TrafficManagerFixture;

constexpr float kDensityTolerance = 1e-4f;

// Gives each pair of edges its own nonzero value, 10 * i + j + 1, so that a swapped or shifted
// index shows up: [1][2] holds 13, [2][1] holds 22 and [3][0] holds 31.
void FillPublished(cIVQMTrafficSimulator::TrafficEdgeDensity& density)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            density.mPublished[i][j] = uint16(10 * i + j + 1);
}

TEST_F(TrafficManagerDensity, CommotionCutsOrdinaryTrafficToHalfOrLess)
{
    cTrafficManagerPiece road({2, 3, 2, 3});
    FillPublished(mCity.mSimulator.mDensity);
    struct Case
    {
        bool on;
        float commotion;
        float share;
    };
    // With the switch off the commotion value has no effect. With it on, the shares fit 1 -
    // commotion / 100 held between 0 and 0.5: 30 would give 0.7 and is cut to 0.5, 80 gives 0.2,
    // and 120 would go negative and ends at 0.
    const Case cases[] = {{false, 80.0f, 1.0f},
                          {true, 0.0f, 0.5f},
                          {true, 30.0f, 0.5f},
                          {true, 80.0f, 0.2f},
                          {true, 120.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.commotion);
        mManager.SetCommotion(c.on);
        mCity.mControllers.mfCommotion = c.commotion;
        EXPECT_NEAR(mManager.GetCommotionMultiplier(&road, 1), c.share, kDensityTolerance);
        float out[4][4];
        mManager.GetEdgeDensity(&road, nullptr, 1, 2.0f, out);
        // The share multiplies the scaled density: at a commotion of 80, entry [1][2] is 13 * 2 *
        // 0.2 = 5.2.
        EXPECT_NEAR(out[1][2], 13.0f * 2.0f * c.share, kDensityTolerance);
    }
}

TEST_F(TrafficManagerDensity, EachLayerReadsItsTravelTypeForThePiecesCell)
{
    cTrafficManagerPiece road({5, 7, 5, 7});
    FillPublished(mCity.mSimulator.mDensity);
    struct Case
    {
        uint32 layer;
        uint32 travelType;
    };
    // Layers 7 and 8 are left out because they read the tile's trips instead of the simulator.
    // Note that layers 3 and 4 cross over: layer 3 asks for travel type 4 and layer 4 for type 3.
    const Case cases[] = {
        {1, cTrafficManagerUnderTest::kTravel}, {2, 2}, {3, 4}, {4, 3}, {5, 5}, {6, 6}, {9, 7}, {10, 8}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layer);
        float out[4][4];
        // The sign of the scale picks the direction and its size does the scaling: -0.5 asks the
        // simulator for the reverse direction and still yields a positive 31 * 0.5 = 15.5.
        mManager.GetEdgeDensity(&road, nullptr, c.layer, -0.5f, out);
        EXPECT_EQ(mCity.mSimulator.mAsked.travelType, c.travelType);
        EXPECT_EQ(mCity.mSimulator.mAsked.x, 5);
        EXPECT_EQ(mCity.mSimulator.mAsked.z, 7);
        EXPECT_TRUE(mCity.mSimulator.mAsked.reverse);
        EXPECT_NEAR(out[3][0], 31.0f * 0.5f, kDensityTolerance);
    }
}

TEST_F(TrafficManagerDensity, LayersOutsideTheTableHaveNoTraffic)
{
    cTrafficManagerPiece road({1, 1, 1, 1});
    FillPublished(mCity.mSimulator.mDensity);
    // 0 and 11 lie just outside the layers 1 to 10, and the largest uint32 catches a lookup that
    // would treat it as -1.
    for (uint32 layer : {0u, 11u, 0xFFFFFFFFu})
    {
        // Left uninitialised, so the zeros expected below have to be written by the call itself.
        float out[4][4];
        mManager.GetEdgeDensity(&road, nullptr, layer, 1.0f, out);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_EQ(out[i][j], 0.0f) << layer;
    }
}

TEST_F(TrafficManagerDensity, TripLayersReadTheTilesTripsTurnedOverWhenReversed)
{
    cTrafficManagerPiece road({1, 1, 1, 1});
    tVQMTrafficTileInfo tile;
    // The two opposite flows differ, so an exchange of entry and exit edge cannot go unnoticed.
    tile.flow[0][2] = 40;
    tile.flow[2][0] = 7;
    mManager.SetCommotion(true);
    mCity.mControllers.mfCommotion = 80.0f;
    for (uint32 layer : {7u, 8u})
    {
        SCOPED_TRACE(layer);
        float out[4][4];
        mManager.GetEdgeDensity(&road, &tile, layer, 0.5f, out);
        EXPECT_NEAR(out[0][2], 40.0f * 0.5f * 0.2f, kDensityTolerance);
        EXPECT_NEAR(out[2][0], 7.0f * 0.5f * 0.2f, kDensityTolerance);
        // A negative scale swaps the indices: out[0][2] now comes from flow[2][0], 7 * 0.5 * 0.2 =
        // 0.7, and out[2][0] from flow[0][2], 40 * 0.5 * 0.2 = 4.
        mManager.GetEdgeDensity(&road, &tile, layer, -0.5f, out);
        EXPECT_NEAR(out[0][2], 7.0f * 0.5f * 0.2f, kDensityTolerance);
        EXPECT_NEAR(out[2][0], 40.0f * 0.5f * 0.2f, kDensityTolerance);
    }
}

TEST_F(TrafficManagerDensity, MultiplierIsTheHourlyCurveAtThePopulationPerSecondOfPlay)
{
    // The tuning parameters are static and outlive the test, so the curve is copied here and put
    // back at the end.
    cVQMResponseCurve saved = cVQMAutomataManager::sTuningParams.mDensityCurveC;
    cVQMAutomataManager::sTuningParams.mDensityCurveC.SetResponseCurveData({{0.0f, 0.0f}, {1000.0f, 720.0f}});
    mCity.mResidents.mPopulation = 500;
    mCity.mClock.mfMagnification = 2.0f;
    // A population of 500 is halfway along the line to 720, so 360 per hour; at double speed that
    // is 720 per 3600 seconds, or 0.2 per second.
    EXPECT_NEAR(mManager.GetEdgeDensityMultiplier(5), 360.0 * 2.0 / 3600.0, 1e-6);
    cVQMAutomataManager::sTuningParams.mDensityCurveC = saved;
}

TEST_F(TrafficManagerDensity, LayersTakeTheirGroupsAndPathTypes)
{
    struct Case
    {
        uint32 layer;
        uint32 group;
        uint32 pathType;
    };
    // Layer 42 is in no table and falls back to the group and path type of layer 1, whereas its
    // density would be zero.
    const Case cases[] = {
        {1, cTrafficManagerUnderTest::kGroup, 1},
        {2, 0x4200, 1},
        {3, 0x4204, 1},
        {4, 0x4215, 3},
        {5, 0x4216, 3},
        {6, 0x4217, 4},
        {7, cTrafficManagerUnderTest::kGroup, 1},
        {8, 0x4102, 1},
        {9, 0x422C, 6},
        {10, 0x422E, 7},
        {42, cTrafficManagerUnderTest::kGroup, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(mManager.GetAutomataGroupForLayer(c.layer), c.group) << c.layer;
        EXPECT_EQ(mManager.GetPathTypeForLayer(c.layer), c.pathType) << c.layer;
    }
    EXPECT_EQ(mManager.GetEdgeDensityCurve(42), mManager.GetEdgeDensityCurve(1));
    EXPECT_EQ(mManager.GetEdgeDensityCurve(3), &cVQMAutomataManager::sTuningParams.mDensityCurveE);
    EXPECT_EQ(mManager.GetMaxAutosPerSecond(5), cVQMAutomataManager::sTuningParams.mfDensityRateC);
}

using TrafficManagerCreation = TrafficManagerFixture;

TEST_F(TrafficManagerCreation, LooksForPiecesOfTheGroupsNetworkInARingAroundTheLot)
{
    mManager.mbCreatesEveryGroup = true;
    mCity.mLots.mbHasLot = true;
    // The lot spans several cells, so the check on the asked cells shows that the search starts
    // from the whole lot and not from the single cell (5, 5) under the position.
    mCity.mLots.mLot.mCells = {4, 5, 6, 7};
    cTrafficManagerPiece road({9, 2, 9, 2}, 0, 3.5f);
    mCity.mMap.mRoads.emplace_back(static_cast<cIVQMNetworkOccupant*>(&road));
    cQ3DVector3 point;
    ASSERT_TRUE(mManager.GetRandomCreationPoint(0x4002, cQ3DVector3(80.0f, 0.0f, 90.0f), 32.0f, 64.0f, point,
                                                0, nullptr));
    EXPECT_EQ(mCity.mMap.mAsked.cells, (VQMRect<int>{4, 5, 6, 7}));
    // The radii arrive in metres and are asked for in cells of 16 metres: 32 / 16 = 2 and 64 / 16
    // = 4.
    EXPECT_EQ(mCity.mMap.mAsked.exclusion, 2);
    EXPECT_EQ(mCity.mMap.mAsked.margin, 4);
    EXPECT_EQ(mCity.mMap.mAsked.mask, 0xC49u);
    // The point is the centre of the piece's cell (9, 2), so x is 152 and z is 40, at the height
    // given to the piece.
    EXPECT_FLOAT_EQ(point.x, 9.5f * 16.0f);
    EXPECT_FLOAT_EQ(point.z, 2.5f * 16.0f);
    EXPECT_FLOAT_EQ(point.y, 3.5f);
    // The map refers to a piece local to this test, so the entry goes before the piece does.
    mCity.mMap.mRoads.clear();
}

TEST_F(TrafficManagerCreation, RadiiAndNetworksFollowTheCityAndTheGroup)
{
    mManager.mbCreatesEveryGroup = true;
    cTrafficManagerPiece road({1, 1, 1, 1});
    mCity.mMap.mRoads.emplace_back(static_cast<cIVQMNetworkOccupant*>(&road));
    struct Case
    {
        uint32 group;
        float minRadius, maxRadius;
        uint32 mask;
        int exclusion, margin;
    };
    // The city is 256 m wide.
    const Case cases[] = {
        {0x4217, 16.0f, 32.0f, 0x80, 1, 2},    {0x4208, 0.0f, 16.0f, 0x80, 0, 1},
        {0x422D, 0.0f, 16.0f, 0x100, 0, 1},    {0x422E, 0.0f, 16.0f, 0x200, 0, 1},
        {0x4216, 0.0f, 16.0f, 0x2, 0, 1},      {0x4005, 0.0f, 16.0f, 0x2, 0, 1},
        {0x4001, 0.0f, 1000.0f, 0xC49, 0, 16}, {0x4001, 48.0f, 20.0f, 0xC49, 3, 3},
    };
    // Radii become whole cells within limits. 1000 m would be 62 cells but is held to the city's
    // 256 / 16 = 16; a maximum of 20 m is 1 cell, less than the minimum of 48 / 16 = 3, and is
    // raised to 3.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.group);
        cQ3DVector3 point;
        EXPECT_TRUE(mManager.GetRandomCreationPoint(c.group, cQ3DVector3(24.0f, 0.0f, 40.0f), c.minRadius,
                                                    c.maxRadius, point, 0, nullptr));
        // Without a lot the search starts from the position's own cell: 24 / 16 = 1.5 gives 1 and
        // 40 / 16 = 2.5 gives 2.
        EXPECT_EQ(mCity.mMap.mAsked.cells, (VQMRect<int>{1, 2, 1, 2}));
        EXPECT_EQ(mCity.mMap.mAsked.mask, c.mask);
        EXPECT_EQ(mCity.mMap.mAsked.exclusion, c.exclusion);
        EXPECT_EQ(mCity.mMap.mAsked.margin, c.margin);
    }
    mCity.mMap.mRoads.clear();
}

TEST_F(TrafficManagerCreation, FailsWithoutACreatableGroupOrAPiece)
{
    cQ3DVector3 point;
    cTrafficManagerPiece road({1, 1, 1, 1});
    mCity.mMap.mRoads.emplace_back(static_cast<cIVQMNetworkOccupant*>(&road));
    // Here a piece is there but the group may not be created; the second call turns this round,
    // with a creatable group and an empty map, so each condition fails alone.
    EXPECT_FALSE(mManager.GetRandomCreationPoint(0x4002, cQ3DVector3(), 0.0f, 16.0f, point, 0, nullptr));
    mCity.mMap.mRoads.clear();
    mManager.mbCreatesEveryGroup = true;
    EXPECT_FALSE(mManager.GetRandomCreationPoint(0x4002, cQ3DVector3(), 0.0f, 16.0f, point, 0, nullptr));
}
} // namespace
