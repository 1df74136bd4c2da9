/*
 * Stands in for a model resource with a single box, handing out placed boxes as instances and
 * building simple meshes for frame 0. Both instance counts and reference counts can be read by a
 * test.
 */
#pragma once
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/tests/Models/PlacedBoxModel.h"

// A model resource of one box whose frame 0 has the given number of
// textured triangles; every instance asked for is a new placed box.
class cBoxResModel : public cIQ3DResModel
{
public:
    explicit cBoxResModel(const cQ3DBoundingBox& box, int meshes = 1) : mBox(box), mMeshCount(meshes) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIQ3DResModel::kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIQ3DResModel*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    // Counts down without deleting at 0, so whoever created the object owns its lifetime.
    uint32 Release() override { return --mRefCount; }

    const cQ3DAnimInfo* GetAnimInfo() override { return nullptr; }
    bool GetModelInstance(uint32, cIQ3DModelInstance** out) override
    {
        // The instance is handed over with one reference already taken, which the caller must
        // release.
        ++mInstancesMade;
        *out = new cPlacedBoxModel(mBox, cIQ3DModelInstance::kPropertyDrawClassOrdinary);
        (*out)->AddRef();
        return true;
    }
    bool GetModelInstance(uint32, cIQ3DModelInstanceAnimated**) override { return false; }
    bool GetMeshAndMaterial(uint32, cIQ3DMeshAndMaterial**) override { return false; }
    void GetModelBounds(cQ3DBoundingBox& box) override { box = mBox; }
    // Adds to the lists in data without emptying them, one material per mesh at matching
    // positions. Any other frame returns false and leaves data untouched.
    bool GetModelFrame(uint32 frame, cQ3DModelData* data) override
    {
        if (frame != 0)
            return false;
        // Static, so the IDs outlive the bindings that are given a pointer to them.
        static const uint32 kTextureIDs[] = {7};
        for (int i = 0; i < mMeshCount; ++i)
        {
            cQ3DMesh mesh;
            mesh.mpVertexArray = new cQ3DVertexArray;
            mesh.mpVertexArray->SetFormat(kGDVertexFormatV3F_T2F);
            // Three vertices make one triangle per mesh.
            mesh.mpVertexArray->SetCount(3);
            data->mMeshes.push_back(mesh);
            cQ3DMaterial material;
            material.mTextureCount = 1;
            material.mStages[0].mpBinding = new cQ3DTextureBinding(kTextureIDs, 1, nullptr);
            data->mMaterials.push_back(material);
        }
        return true;
    }

    cQ3DBoundingBox mBox;
    int mMeshCount;
    uint32 mRefCount = 0;
    int mInstancesMade = 0;
};
