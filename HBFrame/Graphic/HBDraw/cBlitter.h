#pragma once
#include "HBFrame/Graphic/HBDraw/cBltInfo.h"
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"

namespace nHBDrawSoftRender
{
// The rectangle copy of one blitter member: width x height pixels (both at
// least 1), each converted from the source format to the destination format;
// a keyed member leaves the destination where the source matches the key.
using tBltRect = void (*)(unsigned int width, unsigned int height, cHBBufferSurfaceDesc destination,
                          cHBBufferSurfaceDesc source, cBltInfo info);

// One member per destination format, source format and colour-key setting.
template <class tDestinationFormat, class tSourceFormat, bool kKeyed> class cBlitter
{
public:
    static void BltRect(unsigned int width, unsigned int height, cHBBufferSurfaceDesc destination,
                        cHBBufferSurfaceDesc source, cBltInfo info);
};
} // namespace nHBDrawSoftRender
