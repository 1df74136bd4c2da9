#pragma once
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DAnimInfo.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelData.h"

#include <vector>

// A model of a given number of frames, one mesh each, whose material copies
// carry the frame number as their first texture ID; it keeps the frames it
// was asked for.
class cFramedResModel : public cIQ3DResModel
{
public:
    cFramedResModel(uint16 frames, uint16 framesPerSecond)
    {
        mInfo.mFrameCount = frames;
        mInfo.mFrameRate = framesPerSecond;
    }
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    ~cFramedResModel() override = default;

    const cQ3DAnimInfo* GetAnimInfo() override { return &mInfo; }
    bool GetModelInstance(uint32, cIQ3DModelInstance**) override { return false; }
    bool GetModelInstance(uint32, cIQ3DModelInstanceAnimated**) override { return false; }
    bool GetMeshAndMaterial(uint32, cIQ3DMeshAndMaterial**) override { return false; }
    void GetModelBounds(cQ3DBoundingBox& box) override { box = {{0, 0, 0}, {1, 1, 1}}; }
    bool GetModelFrame(uint32 frame, cQ3DModelData* data) override
    {
        mAsked.push_back(frame);
        if (frame >= mInfo.mFrameCount)
            return false;
        data->mMeshes.resize(1);
        data->mMaterials.assign(1, mMaterial);
        data->mMaterials[0].mStages[0].mTextureID = frame;
        return true;
    }

    // The frame whose material the data holds.
    static uint32 FrameOf(const cQ3DModelData& data) { return data.mMaterials[0].mStages[0].mTextureID; }

    uint32 mRefCount = 0;
    cQ3DAnimInfo mInfo;
    cQ3DMaterial mMaterial;
    std::vector<uint32> mAsked;
};
