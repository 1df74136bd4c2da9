#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"
#include "VQMSim/tests/Lots/LotClasses.h"
#include "VQMSim/tests/Lots/LotWorld.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

#include <set>

// Water on the cells it is told, and a flat ground at a given height.
class cZoneTestTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool CellHasWater(uint32 x, uint32 z) const override { return mWater.count({int(x), int(z)}) != 0; }
    float GetAltitude(float, float) const override { return mGround; }
    float GetAltitudeAtVertex(int, int) const override { return mGround; }
    cITRNTerrainView* GetView() override { return mpView; }

    std::set<std::pair<int, int>> mWater;
    float mGround = 5.0f;
    cITRNTerrainView* mpView = nullptr;
};

// Counts what the lot manager asks of the lot developer.
class cZoneTestLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    void SetEmptyLotBaseTexture(cIVQMLot* lot) override { mTextured.push_back(lot); }
    bool ConstructDefaultLot(cIVQMLot* lot, cIVQMLotConfiguration*, uint32 type, bool) override
    {
        mBuilt.push_back({lot, type});
        return true;
    }
    float GetAreaSlope(const VQMRect<int>&, bool) override { return mSlope; }

    std::vector<cIVQMLot*> mTextured;
    std::vector<std::pair<cIVQMLot*, uint32>> mBuilt;
    float mSlope = 0.0f;
};

// A zone developer initialised on the 64 x 64 lot world and serving as its
// lot manager.
class ZoneDeveloperWorld : public LotWorld
{
protected:
    void SetUp() override
    {
        LotWorld::SetUp();
        // The fake city's stand-in network manager would be called.
        mCity.mpNetworkManager = nullptr;
        WL::spTerrain = &mTerrain;
        WL::spLotDeveloper = &mDeveloper;
        mpZones = new cVQMZoneDeveloper;
        mpZones->AddRef();
        WL::spLotManager = mpZones;
        WL::spZoneDeveloper = mpZones;
        ASSERT_TRUE(mpZones->Init());
    }
    void TearDown() override
    {
        if (mpZones)
            mpZones->Release();
        WL::spZoneDeveloper = nullptr;
        WL::spTerrain = nullptr;
        WL::spLotDeveloper = nullptr;
        LotWorld::TearDown();
    }

    // A lot the manager keeps; no reference is left with the test.
    cIVQMLot* Make(int x, int z, int width, int depth, int facing = 0)
    {
        cIVQMLot* lot = nullptr;
        EXPECT_TRUE(mpZones->CreateLot(x, z, width, depth, facing, lot));
        if (lot)
            lot->Release();
        return lot;
    }

    static VQMRect<int> Bounds(const cIVQMLot* lot)
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        return cells;
    }

    static std::set<cIVQMLot*> AsSet(const cIVQMLotManager::LotList& lots)
    {
        std::set<cIVQMLot*> set;
        for (const auto& lot : lots)
            set.insert(lot);
        return set;
    }

    // A class registry of the test's own, which also makes lots.
    cScopedLotClasses mClasses;
    cZoneTestTerrain mTerrain;
    cZoneTestLotDeveloper mDeveloper;
    cVQMZoneDeveloper* mpZones = nullptr;
};
