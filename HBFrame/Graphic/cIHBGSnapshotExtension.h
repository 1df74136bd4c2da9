#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;

// Copies the driver's colour buffer into a 32-bit pixel buffer.
class cIHBGSnapshotExtension : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE69BFE2A;

    // Creates the buffer when none is given; null when the colour buffer
    // cannot be read.
    virtual cIHBBuffer* CopyColorBuffer(int32 x, int32 y, int32 width, int32 height, cIHBBuffer* buffer) = 0;
};
