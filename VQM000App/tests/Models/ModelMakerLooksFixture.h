/*
 * Sets up what the model maker needs to change how existing models look: a view with a renderer,
 * lots, a global light, textures and render properties, each a small fake that the test can adjust
 * or read back. AddModel and MakeBuilding create models that show the day texture, and the texture
 * factory and renderer then note what the maker does to them. The fakes must be in the global
 * accessors before the base fixture initialises the maker, and stay there until it has shut down.
 */
#pragma once
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Models/ModelMakerFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <cstring>
#include <set>
#include <utility>
#include <vector>

// A renderer that holds the models a test says it holds and notes changes.
class cLooksRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool IsModelInserted(cIQ3DModelInstance* model) override { return mHeld.count(model) != 0; }
    bool ChangeModel(cIQ3DModelInstance* model, int kind) override
    {
        mChanges.emplace_back(model, kind);
        return true;
    }

    // Plain pointers without a reference; a test that frees a model has to take it out itself.
    std::set<cIQ3DModelInstance*> mHeld;
    std::vector<std::pair<cIQ3DModelInstance*, int>> mChanges;
};

class cLooksView : public cUncounted<cNullView3DWin>
{
public:
    cIVQM3DRender* GetRenderer() override { return &mRenderer; }
    cLooksRenderer mRenderer;
};

// Day and night textures by ID, each binding's ID told as its instance; the
// tinted images handed to it are kept by their first texel.
class cLooksTextureFactory : public cFakeTextureBindingFactory
{
public:
    using cFakeTextureBindingFactory::GetBinding;

    void GetBindingInfo(const cQ3DTextureBinding* binding, cQ3DTextureBindingInfo* info) override
    {
        // The base fills in the whole record first, so the ID must be written afterwards. A null
        // binding is told as 0.
        cFakeTextureBindingFactory::GetBindingInfo(binding, info);
        info->mInstance = binding ? binding->GetTextureID() : 0;
    }
    bool GetBinding(const cQ3DTextureBufferInfo* info, cQ3DTextureBinding** out) override
    {
        // Made textures carry ID 0, which sets them apart from the day texture 0x100. Being
        // static, the ID keeps its address after the call.
        static const uint32 kMadeTextureID = 0;
        // The list keeps the new binding for the test to look at, and the caller receives a
        // reference of its own below.
        mMade.emplace_back(new cQ3DTextureBinding(&kMadeTextureID, 1, nullptr));
        mTintedTexels.push_back(FirstTexel(*info));
        *out = mMade.back();
        (*out)->AddRef();
        return true;
    }
    void SetBindingImageData(cQ3DTextureBinding*, const cQ3DTextureBufferInfo* info) override
    {
        // The texel goes into the same list as those of newly made textures, so that list shows
        // makes and replacements in the order they happened.
        ++mReplaced;
        mTintedTexels.push_back(FirstTexel(*info));
    }
    // A known texture, with a reference for the caller.
    cJXAutoRefCount<cQ3DTextureBinding> Texture(uint32 id)
    {
        cJXAutoRefCount<cQ3DTextureBinding> texture;
        // This is the base's overload by ID. The override above would hide it without the using
        // declaration.
        GetBinding(id, reinterpret_cast<cQ3DTextureBinding**>(texture.AsPPVoidParam()));
        return texture;
    }

    static uint32 FirstTexel(const cQ3DTextureBufferInfo& info)
    {
        uint32 texel = 0;
        // The level data is untyped, so four bytes are copied out; level 0 must hold at least one
        // 32-bit texel.
        std::memcpy(&texel, info.mpLevels[0], 4);
        return texel;
    }

    std::vector<cJXAutoRefCount<cQ3DTextureBinding>> mMade;
    std::vector<uint32> mTintedTexels;
    int mReplaced = 0;
};

// A one-texel white ARGB 8888 texture resource.
class cWhiteTexture : public cUncounted<cIQ3DResTexture>
{
public:
    cWhiteTexture()
    {
        // The info points at members of this same object, so a copy would still refer to the
        // original's texel.
        mInfo.mImageCount = mInfo.mLevelCount = mInfo.mWidth = mInfo.mHeight = mInfo.mRowPitch = 1;
        mInfo.mTextureFormat = 3;
        mInfo.mDataType = 1;
        mInfo.mpLevels = &mpLevel;
        mInfo.mpLevelBytes = &mLevelBytes;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Another interface is refused and the output left as it was. No reference is added on
        // success, as the texture lives as long as the fixture.
        if (iid != cIQ3DResTexture::kIID)
            return false;
        *out = static_cast<cIQ3DResTexture*>(this);
        return true;
    }
    const cQ3DTextureBufferInfo* GetBufInfo() override { return &mInfo; }

    uint32 mTexel = 0xFFFFFFFF;
    const void* mpLevel = &mTexel;
    uint64 mLevelBytes = 4;
    cQ3DTextureBufferInfo mInfo;
};

class cSetLight : public cUncounted<cNullVQMLightingManager>
{
public:
    void GetGlobalLight(cQ3DVector3* out) override { *out = mLight; }
    // White by default, which leaves a colour unchanged when multiplied; a test sets another light
    // to see a tint.
    cQ3DVector3 mLight{1.0f, 1.0f, 1.0f};
};

// A lot over cells (1, 1) to (2, 2), with a condition and a building.
class cLooksLot : public cUncounted<cNullVQMLot>
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    BuildingCondition GetCondition() const override { return mCondition; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }

    VQMRect<int> mCells{1, 1, 2, 2};
    BuildingCondition mCondition = kNew;
    // Filled by MakeBuilding without a reference, so the test should hold on to the building it
    // gets back.
    cIVQMBuildingOccupant* mpBuilding = nullptr;
};

class cLooksLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        const VQMRect<int>& cells = mLot.mCells;
        // Both edges belong to the lot: x = 2 finds it, x = 3 gives null.
        return x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2 ? &mLot : nullptr;
    }
    cLooksLot mLot;
};

// An occupant of any type with a renderer link and properties.
class cTypedOccupant : public cVQMOccupant
{
public:
    explicit cTypedOccupant(uint32 type) : cVQMOccupant(type) {}
};

// The model maker over a city view at zoom 2 with a renderer, lots, a light,
// a texture factory and the condition textures of zooms 2 and 3.
class ModelMakerLooksFixture : public ModelMakerFixture
{
protected:
    static constexpr uint32 kTextureGroup = 0x1ABE11ED;
    static constexpr uint32 kDayTexture = 0x100;
    // The day ID plus 0x8000. SetUp makes only the day texture known, so a test that wants the
    // night one has to add it.
    static constexpr uint32 kNightTexture = 0x8100;

    void SetUp() override
    {
        WL::spView3D = &mView;
        WL::spLotManager = &mLots;
        WL::spLightingManager = &mLight;
        WL::spTextureBindingFactory = &mTextures;
        // The properties are a member and must not be deleted by their count; the extra reference
        // below keeps releases elsewhere from bringing it to zero.
        WL::spRenderProperties = &mProperties;
        // Owned by the fixture.
        mProperties.AddRef();
        mTextures.mResGroup = kTextureGroup;
        mTextures.KnowByID(kDayTexture);
        // Two bases and two zooms give four keys, such as 0x294ECDD2 for zoom 2. They share one
        // white texel, so a differing result comes from the tint and not from the image.
        for (uint32 zoom : {2u, 3u})
            for (uint32 base : {0x294ECDD0u, 0x894FD650u})
                mResources->mObjects[{0x7AB50E44, kTextureGroup, base + zoom}] = &mWhite;
        ModelMakerFixture::SetUp();
        mMaker->DoPostCityInit();
        // The old zoom differs from the new one, so the maker sees a real change and ends up at
        // zoom 2.
        ChangeView(1, 0, 2, 0);
        // Requests made during the set-up are forgotten, so a test sees only those it causes.
        mResources->mAsked.clear();
    }
    void TearDown() override
    {
        // The base shuts the maker down while the view, lots, light and textures can still be
        // reached; only then are the accessors cleared.
        ModelMakerFixture::TearDown();
        WL::spRenderProperties = nullptr;
        WL::spTextureBindingFactory = nullptr;
        WL::spLightingManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spView3D = nullptr;
    }

    // A model of the given number of materials, each showing the day
    // texture, in the occupant's link and held by the renderer.
    cQ3DModelInstance* AddModel(cIVQMOccupant* occupant, uint32 materials = 2)
    {
        auto* model = new cQ3DModelInstance;
        cQ3DModelData& data = model->GetModelData();
        // One material for each mesh, with equal counts.
        data.mMeshes.resize(materials);
        data.mMaterials.resize(materials);
        for (cQ3DMaterial& material : data.mMaterials)
        {
            material.mTextureCount = 1;
            // The ID and the binding are set together so that they name the same texture.
            material.mStages[0].mTextureID = kDayTexture;
            material.mStages[0].mpBinding = mTextures.Texture(kDayTexture);
        }
        occupant->GetOrCreatePlaceableObject()->AddModel(model);
        mView.mRenderer.mHeld.insert(model);
        return model;
    }
    // A building over cells (1, 1) to (2, 2), in the city, with one model.
    cJXAutoRefCount<cVQMBuildingOccupant> MakeBuilding(bool lit)
    {
        cJXAutoRefCount<cVQMBuildingOccupant> building(new cVQMBuildingOccupant);
        // The lot's cells 1 to 2 span 16 to 48 m, so the box keeps 1 m away from cells 0 and 3.
        const float min[3] = {17.0f, 0.0f, 17.0f}, max[3] = {47.0f, 20.0f, 47.0f};
        building->SetBoundingBox(min, max);
        building->SetLit(lit);
        // An ASSERT macro returns without a value and cannot be used in a function that returns
        // one.
        EXPECT_TRUE(mOccupants->InsertOccupant(building, 0));
        // Holds the model of the latest building only; a second call replaces it.
        mModel = AddModel(building);
        mLots.mLot.mpBuilding = building;
        return building;
    }
    static const cQ3DMaterial& MaterialOf(cQ3DModelInstance* model, uint32 index = 0)
    {
        // The index is not checked and must be below the material count given to AddModel, 2 by
        // default.
        return model->GetModelData().mMaterials[index];
    }
    static void SetBool(cIVQMOccupant* occupant, uint32 id)
    {
        cKZPropertyHelp::SetPropertyValue(occupant->AsPropertyHolder(), id, true);
    }

    cLooksView mView;
    cLooksLotManager mLots;
    cSetLight mLight;
    cLooksTextureFactory mTextures;
    cVQMRenderProperties mProperties;
    cWhiteTexture mWhite;
    cQ3DModelInstance* mModel = nullptr;
};
