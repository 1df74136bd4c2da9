// Every model of the generated data folder, read the way the game reads it:
// a model that names a texture the folder lacks, or whose material does not
// ask for its texture to be drawn, shows untextured in the running game.
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace GameDataFolder;

std::vector<cHBPersistResourceKey> KeysOfType(cHBPersistResourceManager& manager, uint32 type)
{
    cIHBPersistResourceKeyList* list = nullptr;
    manager.GetAvailableResourceListForType(&list, type);
    std::vector<cHBPersistResourceKey> keys;
    for (uint32 i = 0; list && i < list->Size(); ++i)
        keys.push_back(list->GetKey(i));
    if (list)
        list->Release();
    return keys;
}

// Where a model's texture is looked for: the binding factory's own group,
// then the model's.
bool HoldsTexture(cHBPersistResourceManager& manager, const cHBPersistResourceKey& model, uint32 textureID)
{
    cHBPersistResourceKey shared(kTextureType, cQ3DTextureBindingFactory::kTextureGroup, textureID);
    cHBPersistResourceKey own(kTextureType, model.group, textureID);
    return manager.TestForKey(shared) || manager.TestForKey(own);
}

TEST(GameDataModels, EveryModelDrawsItsTexturesAndTheFolderHoldsThem)
{
    cWrittenDataPackage written("-models", std::vector<const char*>{});
    ASSERT_TRUE(written.OpenAllPackages()) << written.Failure();
    cHBPersistResourceManager* manager = written.Manager();
    manager->RegisterObjectFactory(cQ3DResModelFactory::kClassID, kModelType,
                                   cJXAutoRefCount<cQ3DResModelFactory>(new cQ3DResModelFactory));
    ASSERT_TRUE(written.Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager)));

    const std::vector<cHBPersistResourceKey> models = KeysOfType(*manager, kModelType);
    EXPECT_GE(models.size(), 8u) << "the folder's models: walker, crews, square, emergency and transit";
    for (const cHBPersistResourceKey& key : models)
    {
        SCOPED_TRACE(testing::Message() << std::hex << "model " << key.group << ", " << key.instance);
        cJXAutoRefCount<cIQ3DResModel> model;
        ASSERT_TRUE(manager->GetResource(key, cIQ3DResModel::kIID, model.AsPPVoidParam(), 0, nullptr));
        cQ3DModelData frame;
        ASSERT_TRUE(model->GetModelFrame(0, &frame));
        for (const cQ3DMaterial& material : frame.mMaterials)
        {
            EXPECT_GT(material.mTextureCount, 0) << "a model untextured draws a lit white";
            EXPECT_TRUE(material.mTextureCount == 0 || (material.mRenderFlags & cQ3DMaterial::kTextured))
                << "its texture is not drawn";
            for (uint32 stage = 0; stage < material.mTextureCount; ++stage)
                EXPECT_TRUE(HoldsTexture(*manager, key, material.mStages[stage].mTextureID))
                    << std::hex << "texture " << material.mStages[stage].mTextureID << " is missing";
        }
    }
}
} // namespace
