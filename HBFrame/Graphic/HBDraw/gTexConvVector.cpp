#include "HBFrame/Graphic/HBDraw/gTexConvVector.h"

nHBDrawSoftRender::tBltRect gTexConvVector[kTexConvFormats][kTexConvFormats][2] = {};

uint32 TexConvIndex(const cHBBufferColorType& type)
{
    const uint32 value = type.type;
    return value >= cHBBufferColorType::kColorType565 && value <= cHBBufferColorType::kColorType8888
               ? value - 4
               : 0;
}

nHBDrawSoftRender::tBltRect GetPixelBlitter(cHBBufferColorType& destination, cHBBufferColorType& source)
{
    return gTexConvVector[TexConvIndex(destination)][TexConvIndex(source)][0];
}

nHBDrawSoftRender::tBltRect GetPixelBlitterColorKey(cHBBufferColorType& destination,
                                                    cHBBufferColorType& source)
{
    return gTexConvVector[TexConvIndex(destination)][TexConvIndex(source)][1];
}
