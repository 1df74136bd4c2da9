#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Direct writing into the driver's vertex buffers: GetVertices, write,
// optionally ContinueVertices, ReleaseVertices, then draw. A separate object
// with its own count.
class cIHBGDriverVertexBufferExtension : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x09CD86F9;

    virtual uint32 GetVertexBufferName(eGDVertexFormat format) = 0;
    virtual eGDVertexFormat VertexBufferType(uint32 buffer) = 0;
    virtual uint32 MaxVertices(uint32 buffer) = 0;
    virtual void* GetVertices(uint32 buffer, uint32 count) = 0;
    virtual void* ContinueVertices(uint32 buffer, uint32 count) = 0;
    virtual void ReleaseVertices(uint32 buffer) = 0;
    virtual void DrawPrims(uint32 buffer, eGDPrimType kind, void* ignored, uint32 ignoredCount) = 0;
    virtual void DrawPrimsIndexed(uint32 buffer, eGDPrimType kind, uint32 indexCount, uint16* indices,
                                  void* ignored, uint32 ignoredCount) = 0;
    virtual void Reset() = 0;
};
