#pragma once
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceCommon.h"

// A model that is only a world box, counting its references; it draws in
// one pass and is never picked unless a test says otherwise.
class cBoxModel : public cQ3DModelInstanceCommon<int>
{
public:
    cBoxModel(const cQ3DBoundingBox& box, int properties) : mBox(box) { mProperties = properties; }

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        if (--mRefCount == 0)
        {
            delete this;
            return 0;
        }
        return mRefCount;
    }
    void GetBounds(cQ3DBoundingBox& out) override { out = mBox; }
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = mBox; }
    void GetTransform(cQ3DTransform&) const override {}
    void SetTransform(const cQ3DTransform&) override {}
    bool Pick(cVQMPickContext*) override { return false; }
    int32 Draw(cIQ3DModelRenderer*, bool) override { return kDrawDone; }
    uint32 GetSortValue(uint32& out) const override { return out = 0; }
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    cQ3DBoundingBox mBox;
    uint32 mRefCount = 0;
};
