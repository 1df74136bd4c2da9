#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQM000App/tests/BoxModel.h"
#include "VQM000App/tests/ModelMakerFixture.h"
#include "VQMLib/tests/FakeOverlayManager.h"
#include "VQMLib/tests/NullTRNTerrainView.h"
#include "VQMLib/tests/NullVQMLot.h"
#include "VQMLib/tests/NullVQMLotManager.h"

#include <map>
#include <utility>

// A box model that keeps its transform; its world box is its model box moved
// by the translation.
class cPlacedBoxModel : public cBoxModel
{
public:
    using cBoxModel::cBoxModel;
    void GetTransform(cQ3DTransform& out) const override { out = mTransform; }
    void SetTransform(const cQ3DTransform& transform) override { mTransform = transform; }
    void GetWorldBounds(cQ3DBoundingBox& out) override
    {
        out = {mBox.minimum + mTransform.translation, mBox.maximum + mTransform.translation};
    }

    cQ3DTransform mTransform;
};

// A model resource of one box whose frame 0 has the given number of
// textured triangles; every instance asked for is a new placed box.
class cBoxResModel : public cIQ3DResModel
{
public:
    explicit cBoxResModel(const cQ3DBoundingBox& box, int meshes = 1) : mBox(box), mMeshCount(meshes) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIQ3DResModel::kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIQ3DResModel*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }

    const cQ3DAnimInfo* GetAnimInfo() override { return nullptr; }
    bool GetModelInstance(uint32, cIQ3DModelInstance** out) override
    {
        ++mInstancesMade;
        *out = new cPlacedBoxModel(mBox, cIQ3DModelInstance::kPropertyDrawClassOrdinary);
        (*out)->AddRef();
        return true;
    }
    bool GetModelInstance(uint32, cIQ3DModelInstanceAnimated**) override { return false; }
    bool GetMeshAndMaterial(uint32, cIQ3DMeshAndMaterial**) override { return false; }
    void GetModelBounds(cQ3DBoundingBox& box) override { box = mBox; }
    bool GetModelFrame(uint32 frame, cQ3DModelData* data) override
    {
        if (frame != 0)
            return false;
        static const uint32 kTextureIDs[] = {7};
        for (int i = 0; i < mMeshCount; ++i)
        {
            cQ3DMesh mesh;
            mesh.mpVertexArray = new cQ3DVertexArray;
            mesh.mpVertexArray->SetFormat(kGDVertexFormatV3F_T2F);
            mesh.mpVertexArray->SetCount(3);
            data->mMeshes.push_back(mesh);
            cQ3DMaterial material;
            material.mTextureCount = 1;
            material.mStages[0].mpBinding = new cQ3DTextureBinding(kTextureIDs, 1, nullptr);
            data->mMaterials.push_back(material);
        }
        return true;
    }

    cQ3DBoundingBox mBox;
    int mMeshCount;
    uint32 mRefCount = 0;
    int mInstancesMade = 0;
};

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
