/*
 * Drives the toll booth tool over a small fake city and checks which booth lot it picks and what
 * it shows under the mouse. The fakes are joined by one number: the lot manager gives a lot whose
 * building type is the lot's ID plus one, the building simulator turns that type into a key, and
 * the prop manager records the key's instance. A recorded key therefore tells which lot the tool
 * chose. The fixture publishes the fakes through the WL pointers before it starts the tool, and
 * shuts the tool down before it clears them.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/NetworkTools/cVQMViewInputControlTollBooth.h"
#include "VQM000App/tests/CityView/NetworkToolUIFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using cTollTool = cVQMViewInputControlTollBooth;
using eTollType = cIVQMNetworkManager::eNetworkType;

// Edge codes a side at a time, side 0 in the low byte: 2 straight, 4 the
// open side of a half, 3 diagonal.
constexpr uint32 TollEdges(uint8 side0, uint8 side1, uint8 side2, uint8 side3)
{
    // TollEdges(2, 4, 2, 0) gives 0x00020402: side 0 in the lowest byte, side 3 in the highest.
    // Each side is widened to uint32 before its shift, so side 3 cannot run into the sign bit of
    // an int.
    return uint32(side0) | uint32(side1) << 8 | uint32(side2) << 16 | uint32(side3) << 24;
}

// A piece carrying the networks of its flag, with one edge word for all.
class cTollPiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    // The flag belongs to the base class, so it is assigned in the body and not in the initializer
    // list.
    cTollPiece(uint32 flags, uint32 edges) : mEdges(edges) { mNetworkFlag = flags; }
    uint32 GetEdgeTypesFlag(eNetworkType) override { return mEdges; }

    uint32 mEdges;
};

// Holds at most one piece for a cell and owns it. Lookups hand out plain pointers, which die when
// the cell is overwritten or the map is cleared.
class cTollNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool searchAll) override
    {
        // A search with the argument false fails the test but is still answered, so the rest of
        // the test runs on.
        EXPECT_TRUE(searchAll);
        const auto found = mPieces.find({x, z});
        // One shared bit is enough: a piece with road and rail is found under a road mask and
        // under a rail mask alike. A cell without a piece, or with none of the wanted networks,
        // gives null.
        return found != mPieces.end() && (found->second->GetNetworkFlag() & mask) ? found->second.get()
                                                                                  : nullptr;
    }
    using cNullVQMTrafficNetworkMap::FindNetworkOccupant;

    void Put(int x, int z, uint32 flags, uint32 edges)
    {
        // Putting a second piece on a cell destroys the first.
        mPieces[{x, z}] = std::make_unique<cTollPiece>(flags, edges);
    }

    std::map<std::pair<int, int>, std::unique_ptr<cTollPiece>> mPieces;
};

// Cells are 16 m wide; cell (x, z) has its centre at (16 x + 8, 16 z + 8).
class cTollCity : public cFakeCity
{
public:
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // Rounding down keeps negative positions in their own cell: x = -8 gives -0.5 and so cell
        // -1, where a plain cast to int would give cell 0.
        cellX = int(std::floor(x / 16.0f));
        cellZ = int(std::floor(z / 16.0f));
    }
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        // Cell (3, 5) gives (56, 88), the centre that the pick test adds its offsets to.
        x = 16.0f * float(cellX) + 8.0f;
        z = 16.0f * float(cellZ) + 8.0f;
    }
};

class cTollTerrain : public cFakeTerrain
{
public:
    // One height everywhere, so a y of 42 in a result shows that it came from the terrain.
    float GetAltitude(float, float) const override { return 42.0f; }
    using cFakeTerrain::GetAltitude;
};

// A prop that keeps where it was put.
class cTollBoothProp : public cFakePropOccupant
{
public:
    void SetPosition(const float position[3]) override { std::copy(position, position + 3, mPosition); }
    void GetPosition(float position[3]) override { std::copy(mPosition, mPosition + 3, position); }

    float mPosition[3] = {};
};

// Building type n is the exemplar (1, 2, n); every key makes a new prop.
class cTollProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool CreateGenericProp(cHBPersistResourceKey& key, cIVQMPropOccupant*& out) override
    {
        // The instance alone is kept, since the building simulator below puts the building type
        // there.
        mKeys.push_back(key.instance);
        out = new cTollBoothProp;
        // This reference goes to the caller along with the pointer. The list of made props holds
        // the prop as well, so a test can go on using it after the tool has removed it.
        out->AddRef();
        mMade.emplace_back(out);
        return true;
    }
    bool RemovePropA(cIVQMOccupant* occupant) override
    {
        // Removal is only noted and the prop stays in mMade, which lets a test compare the removed
        // pointer with a prop it still holds.
        mRemoved.push_back(occupant);
        return true;
    }

    std::vector<uint32> mKeys;
    std::vector<cJXAutoRefCount<cIVQMPropOccupant>> mMade;
    std::vector<cIVQMOccupant*> mRemoved;
};

class cTollBuildings : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    bool GetBuildingKeyFromType(uint32 type, cHBPersistResourceKey& key) override
    {
        key = {1, 2, type};
        return true;
    }
};

// Every booth's lot holds one building whose type is the lot's ID + 1.
class cTollLots : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cTollLots()
    {
        // The lots come from the tool's own table, so a changed ID there needs no change here.
        // Entries of zero get no lot.
        for (const uint32 id : cTollTool::kLotConfigForNetworkType)
            if (id != 0)
            {
                cJXAutoRefCount<cVQMLotConfiguration> lot(new cVQMLotConfiguration);
                // The type ID + 1 keeps lot and building apart: lot 0xEBF9A440 leads to a prop key
                // of 0xEBF9A441, so a tool that passed the lot's ID on as a building type would be
                // caught.
                lot->GetLotConfigurationObjectArray().push_back(cVQMLotConfigurationObject::Square(
                    cVQMLotConfigurationObject::kBuilding, 8, 8, 4, id + 1));
                mLots[id] = lot;
            }
    }
    cIVQMLotConfiguration* GetLotConfiguration(uint32 id) override
    {
        const auto found = mLots.find(id);
        // An unknown ID gives null. The pointer carries no reference of its own; the map keeps the
        // lot alive as long as the fixture lives.
        return found != mLots.end() ? static_cast<cVQMLotConfiguration*>(found->second) : nullptr;
    }

    std::map<uint32, cJXAutoRefCount<cVQMLotConfiguration>> mLots;
};

// Each network type is one bit, so a piece with several networks has their flags joined with |, as
// in the row with road and rail.
constexpr uint32 kTollRoad = 1u << cIVQMNetworkManager::kRoad;
constexpr uint32 kTollRail = 1u << cIVQMNetworkManager::kRail;
constexpr uint32 kTollHighway = 1u << cIVQMNetworkManager::kHighway;
constexpr uint32 kTollStreet = 1u << cIVQMNetworkManager::kStreet;
constexpr uint32 kTollAvenue = 1u << cIVQMNetworkManager::kAvenue;
constexpr uint32 kTollOneWay = 1u << cIVQMNetworkManager::kOneWayRoad;
constexpr uint32 kTollGroundHighway = 1u << cIVQMNetworkManager::kGroundHighway;
} // namespace

// A city whose screen point (x, y) is over the middle of cell (x, y).
class TollBoothToolTest : public ::testing::Test
{
protected:
    TollBoothToolTest()
    {
        // All the fakes are in place before Init, so the tool can reach any of them from its first
        // call on.
        WL::spCity = &mCity;
        WL::spTerrain = &mTerrain;
        WL::spView3D = &mView;
        WL::spTrafficNetworkMap = &mMap;
        WL::spEffectsManager = &mEffects;
        WL::spPropManager = &mProps;
        WL::spLotConfigurationManager = &mLots;
        WL::spBuildingDevelopmentSim = &mBuildings;
        EXPECT_TRUE(mTool->Init());
    }
    ~TollBoothToolTest() override
    {
        // The tool goes first, while every WL pointer still leads to a live fake. Clearing the
        // pointers earlier would leave its shutdown without the managers it has to hand its prop
        // and effect back to.
        mTool->Shutdown();
        mTool = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spLotConfigurationManager = nullptr;
        WL::spPropManager = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spView3D = nullptr;
        WL::spTerrain = nullptr;
        WL::spCity = nullptr;
    }

    std::vector<std::string> EffectNames() const
    {
        std::vector<std::string> names;
        // The names come in the order the effects were made, and stopped ones are listed too.
        for (const auto& effect : mEffects.mMade)
            names.push_back(effect->mName);
        return names;
    }
    // Needs at least one effect made; on an empty list back() is undefined.
    cFakeVisualEffect& LastEffect() const { return *mEffects.mMade.back(); }

    cTollCity mCity;
    cTollTerrain mTerrain;
    cDragView mView;
    cTollNetworkMap mMap;
    cFakeEffectsManager mEffects;
    cTollProps mProps;
    cTollLots mLots;
    cTollBuildings mBuildings;
    cJXAutoRefCount<cTollTool> mTool{new cTollTool};
};

// Asks the tool directly for its pick, without the mouse. The rows expect state 1 for a whole
// piece, 2 for a half and 0 where no booth fits. A half moves the position by 8, half a cell,
// according to its open side: side 0 to -x, side 1 to -z, side 2 to +x and side 3 to +z.
TEST_F(TollBoothToolTest, PicksTheBoothForStraightPiecesOfOneNetwork)
{
    struct tCase
    {
        const char* name;
        uint32 flags;
        uint32 edges;
        int32 state;
        uint32 lot;
        int32 orientation;
        float dx, dz;
    };
    const tCase cases[] = {
        {"road along z", kTollRoad, TollEdges(2, 0, 2, 0), 1, 0xEBF9A440, 2, 0, 0},
        {"street along x", kTollStreet, TollEdges(0, 2, 0, 2), 1, 0x2BF9B3A8, 1, 0, 0},
        {"one-way road", kTollOneWay, TollEdges(2, 0, 2, 0), 1, 0x4BF9B3E1, 2, 0, 0},
        {"avenue, side 1 half", kTollAvenue, TollEdges(2, 4, 2, 0), 2, 0xABF9A45C, 2, 0, -8},
        {"avenue, side 3 half", kTollAvenue, TollEdges(2, 0, 2, 4), 2, 0xABF9A45C, 2, 0, 8},
        {"highway, side 0 half", kTollHighway, TollEdges(4, 2, 0, 2), 2, 0x8BF9B356, 1, -8, 0},
        {"ground highway, side 2 half", kTollGroundHighway, TollEdges(0, 2, 4, 2), 2, 0x2BF9B222, 1, 8, 0},
        {"three straight sides", kTollRoad, TollEdges(2, 2, 2, 0), 0, 0, 0, 0, 0},
        {"four straight sides", kTollAvenue, TollEdges(2, 2, 2, 2), 0, 0, 0, 0, 0},
        {"a corner", kTollRoad, TollEdges(2, 2, 0, 0), 0, 0, 0, 0, 0},
        {"a diagonal side", kTollRoad, TollEdges(2, 3, 2, 0), 0, 0, 0, 0, 0},
        {"road and rail", kTollRoad | kTollRail, TollEdges(2, 0, 2, 0), 0, 0, 0, 0, 0},
        {"rail alone", kTollRail, TollEdges(2, 0, 2, 0), 0, 0, 0, 0, 0},
        {"an empty cell", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const tCase& c : cases)
    {
        // Each row starts from a bare map; the last one puts nothing back, so the lookup finds no
        // piece at all.
        mMap.mPieces.clear();
        if (c.flags != 0)
            mMap.Put(3, 5, c.flags, c.edges);
        const cTollTool::tPick pick = mTool->PickLotAndState(3, 5);
        // A refused pick is checked in full as well: lot and orientation are 0, and the position
        // is still the centre of the cell.
        EXPECT_EQ(pick.state, c.state) << c.name;
        EXPECT_EQ(pick.lot, c.lot) << c.name;
        EXPECT_EQ(pick.orientation, c.orientation) << c.name;
        // Exact comparison works because these are small multiples of 8, which a float holds
        // without rounding. For the avenue with side 1 open the centre (56, 88) becomes (56, 80).
        EXPECT_EQ(pick.position[0], 56.0f + c.dx) << c.name;
        EXPECT_EQ(pick.position[2], 88.0f + c.dz) << c.name;
    }
}

// Leaving a road for a street keeps the footprint and changes the building;
// the footprint only appears once the state changes.
TEST_F(TollBoothToolTest, FollowsTheMouseWithFootprintAndPreview)
{
    // Four neighbouring cells, chosen for the states they lead to: 1 for the road, 1 for the
    // street, 0 for the crossing and 2 for the half avenue.
    mMap.Put(1, 1, kTollRoad, TollEdges(2, 0, 2, 0));
    mMap.Put(2, 1, kTollStreet, TollEdges(0, 2, 0, 2));
    mMap.Put(3, 1, kTollRoad, TollEdges(2, 2, 2, 2));
    mMap.Put(4, 1, kTollAvenue, TollEdges(2, 4, 2, 0));

    EXPECT_TRUE(mTool->OnMouseMove(1, 1, 0));
    // The tool starts out in state 1 and the road gives 1 again, so there is no change to show a
    // footprint for.
    EXPECT_TRUE(mEffects.mMade.empty());
    ASSERT_EQ(mProps.mKeys, std::vector<uint32>{0xEBF9A441});
    cTollBoothProp& roadBooth = static_cast<cTollBoothProp&>(*mProps.mMade.back());
    float position[3];
    roadBooth.GetPosition(position);
    // The middle of cell (1, 1) is 16 + 8 = 24 both ways, and 42 is the terrain's height.
    EXPECT_EQ(std::vector<float>(position, position + 3), (std::vector<float>{24, 42, 24}));
    EXPECT_EQ(roadBooth.mOrientation, 2);
    EXPECT_EQ(roadBooth.GetFlags() & cTollTool::kPreviewOccupantFlag, cTollTool::kPreviewOccupantFlag);
    for (const uint32 property : {cTollTool::kPreviewProperty, cTollTool::kTerrainMayChangeBeneathProperty})
    {
        bool value = false;
        EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(roadBooth.AsPropertyHolder(), property, value));
        EXPECT_TRUE(value);
    }

    mTool->OnMouseMove(2, 1, 0);
    EXPECT_TRUE(mEffects.mMade.empty());
    // The reference to the first booth is still good here, because the fake prop manager keeps
    // every prop it made.
    EXPECT_EQ(mProps.mRemoved, std::vector<cIVQMOccupant*>{roadBooth.AsOccupant()});
    EXPECT_EQ(mProps.mKeys, (std::vector<uint32>{0xEBF9A441, 0x2BF9B3A9}));
    EXPECT_EQ(static_cast<cFakePropOccupant&>(*mProps.mMade.back()).mOrientation, 1);

    // From state 1 to 0: the refusing footprint appears at x = 3 * 16 + 8 = 56, the street's booth
    // is removed, and no new preview takes its place.
    mTool->OnMouseMove(3, 1, 0);
    EXPECT_EQ(EffectNames(), std::vector<std::string>{"building_footprint_notok"});
    EXPECT_TRUE(LastEffect().mStarted);
    EXPECT_EQ(LastEffect().mSourceTransform.translation.x, 56.0f);
    EXPECT_EQ(LastEffect().mSourceTransform.translation.y, 42.0f);
    EXPECT_EQ(mProps.mRemoved.size(), 2u);
    EXPECT_EQ(mTool->GetPreview(), nullptr);

    mTool->OnMouseMove(4, 1, 0);
    // The footprint for the new state is a second effect; the old one has to be stopped, or both
    // would show at once.
    EXPECT_FALSE(mEffects.mMade.front()->mStarted);
    EXPECT_EQ(EffectNames(), (std::vector<std::string>{"building_footprint_notok", "building_footprint_ok"}));
    EXPECT_TRUE(LastEffect().mStarted);
    // Cell 4 has its centre at x = 72. The half's open side 1 takes 8 off the z of 24, which
    // leaves 16.
    EXPECT_EQ(LastEffect().mSourceTransform.translation.x, 72.0f);
    EXPECT_EQ(LastEffect().mSourceTransform.translation.z, 16.0f);
    EXPECT_EQ(mProps.mKeys.back(), 0xABF9A45Du);

    cFakeVisualEffect& shown = LastEffect();
    // The fixture's destructor calls Shutdown once more after this, so the tool has to bear a
    // second call.
    mTool->Shutdown();
    EXPECT_FALSE(shown.mStarted);
    EXPECT_EQ(mTool->GetFootprintEffect(), nullptr);
}

TEST_F(TollBoothToolTest, AMissedPickChangesNothing)
{
    // The view reports no hit for this screen point, so the tool has no cell to work on.
    mView.mMisses.insert({0, 0});
    EXPECT_TRUE(mTool->OnMouseMove(0, 0, 0));
    EXPECT_TRUE(mEffects.mMade.empty());
    // The state has to stay at its starting 1. Had the miss set it to 0, the move to the empty
    // cell below would be no change and would bring no footprint.
    EXPECT_EQ(mTool->GetLastState(), 1);
    // The first move over an empty cell shows that nothing fits there.
    mTool->OnMouseMove(1, 0, 0);
    EXPECT_EQ(EffectNames(), std::vector<std::string>{"building_footprint_notok"});
    EXPECT_TRUE(mProps.mKeys.empty());
}
