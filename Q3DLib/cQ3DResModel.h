#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Persist/cHBPersistResource.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DModelContents.h"

class cIHBPersistDBSerialRecord;
class cIQ3DTextureBindingFactory;

// A model read from a "3DMD" record. Textures named by its materials are
// bound the first time a frame is handed out and kept in the model's own
// materials, so that every later frame and instance shares the binding.
class cQ3DResModel : public cJXAddedFaces<cQ3DResModel, cHBPersistResource, cIQ3DResModel>
{
public:
    // Drawn in place of a texture that cannot be found.
    static constexpr uint32 kFallbackTextureID = 0x07F94200;

    const cQ3DAnimInfo* GetAnimInfo() override { return &mContents.mAnimInfo; }
    bool GetModelInstance(uint32 frame, cIQ3DModelInstance** out) override;
    bool GetModelInstance(uint32 frame, cIQ3DModelInstanceAnimated** out) override;
    bool GetMeshAndMaterial(uint32 frame, cIQ3DMeshAndMaterial** out) override;
    void GetModelBounds(cQ3DBoundingBox& box) override { box = mContents.mBounds; }
    bool GetModelFrame(uint32 frame, cQ3DModelData* data) override;

    // Reads the model of a resource of the given type; false leaves it empty.
    bool Read(uint32 type, cIHBPersistDBSerialRecord& record);

    const cQ3DModelContents& GetContents() const { return mContents; }

private:
    void BindTextures(cQ3DMaterial& material);
    void BindStage(cIQ3DTextureBindingFactory& bindings, cQ3DTextureStage& stage);

    cQ3DModelContents mContents;
};
