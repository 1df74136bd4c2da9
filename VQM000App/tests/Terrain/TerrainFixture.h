#pragma once
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/tests/Water/FakeSurfaceWater.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <functional>

// A 64 x 64 cell city with a terrain, surface water that keeps depths, and
// a message server that keeps what is posted; save segments in a temporary
// folder.
class TerrainFixture : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        TRNCurrentHeightTuning() = {};
        WL::spMS2 = &mMessages;
        WL::spSurfaceWater = &mWater;
        // Components a test before may have left.
        WL::spSimulator = nullptr;
        WL::spWeatherSim = nullptr;
        mWater.mpTerrain = mTerrain;
    }

    void TearDown() override
    {
        // As the city does: the terrain and its view hold each other until
        // the terrain shuts down.
        if (mTerrain)
            mTerrain->Shutdown();
        mTerrain = nullptr;
        WL::spSurfaceWater = nullptr;
        WL::spMS2 = mServer;
        TRNCurrentHeightTuning() = {};
        SaveTest::TearDown();
    }

    // Every vertex gets height(x, z), then the water is reset to the sea.
    void Shape(cTRNTerrain& terrain, const std::function<float(int, int)>& height)
    {
        for (int z = 0; z <= int(terrain.CellCountZ()); ++z)
            for (int x = 0; x <= int(terrain.CellCountX()); ++x)
                terrain.SetAltitude(terrain.GetVertIndex(x, z), height(x, z));
        mWater.ResetWaterToSeaLevel({0, 0, int(terrain.CellCountX()), int(terrain.CellCountZ())});
    }

    float Depth(int x, int z) { return mTerrain->GetWaterDepthAtVertex(x, z); }

    // A new terrain loaded from a segment, then initialised with its surface
    // water, as a loaded city does it. The sea level is not saved: it starts
    // at the tuned one.
    cJXAutoRefCount<cTRNTerrain> LoadInto(cIHBPersistDBSegment* segment)
    {
        cJXAutoRefCount<cTRNTerrain> loaded(new cTRNTerrain);
        loaded->Load(segment);
        mWater.Shutdown();
        mWater.mpTerrain = loaded;
        loaded->Init();
        mWater.Init();
        return loaded;
    }

    cSizedCity mCity{64, 64};
    cFakeMessageServer2 mMessages;
    cFakeSurfaceWater mWater;
    cJXAutoRefCount<cTRNTerrain> mTerrain{new cTRNTerrain};
};
