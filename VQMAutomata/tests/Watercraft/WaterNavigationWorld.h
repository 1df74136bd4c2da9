#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/tests/Fixtures/BoxedAutomaton.h"
#include "VQMAutomata/tests/Watercraft/SquareWater.h"
#include "VQMAutomata/tests/Watercraft/WaterWorld.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

using tNavCell = std::pair<int, int>;

// The lake, with shores of chosen heights and a ground normal the test
// sets.
class cShoreTerrain : public cLakeTerrain
{
public:
    float GetMaxSurfaceLevel(uint32 x, uint32 z) override
    {
        const auto shore = mShoreHeights.find({int(x), int(z)});
        return shore == mShoreHeights.end() ? cLakeTerrain::GetMaxSurfaceLevel(x, z) : shore->second;
    }
    void GetLerpedNormal(float, float, cQ3DVector3& normal) override { normal = mNormal; }

    std::map<tNavCell, float> mShoreHeights;
    cQ3DVector3 mNormal{0.0f, 1.0f, 0.0f};
};

// Open water over the whole city but its dry cells, deep enough for a keel
// but on the shallows. Nothing may ask about a cell outside the city.
class cNavigableLake : public cSquareWater
{
public:
    using cSquareWater::IsNavigable;
    bool IsNavigable(cQ3DVector3 position, int radius, cIVQMLot* lot) const override
    {
        return IsNavigable(int(std::floor(position.x / 16.0f)), int(std::floor(position.z / 16.0f)), radius,
                           lot);
    }
    bool HasDraftClearance(int x, int z) const override { return IsWater(x, z) && !mShallow.count({x, z}); }

    static bool InCity(int x, int z)
    {
        return x >= 0 && z >= 0 && x < cBoatWorld::kCells && z < cBoatWorld::kCells;
    }
    bool IsWater(int x, int z) const override { return InCity(x, z) && !mDry.count({x, z}); }

    std::set<tNavCell> mDry;
    std::set<tNavCell> mShallow;

protected:
    void CheckAsked(int x, int z) const override
    {
        EXPECT_TRUE(InCity(x, z)) << "asked about a cell outside the city: " << x << "," << z;
    }
};

// A lot whose centre is given.
class cCentredLot : public cUncounted<cNullVQMLot>
{
public:
    void GetCenter(float* center) const override
    {
        center[0] = mCentre.x;
        center[1] = mCentre.y;
        center[2] = mCentre.z;
    }
    cQ3DVector3 mCentre;
};

// The manager, with ferry terminals made on the spot.
class cNavManager : public cVQMWatercraftManager
{
public:
    void AddTerminal(cIVQMLot* lot) { mFerryTerminals[cJXAutoRefCount<cIVQMLot>(lot)]; }
};

// A test boat with a model 10 m square once its margins are off, so that
// boats can touch, and the navigation and crash state in reach.
class cNavBoat : public cTestBoat
{
public:
    cNavBoat() { mModels.emplace_back(new cBoxedModelInstance({{-5.5f, 0.0f, -5.5f}, {5.5f, 1.0f, 5.5f}})); }
    const cQ3DVector3& Forward() const { return mOrientation; }

    using cVQMWatercraft::BacktrackLookahead;
    using cVQMWatercraft::mbClimbing;
    using cVQMWatercraft::mbFollowsNeighborRoute;
    using cVQMWatercraft::mbMushroomCloud;
    using cVQMWatercraft::mbNearDock;
    using cVQMWatercraft::mbPitchSign;
    using cVQMWatercraft::mbRollSign;
    using cVQMWatercraft::mCrashAngle;
    using cVQMWatercraft::mCrashTime;
    using cVQMWatercraft::mNeighborRoute;
    using cVQMWatercraft::mNeighborRouteReader;
    using cVQMWatercraft::mSourceOccupant;
    using cVQMWatercraft::WanderCursor;
};

// Compact route bytes that jump from cell to cell.
inline std::vector<uint8> CellRoute(std::initializer_list<tNavCell> cells)
{
    std::vector<uint8> bytes;
    for (const tNavCell& cell : cells)
        bytes.insert(bytes.end(), {uint8(1), uint8(cell.first), uint8(cell.second)});
    return bytes;
}

// The lake world with navigable water, shores and a started manager; boats
// are launched into the manager's hands.
class WaterNavigationTest : public ::testing::Test
{
protected:
    WaterNavigationTest()
    {
        mManager->AddRef();
        mWorld.mpManager = mManager;
        mManager->Init();
        WL::spWatercraftManager = mManager;
        WL::spTerrainMap = &mShore;
        WL::spSurfaceWater = &mLake;
    }
    void TearDown() override { WL::spSurfaceWater = nullptr; }

    cNavBoat& Launch(const cQ3DVector3& at, const cQ3DVector3& heading = {1.0f, 0.0f, 0.0f},
                     std::initializer_list<uint32> groups = {})
    {
        auto* boat = new cNavBoat;
        mWorld.mBoats.emplace_back(boat);
        for (uint32 group : groups)
            boat->AddOccupantGroup(group);
        boat->SetPosition(&at.x);
        mManager->AddAutomaton(boat);
        boat->Place(at, heading);
        return *boat;
    }

    static cQ3DVector3 Centre(tNavCell cell) { return cBoatWorld::CellCentre(cell.first, cell.second); }

    // They outlive the world, whose boats and manager shut down last.
    cShoreTerrain mShore;
    cNavigableLake mLake;
    // Two ferry terminals a test may use.
    cCentredLot mTerminalA;
    cCentredLot mTerminalB;
    cBoatWorld mWorld;
    cNavManager* mManager = new cNavManager;
};
