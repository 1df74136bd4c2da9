#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"

// What every model instance keeps for its holders: the owner, a word of
// custom data, the properties word (stored as tProperties) and the draw
// attributes.
template <class tProperties> class cQ3DModelInstanceCommon : public virtual cIQ3DModelInstance
{
public:
    cIHBUnknown* GetOwner() const override { return mpOwner; }
    void SetOwner(cIHBUnknown* owner) override { mpOwner = owner; }
    void* GetCustomData() const override { return mpCustomData; }
    void SetCustomData(void* data) override { mpCustomData = data; }
    int GetProperties() const override { return mProperties; }
    void SetProperties(int properties) override { mProperties = tProperties(properties); }
    VQMDrawAttributes GetDrawAttributes() const override { return mDrawAttributes; }
    void SetDrawAttributes(const VQMDrawAttributes& attributes) override { mDrawAttributes = attributes; }

protected:
    ~cQ3DModelInstanceCommon() override = default;

    cJXAutoRefCount<cIHBUnknown> mpOwner;
    void* mpCustomData = nullptr;
    tProperties mProperties = kPropertyDrawClassOrdinary;
    VQMDrawAttributes mDrawAttributes;
};
