// Arbitrary bytes as a model record through the model factory. A model that
// loads hands out every frame; each mesh's groups lie inside their index
// block (or vertex block), reach only vertices the block holds, and every
// frame's bounds lie within the model's.
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DResModel.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>

namespace
{
constexpr uint32 kKnownTextureID = 1;
constexpr uint32 kModelGroup = 2;
constexpr uint32 kKnownByKey = 3;

// The services a model reads and binds with, for the whole run.
void StartServices()
{
    static TestFramework* running = []
    {
        auto* framework = new TestFramework;
        cJXAutoRefCount<cFakeTextureBindingFactory> bindings(new cFakeTextureBindingFactory);
        bindings->KnowByID(kKnownTextureID);
        bindings->KnowByKey(kModelGroup, kKnownByKey);
        bindings->KnowByID(cQ3DResModel::kFallbackTextureID);
        FuzzRequire(framework->Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager)) &&
                    framework->Start(bindings));
        return framework;
    }();
    (void)running;
}

bool Contains(const cQ3DBoundingBox& outer, const cQ3DBoundingBox& inner)
{
    for (int axis = 0; axis < 3; ++axis)
        if (inner.minimum[axis] < outer.minimum[axis] || inner.maximum[axis] > outer.maximum[axis])
            return false;
    return true;
}

// Reads every vertex a group reaches, so that the sanitizers see one outside
// the block.
float TouchGroups(const cQ3DMesh& mesh)
{
    const cQ3DVertexArray& vertices = *mesh.mpVertexArray;
    float sum = 0;
    for (const cQ3DPrimitiveData& group : mesh.mpPrimitiveArray->mGroups)
    {
        FuzzRequire(uint32(group.mType) <= 7);
        const uint64 end = uint64(group.mFirst) + group.mCount;
        FuzzRequire(end <= (mesh.mpIndexArray ? mesh.mpIndexArray->mIndices.size() : vertices.GetCount()));
        for (uint64 i = group.mFirst; i < end; ++i)
        {
            const uint32 vertex = mesh.mpIndexArray ? mesh.mpIndexArray->mIndices[i] : uint32(i);
            FuzzRequire(vertex < vertices.GetCount());
            sum += vertices.GetPosition(vertex).x;
        }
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
            TouchGroups(data.mMeshes[c]);
        }
    }
    cQ3DModelData past;
    FuzzRequire(!model.GetModelFrame(info.mFrameCount, &past));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StartServices();
    cQ3DResModelFactory factory;
    factory.AddRef();
    cJXAutoRefCount<cIHBPersistResource> resource;
    FuzzRequire(
        factory.CreateInstance(cIQ3DResModel::kType, cIHBPersistResource::kIID, resource.AsPPVoidParam()));
    resource->SetKey({cIQ3DResModel::kType, kModelGroup, 1});
    cJXAutoRefCount<cMemoryRecord> record(
        new cMemoryRecord(resource->GetKey(), nullptr, std::vector<uint8>(data, data + size)));
    if (factory.SerialRead(*resource, *record))
        HandOutEveryFrame(*dynamic_cast<cQ3DResModel*>(resource.operator->()));
    return 0;
}
