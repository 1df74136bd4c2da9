#include "HBFrame/Persist/cHBPersistBufferResource.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Persist/HBPersistCreate.h"

cHBPersistBufferResource::cHBPersistBufferResource(cHBBufferColorType colorType) : mColorType(colorType)
{
    mKey.type = kResourceType;
    cJXAutoRefCount<cIHBBuffer> buffer = HBPersistCreate<cIHBBuffer, cHBBuffer>(cHBBuffer::kCLSID);
    mpBuffer = buffer;
    if (mpBuffer != nullptr)
        mpBuffer->AddRef();
}

cHBPersistBufferResource::~cHBPersistBufferResource()
{
    if (mpBuffer != nullptr)
        mpBuffer->Release();
}

cIHBBuffer* cHBPersistBufferResource::GetBuffer()
{
    if (mpBuffer != nullptr)
        mpBuffer->AddRef();
    return mpBuffer;
}
