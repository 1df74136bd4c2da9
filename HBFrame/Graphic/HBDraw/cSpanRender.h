#pragma once
#include "HBFrame/Graphic/HBDraw/RGBFormat.h"
#include "HBFrame/Graphic/HBDraw/cISpanRender.h"

namespace nHBDrawSoftRender
{
// The span renderer of one destination format. It holds no data.
template <class tDestinationFormat> class cSpanRender : public cISpanRender
{
public:
    void RenderSolid(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                     unsigned int nativeColor) override;
    void RenderGradient(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                        const cGradientInfo& gradient) override;
    void RenderAlpha(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                     unsigned int nativeColor, unsigned int argbColor) override;
    void RenderAlphaGradient(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                             const cGradientInfo& gradient) override;
    void RenderBlt(const unsigned int* spans, unsigned int count, cHBBufferSurfaceDesc& destination,
                   cHBBufferSurfaceDesc& source, const cBltInfo& info, unsigned int operation) override;
};

// The five formats drawn into: colour type 2; 5; 4 and 6; 7; 8 and 9.
using cSpanRender8 = cSpanRender<tFormatAlpha8>;
using cSpanRender565 = cSpanRender<tFormat565>;
using cSpanRender1555 = cSpanRender<tFormat1555>;
using cSpanRender4444 = cSpanRender<tFormat4444>;
using cSpanRender8888 = cSpanRender<tFormat8888>;
} // namespace nHBDrawSoftRender
