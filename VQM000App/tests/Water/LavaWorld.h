#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Water/cTRNVolcanoLava.h"
#include "VQM000App/tests/Occupants/PropClassesDirector.h"
#include "VQM000App/tests/TerrainView/TerrainViewFixture.h"
#include "VQMLib/Occupants/cVQMPropOccupantTerrainDecal.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/RecordingFireManager.h"
#include "VQMSim/tests/Simulator/NullVQMFlammabilitySimulator.h"

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Every cell burns unless only some are listed.
class cLavaFlammability : public cUncounted<cNullVQMFlammabilitySimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsCellFlammable(int32 x, int32 z) override { return mCells.empty() || mCells.contains({x, z}); }

    std::set<std::pair<int32, int32>> mCells;
};

// Notes where each occupant lay when it was filed. Holds no references.
class cLavaOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        float position[3];
        occupant->GetPosition(position);
        mFiled.push_back({occupant, {position[0], position[1], position[2]}});
        return true;
    }
    bool RemoveOccupant(cIVQMOccupant*, bool, uint32) override { return true; }

    struct cFiled
    {
        cIVQMOccupant* occupant;
        std::array<float, 3> position;
    };
    std::vector<cFiled> mFiled;
};

class cLavaRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool AddViewObject(cIVQMViewObject3D*, int stage, unsigned priority) override
    {
        mAdded.push_back({stage, priority});
        return true;
    }
    bool RemoveViewObject(cIVQMViewObject3D*) override
    {
        ++mRemoved;
        return true;
    }

    std::vector<std::pair<int, unsigned>> mAdded;
    int mRemoved = 0;
};

// The class of the lava's scorch decals.
class cLavaDecalDirector : public cJXCOMDllDirector
{
public:
    cLavaDecalDirector()
    {
        AddCls(cVQMPropOccupantTerrainDecal::kCLSID, &ZADID_CreatecVQMPropOccupantTerrainDecal);
    }
    uint32 GetDirectorID() const override { return 0x7E5790B3; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
};

// Lava over the terrain view fixture's flat 64 x 64 city at 50 m, with the
// fire manager, flammability, effects, occupant manager and renderer it
// reaches through the global pointers, and fresh process-wide lava state.
class LavaWorld : public TerrainViewFixture
{
protected:
    void SetUp() override
    {
        TerrainViewFixture::SetUp();
        cTRNVolcanoLava::StaticShutdown(nullptr);
        WL::spDisasterLayer = &mDisasters;
        WL::spFlammabilitySim = &mFlammability;
        WL::spEffectsManager = &mEffects;
        WL::spOccupantManager = &mOccupants;
        WL::spRenderer = &mRenderer;
        ASSERT_TRUE(mLava->Init());
    }

    void TearDown() override
    {
        mLava->Shutdown();
        mLava = nullptr;
        // Faded decals keep themselves until their fade ends, which needs
        // the overlays of a running view: shutting them down lets them go.
        for (const cLavaOccupantManager::cFiled& filed : mOccupants.mFiled)
            filed.occupant->Shutdown();
        cTRNVolcanoLava::StaticShutdown(nullptr);
        WL::spDisasterLayer = nullptr;
        WL::spFlammabilitySim = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spRenderer = nullptr;
        TerrainViewFixture::TearDown();
    }

    int Index(int x, int z) const { return mTerrain->GetVertIndex(x, z); }
    float Lava(int x, int z) const { return mLava->GetLavaHeightByCityCell(x, z); }
    float Ground(int x, int z) const { return mTerrain->GetAltitudeAtVertex(x, z); }
    // A vertex sunk below its neighbours, so that its lava stays.
    void Pit(int x, int z, float depth) { mTerrain->SetAltitude(Index(x, z), kGround - depth); }

    cScopedClassesOf<cLavaDecalDirector> mClasses;
    cRecordingDisasterLayer mDisasters;
    cLavaFlammability mFlammability;
    cFakeEffectsManager mEffects;
    cLavaOccupantManager mOccupants;
    cLavaRenderer mRenderer;
    cJXAutoRefCount<cTRNVolcanoLava> mLava{new cTRNVolcanoLava};
};
