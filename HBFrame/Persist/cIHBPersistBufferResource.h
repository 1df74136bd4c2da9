#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;

// An image resource: the holder of one pixel buffer.
class cIHBPersistBufferResource : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x06F1568E;

    // Asks the buffer for the interface; false without a buffer.
    virtual bool GetBuffer(uint32 iid, void** out) = 0;
    // The buffer with a reference added, or null.
    virtual cIHBBuffer* GetBuffer() = 0;
    // References the new buffer, then lets go of the old one.
    virtual bool SetBuffer(cIHBBuffer* buffer) = 0;
};
