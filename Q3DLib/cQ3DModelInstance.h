#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMeshAndMaterial.h"
#include "Q3DLib/cQ3DModelInstanceCommon.h"
#include "Q3DLib/cQ3DTransform.h"

// A model instance that holds one frame of a model resource: its own copy of
// the frame's meshes and materials (sharing the model's arrays and textures),
// a transform into the world and the model's bounds, cached.
class cQ3DModelInstance : public cQ3DMeshAndMaterial, public cQ3DModelInstanceCommon<uint16>
{
public:
    cQ3DModelInstance() = default;

    // Counts by hand: its identity and count build on its base cQ3DMeshAndMaterial.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    ~cQ3DModelInstance() override = default;

    // The model's bounds, asked for once; the empty box without a model.
    void GetBounds(cQ3DBoundingBox& out) override;
    void GetWorldBounds(cQ3DBoundingBox& out) override;
    void GetTransform(cQ3DTransform& out) const override;
    void SetTransform(const cQ3DTransform& transform) override;
    bool Pick(cVQMPickContext* context) override;
    int32 Draw(cIQ3DModelRenderer* context, bool highlight) override;
    // The driver texture of the first material's first stage, or 0.
    uint32 GetSortValue(uint32& out) const override;
    cIQ3DResModel* GetResModel() const override;

    // Holds the model, and sets the draw class and attributes its first
    // material asks for; the meshes and materials must be filled already.
    void SetModelResource(cIQ3DResModel* model);
    // Refills the cached bounds from the model; false without one.
    bool RecalculateBounds();

protected:
    // For instances that reshape their own meshes.
    void SetBounds(const cQ3DBoundingBox& bounds)
    {
        mModelBounds = bounds;
        mBoundsStale = false;
    }

    uint16 mCurrentFrame = 0;
    cQ3DTransform mTransform;

private:
    void ApplyFirstMaterial();

    // Released first on destruction; the bases then release the owner, then
    // the meshes and materials.
    cJXAutoRefCount<cIQ3DResModel> mpResModel;
    cQ3DBoundingBox mModelBounds = cQ3DBoundingBox::Empty();
    bool mBoundsStale = true;
};
