#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQM000App/tests/Models/BoxResModel.h"
#include "VQM000App/tests/Models/ModelMakerFixture.h"
#include "VQMLib/tests/Utility/FakeOverlayManager.h"
#include "VQMLib/tests/Utility/NullTRNTerrainView.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"

#include <map>
#include <utility>

// An overlay manager that takes every shadow and remembers which overlays
// are enabled.
class cShadowOverlays : public cFakeOverlayManager
{
public:
    uint32 AddShadow(const cQ3DTextureBinding*, int vertexCount, const cQ3DVector3*, const cQ3DVector2*,
                     const cQ3DBoundingBox&, const cQ3DTransform&) override
    {
        mShadowVertexCounts.push_back(vertexCount);
        return uint32(mShadowVertexCounts.size() - 1);
    }
    void SetOverlayEnabled(uint32 handle, bool enabled) override { mEnabled[handle] = enabled; }

    std::vector<int> mShadowVertexCounts;
    std::map<uint32, bool> mEnabled;
};

class cShadowTerrainView : public cUncounted<cNullTRNTerrainView>
{
public:
    cITRNOverlayManager* GetOverlayManager(tOverlayManagerType) const override { return mpOverlays; }
    cITRNOverlayManager* mpOverlays = nullptr;
};

// City ground whose cells keep their flags and whose view takes shadows.
class cFlaggedTerrain : public cCityTerrain
{
public:
    cITRNTerrainView* GetView() override { return &mView; }
    bool SetTerrainCellFlags(uint32 x, uint32 z, uint32 flags) override
    {
        mFlags[{x, z}] = flags;
        ++mWrites;
        return true;
    }
    uint32 GetTerrainCellFlags(uint32 x, uint32 z) const override
    {
        auto found = mFlags.find({x, z});
        return found == mFlags.end() ? 0 : found->second;
    }

    std::map<std::pair<uint32, uint32>, uint32> mFlags;
    int mWrites = 0;
    cShadowOverlays mOverlays;
    cShadowTerrainView mView;
};

// One lot under the whole city, when there is one.
class cCityLot : public cUncounted<cNullVQMLot>
{
public:
    int GetFlags() const override { return mFlags; }
    BuildingCondition GetCondition() const override { return mCondition; }

    int mFlags = 0;
    BuildingCondition mCondition = kNew;
};

class cCityLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int, int, bool) override { return mpLot; }

    cIVQMLot* mpLot = nullptr;
};

// A model maker that really makes models; the loader and coordinator calls
// are still written down.
class cMakingModelMaker : public cRecordingModelMaker
{
public:
    void AddModels(cIVQMOccupant* occupant, int zoom, int rotation, uint32 type, bool showNow) override
    {
        cVQMModelMaker::AddModels(occupant, zoom, rotation, type, showNow);
    }
    void RemoveModels(cIVQMOccupant* occupant, uint32 type) override
    {
        cVQMModelMaker::RemoveModels(occupant, type);
    }
};

// The model maker after city start-up over 64 × 64 cells of flagged ground,
// viewing cells 0..4 at zoom 2 and rotation 0 with a load radius of 6 cells,
// and a resource manager that answers the model resources a test adds.
class OccupantModelsFixture : public ModelMakerFixtureOf<cMakingModelMaker>
{
protected:
    static constexpr int kZoom = 2;
    static constexpr uint32 kModelGroup = 0x1234;

    void SetUp() override
    {
        ModelMakerFixtureOf::SetUp();
        mGround.mView.mpOverlays = &mGround.mOverlays;
        WL::spTerrain = &mGround;
        WL::spLotManager = &mLots;
        mMaker->mTotalMiB = 16;
        mMaker->Shutdown();
        ASSERT_TRUE(mMaker->Init());
        mMaker->DoPostCityInit();
        ChangeView(-1, -1, kZoom, 0);
        mMaker->UpdateModelLoadRect();
    }

    // A model resource of the test group under the instance.
    cBoxResModel& AddModelResource(uint32 instance, const cQ3DBoundingBox& box, int meshes = 1)
    {
        return AddResourceUnder({cIQ3DResModel::kType, kModelGroup, instance}, box, meshes);
    }
    cBoxResModel& AddResourceUnder(const cHBPersistResourceKey& key, const cQ3DBoundingBox& box,
                                   int meshes = 1)
    {
        auto [entry, added] = mModels.try_emplace(key, box, meshes);
        mResources->mObjects[key] = &entry->second;
        return entry->second;
    }

    void TearDown() override
    {
        ModelMakerFixtureOf::TearDown();
        WL::spLotManager = nullptr;
    }

    cFlaggedTerrain mGround;
    cCityLot mLot;
    cCityLots mLots;
    std::map<cHBPersistResourceKey, cBoxResModel> mModels;
};
