#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <vector>

// An opaque 32-bit image of equal frames side by side, each filled with its
// colour (0xRRGGBB).
inline cJXAutoRefCount<cIHBBuffer> MakeStrip(const std::vector<uint32>& frameColours, int32 frameW,
                                             int32 frameH)
{
    cJXAutoRefCount<cIHBBuffer> strip(new cHBBuffer);
    strip->Init(uint32(frameW) * uint32(frameColours.size()), uint32(frameH),
                cHBBufferColorType{cHBBufferColorType::kColorType8888, 32});
    for (size_t frame = 0; frame < frameColours.size(); ++frame)
    {
        const int32 left = int32(frame) * frameW;
        strip->Fill(0xFF000000 | frameColours[frame], cJXRect{left, 0, left + frameW, frameH}, nullptr);
    }
    return strip;
}
