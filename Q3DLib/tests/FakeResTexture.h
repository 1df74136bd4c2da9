#pragma once
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"

// A texture resource whose buffer info its test fills in and owns; it is not
// counted, so the test may keep it on the stack.
class cFakeResTexture : public cIQ3DResTexture
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kIID)
            return false;
        *out = static_cast<cIQ3DResTexture*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    const cQ3DTextureBufferInfo* GetBufInfo() override { return &mInfo; }

    cQ3DTextureBufferInfo mInfo;
};
