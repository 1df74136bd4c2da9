#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DColorARGB8.h"
#include "Q3DLib/cQ3DMatrix3.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "Q3DLib/cQ3DModelProcessor.h"
#include "Q3DLib/tests/ExpectNearVector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <vector>

namespace
{
struct cSourceVertex
{
    cQ3DVector3 position;
    float u, v;
};

// A mesh as models store it: position and one texture pair, 20 bytes, with
// one triangle list over the given indices (or over the vertices in order).
cQ3DMesh SourceMesh(const std::vector<cSourceVertex>& vertices, const std::vector<uint16>& indices = {},
                    uint32 format = cQ3DModelProcessor::kSourceFormat, uint16 stride = 20)
{
    cQ3DMesh mesh;
    mesh.mpVertexArray = new cQ3DVertexArray;
    // The format and stride come first, then the count, and vertices are written last, because
    // GetVertex and SetPosition need an array that already has its layout and length.
    mesh.mpVertexArray->SetFormat(eGDVertexFormat(format), stride);
    mesh.mpVertexArray->SetCount(uint16(vertices.size()));
    for (uint32 i = 0; i < vertices.size(); ++i)
    {
        mesh.mpVertexArray->SetPosition(i, vertices[i].position);
        // Copies u and v in one go, so v must stay directly behind u in cSourceVertex. The pair
        // ends at byte 12 + 8 = 20; with a stride of 16 the copy would run into the next vertex,
        // and past the array at the last one.
        if (stride >= 20)
            std::memcpy(mesh.mpVertexArray->GetVertex(i) + 12, &vertices[i].u, 8);
    }
    mesh.mpVertexArray->ExtendBoundsByVertices();
    if (!indices.empty())
    {
        mesh.mpIndexArray = new cQ3DIndexArray;
        mesh.mpIndexArray->mIndices = indices;
    }
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
    // Without indices the group counts vertices instead, so three vertices give one group of 3
    // entries starting at 0.
    const uint32 entries = uint32(indices.empty() ? vertices.size() : indices.size());
    mesh.mpPrimitiveArray->mGroups.push_back({kGDPrimTriangles, 0, entries});
    return mesh;
}

cQ3DMesh Triangle(float x = 0)
{
    // A right triangle facing +z whose box runs from x to x + 1. Moving x shifts its centre by the
    // same amount, which the sorting test relies on.
    return SourceMesh({{{x, 0, 0}, 0.25f, 0.5f}, {{x + 1, 0, 0}, 1, 0}, {{x, 1, 0}, 0, 1}});
}

cJXAutoRefCount<cQ3DModelInstance> Instance(std::vector<cQ3DMesh> meshes)
{
    cJXAutoRefCount<cQ3DModelInstance> instance(new cQ3DModelInstance);
    // One default material for each mesh. The size has to be read before the move below, which
    // leaves the parameter without its meshes.
    instance->GetModelData().mMaterials.resize(meshes.size());
    instance->GetModelData().mMeshes = std::move(meshes);
    return instance;
}

// An instance that also answers the animated interface with a frame count.
class cAnimatedStandIn : public cQ3DModelInstance, public cIQ3DModelInstanceAnimated
{
public:
    explicit cAnimatedStandIn(int frames) : mFrames(frames) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIQ3DModelInstanceAnimated::kIID)
            return cQ3DModelInstance::QueryInterface(iid, out);
        *out = static_cast<cIQ3DModelInstanceAnimated*>(this);
        // The caller receives a reference of its own and has to release it. The test on frame
        // counts finds one that was kept by looking at the count afterwards.
        AddRef();
        return true;
    }
    // AddRef and Release both forward to cQ3DModelInstance, so a reference taken through the
    // animated interface and one taken through the instance share a single count and a single
    // lifetime.
    uint32 AddRef() override { return cQ3DModelInstance::AddRef(); }
    uint32 Release() override { return cQ3DModelInstance::Release(); }
    int GetFrameCount() override { return mFrames; }

    cIQ3DModelInstance* AsModelInstance() override { return this; }
    bool SetPosition(const cQ3DVector3&) override { return false; }
    void SetOrientation(const cQ3DVector3&) override {}
    bool SetOrientation(const cQ3DVector3&, const cQ3DVector3&) override { return false; }
    void ModelPointToWorldPoint(cQ3DVector3&) override {}
    void ModelPointToWorldPoint(float&, float&, float&) override {}
    void ModelVectorToWorldVector(cQ3DVector3&) override {}
    void ModelVectorToWorldVector(float&, float&, float&) override {}
    bool SetZoomAndRotation(int, int) override { return false; }
    bool SetFrameset(int) override { return false; }
    bool SetFrame(int) override { return false; }
    int GetFrame() override { return 0; }
    int IncrementFrame() override { return 2; }
    void SetAutoFrameRate(float) override {}
    int DoAutoFrameUpdate(float) override { return 0; }
    void SetPlayMode(int) override {}
    const cQ3DAnimInfo* GetAnimInfo() override { return nullptr; }
    bool SetOpacity(bool, float) override { return false; }
    bool SetHighlight(int) override { return false; }
    bool SetSelfIlluminated(bool) override { return false; }

private:
    int mFrames;
};

// A converted vertex taken apart: position at byte 0, four colour bytes at 12, u at 16 and v at
// 20, 24 bytes together.
struct cConverted
{
    cQ3DVector3 position;
    uint8 rgba[4];
    float u, v;
};

// Returns a copy, so lighting the array again does not change a vertex read earlier. The copies
// through memcpy avoid reading floats through a byte pointer.
cConverted VertexOf(const cQ3DVertexArray& array, uint32 index)
{
    cConverted vertex;
    const uint8* bytes = array.GetVertex(index);
    vertex.position = array.GetPosition(index);
    std::memcpy(vertex.rgba, bytes + 12, 4);
    std::memcpy(&vertex.u, bytes + 16, 4);
    std::memcpy(&vertex.v, bytes + 20, 4);
    return vertex;
}

TEST(ModelProcessor, GivesTheMeshesColouredVerticesWhileItHoldsTheModel)
{
    auto instance = Instance({Triangle(), Triangle(5)});
    // Plain pointers taken before SetModel replaces the arrays. They are used for comparison and
    // also read for their bounds, which works because the processor keeps the source arrays
    // meanwhile.
    cQ3DVertexArray* originals[] = {instance->Mesh(0).mpVertexArray, instance->Mesh(1).mpVertexArray};
    {
        cQ3DModelProcessor processor;
        ASSERT_TRUE(processor.SetModel(instance));
        for (uint32 m = 0; m < 2; ++m)
        {
            const cQ3DVertexArray& converted = *instance->Mesh(m).mpVertexArray;
            EXPECT_NE(&converted, originals[m]);
            EXPECT_EQ(processor.GetSourceArrays()[m], originals[m]);
            EXPECT_EQ(converted.GetFormat(), kGDVertexFormatV3F_C4UB_T2F);
            EXPECT_EQ(converted.GetStride(), 24);
            EXPECT_EQ(converted.GetBounds(), originals[m]->GetBounds());
            ASSERT_EQ(converted.GetCount(), 3);
            const cConverted first = VertexOf(converted, 0);
            EXPECT_EQ(first.position, (cQ3DVector3{m * 5.0f, 0, 0}));
            // Before any lighting the four colour bytes are 255, so an unlit model keeps its
            // texture colours.
            EXPECT_EQ(std::vector<uint8>(first.rgba, first.rgba + 4), std::vector<uint8>(4, 255));
            EXPECT_EQ(first.u, 0.25f);
            EXPECT_EQ(first.v, 0.5f);
        }
    }
    EXPECT_EQ(instance->Mesh(0).mpVertexArray, originals[0]) << "given back when the processor goes";
    EXPECT_EQ(instance->Mesh(1).mpVertexArray, originals[1]);

    // The second half takes the other way out: ReleaseModel lets go of the instance without giving
    // the source arrays back, unlike the destructor above.
    cQ3DModelProcessor processor;
    ASSERT_TRUE(processor.SetModel(instance));
    processor.ReleaseModel();
    EXPECT_EQ(processor.GetModel(), nullptr);
    // AddRef returns the new count: one for the holder in this test and one for this call. A
    // reference kept by the processor would make it 3.
    EXPECT_EQ(instance->AddRef(), 2u) << "the processor holds no reference";
    instance->Release();
    cQ3DVertexArray* converted = instance->Mesh(0).mpVertexArray;
    // Assigning a fresh processor discards the old state. After ReleaseModel that state must no
    // longer reach the meshes, so the converted array stays in place.
    processor = cQ3DModelProcessor();
    EXPECT_EQ(instance->Mesh(0).mpVertexArray, converted) << "released, the meshes stay converted";
}

TEST(ModelProcessor, TakesOverOnlySingleFrameModelsOfPositionsAndOneTexturePair)
{
    struct cCase
    {
        const char* what;
        cQ3DMesh mesh;
    };
    // The first case keeps the accepted stride of 20, so its format number alone has to get it
    // refused.
    const cCase refused[] = {
        {"the plain number of the format", SourceMesh({{{0, 0, 0}, 0, 0}}, {}, 2)},
        {"a colour format", SourceMesh({{{0, 0, 0}, 0, 0}}, {}, 1, 16)},
        {"a stride too short for the texture pair", SourceMesh({{{0, 0, 0}, 0, 0}}, {}, 0x80004001, 16)},
    };
    cQ3DModelProcessor processor;
    for (const cCase& c : refused)
    {
        // The unsuitable mesh comes second, behind a sound one. A refusal caused by mesh 1 must
        // therefore leave mesh 0 with its original array, not half of the model converted.
        auto instance = Instance({Triangle(), c.mesh});
        cQ3DVertexArray* original = instance->Mesh(0).mpVertexArray;
        EXPECT_FALSE(processor.SetModel(instance)) << c.what;
        EXPECT_EQ(instance->Mesh(0).mpVertexArray, original) << c.what;
        EXPECT_EQ(processor.GetModel(), nullptr);
    }
    EXPECT_FALSE(processor.SetModel(Instance({})));
    EXPECT_FALSE(processor.SetModel(nullptr));

    for (int frames : {1, 2})
    {
        cJXAutoRefCount<cAnimatedStandIn> animated(new cAnimatedStandIn(frames));
        animated->GetModelData().mMeshes.push_back(Triangle());
        animated->GetModelData().mMaterials.resize(1);
        EXPECT_EQ(processor.SetModel(static_cast<cQ3DModelInstance*>(animated)), frames == 1) << frames;
        // Lets go of the accepted one-frame model first, so that the same count is expected for
        // both frame numbers.
        processor.SetModel(nullptr);
        EXPECT_EQ(animated->AddRef(), 2u) << "no reference kept";
        animated->Release();
    }
}

// Triangle 0, 1, 2 faces +z with twice its area 1; triangle 0, 4, 3 faces +y
// with twice its area 4; vertex 5 is in no triangle.
cQ3DMesh TwoFaces()
{
    return SourceMesh({{{0, 0, 0}, 0, 0},
                       {{1, 0, 0}, 0, 0},
                       {{0, 1, 0}, 0, 0},
                       {{2, 0, 0}, 0, 0},
                       {{0, 0, 2}, 0, 0},
                       {{9, 9, 9}, 0, 0}},
                      {0, 1, 2, 0, 4, 3});
}

TEST(ModelProcessor, VertexNormalsAreTheAreaWeightedMeanOfTheirFaces)
{
    // Vertex 0 gets (0, 0, 1) from the first face and (0, 4, 0) from the second. Their sum (0, 4,
    // 1) over the total weight 5 is (0, 0.8, 0.2), which is a mean and not a vector of length one.
    auto instance = Instance({TwoFaces()});
    cQ3DModelProcessor processor;
    ASSERT_TRUE(processor.SetModel(instance));
    processor.CreateVertexNormals();
    ASSERT_EQ(processor.GetNormals().size(), 1u);
    const std::vector<cQ3DVector3>& normals = processor.GetNormals()[0];
    ASSERT_EQ(normals.size(), 6u);
    ExpectNear(normals[0], {0, 0.8f, 0.2f}, "shared by both");
    ExpectNear(normals[1], {0, 0, 1}, "first face only");
    ExpectNear(normals[3], {0, 1, 0}, "second face only");
    // No face adds weight to vertex 5, so its normal has to stay zero and not become the result of
    // a division by zero.
    ExpectNear(normals[5], {0, 0, 0}, "in no face");
}

// Records what it is asked and writes each colour from its normal turned by
// the rotation: red from x, green from y, blue from z.
class cRecordingLighting
{
public:
    cQ3DModelProcessor::cVertexLighting Lighting()
    {
        // The returned function keeps a pointer to this object, which therefore has to outlive
        // each use of it.
        return [this](int count, const cQ3DVector3* normals, int normalStride, cQ3DColorARGB8* out,
                      int outStride, const cQ3DMatrix3& rotation)
        { GetVertexColors(count, normals, normalStride, out, outStride, rotation); };
    }

    void GetVertexColors(int count, const cQ3DVector3* normals, int normalStride, cQ3DColorARGB8* out,
                         int outStride, const cQ3DMatrix3& rotation)
    {
        mCalls.push_back({count, normalStride, outStride, rotation, reinterpret_cast<uint8*>(out)});
        // Both strides are in bytes, hence the steps through uint8 pointers. Stepping the typed
        // pointers would multiply the stride by the element size.
        for (int i = 0; i < count; ++i)
        {
            const auto* normal = reinterpret_cast<const cQ3DVector3*>(
                reinterpret_cast<const uint8*>(normals) + i * normalStride);
            // For a normal of at most unit length, each turned component lies between -1 and 1, so
            // 100 + 100 * component stays within 0 to 200 and fits a byte.
            const cQ3DVector3 turned = rotation * *normal;
            auto* color = reinterpret_cast<cQ3DColorARGB8*>(reinterpret_cast<uint8*>(out) + i * outStride);
            *color = {uint8(100 + 100 * turned.x), uint8(100 + 100 * turned.y), uint8(100 + 100 * turned.z),
                      7};
        }
    }

    struct cCall
    {
        int count, normalStride, outStride;
        cQ3DMatrix3 rotation;
        uint8* out;
    };
    std::vector<cCall> mCalls;
};

TEST(ModelProcessor, LightsTheVerticesByTheirNormalsTurnedWithTheInstance)
{
    // Nothing here calls CreateVertexNormals, so SetModel and LightModel have to provide the
    // normals between them.
    auto instance = Instance({TwoFaces(), Triangle()});
    cQ3DTransform transform;
    transform.Rotate({0, 1, 0}, std::numbers::pi_v<float> / 2);
    instance->SetTransform(transform);
    cQ3DModelProcessor processor;
    ASSERT_TRUE(processor.SetModel(instance));
    cRecordingLighting lighting;
    for (bool flip : {false, true})
    {
        // Cleared for each pass, so that call 0 below is mesh 0 of this pass.
        lighting.mCalls.clear();
        processor.LightModel(lighting.Lighting(), flip);
        ASSERT_EQ(lighting.mCalls.size(), 2u);
        const auto& call = lighting.mCalls[0];
        EXPECT_EQ(call.count, 6);
        EXPECT_EQ(call.normalStride, 12);
        EXPECT_EQ(call.outStride, 24);
        // The output starts at the colour of vertex 0, 12 bytes in, and advances 24 bytes each
        // time: the light writes straight into the mesh's own vertices.
        EXPECT_EQ(call.out, instance->Mesh(0).mpVertexArray->GetData() + 12);
        // Element i is row i / 3, column i % 3. Flipping negates all nine elements, which turns
        // each normal to face the opposite way.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(call.rotation.m[i / 3][i % 3], (flip ? -1 : 1) * transform.rotation.m[i / 3][i % 3]);
        // The normal (0, 0, 1) of vertex 1 turned a quarter about y is (1, 0, 0).
        const cConverted lit = VertexOf(*instance->Mesh(0).mpVertexArray, 1);
        // Red is 100 + 100 * 1 = 200, or 100 - 100 = 0 when flipped. Blue hangs on a cosine that
        // is near zero but not exactly zero in floats, so the cast may yield 99 or 100; it is not
        // compared.
        EXPECT_EQ(lit.rgba[0], flip ? 0 : 200);
        EXPECT_EQ(lit.rgba[1], 100);
        EXPECT_EQ(lit.rgba[3], 7);
    }
    EXPECT_TRUE(instance->Material(0).mRenderFlags & cQ3DMaterial::kCullBackFaces);
    EXPECT_FALSE(instance->Material(1).mRenderFlags & cQ3DMaterial::kCullBackFaces);

    processor.ReleaseModel();
    lighting.mCalls.clear();
    processor.LightModel(lighting.Lighting(), false);
    EXPECT_TRUE(lighting.mCalls.empty()) << "no model, no light";
}

TEST(ModelProcessor, SortsMeshesByTheirCentresAlongADirectionLargestFirst)
{
    // By their boxes the centres lie at x = 0.5, 4.5, 0.5 and -2.5. Along +x that puts mesh 1
    // first and mesh 3 last.
    auto instance = Instance({Triangle(0), Triangle(4), Triangle(0), Triangle(-3)});
    cQ3DModelProcessor processor;
    ASSERT_TRUE(processor.SetModel(instance));
    processor.SortMeshes({1, 0, 0});
    EXPECT_EQ(processor.GetMeshOrder(), (std::vector<uint32>{1, 2, 0, 3}))
        << "equal centres: the later first";
    // Along -x the values change sign and the ends swap, but mesh 2 still precedes mesh 0: ties go
    // by mesh index and are not the reverse of the previous order.
    processor.SortMeshes({-1, 0, 0});
    EXPECT_EQ(processor.GetMeshOrder(), (std::vector<uint32>{3, 2, 0, 1}));
}
} // namespace
