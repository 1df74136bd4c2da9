// Arbitrary bytes as a model record through the model factory. A model that
// loads hands out every frame; each mesh's groups lie inside their index
// block (or vertex block), the triangle walk reaches only vertices the block
// holds, and every frame's bounds lie within the model's. Each frame is then
// made an instance and picked by a ray, and its first frame is cut into
// pieces as a bursting model cuts it, finely and coarsely: the pieces stay
// within the most a system keeps.
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/VQMPickTypes.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DResModel.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DTriangleIterator.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQMEffects/cVQMGeometrySourcedParticlesEffect.h"
#include "VQMEffects/cVQMParticlesDescription.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>

namespace fuzz_model3d
{
namespace
{
constexpr uint32 kKnownTextureID = 1;
constexpr uint32 kModelGroup = 2;
constexpr uint32 kKnownByKey = 3;

// The services a model reads and binds with, for the whole run; the binding
// service is answered.
cFakeTextureBindingFactory& StartServices()
{
    static TestFramework* running = new TestFramework;
    static cFakeTextureBindingFactory* bindings = []
    {
        auto* fake = new cFakeTextureBindingFactory;
        fake->KnowByID(kKnownTextureID);
        fake->KnowByKey(kModelGroup, kKnownByKey);
        fake->KnowByID(cQ3DResModel::kFallbackTextureID);
        FuzzRequire(running->Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager)) &&
                    running->Start(fake));
        return fake;
    }();
    return *bindings;
}

bool Contains(const cQ3DBoundingBox& outer, const cQ3DBoundingBox& inner)
{
    for (int axis = 0; axis < 3; ++axis)
        if (inner.minimum[axis] < outer.minimum[axis] || inner.maximum[axis] > outer.maximum[axis])
            return false;
    return true;
}

// Walks every group of the mesh as triangles: each lies inside its index
// block (or vertex block) and reaches only vertices the block holds, so the
// walk gives every triangle it counts.
float WalkTriangles(const cQ3DMesh& mesh)
{
    const std::vector<cQ3DPrimitiveData>& groups = mesh.mpPrimitiveArray->mGroups;
    const uint64 entries =
        mesh.mpIndexArray ? mesh.mpIndexArray->mIndices.size() : mesh.mpVertexArray->GetCount();
    float sum = 0;
    for (uint32 g = 0; g < groups.size(); ++g)
    {
        FuzzRequire(uint32(groups[g].mType) <= 7 && uint64(groups[g].mFirst) + groups[g].mCount <= entries);
        cQ3DTriangleIterator walk;
        FuzzRequire(walk.Init(mesh, g));
        cQ3DVector3 points[3];
        uint32 walked = 0;
        for (; walk.GetNextTrianglePoints(points); ++walked)
            sum += points[0].x + points[1].y + points[2].z;
        FuzzRequire(walked == walk.GetTriangleCount());
    }
    return sum;
}

void HandOutEveryFrame(cQ3DResModel& model)
{
    cQ3DBoundingBox bounds;
    model.GetModelBounds(bounds);
    const cQ3DAnimInfo& info = *model.GetAnimInfo();
    FuzzRequire(info.mMeshCount == model.GetContents().mMeshes.size());
    for (uint32 frame = 0; frame < info.mFrameCount; ++frame)
    {
        cQ3DModelData data;
        FuzzRequire(model.GetModelFrame(frame, &data) && data.mMeshes.size() == info.mMeshCount);
        for (size_t c = 0; c < data.mMeshes.size(); ++c)
        {
            const cQ3DBoundingBox& block = data.mMeshes[c].mpVertexArray->GetBounds();
            FuzzRequire(block.IsEmpty() || Contains(bounds, block));
            FuzzRequire(data.mMaterials[c].mTextureCount <= 2);
            WalkTriangles(data.mMeshes[c]);
        }
    }
    cQ3DModelData past;
    FuzzRequire(!model.GetModelFrame(info.mFrameCount, &past));
}

// Each frame as an instance, turned and moved, picked by a ray straight down
// through the middle of its world bounds.
void PickEveryFrame(cQ3DResModel& model)
{
    for (uint32 frame = 0; frame < model.GetAnimInfo()->mFrameCount; ++frame)
    {
        cJXAutoRefCount<cIQ3DModelInstance> instance;
        FuzzRequire(
            model.GetModelInstance(frame, reinterpret_cast<cIQ3DModelInstance**>(instance.AsPPVoidParam())));
        cQ3DTransform turned;
        turned.Rotate(cQ3DVector3{0, 1, 0}, 0.5f);
        instance->SetTransform(turned);
        cQ3DBoundingBox bounds;
        instance->GetWorldBounds(bounds);
        cVQMPickContext pick;
        if (!bounds.IsEmpty())
        {
            pick.mOrigin[0] = (bounds.minimum.x + bounds.maximum.x) / 2;
            pick.mOrigin[1] = bounds.maximum.y + 1;
            pick.mOrigin[2] = (bounds.minimum.z + bounds.maximum.z) / 2;
        }
        pick.mDirection[1] = -1;
        instance->Pick(&pick);
    }
}
void DiceFirstFrame(cQ3DResModel& model)
{
    cJXAutoRefCount<cIQ3DMeshAndMaterial> meshes;
    if (!model.GetMeshAndMaterial(0, reinterpret_cast<cIQ3DMeshAndMaterial**>(meshes.AsPPVoidParam())))
        return;
    for (const float dice : {1.0f, 0.01f})
    {
        cJXAutoRefCount<cVQMParticlesDescription> description(new cVQMParticlesDescription());
        description->mFlags3 = cVQMParticlesDescription::kParticleModel;
        description->mDiceSize = dice;
        cJXAutoRefCount<cVQMGeometrySourcedParticlesEffect> burst(new cVQMGeometrySourcedParticlesEffect());
        burst->SetDescription(description);
        burst->SetGeometrySource(meshes);
        burst->CreateParticlesFromModelTriangles();
        FuzzRequire(burst->LiveCount() >= 0 &&
                    uint32(burst->LiveCount()) <= cVQMGeometrySourcedParticlesEffect::kMaxParticlesTarget &&
                    burst->QuadTris().size() == size_t(burst->LiveCount()));
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // Only this input's requests are kept.
    StartServices().mRequests.clear();
    cQ3DResModelFactory factory;
    factory.AddRef();
    cJXAutoRefCount<cIHBPersistResource> resource;
    FuzzRequire(
        factory.CreateInstance(cIQ3DResModel::kType, cIHBPersistResource::kIID, resource.AsPPVoidParam()));
    resource->SetKey({cIQ3DResModel::kType, kModelGroup, 1});
    cJXAutoRefCount<cMemoryRecord> record(
        new cMemoryRecord(resource->GetKey(), nullptr, std::vector<uint8>(data, data + size)));
    if (!factory.SerialRead(*resource, *record))
        return 0;
    cQ3DResModel& model = *dynamic_cast<cQ3DResModel*>(resource.operator->());
    HandOutEveryFrame(model);
    PickEveryFrame(model);
    DiceFirstFrame(model);
    return 0;
}
} // namespace fuzz_model3d

QM_FUZZ_ENTRY(model3d)
