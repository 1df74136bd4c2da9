#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBufferColorType.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResource.h"

class cIHBBuffer;

// An image resource (type 0x856DDBAC): one pixel buffer, decoded into by the
// image factory with the colour type the resource was made with.
class cHBPersistBufferResource : public cHBPersistResource
{
public:
    static constexpr uint32 kResourceType = 0x856DDBAC;

    explicit cHBPersistBufferResource(cHBBufferColorType colorType);
    ~cHBPersistBufferResource() override;

    uint32 GetType() const override { return kResourceType; }
    // The buffer with a reference added, or null.
    cIHBBuffer* GetBuffer();
    cHBBufferColorType GetColorType() const { return mColorType; }

private:
    cHBBufferColorType mColorType;
    cIHBBuffer* mpBuffer = nullptr;
};
