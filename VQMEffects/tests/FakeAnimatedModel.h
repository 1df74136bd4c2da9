/*
 * Poses as an animated model so that an effect can be run without a real one. Setters for the
 * transform, the attributes and the frame write public fields, which a test reads back once the
 * effect has called them, while Draw does no more than count. The frame count and the box come
 * from the constructor and are answered unchanged; the remaining queries return fixed values.
 * Reference counting never frees the object, so it can be a plain member of a fixture.
 */
#pragma once
#include "Q3DLib/VQMDrawTypes.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DAnimInfo.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"

// A model of a given number of frames and box that keeps what it is told:
// its transform, attributes and frame, and how often it was drawn.
class cFakeAnimatedModel : public cIQ3DModelInstanceAnimated
{
public:
    // The frame count is kept twice, as an int for GetFrameCount and cut to 16 bits for the
    // animation info, so the two agree only for 0 to 65535 frames.
    cFakeAnimatedModel(int frames, const cQ3DBoundingBox& box) : mFrames(frames), mBox(box)
    {
        mInfo.mFrameCount = uint16(frames);
        // The looping test counts on this value: updates of 0.1 s move the animation on by one
        // frame each.
        mInfo.mFrameRate = 100;
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // The casts matter because the caller gets a void pointer and must find the base it asked
        // for behind it. An unknown id returns false, with out and the count left alone.
        if (iid == cIQ3DModelInstanceAnimated::kIID)
            *out = static_cast<cIQ3DModelInstanceAnimated*>(this);
        else if (iid == cIQ3DModelInstance::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIQ3DModelInstance*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    // Reaching zero deletes nothing; whoever declared the object owns it.
    uint32 Release() override { return --mRefCount; }

    cIHBUnknown* GetOwner() const override { return nullptr; }
    void SetOwner(cIHBUnknown*) override {}
    void* GetCustomData() const override { return nullptr; }
    void SetCustomData(void*) override {}
    void GetBounds(cQ3DBoundingBox& out) override { out = mBox; }
    // The same box as GetBounds: a transform set earlier is not applied.
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = mBox; }
    void GetTransform(cQ3DTransform& out) const override { out = mTransform; }
    void SetTransform(const cQ3DTransform& transform) override { mTransform = transform; }
    bool Pick(cVQMPickContext*) override { return false; }
    int32 Draw(cIQ3DModelRenderer*, bool) override
    {
        ++mDraws;
        return kDrawDone;
    }
    int GetProperties() const override { return 0; }
    void SetProperties(int) override {}
    VQMDrawAttributes GetDrawAttributes() const override { return mAttributes; }
    void SetDrawAttributes(const VQMDrawAttributes& attributes) override { mAttributes = attributes; }
    uint32 GetSortValue(uint32& out) const override { return out = 0; }
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    cIQ3DModelInstance* AsModelInstance() override { return this; }
    bool SetPosition(const cQ3DVector3&) override { return true; }
    void SetOrientation(const cQ3DVector3&) override {}
    bool SetOrientation(const cQ3DVector3&, const cQ3DVector3&) override { return true; }
    void ModelPointToWorldPoint(cQ3DVector3&) override {}
    void ModelPointToWorldPoint(float&, float&, float&) override {}
    void ModelVectorToWorldVector(cQ3DVector3&) override {}
    void ModelVectorToWorldVector(float&, float&, float&) override {}
    bool SetZoomAndRotation(int, int) override { return false; }
    bool SetFrameset(int) override { return false; }
    bool SetFrame(int frame) override
    {
        // Stored without a range check, so a test sees exactly the frame that was asked for, even
        // one past the end.
        mFrame = frame;
        return true;
    }
    int GetFrame() override { return mFrame; }
    int GetFrameCount() override { return mFrames; }
    int IncrementFrame() override { return 2; }
    void SetAutoFrameRate(float) override {}
    int DoAutoFrameUpdate(float) override { return 0; }
    void SetPlayMode(int) override {}
    const cQ3DAnimInfo* GetAnimInfo() override { return &mInfo; }
    bool SetOpacity(bool, float) override { return false; }
    bool SetHighlight(int) override { return false; }
    bool SetSelfIlluminated(bool) override { return false; }

    int mFrames;
    cQ3DBoundingBox mBox;
    cQ3DAnimInfo mInfo;
    cQ3DTransform mTransform;
    VQMDrawAttributes mAttributes;
    int mFrame = 0;
    int mDraws = 0;
    uint32 mRefCount = 1;
};
