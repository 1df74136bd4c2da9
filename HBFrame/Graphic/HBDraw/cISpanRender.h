#pragma once
#include "HBFrame/Graphic/HBDraw/cBltInfo.h"
#include "HBFrame/Graphic/HBDraw/cGradientInfo.h"
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"

namespace nHBDrawSoftRender
{
// Writes span lists into a locked surface of one destination format. A span
// is two words, row << 16 | first pixel and row << 16 | end pixel.
class cISpanRender
{
public:
    virtual ~cISpanRender() = default;
    virtual void RenderSolid(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                             unsigned int nativeColor) = 0;
    virtual void RenderGradient(const unsigned int* spans, unsigned int count,
                                cHBBufferSurfaceDesc& destination, const cGradientInfo& gradient) = 0;
    virtual void RenderAlpha(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                             unsigned int nativeColor, unsigned int argbColor) = 0;
    virtual void RenderAlphaGradient(const unsigned int* spans, unsigned int count,
                                     cHBBufferSurfaceDesc& destination, const cGradientInfo& gradient) = 0;
    virtual void RenderBlt(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                           cHBBufferSurfaceDesc& source, const cBltInfo& info, unsigned int operation) = 0;
};
} // namespace nHBDrawSoftRender
