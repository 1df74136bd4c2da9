#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/tests/CityView/DemolishToolWorld.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

using tSignToolPoint = std::pair<int, int>;

// Screen point (x, y) shows the middle of cell (x, y) of 16 m cells, and
// the middle of a cell projects back to its point.
class cSignToolViewUtilities : public cNullVQMViewUtilities
{
public:
    void ProjectPointToViewportCoordinates(float* xyz) const override
    {
        const float x = (xyz[0] - 8) / 16;
        const float y = (xyz[2] - 8) / 16;
        xyz[0] = x;
        xyz[1] = y;
        xyz[2] = 0;
    }
};

// Picks the terrain at every point but the misses, and the occupants put
// at points that the filter lets through.
class cSignToolRenderer : public cDemolishPickRenderer
{
public:
    cIVQMViewUtilities* GetViewUtilities() override { return &mUtilities; }
    bool PickTerrain(int x, int y, float* hit, bool, bool) override
    {
        if (mMisses.contains({x, y}))
            return false;
        hit[0] = 16.0f * float(x) + 8;
        hit[1] = mGroundHeight;
        hit[2] = 16.0f * float(y) + 8;
        return true;
    }

    cSignToolViewUtilities mUtilities;
    std::set<tSignToolPoint> mMisses;
    float mGroundHeight = 0;
};

class cSignToolView : public cUncounted<cNullView3DWin>
{
public:
    cIVQM3DRender* GetRenderer() override { return mpRenderer; }
    void GetZoomAndRotation(int& zoom, int& rotation) override
    {
        zoom = 5;
        rotation = mRotation;
    }

    cIVQM3DRender* mpRenderer = nullptr;
    int mRotation = 0;
};

// Keeps the props added, in order, and takes removed ones out.
class cSignToolProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Started, as the city's prop manager starts the props it files.
    bool AddCityProp(cIVQMOccupant* occupant) override
    {
        mProps.emplace_back(occupant);
        return occupant->Init();
    }
    bool RemovePropA(cIVQMOccupant* occupant) override
    {
        ++mRemovals;
        return std::erase_if(mProps, [&](const auto& prop) { return prop == occupant; }) > 0;
    }

    std::vector<cJXAutoRefCount<cIVQMOccupant>> mProps;
    int mRemovals = 0;
};

class cSignToolTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitude(float, float) const override { return mAltitude; }
    float GetSeaLevel() const override { return mSeaLevel; }
    bool CellHasWater(uint32 x, uint32 z) const override { return mWaterCells.contains({int(x), int(z)}); }

    float mAltitude = 30;
    float mSeaLevel = 25;
    std::set<tSignToolPoint> mWaterCells;
};

// The view, renderer, props, terrain, sound system and a framework with a
// clipboard that the city view's sign and label tools work with.
class cSignToolSetting
{
public:
    cSignToolSetting()
    {
        mView.mpRenderer = &mRenderer;
        WL::spView3D = &mView;
        WL::spPropManager = &mProps;
        WL::spTerrainMap = &mTerrain;
        WL::spTerrain = &mTerrain;
        WL::spSS = mSound;
        mFramework.Start(new cHBClipboardManager);
    }
    ~cSignToolSetting()
    {
        WL::spSS = nullptr;
        WL::spTerrain = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spPropManager = nullptr;
        WL::spView3D = nullptr;
    }
    cSignToolSetting(const cSignToolSetting&) = delete;
    cSignToolSetting& operator=(const cSignToolSetting&) = delete;

    // The sound IDs started, in order.
    std::vector<uint32> StartedSounds() const
    {
        std::vector<uint32> started;
        for (const auto& event : mSound->mPosted)
            if (event.type == 0xEA451903)
                started.push_back(event.data1);
        return started;
    }
    void SetClipboardText(const char* text)
    {
        cJXAutoRefCount<cIHBClipboardManager> clipboard;
        ASSERT_TRUE(mFramework->GetSystemService(cHBClipboardManager::kServiceID, cIHBClipboardManager::kIID,
                                                 clipboard.AsPPVoidParam()));
        clipboard->SetClipboardText(cJXString(text), 1, cIHBClipboardManager::kDefaultClipboard);
    }

    TestFramework mFramework;
    cSignToolRenderer mRenderer;
    cSignToolView mView;
    cSignToolProps mProps;
    cSignToolTerrain mTerrain;
    cJXAutoRefCount<cRecordingSndSys> mSound{new cRecordingSndSys(1)};
};
