#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/tests/NullGraphicSystem.h"

// A graphics system without a screen: it makes memory pixel buffers and
// answers nothing else.
class cTestGraphicSystem : public cNullGraphicSystem
{
public:
    bool CreateBuffer(uint32 iid, void** out) override
    {
        cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
        return buffer->QueryInterface(iid, out);
    }
    bool CreateBuffer(cIHBBuffer** out) override
    {
        return CreateBuffer(cIHBBuffer::kIID, reinterpret_cast<void**>(out));
    }
};
