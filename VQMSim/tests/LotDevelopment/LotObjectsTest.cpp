/*
 * Tests how a lot developer lays out a lot: where template objects land in the city, how high they
 * stand, which props, flora, nodes and foundations are made, and what moves when a lot is updated.
 * LotObjectsTest points the WL globals at the components of a cWorld before Init. A test then
 * fills a cPlacedPlan, places a lot that uses it, calls the developer and reads back what the
 * components noted or filed. Slopes and the heights of areas come from values set on
 * cObjectsLotDeveloper, while the ground at a point comes from cPlaneTerrain.
 */
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/tests/LotDevelopment/LotDeveloperFixture.h"
#include "VQMSim/tests/LotDevelopment/LotObjectWorld.h"

#include <gtest/gtest.h>

#include <optional>

using namespace LotDeveloperTesting;
using namespace LotObjectWorld;

namespace
{
constexpr uint32 kDefaultFoundationType = 0x890B7312;
// A lot and the building on it can both have a foundation at the same point; the usage tells them
// apart in searches and orders.
constexpr int kLotFoundationUsage = 2;
constexpr int kBuildingFoundationUsage = 1;

// The developer over the world's ground: the terrain queries of the lot's
// ground answer set values and record the areas they were asked about.
class cObjectsLotDeveloper : public cTestLotDeveloper
{
public:
    using cVQMLotDeveloper::AddLotFlora;
    using cVQMLotDeveloper::AddLotProps;
    using cVQMLotDeveloper::AddNetworkConnectionNodes;
    using cVQMLotDeveloper::PickFloraTypeForLot;
    using cVQMLotDeveloper::UpdateLotObjectAlitudes;

    // Records the area in metres so that a test can check the footprint a building asked about.
    // The overload for cells records nothing, so mAreas holds footprints alone.
    float GetLowestOrHighestAreaAltitude(const VQMRect<float>& area, bool lowest, bool water) const override
    {
        mAreas.push_back(area);
        mbAreaWater = water;
        return lowest ? mLowest : mHighest;
    }
    float GetLowestOrHighestAreaAltitude(const VQMRect<int>&, bool lowest, bool) override
    {
        return lowest ? mLowest : mHighest;
    }
    // One slope answers for lot, occupant and area, whatever the ground under them. A test makes a
    // lot steep by setting mSlope, not by tilting the plane.
    float GetLotSlope(cIVQMLot*, bool) override { return mSlope; }
    float GetOccupantSlope(cIVQMOccupant*, bool) const override { return mSlope; }
    float GetAreaSlope(const VQMRect<int>& cells, bool) override
    {
        mSlopeAreas.push_back(cells);
        return mSlope;
    }
    int LevelAreaInternalVertices(const VQMRect<int>&, float altitude, bool, bool, cIVQMLot*) override
    {
        mInteriorLevels.push_back(altitude);
        return 0;
    }
    void LevelBorderingVertices(const VQMRect<int>&, float altitude, bool, cIVQMLot*) override
    {
        mBorderLevels.push_back(altitude);
    }

    float mLowest = 0.0f;
    float mHighest = 0.0f;
    float mSlope = 0.0f;
    mutable std::vector<VQMRect<float>> mAreas;
    mutable bool mbAreaWater = true;
    std::vector<VQMRect<int>> mSlopeAreas;
    std::vector<float> mInteriorLevels;
    std::vector<float> mBorderLevels;
};

// u and w are metres in the template, at indices 0 and 2 of the position, and y is a height above
// whatever the object stands on. The instance is the number that occupants made for the object
// carry as their lot tag.
cVQMLotConfigurationObject Object(uint8 kind, float u, float y, float w, std::vector<uint32> ids = {},
                                  uint32 instance = 0)
{
    cVQMLotConfigurationObject object;
    object.mKind = kind;
    object.mPosition[0] = u;
    object.mPosition[1] = y;
    object.mPosition[2] = w;
    object.mIDs = std::move(ids);
    object.mObjectInstance = instance;
    return object;
}

struct tPlaced
{
    float x, y, z;
    int orientation;
};
} // namespace

// A 64 by 64 city of 16-metre cells whose components file what the developer
// makes for its lots.
class LotObjectsTest : public LotDeveloperTest
{
protected:
    void SetUp() override
    {
        LotDeveloperTest::SetUp();
        // The base fixture brings its own developer, which is dropped so that the overriding one
        // can take its place in mDeveloper.
        Drop(mDeveloper);
        mObjects = new cObjectsLotDeveloper();
        mDeveloper = mObjects;
        mDeveloper->AddRef();
        mGridCity.mpSimulator = &mSimulator;
        WL::spCity = &mGridCity;
        WL::spOccupantManager = &mOccupants;
        WL::spLotManager = &mWorld.mLots;
        WL::spPropManager = &mProps;
        WL::spFloraSim = &mPlants;
        WL::spBuildingDevelopmentSim = &mFoundations;
        WL::spTerrain = &mPlane;
        WL::spLotConfigurationManager = &mWorld.mCandidates;
        // Init comes after the WL pointers are set, so that the developer starts up against this
        // world's components.
        ASSERT_TRUE(mDeveloper->Init());
    }
    void TearDown() override
    {
        // The developer goes first, while the components it was started with are still in place.
        // The city pointer then returns to the base fixture's city before the base tears down.
        Drop(mDeveloper);
        WL::spLotConfigurationManager = nullptr;
        WL::spCity = &mCity;
        LotDeveloperTest::TearDown();
    }
    cPlacedLot& Lot(int x, int z, int width, int depth, int facing, cPlacedPlan* plan = nullptr)
    {
        return mWorld.Lot(x, z, width, depth, facing, plan);
    }
    tPlaced Place(cPlacedLot& lot, cVQMLotConfigurationObject object)
    {
        // Starting from -1 makes an output that was not written stand out, since no expected
        // position is negative.
        float position[3] = {-1.0f, -1.0f, -1.0f};
        int orientation = -1;
        EXPECT_TRUE(mDeveloper->GetPositionForLotConfigurationObject(&lot, lot.mpConfiguration, &object,
                                                                     position, orientation));
        return {position[0], position[1], position[2], orientation};
    }

    cObjectsLotDeveloper* mObjects = nullptr;
    cWorld mWorld;
    cGridCity& mGridCity = mWorld.mCity;
    cObjectOccupants& mOccupants = mWorld.mOccupants;
    cFilingProps& mProps = mWorld.mProps;
    cPlantingFlora& mPlants = mWorld.mPlants;
    cNodeNetworks& mNetworks = mWorld.mNetworks;
    cFoundationGrowth& mFoundations = mWorld.mFoundations;
    cPlaneTerrain& mPlane = mWorld.mPlane;
};

TEST_F(LotObjectsTest, EachFacingTurnsTheTemplateAboutTheLot)
{
    // Cells 4..5 by 6..8: metres 64..96 by 96..144.
    struct Case
    {
        int facing;
        float x, z;
        int orientation;
    };
    // Facing 2 leaves the template unturned: (5, 9) lands at 64 + 5 = 69 and 96 + 9 = 105. Facings
    // 1 and 3 swap the axes, so the 9 runs along x. The orientation is the object's plus the
    // facing, modulo 4: 1 + 3 gives 0. Facing 7 is out of range, so x and z come out 0, but the
    // call still succeeds with a height and an orientation.
    const Case cases[] = {
        {0, 96 - 5, 144 - 9, 1},
        {1, 64 + 9, 144 - 5, 2},
        {2, 64 + 5, 96 + 9, 3},
        {3, 96 - 9, 96 + 5, 0},
        {7, 0, 0, 0},
    };
    cVQMLotConfigurationObject prop = Object(cVQMLotConfigurationObject::kProp, 5.0f, 1.5f, 9.0f);
    prop.mOrientation = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.facing);
        const tPlaced placed = Place(Lot(4, 6, 2, 3, c.facing), prop);
        EXPECT_FLOAT_EQ(placed.x, c.x);
        EXPECT_FLOAT_EQ(placed.z, c.z);
        EXPECT_FLOAT_EQ(placed.y, 1.5f) << "flat ground at 0";
        EXPECT_EQ(placed.orientation, c.orientation % 4);
    }
}

// A lot facing 0 is the lot facing 2 turned half about its centre: every
// object, and the footprint a building stands on, lands opposite.
TEST_F(LotObjectsTest, FacingsZeroAndTwoTurnEveryObjectHalfAboutTheCentre)
{
    cVQMLotConfigurationObject building = Object(cVQMLotConfigurationObject::kBuilding, 12.0f, 0.0f, 30.0f);
    // The box is the footprint in template metres, with z at index 1. On this lot 8..16 by 20..40
    // becomes 72..80 by 116..136 for facing 2, and 80..88 by 104..124 for facing 0.
    building.mMin[0] = 8.0f, building.mMin[1] = 20.0f;
    building.mMax[0] = 16.0f, building.mMax[1] = 40.0f;
    cVQMLotConfigurationObject flora = Object(cVQMLotConfigurationObject::kFlora, 3.0f, 0.0f, 44.0f);
    flora.mOrientation = 3;
    const float centreX = 80.0f;
    const float centreZ = 120.0f;
    for (const cVQMLotConfigurationObject& object :
         {building, flora, Object(cVQMLotConfigurationObject::kNetworkNode, 31.0f, 0.0f, 1.0f)})
    {
        SCOPED_TRACE(int(object.mKind));
        mObjects->mAreas.clear();
        const tPlaced south = Place(Lot(4, 6, 2, 3, 2), object);
        const tPlaced north = Place(Lot(4, 6, 2, 3, 0), object);
        EXPECT_FLOAT_EQ(south.x + north.x, 2 * centreX);
        EXPECT_FLOAT_EQ(south.z + north.z, 2 * centreZ);
        EXPECT_EQ(north.orientation, (south.orientation + 2) % 4);
        if (object.mKind != cVQMLotConfigurationObject::kBuilding)
            continue;
        // A building asks about the ground under its footprint once per placement. The facing 2
        // lot was placed first, so its area is at index 0.
        ASSERT_EQ(mObjects->mAreas.size(), 2u);
        const VQMRect<float> s = mObjects->mAreas[0];
        const VQMRect<float> n = mObjects->mAreas[1];
        EXPECT_EQ(s, (VQMRect<float>{72.0f, 116.0f, 80.0f, 136.0f}));
        EXPECT_EQ(n, (VQMRect<float>{2 * centreX - s.x2, 2 * centreZ - s.z2, 2 * centreX - s.x1,
                                     2 * centreZ - s.z1}));
    }
}

TEST_F(LotObjectsTest, ATileLandsOnItsCellCentre)
{
    struct Case
    {
        uint8 kind;
        float u;
        float x;
    };
    // A texture goes to the middle of the cell it falls in: 23.9 / 16 is in cell 1, whose centre
    // is 24, and 16.0 already belongs to that cell. A prop at the same spot stays at 23.9.
    const Case cases[] = {
        {cVQMLotConfigurationObject::kLotTexture, 23.9f, 24.0f},
        {cVQMLotConfigurationObject::kLotTexture, 16.0f, 24.0f},
        {cVQMLotConfigurationObject::kLotTexture, 0.0f, 8.0f},
        {cVQMLotConfigurationObject::kLotTexture, 47.99f, 40.0f},
        {cVQMLotConfigurationObject::kProp, 23.9f, 23.9f},
    };
    cPlacedLot& lot = Lot(0, 0, 3, 3, 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.u);
        const tPlaced placed = Place(lot, Object(c.kind, c.u, 0.0f, c.u));
        EXPECT_FLOAT_EQ(placed.x, c.x);
        EXPECT_FLOAT_EQ(placed.z, c.x);
    }
}

TEST_F(LotObjectsTest, ObjectsStandOnTheLotTheFoundationOrTheirGround)
{
    struct Case
    {
        const char* name;
        uint8 kind;
        int flags;
        bool foundation;
        bool water;
        float y;
    };
    // The prop stands at x = 40, where the plane is 10 + 0.5 * 40.
    const Case cases[] = {
        {"flag bit 0 takes the lot's altitude", cVQMLotConfigurationObject::kProp, 1, true, false, 34.0f},
        {"flag bit 0 for a building", cVQMLotConfigurationObject::kBuilding, 1, false, false, 34.0f},
        {"a lot foundation carries the objects", cVQMLotConfigurationObject::kProp, 0, true, false, 43.0f},
        {"a prop follows the ground", cVQMLotConfigurationObject::kProp, 0, false, false, 31.0f},
        {"flora follows the ground", cVQMLotConfigurationObject::kFlora, 2, false, false, 31.0f},
        {"a building takes the highest ground", cVQMLotConfigurationObject::kBuilding, 0, false, true, 56.0f},
    };
    // The expected heights add the object's own y of 1 to its footing: 33 for the lot, 42 for the
    // foundation, 30 for the ground and 55 for the highest ground under a building. Flag bit 0
    // decides before the foundation does, which is why the first case gives 34 and not 43.
    mPlane.mBase = 10.0f;
    mPlane.mRiseX = 0.5f;
    mObjects->mHighest = 55.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mOccupants.mFiled.clear();
        cPlacedPlan plan(0x100);
        plan.mbWater = c.water;
        cPlacedLot& lot = Lot(2, 2, 1, 1, 2, &plan);
        lot.mFlags = c.flags;
        lot.mAltitude = 33.0f;
        if (c.foundation)
            mOccupants.FileFoundation(0x51, kLotFoundationUsage, std::array{40.0f, 42.0f, 40.0f}.data(),
                                      16.0f, 16.0f);
        // Preset to the opposite of the expected value, so that the check below passes only if the
        // query was made.
        mObjects->mbAreaWater = !c.water;
        EXPECT_FLOAT_EQ(Place(lot, Object(c.kind, 8.0f, 1.0f, 8.0f)).y, c.y);
        if (c.kind == cVQMLotConfigurationObject::kBuilding && c.flags == 0)
        {
            EXPECT_EQ(mObjects->mbAreaWater, c.water);
        }
    }
}

TEST_F(LotObjectsTest, TheBuildingStandsWhereItsPrimaryObjectDoes)
{
    cPlacedPlan plan(0x100);
    cPlacedLot& bare = Lot(0, 0, 1, 1, 2);
    float position[3] = {7.0f, 7.0f, 7.0f};
    int orientation = 7;
    // Without a template there is no primary building to look for, and a template holding just a
    // prop has none either. Both calls fail and leave the outputs at 7.
    EXPECT_FALSE(mDeveloper->GetPositionForBuilding(&bare, position, orientation));
    bare.mpConfiguration = &plan;
    plan.mObjects = {Object(cVQMLotConfigurationObject::kProp, 1.0f, 0.0f, 1.0f)};
    EXPECT_FALSE(mDeveloper->GetPositionForBuilding(&bare, position, orientation));
    EXPECT_EQ(position[0], 7.0f) << "untouched";
    EXPECT_EQ(orientation, 7);
    plan.mObjects.push_back(Object(cVQMLotConfigurationObject::kBuilding, 4.0f, 0.0f, 6.0f));
    EXPECT_TRUE(mDeveloper->GetPositionForBuilding(&bare, position, orientation));
    EXPECT_EQ((std::vector<float>{position[0], position[2]}), (std::vector<float>{4.0f, 6.0f}));
}

TEST_F(LotObjectsTest, NodesJoinTheirNetworkWithEdgesTurnedAByteAQuarter)
{
    cPlacedPlan plan(0x100);
    // On a lot facing 2 an object turned by 2 faces 0 and one not turned
    // faces 2.
    cVQMLotConfigurationObject straight =
        Object(cVQMLotConfigurationObject::kNetworkNode, 8.0f, 0.0f, 8.0f, {1, 0x11223344, 0x55667788, 0x99});
    straight.mOrientation = 2;
    // The IDs are read as a network, two edge words and a path. Two IDs are too few and make no
    // node; three are enough, with 0 for the path. The prop makes no node although it has three.
    plan.mObjects = {
        straight,
        Object(cVQMLotConfigurationObject::kNetworkNode, 8.0f, 0.0f, 8.0f, {1, 2}),
        Object(cVQMLotConfigurationObject::kNetworkNode, 24.0f, 0.0f, 8.0f, {2, 0x04030201, 0x0A0B0C0D}),
        Object(cVQMLotConfigurationObject::kProp, 8.0f, 0.0f, 8.0f, {1, 2, 3}),
    };
    cPlacedLot& lot = Lot(3, 5, 2, 1, 2, &plan);
    mObjects->AddNetworkConnectionNodes(&lot, &plan, false);
    using Node = cNodeNetworks::Node;
    // The first node's orientation is (2 + 2) % 4 = 0, so it keeps its edges. The second faces 2,
    // and its edge words move by two bytes: 0x04030201 becomes 0x02010403. Its u of 24 is one cell
    // past the lot's corner, hence cell 4.
    EXPECT_EQ(mNetworks.mNodes, (std::vector<Node>{{1, {3, 5}, 0x11223344, 0x55667788, 0x99, 0},
                                                   {2, {4, 5}, 0x02010403, 0x0C0D0A0B, 0, 2}}));
    EXPECT_EQ(mNetworks.mConnected, std::vector<size_t>{2});
    for (auto& node : mNetworks.mMade)
    {
        // Release returns the count that is left, so a reference is added first to read the count
        // without destroying the node. One remains, held by mMade.
        node->AddRef();
        EXPECT_EQ(node->Release(), 1u) << "the list's references are given back";
    }
}

TEST_F(LotObjectsTest, TheLastOfSeveralTaggedOccupantsStandsForTheObject)
{
    cPlacedPlan plan(0x100);
    plan.mObjects = {Object(cVQMLotConfigurationObject::kProp, 8.0f, 0.0f, 8.0f, {}, 0x77),
                     Object(cVQMLotConfigurationObject::kProp, 8.0f, 0.0f, 8.0f, {}, 0x78)};
    cPlacedLot& lot = Lot(2, 2, 2, 2, 2, &plan);
    const float inside[3] = {40.0f, 0.0f, 40.0f};
    const float corner[3] = {32.0f, 0.0f, 50.0f};
    const float outside[3] = {80.0f, 0.0f, 40.0f};
    mOccupants.File(cIVQMOccupant::kTypeProp, inside, 0x77, true);
    // Filed later than the prop above and standing in cell (2, 3) of the lot, this is the one
    // returned, even though it is flora and the object is a prop.
    cPlacedOccupant* last = mOccupants.File(cIVQMOccupant::kTypeFlora, corner, 0x77, true);
    // None of these three may be chosen. One has no tag, one has a tag that no object uses, and
    // the last has the right tag but stands in cell 5, outside the lot's cells 2 and 3.
    mOccupants.File(cIVQMOccupant::kTypeProp, inside);
    mOccupants.File(cIVQMOccupant::kTypeProp, inside, 0x79, true);
    mOccupants.File(cIVQMOccupant::kTypeProp, outside, 0x77, true);

    cIVQMOccupant* found = nullptr;
    ASSERT_TRUE(mDeveloper->GetLotConfigurationObjectOccupant(&lot, 0, found));
    EXPECT_EQ(found, static_cast<cIVQMOccupant*>(last));
    EXPECT_EQ(found->Release(), 1u) << "the caller holds one reference";

    // Object 1 exists, but nothing on the lot carries its instance 0x78. The call fails and also
    // clears the pointer left from before.
    EXPECT_FALSE(mDeveloper->GetLotConfigurationObjectOccupant(&lot, 1, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(mDeveloper->GetLotConfigurationObjectOccupant(&lot, 2, found)) << "no such object";
}

TEST_F(LotObjectsTest, PropsAreDrawnFromTheirCandidatesAndTaggedWithTheirObject)
{
    cPlacedPlan plan(0x100);
    cVQMLotConfigurationObject placedElsewhere =
        Object(cVQMLotConfigurationObject::kProp, 8.0f, 0.0f, 8.0f, {0x901}, 0x11);
    placedElsewhere.mFlags = 1;
    plan.mObjects = {
        Object(cVQMLotConfigurationObject::kProp, 4.0f, 2.0f, 6.0f, {0x900}, 0x10),
        placedElsewhere,
        Object(cVQMLotConfigurationObject::kProp, 8.0f, 0.0f, 8.0f, {}, 0x12),
        Object(cVQMLotConfigurationObject::kProp, 8.0f, 0.0f, 8.0f, {0}, 0x13),
        Object(cVQMLotConfigurationObject::kFlora, 8.0f, 0.0f, 8.0f, {0x902}, 0x14),
    };
    cPlacedLot& lot = Lot(1, 1, 1, 1, 2, &plan);
    // One prop results from five objects: the others have flag bit 0 set, have no ID, have an ID
    // of 0 or are flora.
    mObjects->AddLotProps(&lot, &plan, false);
    ASSERT_EQ(mProps.mMade.size(), 1u);
    const tPlacement& prop = mProps.mMade.front();
    EXPECT_EQ(prop.type, 0x900u);
    EXPECT_EQ((std::vector<float>{prop.position[0], prop.position[1], prop.position[2]}),
              (std::vector<float>{20.0f, 2.0f, 22.0f}));
    uint32 tag = 0;
    ASSERT_TRUE(mOccupants.OfType(cIVQMOccupant::kTypeProp).at(0)->GetLotTag(tag));
    EXPECT_EQ(tag, 0x10u);

    // A type of 0 or an index past the five objects gives no prop. Index 2 has no IDs of its own,
    // but a type passed in is used without them, and the tag is still the object's instance.
    EXPECT_EQ(mDeveloper->CreateLotProp(&lot, 2, 0), nullptr);
    EXPECT_EQ(mDeveloper->CreateLotProp(&lot, 9, 0x905), nullptr);
    cIVQMOccupant* made = mDeveloper->CreateLotProp(&lot, 2, 0x905);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->GetLotTag(tag));
    EXPECT_EQ(tag, 0x12u);
}

TEST_F(LotObjectsTest, FloraIsATypeOrAMemberOfTheFamilyNamed)
{
    mPlants.mTypes = {0x300, 0x401};
    mPlants.mFamilies = {{0x400, {0x401}}, {0x500, {}}};
    struct Case
    {
        std::vector<uint32> ids;
        uint32 picked;
    };
    // An ID that is itself a type is used as it is; otherwise it is looked up as a family. An
    // empty list, an empty family and an unknown ID give 0, and then nothing is planted.
    const Case cases[] = {{{}, 0}, {{0x300}, 0x300}, {{0x400}, 0x401}, {{0x500}, 0}, {{0x600}, 0}};
    const float position[3] = {};
    for (const Case& c : cases)
        EXPECT_EQ(mObjects->PickFloraTypeForLot(c.ids, position), c.picked);

    cPlacedPlan plan(0x100);
    plan.mObjects = {Object(cVQMLotConfigurationObject::kFlora, 8.0f, 0.0f, 8.0f, {0x400}, 0x21),
                     Object(cVQMLotConfigurationObject::kFlora, 8.0f, 0.0f, 8.0f, {0x500}, 0x22)};
    cPlacedLot& lot = Lot(1, 1, 1, 1, 2, &plan);
    mObjects->AddLotFlora(&lot, &plan, false);
    ASSERT_EQ(mPlants.mMade.size(), 1u);
    EXPECT_EQ(mPlants.mMade[0].type, 0x401u);
    uint32 tag = 0;
    ASSERT_TRUE(mOccupants.OfType(cIVQMOccupant::kTypeFlora).at(0)->GetLotTag(tag));
    EXPECT_EQ(tag, 0x21u);
}

TEST_F(LotObjectsTest, ALotFoundationTakesTheTypeItsConfigurationNames)
{
    struct Case
    {
        const char* name;
        std::optional<cVQMLotConfigurationObject> foundation;
        std::optional<uint32> laid;
    };
    cVQMLotConfigurationObject listed = Object(cVQMLotConfigurationObject::kFoundation, 0, 0, 0, {0x61});
    listed.mFirstValue = 0x62;
    cVQMLotConfigurationObject typed = Object(cVQMLotConfigurationObject::kFoundation, 0, 0, 0);
    typed.mFirstValue = 0x63;
    const Case cases[] = {
        {"no foundation object: the tuning's", std::nullopt, kDefaultFoundationType},
        {"a listed ID before the type field", listed, 0x61},
        {"the type field without IDs", typed, 0x63},
        {"neither: no foundation", Object(cVQMLotConfigurationObject::kFoundation, 0, 0, 0), std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mFoundations.mOrders.clear();
        cPlacedPlan plan(0x100);
        if (c.foundation)
            plan.mObjects = {*c.foundation};
        cPlacedLot& lot = Lot(10, 10, 1, 1, 0, &plan);
        EXPECT_EQ(mDeveloper->AddLotFoundation(&lot, &plan, true, false, false), c.laid.has_value());
        ASSERT_EQ(mFoundations.mOrders.size(), c.laid ? 1u : 0u);
        if (c.laid)
        {
            EXPECT_EQ(mFoundations.mOrders[0].type, *c.laid);
        }
        // Laying a foundation sets bits 0 and 1 of the lot's flags; a call that lays none leaves
        // them clear.
        EXPECT_EQ(lot.mFlags & 3, c.laid ? 3 : 0);
    }
    cPlacedPlan plan(0x100);
    EXPECT_FALSE(mDeveloper->AddLotFoundation(nullptr, &plan, true, false, false));
    EXPECT_FALSE(mDeveloper->AddLotFoundation(&Lot(20, 20, 1, 1, 0), nullptr, true, false, false));
}

TEST_F(LotObjectsTest, ABuildingFoundationTakesTheConfigurationsTheBuildingsOrTheTuningsType)
{
    struct Case
    {
        const char* name;
        uint32 configured;
        // No value means that the building lacks the property, while 0 means that it has the
        // property and names no foundation. The first falls back on the tuning's type, the second
        // ends without a foundation.
        std::optional<uint32> own;
        std::optional<uint32> laid;
    };
    const Case cases[] = {
        {"the configuration's type first", 0x70, 0x71, 0x70},
        {"then the building's own", 0, 0x71, 0x71},
        {"then the tuning's", 0, std::nullopt, kDefaultFoundationType},
        {"a building that names none gets none", 0, 0, std::nullopt},
    };
    const float position[3] = {40.0f, 3.0f, 56.0f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mFoundations.mOrders.clear();
        cPlacedPlan plan(0x100);
        cVQMLotConfigurationObject building = Object(cVQMLotConfigurationObject::kBuilding, 8, 0, 8);
        building.mFirstValue = c.configured;
        plan.mObjects = {building};
        cJXAutoRefCount<cFoundedBuilding> made(new cFoundedBuilding(position));
        // The order's width and depth follow from this box: 50 - 30 = 20 and 62 - 50 = 12. Its
        // middle is (40, 56), the same as the building's position.
        made->mMin[0] = 30.0f, made->mMax[0] = 50.0f;
        made->mMin[2] = 50.0f, made->mMax[2] = 62.0f;
        made->mOrientation = 3;
        if (c.own)
            cKZPropertyHelp::SetPropertyValue(&made->mProperties, cVQMLotConfiguration::kPropertyFoundation,
                                              *c.own);
        EXPECT_EQ(mDeveloper->AddBuildingFoundation(made, &plan), c.laid.has_value());
        ASSERT_EQ(mFoundations.mOrders.size(), c.laid ? 1u : 0u);
        if (!c.laid)
            continue;
        const tFoundationOrder& order = mFoundations.mOrders[0];
        EXPECT_EQ(order.type, *c.laid);
        EXPECT_EQ((std::vector<float>{float(order.usage), order.centre[0], order.centre[1], order.centre[2],
                                      order.width, order.depth, float(order.orientation), order.bottom}),
                  (std::vector<float>{1.0f, 40.0f, 3.0f, 56.0f, 20.0f, 12.0f, 3.0f, -1.0f}));
    }
}

// The lot takes the foundation's altitude and flags even when the simulator
// refuses it; the foundation reaches down to a lower neighbour's foundation.
TEST_F(LotObjectsTest, ALotFoundationCarriesTheLotAtItsAltitude)
{
    cPlacedPlan plan(0x100);
    cPlacedLot& lot = Lot(2, 2, 3, 3, 1, &plan);
    lot.mAltitude = 20.0f;
    // Bit 2 is set to see it cleared when a foundation is added, bit 3 to see it kept.
    lot.mFlags = 0x4 | 0x8;
    cPlacedLot& founded = Lot(5, 2, 1, 1, 0);
    founded.mAltitude = 5.0f;
    // This neighbour's foundation lies at 5, below the lowest ground of 8, so the new one has to
    // reach down to it. The next neighbour is lower still at 1, but it has no foundation and is
    // passed over.
    mOccupants.FileFoundation(0x51, kLotFoundationUsage, std::array{88.0f, 5.0f, 40.0f}.data(), 16.0f, 16.0f);
    Lot(1, 2, 1, 1, 0).mAltitude = 1.0f;
    mObjects->mLowest = 8.0f;
    mFoundations.mbRefuse = true;

    EXPECT_FALSE(mDeveloper->AddLotFoundation(&lot, 0x55u, true, true, false));
    ASSERT_EQ(mFoundations.mOrders.size(), 1u);
    const tFoundationOrder& order = mFoundations.mOrders[0];
    EXPECT_EQ((std::vector<float>{float(order.type), float(order.usage), order.centre[0], order.centre[1],
                                  order.centre[2], order.width, order.depth, float(order.orientation),
                                  order.bottom}),
              (std::vector<float>{float(0x55u), 2.0f, 56.0f, 20.0f, 56.0f, 48.0f, 48.0f, 1.0f, 5.0f}));
    EXPECT_EQ(lot.mFlags, 0x8 | 0x3);
    // The inside of the lot is levelled half a metre below its altitude, 20 - 0.5, and the border
    // at the altitude itself.
    EXPECT_EQ(mObjects->mInteriorLevels, std::vector<float>{19.5f});
    EXPECT_EQ(mObjects->mBorderLevels, std::vector<float>{20.0f});

    // A wet lot floats its foundation half a metre over the water.
    plan.mbWater = true;
    // One wet cell is enough: the lot covers (2, 4) and (3, 4), and just the second is named. The
    // altitude becomes 7 + 0.5.
    mPlane.mWetCells = {{3, 4}};
    mPlane.mWaterLevel = 7.0f;
    mFoundations.mbRefuse = false;
    cPlacedLot& wet = Lot(2, 4, 2, 1, 0, &plan);
    EXPECT_TRUE(mDeveloper->AddLotFoundation(&wet, 0x55u, false, true, false));
    EXPECT_FLOAT_EQ(wet.mAltitude, 7.5f);
    EXPECT_EQ(mObjects->mInteriorLevels.size(), 1u) << "a lot under three cells deep keeps its inside";
    EXPECT_EQ(mDeveloper->GetLotFoundation(&wet)->GetFoundationType(), 0x55u);
}

TEST_F(LotObjectsTest, RemovingALotFoundationClearsTheLotsFoundationFlags)
{
    cPlacedLot& lot = Lot(2, 2, 1, 1, 0);
    lot.mFlags = 0x7;
    // Both foundations cover the point (40, 40), so the searches that follow have to go by usage.
    // This one spans 32 to 48, the smaller 36 to 44.
    mOccupants.FileFoundation(0x51, kLotFoundationUsage, std::array{40.0f, 5.0f, 40.0f}.data(), 16.0f, 16.0f);
    mOccupants.FileFoundation(0x52, kBuildingFoundationUsage, std::array{40.0f, 5.0f, 40.0f}.data(), 8.0f,
                              8.0f);
    EXPECT_EQ(
        mDeveloper->GetFoundationByPosition(kBuildingFoundationUsage, 40.0f, 40.0f)->GetFoundationType(),
        0x52u);
    EXPECT_EQ(mDeveloper->GetFoundationByStandardCityCell(kLotFoundationUsage, 2, 2)->GetFoundationType(),
              0x51u);
    EXPECT_EQ(mDeveloper->GetFoundationByStandardCityCell(3, 2, 2), nullptr);

    // The point need not be the centre, as it is matched against the foundation's box. Bits 0 and
    // 1 of the lot's flags go with the foundation, 0x7 becoming 0x4.
    EXPECT_TRUE(mDeveloper->RemoveFoundation(kLotFoundationUsage, 36.0f, 44.0f));
    EXPECT_EQ(lot.mFlags, 0x4);
    EXPECT_EQ(mDeveloper->GetLotFoundation(&lot), nullptr);
    EXPECT_FALSE(mDeveloper->RemoveLotFoundation(2, 2));
    EXPECT_EQ(mOccupants.mFiled.size(), 1u) << "the building's foundation stays";

    const float position[3] = {40.0f, 0.0f, 40.0f};
    cJXAutoRefCount<cFoundedBuilding> building(new cFoundedBuilding(position));
    EXPECT_EQ(mDeveloper->GetFoundationByOccupant(building)->GetFoundationType(), 0x52u);
    EXPECT_TRUE(mDeveloper->RemoveBuildingFoundation(building));
    EXPECT_TRUE(mOccupants.mFiled.empty());
}

// Finishing construction lays out the lot's props, flora and nodes once; a
// lot shown again, or a message about a lot of another size, lays out none.
TEST_F(LotObjectsTest, TheLotIsLaidOutOnlyWhenItsConstructionFinishes)
{
    struct Case
    {
        const char* name;
        uint64 from, to;
        int messageWidth;
        bool laidOut;
    };
    // Of the state changes tried, 2 to 3 alone lays the lot out. Reaching 3 from 4, or leaving 2
    // for 4, is not enough.
    const Case cases[] = {
        {"construction finished", 2, 3, 2, true},
        {"occupied again", 4, 3, 2, false},
        {"vacated", 3, 4, 2, false},
        {"finished as vacant", 2, 4, 2, false},
        {"a lot of another size", 2, 3, 1, false},
    };
    mPlants.mTypes = {0x300};
    cPlacedPlan plan(0x100);
    plan.mObjects = {Object(cVQMLotConfigurationObject::kProp, 8.0f, 0.0f, 8.0f, {0x900}, 0x31),
                     Object(cVQMLotConfigurationObject::kFlora, 8.0f, 0.0f, 8.0f, {0x300}, 0x32),
                     Object(cVQMLotConfigurationObject::kNetworkNode, 8.0f, 0.0f, 8.0f, {1, 2, 3}, 0x33)};
    Lot(6, 6, 2, 1, 2, &plan);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mProps.mMade.clear();
        mPlants.mMade.clear();
        mNetworks.mConnected.clear();
        // The message carries a second lot object at the same cell. It has no template, so what
        // gets laid out comes from the lot in the world, whose size the copy has to match.
        cPlacedLot copy(6, 6, c.messageWidth, 1, 2);
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(Developer::kMsgLotStateChanged);
        message->SetData1(c.from);
        message->SetData2(c.to);
        message->SetIHBUnknown(static_cast<cIVQMLot*>(&copy));
        EXPECT_TRUE(mDeveloper->DoMessage(message));
        const size_t expected = c.laidOut ? 1 : 0;
        EXPECT_EQ(mProps.mMade.size(), expected);
        EXPECT_EQ(mPlants.mMade.size(), expected);
        EXPECT_EQ(mNetworks.mConnected.size(), expected);
    }
}

TEST_F(LotObjectsTest, ASteepLotGetsAFoundationAndItsObjectsFollowTheGround)
{
    cPlacedPlan plan(0x100);
    plan.mMaximumSlope = 1.0f;
    plan.mObjects = {Object(cVQMLotConfigurationObject::kProp, 8.0f, 0.5f, 8.0f, {0x900}, 0x41),
                     Object(cVQMLotConfigurationObject::kNetworkNode, 8.0f, 0.0f, 8.0f, {1, 2, 3}, 0x42)};
    cPlacedLot& lot = Lot(3, 3, 1, 1, 2, &plan);
    lot.mAltitude = 12.0f;
    mPlane.mBase = 4.0f;
    // Standing off its place, and standing within 0.1 m of it.
    cPlacedOccupant* sunk =
        mOccupants.File(cIVQMOccupant::kTypeProp, std::array{56.0f, 0.0f, 56.0f}.data(), 0x41, true);
    // This flora is 0.05 above the ground and the network occupant below is 4 metres under it, yet
    // both have to stay where they are: the one is close enough, the other is of a kind that is
    // not moved.
    cPlacedOccupant* close =
        mOccupants.File(cIVQMOccupant::kTypeFlora, std::array{50.0f, 4.05f, 50.0f}.data());
    cPlacedOccupant* road =
        mOccupants.File(cIVQMOccupant::kTypeNetwork, std::array{60.0f, 0.0f, 60.0f}.data());

    struct Case
    {
        const char* name;
        cIVQMLot::HabitationState state;
        uint32 kind;
        float slope;
        size_t foundations;
    };
    // The cases share one lot, so their order matters. The steep one comes last because it lays a
    // foundation and sets the flags that change where objects stand.
    const Case cases[] = {
        {"a lot not yet built on", cIVQMLot::kEmpty, 0, 2.0f, 0},
        {"a refit that adds no foundation", cIVQMLot::kOccupied, 5, 2.0f, 0},
        {"a gentle slope", cIVQMLot::kOccupied, 0, 0.5f, 0},
        {"a steep slope", cIVQMLot::kOccupied, 0, 2.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        lot.mState = c.state;
        mObjects->mSlope = c.slope;
        mFoundations.mOrders.clear();
        EXPECT_TRUE(mDeveloper->UpdateLotElements(&lot, c.kind));
        EXPECT_EQ(mFoundations.mOrders.size(), c.foundations);
    }
    EXPECT_EQ(lot.mSlopeUpdates, 3) << "every built lot takes its new slope";
    EXPECT_FLOAT_EQ(mFoundations.mOrders.at(0).centre[1], 12.0f) << "a lot with nodes keeps its altitude";
    EXPECT_EQ(lot.mFlags & 3, 3);
    // The steep lot moved its prop onto the foundation; the gentle one had
    // moved it onto the ground first.
    EXPECT_FLOAT_EQ(sunk->mPosition[1], 12.5f);
    EXPECT_FLOAT_EQ(close->mPosition[1], 4.05f);
    EXPECT_FLOAT_EQ(road->mPosition[1], 0.0f);
    // Both moves are the prop's: first to 4 + 0.5 on the ground, then to 12 + 0.5 on the
    // foundation.
    EXPECT_EQ(mOccupants.mMoved.size(), 2u);
}

// A renewed lot foundation keeps its type and the lot's altitude; a lot that
// lost its foundation gets its configuration's again, one without the flags
// none.
TEST_F(LotObjectsTest, ARenewedLotFoundationKeepsItsTypeAtTheLotsAltitude)
{
    cPlacedPlan plan(0x100);
    cVQMLotConfigurationObject typed = Object(cVQMLotConfigurationObject::kFoundation, 0, 0, 0);
    typed.mFirstValue = 0x63;
    plan.mObjects = {typed};
    cPlacedLot& founded = Lot(2, 2, 1, 1, 0, &plan);
    founded.mFlags = 3;
    founded.mAltitude = 14.0f;
    // The foundation lies at 9 while the lot is at 14, and its type differs from the template's
    // 0x63, so the order shows where its type and its height were taken from.
    mOccupants.FileFoundation(0x58, kLotFoundationUsage, std::array{40.0f, 9.0f, 40.0f}.data(), 16.0f, 16.0f);
    cPlacedLot& bare = Lot(4, 2, 1, 1, 0, &plan);
    // The flags claim a foundation but none is filed, so the type has to come from the template's
    // foundation object.
    bare.mFlags = 3;
    cPlacedLot& unfounded = Lot(6, 2, 1, 1, 0, &plan);

    // The orders are read by index, so the founded lot has to be updated first. The third lot has
    // no flags set and adds no order.
    for (cPlacedLot* lot : {&founded, &bare, &unfounded})
        mDeveloper->UpdateLotFoundation(lot);
    ASSERT_EQ(mFoundations.mOrders.size(), 2u);
    EXPECT_EQ(mFoundations.mOrders[0].type, 0x58u);
    EXPECT_FLOAT_EQ(mFoundations.mOrders[0].centre[1], 14.0f);
    EXPECT_EQ(mFoundations.mOrders[1].type, 0x63u);
    const auto foundations = mOccupants.OfType(cIVQMOccupant::kTypeFoundation);
    // Three would mean that the old foundation was still filed beside its replacement. The
    // replacement is at index 0 because the old entry was erased before the second lot's
    // foundation was filed.
    ASSERT_EQ(foundations.size(), 2u) << "the old foundation went";
    EXPECT_FLOAT_EQ(foundations[0]->mPosition[1], 14.0f);
    EXPECT_EQ(founded.mFlags & 3, 3);
}
