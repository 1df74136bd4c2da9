#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBufferFactory.h"

#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

bool cHBDrawContextRenderToBufferFactory::CreateEngine(cIHBUnknown* target, cIHBDrawContextEngine** engine)
{
    cIHBBuffer* buffer = nullptr;
    if (!target || !target->QueryInterface(cIHBBuffer::kIID, reinterpret_cast<void**>(&buffer)))
        return false;
    buffer->Release();
    *engine = new cHBDrawContextRenderToBuffer;
    (*engine)->AddRef();
    return true;
}
