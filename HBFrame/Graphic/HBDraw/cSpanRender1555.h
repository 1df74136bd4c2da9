/*
 * Declares the five ways of drawing spans on a 1555 surface: solid colour, gradient, alpha, alpha
 * gradient and copy. The methods share one calling pattern, a span array with its count plus the
 * destination, and the class adds no fields of its own.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cISpanRender.h"

namespace nHBDrawSoftRender
{
// The span renderer for 1555 (colour types 4 and 6).
class cSpanRender1555 : public cISpanRender
{
public:
    void RenderSolid(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                     unsigned int nativeColor) override;
    void RenderGradient(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                        const cGradientInfo& gradient) override;
    // A 1555 pixel has a single alpha bit, so argbColor can carry an opacity that nativeColor
    // cannot.
    void RenderAlpha(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                     unsigned int nativeColor, unsigned int argbColor) override;
    void RenderAlphaGradient(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                             const cGradientInfo& gradient) override;
    void RenderBlt(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                   cHBBufferSurfaceDesc& source, const cBltInfo& info, unsigned int operation) override;
};
} // namespace nHBDrawSoftRender
