#pragma once
#include "HBFrame/Graphic/HBDraw/cGradientInfo.h"
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngine.h"
#include "HBFrame/Graphic/HBDraw/cISpanRender.h"
#include "HBFrame/Graphic/HBDraw/cJXSpanList.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

#include <memory>
#include <vector>

class cIHBBuffer;

// The software engine: draws spans straight into the memory of a pixel
// buffer, which stays locked for the engine's life, through the span
// renderer of the buffer's colour type; with antialiasing on it also fills
// triangles, quads and polygons by 8 x 8 supersampling. Everything else goes
// back to the draw context to be rasterised.
class cHBDrawContextRenderToBuffer : public cJXCountedInterface<cIHBDrawContextEngine>
{
public:
    cHBDrawContextRenderToBuffer() = default;
    cHBDrawContextRenderToBuffer(const cHBDrawContextRenderToBuffer&) = delete;
    cHBDrawContextRenderToBuffer& operator=(const cHBDrawContextRenderToBuffer&) = delete;
    ~cHBDrawContextRenderToBuffer() override;

    bool Init(cIHBUnknown* target) override;
    void Shutdown() override;
    void GetCanvasArea(cJXRect& area) override;
    void SetClipRect(const cJXRect& clip) override { mClipRect = clip; }
    void SetColorTable(int32 first, int32 count, const uint32* argb) override;
    void SetAlphaBlend(int32 alpha) override { mbAlphaBlend = alpha > 0; }
    void SetBltModulate(bool modulate) override { mbBltModulate = modulate; }
    void SetAntialiasing(bool antialiasing) override { mbAntialiasing = antialiasing; }
    // Spans have no thickness.
    void SetLineThickness(float) override {}
    void SetGradientTransform(const float matrix[][4], float referenceX, float referenceY) override;
    bool SetBltSource(cIHBUnknown* source, float x, float y, float scaleX, float scaleY,
                      cJXRect& outRect) override;
    void ClearBltTiling() override { mbTiling = false; }
    void SetBltTiling(const cJXRect& sourceRect) override;
    void Flush() override {}
    void Suspend() override;
    void Resume() override;
    bool LockTarget(cHBBufferSurfaceDesc& desc, bool write) override;
    // The target stays locked for the engine's whole life.
    void UnlockTarget() override {}
    int32 Draw(cIHBDrawContext::eDrawingOp op, const float* points, int32 count) override;
    void DrawPreclippedSpanList(const uint32* spans, int32 count) override;

private:
    static constexpr int kColorCount = 4;

    void DrawBltSpans(const uint32* spans, int32 count);
    bool PrepareBltSource(const cHBBufferSurfaceDesc& image, nHBDrawSoftRender::cBltInfo& info,
                          cHBBufferSurfaceDesc& source, uint32& operation) const;
    // The spans cut to a rectangle: the list itself when every span lies
    // inside, else a cut copy; count receives the new count.
    const uint32* CutSpans(const uint32* spans, int32& count, const cJXRect& rect);
    void FillAntialiasedPolygon(const float* points, int32 count);
    void AccumulateCoverage(const cJXSpanList::cSpan& span, int32 firstColumn, int32 endColumn);
    void WriteCoverageRow(int32 row, int32 firstColumn, int32 endColumn);
    cJXRect TargetArea() const { return {0, 0, mTargetDesc.width, mTargetDesc.height}; }

    cJXAutoRefCount<cIHBBuffer> mpTarget;
    cJXRect mClipRect;
    cJXAutoRefCount<cIHBBuffer> mpBltSource;
    // Whole destination pixels for an unscaled source.
    int32 mBltOffsetX = 0;
    int32 mBltOffsetY = 0;
    // 16.16: the source position of destination pixel 0's centre and the
    // source pixels per destination pixel of a scaled source.
    int32 mStretchStartX = 0;
    int32 mStretchStartY = 0;
    int32 mInverseScaleX = 0x10000;
    int32 mInverseScaleY = 0x10000;
    bool mbStretch = false;
    bool mbAlphaBlend = false;
    bool mbBltModulate = false;
    bool mbAntialiasing = false;
    nHBDrawSoftRender::cGradientInfo mGradient;
    bool mbGradientActive = false;
    bool mbTargetLocked = false;
    cHBBufferSurfaceDesc mTargetDesc;
    cJXRect mTilingRect;
    bool mbTiling = false;
    // The destination area the blit source covers.
    cJXRect mBltRect;
    std::unique_ptr<nHBDrawSoftRender::cISpanRender> mpSpanRender;
    uint32 mColors[kColorCount] = {};
    uint32 mNativeColors[kColorCount] = {};
    // Reused between calls.
    std::vector<uint32> mCutSpans;
    cJXSpanList mSubSpans;
    std::vector<float> mScaledPoints;
    std::vector<uint8> mCoverage;
    std::vector<uint32> mFullSpans;
};
