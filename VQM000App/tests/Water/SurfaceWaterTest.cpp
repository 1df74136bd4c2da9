/*
 * Exercises cTRNSurfaceWater in a small city made by cSurfaceWaterWorld: depths and water types,
 * navigability for boats, numbering of bodies of water, rain, and connections to neighbour cities.
 * A test shapes the terrain first and then calls Init, since the water derives its depths from the
 * ground at that point; later changes to the ground need a reset to sea level. Events reach the
 * water as messages through SendWaterMessage, and results are read back from the water itself or
 * from the lists the neighbour double records.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/tests/Water/SurfaceWaterWorld.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Shares the 0x1 bit with the plain road used further down, so the bridge flag is the one
// difference between the two pieces.
constexpr uint32 kBridgeRoad = kNetworkFlagBridge | 0x1;

// A square footprint of texel 255 around its centre; 0 is neutral.
class cSquareFootprint : public cITRNBrushFootprint
{
public:
    cSquareFootprint(int x1, int z1, int x2, int z2) : mArea{x1, z1, x2, z2} {}
    // Bounds are inclusive on all four sides. Outside them the context is left as it was and false
    // is returned.
    bool GetTextureValue(int x, int z, tBrushContext& context) override
    {
        if (x < mArea.x1 || x > mArea.x2 || z < mArea.z1 || z > mArea.z2)
            return false;
        context.mTexel = 255;
        return true;
    }
    uint8 GetNeutralTexel() const override { return 0; }

    // Public so that a test can narrow the footprint between two rains without making a new one.
    VQMRect<int> mArea;
};

class cLotsAt : public cWaterTestComponent<cNullVQMLotManager>
{
public:
    // Column 2 belongs to the lot in every row; z and the flag play no part.
    cIVQMLot* GetLot(int x, int, bool) override { return x == 2 ? mpLot : nullptr; }
    cIVQMLot* mpLot = StandIn<cIVQMLot>(0);
};

// Builds a message, hands it to the water directly and returns its answer. The reference held here
// keeps the message alive during the call.
bool SendWaterMessage(cTRNSurfaceWater& water, uint32 type, cIHBUnknown* object = nullptr, uint64 data1 = 0,
                      uint64 data3 = 0)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetData1(data1);
    message->SetData3(data3);
    message->SetIHBUnknown(object);
    return water.DoMessage(message);
}

uint16 Body(cTRNSurfaceWater& water, int x, int z)
{
    return water.GetBodyOfWaterMap()->GetTractValue(x, z);
}
} // namespace

TEST(SurfaceWater, InitNeedsTheTerrainAndResetsWaterToTheSeaLevel)
{
    cSurfaceWaterWorld world(4, 4, 102.0f);
    // Init has to fail without a terrain, and must then succeed on the same object once the
    // terrain is back.
    WL::spTerrain = nullptr;
    EXPECT_FALSE(world.Water().Init());
    WL::spTerrain = &world.mTerrain;

    world.mTerrain.At(1, 1) = 97.0f;
    world.mTerrain.At(2, 2) = 100.0f;
    ASSERT_TRUE(world.Water().Init());
    cTRNSurfaceWater& water = world.Water();
    // Vertex indices are x + z * 5, as four cells have five vertices in a row. Ground at 97 m
    // under a sea at 100 m gives 3 m; the untouched ground at 102 m gives -2, so dry land keeps a
    // negative depth.
    EXPECT_EQ(water.GetWaterDepthAtVertex(1 + 1 * 5), 3.0f);
    EXPECT_EQ(water.GetWaterDepthAtVertex(0), -2.0f);
    EXPECT_EQ(water.GetWaterType(1, 1), cITRNSurfaceWater::kWaterTypeSea);
    EXPECT_EQ(water.GetWaterType(0, 0), cITRNSurfaceWater::kWaterTypeDry);
    EXPECT_EQ(water.GetWaterType(2, 2), cITRNSurfaceWater::kWaterTypeDry); // depth 0 is dry

    water.SetDepth(0, 1.0f); // a lake above the sea
    EXPECT_EQ(water.GetWaterType(0, 0), cITRNSurfaceWater::kWaterTypeLake);
    // The lake's surface is its ground plus its depth, 102 + 1 = 103 m. Away from the lake the sea
    // level of 100 m is the answer.
    EXPECT_EQ(water.AltitudeAtWhichFloodingWillOccur(1, 0), 103.0f);
    EXPECT_EQ(water.AltitudeAtWhichFloodingWillOccur(3, 3), 100.0f);

    // Off the grid everything is dry land.
    EXPECT_EQ(water.GetWaterDepthAtVertex(-1), 0.0f);
    // The grid has 5 * 5 = 25 vertices, so 25 is the first index past the end.
    EXPECT_EQ(water.GetWaterDepthAtVertex(25), 0.0f);
    EXPECT_EQ(water.GetWaterDepthForCell(4, 0), 0.0f);
    EXPECT_EQ(water.GetWaterType(5, 0), cITRNSurfaceWater::kWaterTypeDry);
    EXPECT_FALSE(water.HasDraftClearance(-1, 0));
    // Vertex 99 is off the grid as well; the call must simply leave the water able to shut down.
    water.CreateSpring(99);
    EXPECT_TRUE(water.Shutdown());
}

TEST(SurfaceWater, DraftClearanceNeedsMoreThanFiveMetresAtEveryCorner)
{
    cSurfaceWaterWorld world(4, 4, 80.0f); // all 20 m under the sea
    ASSERT_TRUE(world.Water().Init());
    world.mTerrain.At(1, 2) = 95.0f; // a corner of cells (0..1, 1..2) holds exactly 5 m
    world.mTerrain.At(3, 3) = 94.5f;
    // Init has already taken the depths from the old ground, so the two raised vertices count only
    // after this reset.
    world.Water().ResetWaterToSeaLevel({0, 0, 4, 4});
    // The depth of a cell is that of its shallowest corner: 100 - 95 = 5 m at vertex (1, 2),
    // although the other corners hold 20 m. Exactly 5 m is not enough clearance.
    EXPECT_EQ(world.Water().GetWaterDepthForCell(0, 1), 5.0f);
    EXPECT_FALSE(world.Water().HasDraftClearance(0, 1));
    EXPECT_FALSE(world.Water().HasDraftClearance(1, 2));
    EXPECT_TRUE(world.Water().HasDraftClearance(2, 2)); // 5.5 m
    EXPECT_TRUE(world.Water().IsNavigable(3, 0, 0, nullptr));
    // The third argument widens the test to a square around the cell. A reach of 1 from (3, 0)
    // takes in column 4 and row -1.
    EXPECT_FALSE(world.Water().IsNavigable(3, 0, 1, nullptr)); // reaches outside the city
}

TEST(SurfaceWater, ABridgeDecidesByItsClearanceAboveTheWater)
{
    cSurfaceWaterWorld world(8, 8, 80.0f);
    ASSERT_TRUE(world.Water().Init());
    cWaterTestPiece bridge(4, 4, kBridgeRoad);
    world.mNetworkMap.mPieces[{4, 4}] = &bridge;
    cWaterTestPole pole(3, 4); // in the square, but visited after the bridge
    world.mOccupants.mPoles.push_back(&pole);

    struct Case
    {
        bool hasCeiling;
        float aboveWater;
        bool navigable;
    };
    // The limit of 20 m is inclusive: 19.9 fails and 20.0 passes. A bridge without a ceiling fails
    // whatever height is stored, as the 50 m case shows.
    for (const Case& c : {Case{false, 50.0f, false}, Case{true, 19.9f, false}, Case{true, 20.0f, true}})
    {
        bridge.mbHasCeiling = c.hasCeiling;
        // The sea lies at 100 m, so the ceiling is given as an altitude and not as a height over
        // the water.
        bridge.mCeiling = 100.0f + c.aboveWater;
        EXPECT_EQ(world.Water().IsNavigable(4, 4, 1, nullptr), c.navigable) << c.aboveWater;
    }
    EXPECT_FALSE(world.Water().IsNavigable(3, 4, 0, nullptr));
    // Asked about cell (2, 4), the occupant double also offers poles of column 3. The water must
    // therefore compare the pole's own cell before it lets the pole block the way.
    EXPECT_TRUE(world.Water().IsNavigable(2, 4, 0, nullptr)); // the pole filed nearby stands elsewhere
    // The position overload: 16 * 4 + 3 = 67 m falls in cell 4 on both axes. The bridge there
    // still has the 20 m clearance of the loop's last case.
    EXPECT_TRUE(world.Water().IsNavigable(cQ3DVector3{16.0f * 4 + 3, 0.0f, 16.0f * 4 + 3}, 0, nullptr));

    cWaterTestPiece road(6, 6, 0x1);
    world.mNetworkMap.mPieces[{6, 6}] = &road;
    EXPECT_TRUE(world.Water().IsNavigable(6, 6, 0, nullptr));
}

TEST(SurfaceWater, AnotherLotMakesACellUnnavigableOnlyForALotsOwnTest)
{
    cSurfaceWaterWorld world(4, 4, 80.0f);
    cLotsAt lots;
    WL::spLotManager = &lots;
    ASSERT_TRUE(world.Water().Init());
    EXPECT_TRUE(world.Water().IsNavigable(2, 1, 0, nullptr));
    EXPECT_TRUE(world.Water().IsNavigable(2, 1, 0, lots.mpLot));
    // A null lot skips the lot test, and a lot does not stand in its own way; a different one on
    // the cell makes it unnavigable.
    EXPECT_FALSE(world.Water().IsNavigable(2, 1, 0, StandIn<cIVQMLot>(1)));
    EXPECT_TRUE(world.Water().IsNavigable(1, 1, 0, StandIn<cIVQMLot>(1)));
    // The accessor is cleared by hand because lots is destroyed before world, whose destructor
    // releases the water.
    WL::spLotManager = nullptr;
}

TEST(SurfaceWater, BodiesOfWaterAreNumberedInScanOrder)
{
    cSurfaceWaterWorld world(8, 6, 110.0f);
    // DigSea takes vertices, so columns 0 to 3 give cells 0 to 2. Cell (3, 0) has two corners
    // still at 110 m and belongs to no body, which the map shows as 0.
    world.DigSea(0, 0, 3, 6, 20.0f); // cells 0..2 of every row
    world.DigSea(5, 1, 8, 3, 20.0f); // cells 5..7 of rows 1..2
    ASSERT_TRUE(world.Water().Init());
    world.Water().UpdateBodiesOfWater();
    cTRNSurfaceWater& water = world.Water();
    EXPECT_EQ(Body(water, 0, 0), 1);
    EXPECT_EQ(Body(water, 2, 5), 1);
    EXPECT_EQ(Body(water, 3, 0), 0);
    EXPECT_EQ(Body(water, 5, 1), 2);
    EXPECT_EQ(Body(water, 7, 2), 2);
    EXPECT_EQ(Body(water, 7, 3), 0);
    EXPECT_EQ(water.GetBodyOfWaterMap()->GetInstanceID(), cTRNSurfaceWater::kBodyOfWaterGridID);

    // A pole added in the water splits nothing until the day's agent runs.
    cWaterTestPole pole(1, 2);
    world.mOccupants.mPoles.push_back(&pole);
    world.DigSea(0, 0, 3, 6, 20.0f);
    // The occupant type travels in the third data field, with the pole itself as the message's
    // object.
    SendWaterMessage(water, cTRNSurfaceWater::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(&pole), 0,
                     cIVQMOccupant::kTypePowerPole);
    EXPECT_EQ(Body(water, 1, 2), 1);
    // Only now is the map recomputed. The pole's cell drops to 0, but the strip is three cells
    // wide, so the water still joins around it and keeps number 1.
    SendWaterMessage(water, cTRNSurfaceWater::kMsgSimNewDay);
    EXPECT_EQ(Body(water, 1, 2), 0);
    EXPECT_EQ(Body(water, 0, 0), 1);
}

TEST(SurfaceWater, AFinishedBridgeRecomputesTheBodiesButAnUnfinishedNeighbourWaits)
{
    cSurfaceWaterWorld world(8, 8, 80.0f);
    ASSERT_TRUE(world.Water().Init());
    cWaterTestPiece bridge(3, 3, kBridgeRoad);
    cWaterTestPiece next(4, 3, kBridgeRoad);
    bridge.mActiveEdges = 1u << 2; // towards +x
    next.mbUsable = false;
    // The bridge is handed over in the message; the map needs to hold just the neighbour that its
    // active edge leads to.
    world.mNetworkMap.mPieces[{4, 3}] = &next;

    SendWaterMessage(world.Water(), cTRNSurfaceWater::kMsgNetworkPieceUsable,
                     static_cast<cIVQMNetworkOccupant*>(&bridge), 1);
    // Init alone numbers no bodies, so 0 over open sea means the recomputation has not run. With
    // the neighbour usable the same message gives 1.
    EXPECT_EQ(Body(world.Water(), 0, 0), 0);
    next.mbUsable = true;
    SendWaterMessage(world.Water(), cTRNSurfaceWater::kMsgNetworkPieceUsable,
                     static_cast<cIVQMNetworkOccupant*>(&bridge), 1);
    EXPECT_EQ(Body(world.Water(), 0, 0), 1);
}

TEST(SurfaceWater, RainFillsTheBasinUnlessWaterWouldSpillOutsideTheFootprint)
{
    // A bowl on a slope: the rim at 120 m, the bottom at (3, 3), a low gap at (5, 3).
    cSurfaceWaterWorld world(8, 8, 120.0f);
    // Far below all the ground, so the rain is the only water in the bowl.
    world.mTerrain.mSeaLevel = 0.0f;
    for (int z = 2; z <= 4; ++z)
        for (int x = 2; x <= 4; ++x)
            world.mTerrain.At(x, z) = 112.0f;
    world.mTerrain.At(3, 3) = 110.0f;
    world.mTerrain.At(5, 3) = 115.0f; // the gap: water above 115 m spills over it
    world.mTerrain.At(6, 3) = 114.0f;
    ASSERT_TRUE(world.Water().Init());

    cSquareFootprint footprint(0, 0, 8, 8);
    tBrushContext context;
    context.mpFootprint = &footprint;
    VQMRect<int> changed;
    // Rain falls on vertex (2, 2), nine vertices to a row, and settles 4 m over the lowest point:
    // the surface is at 110 + 4 = 114 m, still under the gap at 115 m. That leaves 2 m over the
    // 112 m floor and 114 - 120 = -6 at the rim.
    EXPECT_EQ(world.Water().Rain(2 + 2 * 9, context, changed, 4.0f), nullptr);
    EXPECT_FLOAT_EQ(world.Water().GetWaterDepthAtVertex(3 + 3 * 9), 4.0f); // ran down to the bottom
    EXPECT_FLOAT_EQ(world.Water().GetWaterDepthAtVertex(2 + 2 * 9), 2.0f);
    EXPECT_FLOAT_EQ(world.Water().GetWaterDepthAtVertex(1 + 1 * 9), -6.0f); // the rim stays dry
    // The wet vertices are 2 to 4 on both axes; the reported rectangle includes a margin of one
    // vertex around them.
    EXPECT_EQ(changed, (VQMRect<int>{1, 1, 5, 5}));

    // The gap lies outside the next footprint: the water stays where it is.
    footprint.mArea = {0, 0, 4, 8};
    // Another 4 m would bring the surface to 118 m, over the gap at x = 5, while this footprint
    // ends at x = 4. The rain is refused as a whole, not cut at the border.
    world.Water().Rain(3 + 3 * 9, context, changed, 4.0f);
    EXPECT_FLOAT_EQ(world.Water().GetWaterDepthAtVertex(3 + 3 * 9), 4.0f);
    // A left edge beyond the right one marks the rectangle as empty.
    EXPECT_GT(changed.x1, changed.x2);

    // Outside any footprint nothing happens.
    footprint.mArea = {7, 7, 8, 8};
    // This time the vertex rained on is itself outside the footprint.
    world.Water().Rain(3 + 3 * 9, context, changed, 4.0f);
    EXPECT_FLOAT_EQ(world.Water().GetWaterDepthAtVertex(3 + 3 * 9), 4.0f);
}

TEST(SurfaceWater, EdgeRunsAreCutEverySixtyFourSteps)
{
    struct Case
    {
        int cells;
        float depth;
        std::vector<int> connectionsAlongEdge0;
    };
    // The second run repeats the first 64 cells on: 3 + 64 = 67 and 0 + 64 = 64. Depth shifts the
    // place of a connection within its run, but leaves the number of runs alone.
    for (const Case& c : {Case{64, 40.0f, {3}}, Case{128, 40.0f, {3, 67}}, Case{128, 10.0f, {0, 64}}})
    {
        cSurfaceWaterWorld world(c.cells, c.cells, 100.0f - c.depth);
        ASSERT_TRUE(world.Water().Init());
        world.Water().UpdateNeighborConnections();
        std::vector<int> alongEdge0;
        // Connections are filed on the cell just outside the city, so z = -1 picks out one edge
        // and leaves the other three.
        for (const auto& [kind, x, z] : world.mNeighbours.mCreated)
            if (z == -1)
                alongEdge0.push_back(x);
        EXPECT_EQ(alongEdge0, c.connectionsAlongEdge0) << c.cells << " cells, " << c.depth << " m";
        EXPECT_EQ(world.mNeighbours.mCreated.size(), 4 * c.connectionsAlongEdge0.size());

        // Existing connections are kept and not doubled.
        world.mNeighbours.mCreated.clear();
        // Clearing the list of creations leaves the set of existing connections intact, so the
        // water still finds one in each run and adds none.
        world.Water().UpdateNeighborConnections();
        EXPECT_TRUE(world.mNeighbours.mCreated.empty());
    }
}

TEST(SurfaceWater, ShallowFlatWaterAlongAnEdgeLosesItsConnectionsAndGetsOneNewPerRun)
{
    cSurfaceWaterWorld world(8, 8, 97.0f); // 3 m: flat water, too shallow for boats
    // An existing connection at the edge, placed before the water starts, to show that it is taken
    // away.
    world.mNeighbours.mExisting.insert({cTRNSurfaceWater::kWaterConnection, 5, -1});
    ASSERT_TRUE(world.Water().Init());
    SendWaterMessage(world.Water(), cTRNSurfaceWater::kMsgCityEstablished);
    // Deletion is asked for at all eight cells of the four edges, 32 calls, whether or not a
    // connection was there. Creation then follows once per edge, as eight cells make a single run.
    EXPECT_EQ(world.mNeighbours.mDeleted.size(), 4u * 8u);
    EXPECT_EQ(world.mNeighbours.mExisting.count({cTRNSurfaceWater::kWaterConnection, 5, -1}), 0u);
    EXPECT_EQ(world.mNeighbours.mCreated.size(), 4u);

    world.mNeighbours.mCreated.clear();
    world.mCity.mbEstablished = false;
    SendWaterMessage(world.Water(), cTRNSurfaceWater::kMsgCityInitialized);
    // While the city is not established, neither the initialisation message nor the end of a brush
    // stroke may create connections.
    world.Water().EndBrushScrub(0, 0);
    EXPECT_TRUE(world.mNeighbours.mCreated.empty());
}
