// Every model of the generated data folder, read the way the game reads it:
// a model that names a texture the folder lacks, or whose material does not
// ask for its texture to be drawn, shows untextured in the running game.
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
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

class GameDataModels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mWritten.OpenAllPackages()) << mWritten.Failure();
        mWritten.Manager()->RegisterObjectFactory(
            cQ3DResModelFactory::kClassID, kModelType,
            cJXAutoRefCount<cQ3DResModelFactory>(new cQ3DResModelFactory));
        ASSERT_TRUE(mWritten.Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager)));
    }

    cWrittenDataPackage mWritten{"-models", std::vector<const char*>{}};
};

TEST_F(GameDataModels, EveryModelDrawsItsTexturesAndTheFolderHoldsThem)
{
    cHBPersistResourceManager* manager = mWritten.Manager();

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

// A box vertex: where it stands, its normal and the grey of its colour.
struct BoxVertex
{
    float position[3];
    float normal[3];
    uint8 grey;
};

std::vector<BoxVertex> BoxVertices(const cQ3DVertexArray& block)
{
    const eGDVertexFormat format = block.GetFormat();
    std::vector<BoxVertex> vertices;
    if (nJXKorGL::StandardVFNumElements(format, kGDElementNormal) == 0 ||
        nJXKorGL::StandardVFNumElements(format, kGDElementColor) == 0)
        return vertices;
    const uint32 normalAt = nJXKorGL::StandardVFElementOffset(format, kGDElementNormal, 0);
    const uint32 colourAt = nJXKorGL::StandardVFElementOffset(format, kGDElementColor, 0);
    for (uint16 i = 0; i < block.GetCount(); ++i)
    {
        const uint8* vertex = block.GetData() + size_t(i) * block.GetStride();
        BoxVertex read{};
        std::memcpy(read.position, vertex, sizeof read.position);
        std::memcpy(read.normal, vertex + normalAt, sizeof read.normal);
        read.grey = vertex[colourAt];
        vertices.push_back(read);
    }
    return vertices;
}

// The grown buildings' boxes are lit as the ground is: each face carries a
// normal that points out of the box, and the faces take shades of their
// own from it, the roof the brightest.
TEST_F(GameDataModels, EachBoxOfAGrownBuildingHasOutwardNormalsAndAShadePerFace)
{
    for (const uint32 instance :
         {kHouseModelInstance, kShopModelInstance, kFactoryModelInstance, kWorksModelInstance})
    {
        SCOPED_TRACE(testing::Message() << std::hex << "model " << instance);
        cJXAutoRefCount<cIQ3DResModel> model;
        ASSERT_TRUE(mWritten.Manager()->GetResource({kModelType, kBuildingModelGroup, instance},
                                                    cIQ3DResModel::kIID, model.AsPPVoidParam(), 0, nullptr));
        cQ3DModelData frame;
        ASSERT_TRUE(model->GetModelFrame(0, &frame));
        ASSERT_EQ(frame.mMeshes.size(), 1u);
        const std::vector<BoxVertex> vertices = BoxVertices(*frame.mMeshes[0].mpVertexArray);
        ASSERT_FALSE(vertices.empty()) << "a box without normals and shades draws every face alike";
        float top = 0;
        for (const BoxVertex& vertex : vertices)
            top = std::max(top, vertex.position[1]);
        std::set<uint8> wallShades;
        uint8 roofShade = 0;
        for (const BoxVertex& vertex : vertices)
        {
            const float* n = vertex.normal;
            EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-5f);
            // From the box's middle, every corner lies on its face's outer side.
            const float outward =
                n[0] * vertex.position[0] + n[1] * (vertex.position[1] - top / 2) + n[2] * vertex.position[2];
            EXPECT_GT(outward, 0.0f);
            if (n[1] > 0.5f)
                roofShade = vertex.grey;
            else
                wallShades.insert(vertex.grey);
        }
        ASSERT_FALSE(wallShades.empty());
        EXPECT_GT(roofShade, *wallShades.rbegin()) << "the roof faces the light";
        EXPECT_GE(wallShades.size(), 2u) << "the walls are lit from one side";
    }
}
} // namespace
