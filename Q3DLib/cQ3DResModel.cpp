/*
 * Keeps the contents of one model record and hands out single frames of it as model data,
 * instances or mesh sets. Read must succeed first; GetModelFrame then picks the blocks and
 * material of each mesh for a frame, and the instance getters build on it or on the animated
 * instance's own ShowModelFrame. The geometry blocks are shared with what is handed out, while
 * materials are copied after their textures are bound.
 */
#include "Q3DLib/cQ3DResModel.h"

#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Persist/HBRecordBytes.h"
#include "Q3DLib/cIQ3DMaterialManager.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DMeshAndMaterial.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DModelRecordReader.h"

#include <algorithm>

namespace
{
constexpr uint32 kTextureType = 0x7AB50E44;

using MaterialManager =
    cJXSysServPtr<cIQ3DMaterialManager, cIQ3DMaterialManager::kIID, cIQ3DMaterialManager::kServiceID>;
using TextureBindings = cJXSysServPtr<cIQ3DTextureBindingFactory, cIQ3DTextureBindingFactory::kIID,
                                      cIQ3DTextureBindingFactory::kServiceID>;
} // namespace

bool cQ3DResModel::Read(uint32 type, cIHBPersistDBSerialRecord& record)
{
    // Cleared first, so a failed read leaves an empty model and not the previous one.
    mContents = cQ3DModelContents();
    std::vector<uint8> bytes;
    if (type != cIQ3DResModel::kType || !ReadRecordBytes(record, RecordBytesLeft(record), bytes))
        return false;
    MaterialManager materials;
    // Read into a local, so that a record failing halfway leaves nothing of itself in mContents.
    cQ3DModelContents contents;
    if (!cQ3DModelRecordReader(bytes.data(), bytes.size(), materials).Read(contents))
        return false;
    mContents = std::move(contents);
    return true;
}

bool cQ3DResModel::GetModelFrame(uint32 frame, cQ3DModelData* data)
{
    if (!data || frame >= mContents.mAnimInfo.mFrameCount)
        return false;
    const size_t count = mContents.mMeshes.size();
    data->mMeshes.resize(count);
    data->mMaterials.resize(count);
    for (size_t c = 0; c < count; ++c)
    {
        // The numbers in the entry need no check here, as the reader dropped meshes with unsound
        // entries.
        const cQ3DModelFrameEntry& entry = mContents.mMeshes[c].mFrames[frame];
        cQ3DMaterial& material = *mContents.mMaterials[size_t(entry.mMaterial)];
        // Binds the stored material, not the copy, so later requests find the bindings already
        // made.
        BindTextures(material);
        data->mMaterials[c] = material;
        cQ3DMesh& mesh = data->mMeshes[c];
        mesh.mpVertexArray = mContents.mVertexBlocks[size_t(entry.mVertexBlock)];
        mesh.mpIndexArray = mContents.mIndexBlocks[size_t(entry.mIndexBlock)];
        mesh.mpPrimitiveArray = mContents.mPrimitiveBlocks[size_t(entry.mPrimitiveBlock)];
    }
    return true;
}

void cQ3DResModel::BindTextures(cQ3DMaterial& material)
{
    const auto needsBinding = [](const cQ3DTextureStage& stage)
    { return !stage.mpBinding && stage.mTextureID != 0; };
    const uint32 stages = std::min<uint32>(material.mTextureCount, cQ3DMaterial::kStageCount);
    // Spares the service lookup once the stages are bound. Without a factory the stages stay
    // unbound and the next request tries again.
    if (std::none_of(material.mStages, material.mStages + stages, needsBinding))
        return;
    TextureBindings bindings;
    if (!bindings)
        return;
    for (uint32 i = 0; i < stages; ++i)
        if (needsBinding(material.mStages[i]))
            BindStage(*bindings, material.mStages[i]);
}

void cQ3DResModel::BindStage(cIQ3DTextureBindingFactory& bindings, cQ3DTextureStage& stage)
{
    cQ3DTextureBinding* binding = nullptr;
    // Tries the texture ID alone, then the full key in this model's own group, and last the
    // fallback texture.
    if (!bindings.GetBinding(stage.mTextureID, &binding) &&
        !bindings.GetBinding(cHBPersistResourceKey(kTextureType, GetGroup(), stage.mTextureID), &binding))
    {
        bindings.GetBinding(kFallbackTextureID, &binding);
        // An ID of 0 needs no binding, so a missing texture is not searched for again, even if the
        // fallback gave none.
        stage.mTextureID = 0;
    }
    stage.mpBinding = binding;
    // The factory's reference for this caller passes to the stage.
    if (binding)
        binding->Release();
}

bool cQ3DResModel::GetModelInstance(uint32 frame, cIQ3DModelInstance** out)
{
    if (!out)
        return false;
    *out = nullptr;
    // Holds the new instance, so it is freed if the frame fails. On success the caller's reference
    // comes from QueryInterface and this one ends with the function.
    cJXAutoRefCount<cQ3DModelInstance> instance(new cQ3DModelInstance);
    if (!GetModelFrame(frame, &instance->GetModelData()))
        return false;
    instance->SetModelResource(this);
    return instance->QueryInterface(cIQ3DModelInstance::kIID, reinterpret_cast<void**>(out));
}

bool cQ3DResModel::GetModelInstance(uint32 frame, cIQ3DModelInstanceAnimated** out)
{
    if (!out)
        return false;
    *out = nullptr;
    cJXAutoRefCount<cQ3DModelInstanceAnimated> instance(new cQ3DModelInstanceAnimated);
    // The instance fetches the frame itself, so no model data is filled in here.
    if (!instance->ShowModelFrame(*this, frame))
        return false;
    return instance->QueryInterface(cIQ3DModelInstanceAnimated::kIID, reinterpret_cast<void**>(out));
}

bool cQ3DResModel::GetMeshAndMaterial(uint32 frame, cIQ3DMeshAndMaterial** out)
{
    if (!out)
        return false;
    *out = nullptr;
    cJXAutoRefCount<cQ3DMeshAndMaterial> meshes(new cQ3DMeshAndMaterial);
    // A frame out of range ends here with a null result.
    if (!GetModelFrame(frame, &meshes->GetModelData()))
        return false;
    return meshes->QueryInterface(cIQ3DMeshAndMaterial::kIID, reinterpret_cast<void**>(out));
}
