/*
 * Exercises cVQMEffectMaps over a small grid whose ground is a sloping or level plane, from plain
 * reads and rectangle writes up to building stamps, the manager's messages and the developer mesh.
 * The fixture's world publishes the terrain and occupants through the WL pointers and builds the
 * maps on the first call of Maps(), so a test that wants other ground sets it before that call.
 * Expected values are then read back from map 1 through Layer, with the ground taken off. The
 * manager test makes a manager with maps of its own and leaves the world's maps unbuilt.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMEffects/cVQMEffectsManager.h"
#include "VQMEffects/cVQMStaticBuildings.h"
#include "VQMEffects/tests/EffectMapsWorld.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A static building standing on a rectangle of cells, as tall as its box.
class cStampedBuilding : public cFilterTestOccupant
{
public:
    cStampedBuilding(const VQMRect<int>& cells, float height)
        : cFilterTestOccupant(kTypeBuilding), mCells(cells)
    {
        // The building type, this flag and the interface id below together make Stamp take the
        // occupant for a static building. The plain prop in the stamping test has none of them and
        // leaves no mark.
        SetFlagProperty(cVQMStaticBuildings::kFirstBuildingProperty, true);
        mInterfaces.insert(cVQMStaticBuildings::kBuildingOccupantIID);
        mMax[1] = height;
    }
    // Both corners count as part of the rectangle, so {8, 4, 8, 4} is one cell and not an empty
    // box.
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }
    VQMRect<int> mCells;
};

class EffectMaps : public ::testing::Test
{
protected:
    // Gives what has been written to map 1 at a vertex, without the ground. This works because the
    // default sea level of -1000 puts the underwater floor far below level ground at 0, so an
    // untouched vertex reads exactly 0.
    float Layer(uint32 i, uint32 j)
    {
        return mWorld.Maps().MapVertexHeight(1, i, j) - mWorld.mTerrain.GetAltitudeAtVertex(int(i), int(j));
    }
    cEffectMapsWorld mWorld;
};
} // namespace

TEST_F(EffectMaps, ANewMapIsTheTerrainOrUnderWaterFiftyMetresBelowTheSea)
{
    // The ground is -100 + 10 * i metres at vertex i, with the sea at 0 and so a floor at -50.
    // Vertex 4 lies at -60 and is lifted to -50, while vertex 8 lies at -20 and keeps its own
    // height.
    mWorld.mTerrain.mBase = -100.0f;
    mWorld.mTerrain.mSlope = 10.0f / cGridTerrain::kCellWidth;
    mWorld.mTerrain.mSeaLevel = 0.0f;
    cVQMEffectMaps& maps = mWorld.Maps();
    EXPECT_EQ(maps.MapCount(), 2u);
    // Sixteen cells have seventeen vertices on a side, so 16 is the last valid vertex index.
    EXPECT_EQ(maps.MapVertsX(), 17u);
    struct
    {
        uint32 i;
        float height;
    } const cases[] = {{0, -50.0f}, {4, -50.0f}, {8, -20.0f}, {12, 20.0f}, {16, 60.0f}};
    // Map 2 is one past the MapCount of 2, and reading it is still expected to give the plain
    // terrain height.
    for (const auto& c : cases)
        for (const uint32 map : {0u, 1u, 2u})
            EXPECT_FLOAT_EQ(maps.MapVertexHeight(map, c.i, 3), c.height) << c.i << " map " << map;
    // Halfway between vertices 12 and 13 of a plane.
    EXPECT_FLOAT_EQ(maps.MapLerpedHeight(1, 12.5f * cGridTerrain::kCellWidth, 40.0f), 25.0f);
}

TEST_F(EffectMaps, WritesRingTheirRectangleAndOnlyMapOneTakesThem)
{
    cVQMEffectMaps& maps = mWorld.Maps();
    // With two rings each ring keeps two thirds of the one before it: 30, 20, 13.33, then nothing.
    // Going east from column 10, k = 0 and 1 are inside the rectangle, 2 and 3 are the rings and 4
    // is beyond them. Going west from column 11 mirrors this.
    maps.SetValueAboveTerrain(1, {10, 10, 11, 11}, 30.0f, 2);
    const float set[] = {30.0f, 30.0f, 20.0f, 13.333333f, 0.0f};
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_NEAR(Layer(10 + k, 11), set[k], 0.001f) << "east " << k;
        EXPECT_NEAR(Layer(11 - k, 10), set[k], 0.001f) << "west " << k;
    }
    // A lower value next to it lifts only what lies below it.
    maps.SetValueAboveTerrain(1, {13, 10, 13, 10}, 15.0f, 2);
    // The second write offers only 10 to vertex 12 as its first ring, so the 20 already there
    // wins. Vertex 13 held 13.33 and rises to 15.
    EXPECT_NEAR(Layer(12, 10), 20.0f, 0.001f);
    EXPECT_NEAR(Layer(13, 10), 15.0f, 0.001f);

    maps.ClearMaps();
    maps.AddRectToMap(1, {5, 5, 5, 5}, 9.0f, 2);
    maps.AddRectToMap(1, {5, 5, 5, 5}, 9.0f, 2);
    // Adding accumulates where setting keeps the higher value, and its rings fall in equal steps:
    // 9, 6, 3 for one call, doubled here by the second. The samples run along a diagonal, which
    // shows that the rings are square: a corner counts as the same distance as a side.
    const float added[] = {18.0f, 12.0f, 6.0f, 0.0f};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(Layer(5 + k, 5 - k), added[k], 0.001f) << k;

    // The writes cover the whole grid, so if one of them reached map 1 it would change the 18
    // checked below.
    for (const uint32 map : {0u, 2u, 7u})
    {
        maps.AddRectToMap(map, {0, 0, 16, 16}, 5.0f, 0);
        maps.SetValueAboveTerrain(map, {0, 0, 16, 16}, 50.0f, 0);
        maps.ResetValueToTerrain(map, {0, 0, 16, 16});
    }
    EXPECT_NEAR(Layer(5, 5), 18.0f, 0.001f) << "other maps are read only";
    // The reset takes the centre and the first ring back to the ground but has no rings of its
    // own, so the second ring at (7, 7) keeps its 3 + 3.
    maps.ResetValueToTerrain(1, {4, 4, 6, 6});
    EXPECT_EQ(Layer(5, 5), 0.0f);
    EXPECT_NEAR(Layer(7, 7), 6.0f, 0.001f);
}

TEST_F(EffectMaps, RectanglesAreClippedToTheGridWithItsLastRowAndColumn)
{
    cVQMEffectMaps& maps = mWorld.Maps();
    maps.AddRectToMap(1, {14, 14, 40, 40}, 3.0f, 0);
    // A rectangle wholly off the grid must vanish. Were its corners merely clamped to the nearest
    // vertex, it would collapse onto (0, 0) and leave 3 there.
    maps.AddRectToMap(1, {-30, -30, -20, -20}, 3.0f, 0);
    EXPECT_EQ(Layer(16, 16), 3.0f);
    EXPECT_EQ(Layer(16, 14), 3.0f);
    EXPECT_EQ(Layer(13, 16), 0.0f);
    EXPECT_EQ(Layer(0, 0), 0.0f);
    // Rings far past the grid finish at once and still add their share.
    maps.AddRectToMap(1, {8, 8, 8, 8}, 4.0f, 0xFFFFFFFFu);
    EXPECT_GT(Layer(0, 0), 0.0f);
    // The ring count is the largest a uint32 holds, so the loss from ring to ring is tiny. Vertex
    // (0, 16) is eight rings out and still gets the full 100 within the tolerance.
    maps.SetValueAboveTerrain(1, {8, 8, 8, 8}, 100.0f, 0xFFFFFFFFu);
    EXPECT_NEAR(Layer(0, 16), 100.0f, 0.01f);
}

TEST_F(EffectMaps, NormalsFollowTheCombinedHeightAndReadsPastTheCityKeepToItsEdge)
{
    cVQMEffectMaps& maps = mWorld.Maps();
    const cQ3DVector3 flat = maps.MapLerpedNormal(0, 100.0f, 100.0f);
    EXPECT_NEAR(flat.x, 0.0f, 1e-6f);
    EXPECT_NEAR(flat.y, 1.0f, 1e-6f);
    EXPECT_NEAR(flat.z, 0.0f, 1e-6f);
    // A wall raised east of the point leans the normal west.
    maps.SetValueAboveTerrain(1, {8, 0, 16, 16}, 32.0f, 0);
    // The point sits on column 7, directly west of the wall's first column, where the height
    // climbs 32 m within one 16 m cell. The slope rises to the east, so x turns negative, and the
    // result must still have unit length.
    const cQ3DVector3 leaning = maps.MapLerpedNormal(1, 7.0f * cGridTerrain::kCellWidth, 100.0f);
    EXPECT_LT(leaning.x, -0.1f);
    EXPECT_NEAR(leaning.GetLength(), 1.0f, 1e-5f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Positions off either side of the city, not a number and infinite must all end at a vertex
    // that exists, since a float like these has no usable integer index.
    for (const float x : {-500.0f, 1e9f, nan, -std::numeric_limits<float>::infinity()})
    {
        EXPECT_TRUE(std::isfinite(maps.MapLerpedHeight(1, x, x))) << x;
        EXPECT_TRUE(std::isfinite(maps.MapLerpedNormal(1, x, 20.0f).y)) << x;
        EXPECT_TRUE(std::isfinite(maps.MapVertexHeight(1, 1000, 1000)));
    }
    // x is held to the last column, 16, and z = 0 is already the first row, so the interpolated
    // read equals that corner vertex exactly.
    EXPECT_EQ(maps.MapLerpedHeight(1, 1e9f, 0.0f), maps.MapVertexHeight(1, 16, 0));
}

TEST_F(EffectMaps, BuildingsStampTheirBoxAndGivingOneBackRestampsTheNeighbours)
{
    cVQMEffectMaps& maps = mWorld.Maps();
    cStampedBuilding tall({4, 4, 5, 5}, 30.0f);
    cStampedBuilding near({8, 4, 8, 4}, 12.0f);
    // Stamp raises this running maximum through its reference. The second building tops out at 12
    // and leaves it at 30.
    float tallest = 0.0f;
    cVQMStaticBuildings::Stamp(maps, &tall, tallest);
    cVQMStaticBuildings::Stamp(maps, &near, tallest);
    EXPECT_EQ(tallest, 30.0f);
    // Cells 4 to 5 own vertices 4 to 6, as the far edge of a cell is the next vertex. Column 7 is
    // then the first ring with 20 and column 8 the second with 13.33, which beats the lower
    // building's own 12.
    EXPECT_EQ(Layer(4, 4), 30.0f);
    EXPECT_EQ(Layer(6, 6), 30.0f) << "the far sides reach one vertex further";
    EXPECT_NEAR(Layer(7, 4), 20.0f, 0.001f);
    EXPECT_NEAR(Layer(8, 4), 13.333333f, 0.001f) << "the taller one's outer ring stays";

    // The restamping finds its neighbours through the occupant manager, so the list must be filled
    // before Unstamp. It still holds the building being taken out, which must not be stamped
    // again: (5, 5) has to fall to 0.
    mWorld.mOccupants.mOccupants = {&tall, &near};
    cVQMStaticBuildings::Unstamp(maps, &tall, tallest);
    EXPECT_EQ(Layer(5, 5), 0.0f);
    EXPECT_EQ(Layer(8, 4), 12.0f) << "the neighbour is stamped again";
    // Only the lower building's first ring is left here: two thirds of 12.
    EXPECT_NEAR(Layer(7, 4), 8.0f, 0.001f);

    cFilterTestOccupant prop(cIVQMOccupant::kTypeProp);
    cVQMStaticBuildings::Stamp(maps, &prop, tallest);
    EXPECT_EQ(Layer(0, 0), 0.0f) << "only static buildings stand in the maps";
}

TEST_F(EffectMaps, TheManagerMakesItsMapsAtInitAndFollowsTheBuildingsItIsTold)
{
    cFakeRenderProperties properties;
    properties.SetIntValue(cIVQMRenderProperties::kEffectPriorityLevel,
                           cVQMEffectsManager::kDefaultPriorityLevel);
    // The properties live on this test's stack, so the global pointer is set before the manager is
    // made and cleared only after its FinalRelease.
    WL::spRenderProperties = &properties;
    cVQMEffectsManager* manager = new cVQMEffectsManager;
    ASSERT_TRUE(manager->Init());
    cIVQMEffectMaps* maps = manager->GetEffectMaps();
    ASSERT_NE(maps, nullptr);
    void* face = nullptr;
    // QueryInterface must hand out the same object as GetEffectMaps. It adds a reference, which
    // the Release below gives back.
    ASSERT_TRUE(manager->QueryInterface(cIVQMEffectMaps::kIID, &face));
    EXPECT_EQ(face, maps);
    maps->Release();

    cStampedBuilding building({2, 2, 2, 2}, 25.0f);
    // A base at 5 and a top at 30 tell two measures apart: the map gets the building's own height
    // of 25, while the tallest altitude is the top itself, 30.
    building.mMin[1] = 5.0f;
    building.mMax[1] = 30.0f;
    auto deliver = [manager](uint32 type, cIVQMOccupant* occupant)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetIHBUnknown(occupant);
        manager->DoMessage(message);
    };
    deliver(cVQMEffectsManager::kMsgOccupantInserted, &building);
    EXPECT_EQ(maps->MapVertexHeight(1, 2, 2), 25.0f);
    EXPECT_EQ(manager->GetTallestBuildingAltitude(), 30.0f);
    deliver(cVQMEffectsManager::kMsgOccupantRemoved, &building);
    EXPECT_EQ(maps->MapVertexHeight(1, 2, 2), 0.0f);

    EXPECT_TRUE(manager->Shutdown());
    // Shutdown lets the maps go, after which the interface query is refused as well. The pointer
    // in maps is not used beyond this point.
    EXPECT_EQ(manager->GetEffectMaps(), nullptr);
    EXPECT_FALSE(manager->QueryInterface(cIVQMEffectMaps::kIID, &face));
    manager->FinalRelease();
    WL::spRenderProperties = nullptr;
}

TEST_F(EffectMaps, TheDeveloperMeshShowsRaisedVerticesYellowLoweredOnesRedAndNormalsBlue)
{
    cVQMEffectMaps& maps = mWorld.Maps();
    // Without rings exactly two vertices differ from the ground, one above it and one below.
    maps.AddRectToMap(1, {3, 3, 3, 3}, 20.0f, 0);
    maps.AddRectToMap(1, {9, 9, 9, 9}, -4.0f, 0);
    maps.UpdateMapsMesh();
    const cQ3DVertexArray* vertices = maps.MapsMesh().mpVertexArray;
    ASSERT_NE(vertices, nullptr);
    // Two boxes of six faces of four vertices for each of the two vertices.
    ASSERT_EQ(vertices->GetCount(), 4 * 24);
    // Which channels light up anywhere on the box of 24 vertices from first.
    auto colourOf = [vertices](uint32 first)
    {
        std::vector<bool> lit(3, false);
        // The colour bytes follow the three position floats, hence the offset of 12 bytes plus the
        // channel. One lit vertex is enough to count, so shading that differs between the faces
        // does not matter.
        for (uint32 index = first; index < first + 24; ++index)
            for (int channel = 0; channel < 3; ++channel)
                lit[channel] = lit[channel] || vertices->GetVertex(index)[3 * sizeof(float) + channel] > 0;
        return lit;
    };
    const std::vector<bool> yellow{true, true, false}, blue{false, false, true}, red{true, false, false};
    // Each vertex gives its height box first and its normal box next, 24 vertices apiece. (3, 3)
    // therefore fills 0 to 47 and (9, 9) fills 48 to 95.
    EXPECT_EQ(colourOf(0), yellow);
    EXPECT_EQ(colourOf(24), blue);
    EXPECT_EQ(colourOf(48), red);
    EXPECT_EQ(colourOf(72), blue);
    maps.ClearMaps();
    maps.UpdateMapsMesh();
    // With nothing to show the array still exists and is empty, so it is read here without a null
    // check.
    EXPECT_EQ(maps.MapsMesh().mpVertexArray->GetCount(), 0);
}
