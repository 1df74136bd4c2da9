#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceBasic.h"
#include "Q3DLib/tests/FramedResModel.h"

// A model instance that draws nothing; pieces draw it through their context.
class cUndergroundTestModel : public cQ3DModelInstanceBasic
{
public:
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = {}; }
    uint32 GetSortValue(uint32& out) const override { return out = 0; }
    cIQ3DResModel* GetResModel() const override { return nullptr; }
};

// A model resource whose first frame is always the same test model.
class cUndergroundTestResModel : public cFramedResModel
{
public:
    cUndergroundTestResModel() : cFramedResModel(1, 1) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIQ3DResModel::kIID)
            return false;
        *out = static_cast<cIQ3DResModel*>(this);
        AddRef();
        return true;
    }
    bool GetModelInstance(uint32 frame, cIQ3DModelInstance** out) override
    {
        if (frame != 0)
            return false;
        mInstance->AddRef();
        *out = mInstance;
        return true;
    }
    cJXAutoRefCount<cUndergroundTestModel> mInstance{new cUndergroundTestModel};
};
