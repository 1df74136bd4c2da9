/*
 * Checks the counted objects that models are made of, and the small geometry rules beside them.
 * Records go through the material manager and come back as materials whose stages and flags are
 * compared field by field. The sharing tests copy materials and meshes and read the reference
 * counts before and after, since those counts decide when arrays and bindings are freed. The rest
 * covers vertex strides, bounds, triangle counts and interface queries.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DMeshAndMaterial.h"
#include "Q3DLib/cQ3DResMaterial.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Holds an object handed out with one reference for its taker.
template <class T> cJXAutoRefCount<T> Adopted(T* object)
{
    // The holder adds its own reference before the handed-out one is released, so the count goes
    // 1, 2, 1. Released first, it would reach zero and the object would be gone before it was
    // held.
    cJXAutoRefCount<T> held(object);
    object->Release();
    return held;
}

cJXAutoRefCount<cQ3DMaterial> Made(cIQ3DMaterialManager& manager, const cQ3DResMaterial& record)
{
    cQ3DMaterial* material = nullptr;
    EXPECT_TRUE(manager.CreateMaterial(record, &material));
    // Checked before adoption: the manager must hand out exactly one reference, or Adopted would
    // leave the material leaking or freed too early.
    EXPECT_EQ(material->RefCount(), 1u);
    return Adopted(material);
}

cQ3DResMaterial::cTexture Texture(uint32 id)
{
    // The wrap and filter values 1, 2, 7, 0 differ from one another and from the stage defaults,
    // so a swapped or uncopied field shows in the test that reads them back.
    return {id, 1, 2, 7, 0, "texture"};
}

// The mode is a parameter because it is the one value that varies: 1 in a newly constructed
// material, 0xFF in a stage the manager marks as unused.
void ExpectDefaultStage(const cQ3DTextureStage& stage, uint8 envMode)
{
    EXPECT_EQ(stage.mTextureID, 0u);
    EXPECT_EQ(stage.mpBinding, nullptr);
    EXPECT_EQ(stage.mWrapS, 3);
    EXPECT_EQ(stage.mWrapT, 3);
    EXPECT_EQ(stage.mMagFilter, 1);
    EXPECT_EQ(stage.mMinFilter, 1);
    EXPECT_EQ(stage.mEnvMode, envMode);
    EXPECT_EQ(stage.mCoordSource, 0);
    EXPECT_EQ(stage.mTransform, 0);
    EXPECT_EQ(stage.mTextureScale, 1.0f);
}

TEST(Materials, ANewMaterialHasTheStageDefaults)
{
    cQ3DMaterial material;
    for (const cQ3DTextureStage& stage : material.mStages)
        ExpectDefaultStage(stage, 1);
    EXPECT_EQ(material.mTextureCount, 0);
    EXPECT_EQ(material.RefCount(), 0);
}

TEST(MaterialManager, TurnsRecordsIntoMaterials)
{
    cQ3DMaterialManager manager;
    struct cCase
    {
        uint32 flags;
        uint16 alphaRef;
        uint16 renderFlags;
        uint8 alpha;
    };
    // The manager keeps the low 16 flag bits and adds 0x180: 0x13 becomes 0x193, and 0x00010002
    // loses its upper half and becomes 0x182. The alpha reference keeps its high byte: 0x8000
    // gives 128, while 0x00FF gives 0.
    for (const cCase& c : {cCase{0x13, 0x8000, 0x193, 128}, cCase{0x00010002, 0x00FF, 0x182, 0},
                           cCase{0xFFFF, 0xFFFF, 0xFFFF, 255}})
    {
        cQ3DResMaterial record;
        record.mRenderFlags = c.flags;
        record.mAlphaRef = c.alphaRef;
        record.mAlphaFunc = 4;
        record.mDepthFunc = 3;
        record.mBlendSrc = 8;
        record.mBlendDst = 1;
        auto material = Made(manager, record);
        EXPECT_EQ(material->mRenderFlags, c.renderFlags) << std::hex << c.flags;
        EXPECT_EQ(material->mAlphaRef, c.alpha) << std::hex << c.alphaRef;
        EXPECT_EQ(material->mInUse, 1);
        EXPECT_EQ(material->mAlphaFunc, 4);
        EXPECT_EQ(material->mDepthFunc, 3);
        EXPECT_EQ(material->mBlendSrc, 8);
        EXPECT_EQ(material->mBlendDst, 1);
        // Without textures neither stage is in use.
        ExpectDefaultStage(material->mStages[0], 0xFF);
        ExpectDefaultStage(material->mStages[1], 0xFF);
    }
}

TEST(MaterialManager, FillsTheStagesOfTheRecordsTexturesAndMarksTheRestUnused)
{
    cQ3DMaterialManager manager;
    cQ3DResMaterial record;
    // Both texture entries are filled but only one is counted, so the second must be ignored
    // although its data looks usable.
    record.mTextureCount = 1;
    record.mTextures[0] = Texture(0x1234);
    record.mTextures[1] = Texture(0x5678);
    auto one = Made(manager, record);
    EXPECT_EQ(one->mTextureCount, 1);
    const cQ3DTextureStage& stage = one->mStages[0];
    EXPECT_EQ(stage.mTextureID, 0x1234u);
    EXPECT_EQ(stage.mWrapS, 1);
    EXPECT_EQ(stage.mWrapT, 2);
    EXPECT_EQ(stage.mMagFilter, 7);
    EXPECT_EQ(stage.mMinFilter, 0);
    EXPECT_EQ(stage.mEnvMode, 1);
    EXPECT_EQ(stage.mTextureScale, 1.0f);
    ExpectDefaultStage(one->mStages[1], 0xFF);

    // A count beyond the two stages a material has keeps two.
    record.mTextureCount = 3;
    auto three = Made(manager, record);
    EXPECT_EQ(three->mTextureCount, 2);
    EXPECT_EQ(three->mStages[1].mTextureID, 0x5678u);
    EXPECT_EQ(three->mStages[1].mEnvMode, 1);
}

TEST(MaterialManager, AnswersItsInterfaceAndTheServiceAndMakesNothingElse)
{
    cJXAutoRefCount<cIQ3DMaterialManager> manager(new cQ3DMaterialManager);
    // With the holder's reference this makes two, so the test can call Release below and read the
    // count while the manager stays alive.
    manager->AddRef();
    cJXAutoRefCount<cIHBUnknown> face;
    EXPECT_TRUE(manager->QueryInterface(cIQ3DMaterialManager::kIID, face.AsPPVoidParam()));
    EXPECT_EQ(static_cast<void*>(face), static_cast<void*>(manager.operator->()));
    EXPECT_TRUE(manager->QueryInterface(cIHBSystemService::kIID, face.AsPPVoidParam()));
    EXPECT_EQ(static_cast<cIHBSystemService*>(static_cast<cIHBUnknown*>(face))->GetServiceID(), 0x1AC0E11Bu);
    EXPECT_FALSE(manager->QueryInterface(0x7E57FFFF, face.AsPPVoidParam()));
    // Drops the reference of the last successful query. The Release that follows returns 1 only if
    // the earlier query's reference was also dropped when face was reused and the failed query
    // added none.
    face = nullptr;
    EXPECT_EQ(manager->Release(), 1u) << "only the test's references were added";

    cQ3DMaterial original;
    cQ3DMaterial* out = nullptr;
    EXPECT_FALSE(manager->CreateMaterialVariant(&original, 1, &out));
    // The pointer started as null, so a refused variant must leave nothing behind for the caller
    // to release.
    EXPECT_EQ(out, nullptr);
    cJXString stats;
    manager->GetStatsString(stats);
    EXPECT_STREQ(stats.ToChar(), "Nothing to report");
}

TEST(Materials, ACopySharesTheBindingsAndKeepsItsOwnCount)
{
    const uint32 ids[] = {77};
    cJXAutoRefCount<cQ3DTextureBinding> binding(new cQ3DTextureBinding(ids, 1, nullptr));
    {
        cQ3DMaterial model;
        model.AddRef();
        model.mStages[0].mpBinding = binding;
        model.mRenderFlags = 0x1A0;
        cQ3DMaterial copy(model);
        // The holder, the model's stage and the copy's stage make three.
        EXPECT_EQ(binding->RefCount(), 3u);
        EXPECT_EQ(copy.mStages[0].mpBinding, binding);
        EXPECT_EQ(copy.mRenderFlags, 0x1A0);
        // The count belongs to the object and not to its contents: the model stands at 1, yet its
        // copy starts at 0.
        EXPECT_EQ(copy.RefCount(), 0);
        copy.AddRef();
        copy.AddRef();
        // Assignment takes the new binding and lets the old one go. Here both are the same, so the
        // binding stays at 3, and the copy keeps its own count of 2 instead of taking the model's
        // 1.
        copy = model;
        EXPECT_EQ(copy.RefCount(), 2);
        EXPECT_EQ(binding->RefCount(), 3u);
    }
    EXPECT_EQ(binding->RefCount(), 1u) << "each material let its stage's binding go";
}

TEST(SharedArrays, AreFreedByTheReleaseOfTheirLastHolder)
{
    auto* array = new cQ3DVertexArray;
    array->AddRef();
    array->AddRef();
    EXPECT_EQ(array->Release(), 1u) << "held twice, kept";
    // The sanitiser reports a leak if this does not free it, and its bytes.
    array->SetCount(4);
    EXPECT_EQ(array->Release(), 0u);
}

TEST(SharedArrays, AMeshHoldsOneReferenceToEachArray)
{
    cJXAutoRefCount<cQ3DVertexArray> vertices(new cQ3DVertexArray);
    cJXAutoRefCount<cQ3DIndexArray> indices(new cQ3DIndexArray);
    cJXAutoRefCount<cQ3DPrimitiveArray> groups(new cQ3DPrimitiveArray);
    {
        cQ3DMesh mesh{vertices, indices, groups};
        cQ3DMesh second = mesh;
        // Assigning the array the mesh already holds must not change its count, which stays at 3:
        // the test's holder and two meshes.
        second.mpVertexArray = vertices;
        EXPECT_EQ(vertices->RefCount(), 3);
        EXPECT_EQ(indices->RefCount(), 3);
        EXPECT_EQ(groups->RefCount(), 3);
    }
    EXPECT_EQ(vertices->RefCount(), 1);
    EXPECT_EQ(indices->RefCount(), 1);
    EXPECT_EQ(groups->RefCount(), 1);
}

TEST(VertexArrays, TakeTheDriversStrideAndBoundTheirPositions)
{
    cQ3DVertexArray array;
    // The default format holds three position and two texture floats, 5 * 4 = 20 bytes.
    EXPECT_EQ(array.GetFormat(), kGDVertexFormatV3F_T2F);
    EXPECT_EQ(array.GetStride(), 20);
    EXPECT_TRUE(array.GetBounds().IsEmpty());
    array.ExtendBoundsByVertices();
    EXPECT_TRUE(array.GetBounds().IsEmpty()) << "no vertices, no box";

    // The last entry follows one with stride 20, so its 0 shows that a format without a stride
    // does not keep the previous one.
    for (auto [format, stride] : {std::pair<uint32, uint16>{10, 24}, {38, 44}, {0x80004001, 20}, {4, 0}})
    {
        array.SetFormat(eGDVertexFormat(format));
        EXPECT_EQ(array.GetStride(), stride) << std::hex << format;
    }
    // The loop ended on a stride of 0, so a format with room for positions has to be set before
    // vertices are stored.
    array.SetFormat(kGDVertexFormatV3F_C4UB);
    array.SetCount(3);
    array.SetPosition(0, {1, 2, 3});
    array.SetPosition(1, {-1, 5, 0});
    array.SetPosition(2, {0, 0, 4});
    EXPECT_EQ(array.GetPosition(1), (cQ3DVector3{-1, 5, 0}));
    array.ExtendBoundsByVertices();
    EXPECT_EQ(array.GetBounds(), (cQ3DBoundingBox{{-1, 0, 0}, {1, 5, 4}}));
    // An existing box is widened, not replaced.
    array.SetBounds({{-9, -9, -9}, {0, 0, 0}});
    array.ExtendBoundsByVertices();
    // The lower corner stays at the old box's -9, since no vertex lies below it; the upper one
    // grows from 0 to the largest x, y and z, which come from different vertices.
    EXPECT_EQ(array.GetBounds(), (cQ3DBoundingBox{{-9, -9, -9}, {1, 5, 4}}));
}

TEST(PrimitiveTypes, CountTheTrianglesOfAGroup)
{
    struct cCase
    {
        eGDPrimType type;
        uint32 count;
        uint32 triangles;
    };
    // Incomplete primitives are rounded down: 6 quad entries give 6 / 4 = 1 quad, so 2 triangles,
    // and 5 quad strip entries give 2. Short strips and fans must give 0, because the counts are
    // unsigned and 1 - 2 would wrap to over four billion. A type outside the known ones, here 8,
    // also gives 0.
    const cCase cases[] = {
        {kGDPrimTriangles, 7, 2},   {kGDPrimTriangleStrip, 5, 3}, {kGDPrimTriangleStrip, 1, 0},
        {kGDPrimTriangleFan, 2, 0}, {kGDPrimPoints, 4, 4},        {kGDPrimLines, 5, 2},
        {kGDPrimLineStrip, 4, 3},   {kGDPrimLineStrip, 0, 0},     {kGDPrimQuads, 8, 4},
        {kGDPrimQuads, 6, 2},       {kGDPrimQuadStrip, 6, 4},     {kGDPrimQuadStrip, 5, 2},
        {kGDPrimQuadStrip, 1, 0},   {eGDPrimType(8), 9, 0},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(nQ3D::GetTriangleCountFromPrimitiveType(c.type, c.count), c.triangles)
            << "type " << c.type << ", " << c.count << " entries";
}

TEST(MeshAndMaterial, IsCountedAndAnswersItsInterface)
{
    auto* object = new cQ3DMeshAndMaterial;
    object->GetModelData().mMeshes.resize(2);
    object->GetModelData().mMaterials.resize(2);
    object->Material(1).mRenderFlags = 0x10;
    EXPECT_EQ(object->MeshCount(), 2u);
    // The cast selects the const overload of Material, which must reach the same element as the
    // writable one above.
    EXPECT_EQ(static_cast<const cQ3DMeshAndMaterial*>(object)->Material(1).mRenderFlags, 0x10);

    // Returning 1 shows that a new object starts at zero, so whoever creates it must add the first
    // reference.
    EXPECT_EQ(object->AddRef(), 1u);
    void* face = nullptr;
    for (uint32 iid : {cIQ3DMeshAndMaterial::kIID, cIHBUnknown::kIID})
    {
        EXPECT_TRUE(object->QueryInterface(iid, &face));
        EXPECT_EQ(face, static_cast<cIQ3DMeshAndMaterial*>(object));
    }
    EXPECT_FALSE(object->QueryInterface(0x26A68449, &face));
    // One AddRef and two successful queries made three; the failed query added nothing. The last
    // Release below destroys the object, so it must not be touched afterwards.
    EXPECT_EQ(object->Release(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
}

TEST(BoundingBoxes, StartEmptyAndGrowByPoints)
{
    cQ3DBoundingBox box = cQ3DBoundingBox::Empty();
    EXPECT_TRUE(box.IsEmpty());
    box.Extend({2, -1, 3});
    // The first point becomes both corners. An empty box held as zeros would have pulled the
    // origin in and given a minimum x of 0 instead of 2.
    EXPECT_EQ(box, (cQ3DBoundingBox{{2, -1, 3}, {2, -1, 3}}));
    // A box around a single point has no volume but does not count as empty.
    EXPECT_FALSE(box.IsEmpty());
    box.Extend({0, 4, 3});
    EXPECT_EQ(box, (cQ3DBoundingBox{{0, -1, 3}, {2, 4, 3}}));
}
} // namespace
