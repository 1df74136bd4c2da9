#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A locked surface as the software renderers see it.
struct cHBBufferSurfaceDesc
{
    uint8* pixels = nullptr;
    // Bytes from one row to the next; negative for a surface walked bottom-up.
    int64 pitch = 0;
    int32 width = 0;
    int32 height = 0;
    int32 colorType = 0;
    int32 bytesPerPixel = 0;
};
