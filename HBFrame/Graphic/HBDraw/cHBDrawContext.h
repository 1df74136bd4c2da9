#pragma once
#include "HBFrame/Graphic/HBDraw/DrawTessellation.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawRasterizer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngine.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

#include <vector>

class cIHBBuffer;

// The draw context: origin, clip and drawing state with their stacks, four
// colours, and the geometry that breaks shapes into what the engine of the
// attached target draws (the software engine only spans, a hardware engine
// only triangles and rectangles).
class cHBDrawContext : public cJXCountedInterface<cIHBDrawContext>
{
public:
    static constexpr uint32 kCLSID = 0x0AE6320E;

    struct cTransform
    {
        float originX = 0;
        float originY = 0;
        // Absolute: the origin is not applied to it.
        cJXRect clip;
    };

    struct cState
    {
        bool antialiasing = false;
        bool bltModulate = false;
        int32 alphaBlend = 0;
        float lineThickness = 1.0f;
        int32 roundedLineThickness = 1;
    };

    cHBDrawContext() = default;
    cHBDrawContext(const cHBDrawContext&) = delete;
    cHBDrawContext& operator=(const cHBDrawContext&) = delete;
    ~cHBDrawContext() override;

    void PushTransform() override { mTransformStack.push_back(mTransform); }
    void ClipReset() override;
    void Clip(const cJXRect& rect) override;
    void ClipAbsolute(const cJXRect& rect) override;
    void Offset(const cJXPoint& delta) override;
    void OffsetAbsolute(const cJXPoint& origin) override;
    void PopTransform() override;
    void PushState() override { mStateStack.push_back(mState); }
    void PopState() override;
    cJXRect GetCanvasArea() const override { return mCanvasArea; }
    cJXRect GetClipRect() const override { return mTransform.clip; }
    cJXPoint GetOrigin() const override;
    int32 GetTransformStackDepth() const override { return int32(mTransformStack.size()); }
    bool IsTargetAttached() const override { return mpTarget != nullptr; }
    void SetTarget(cIHBBuffer* target) override;
    cIHBDrawContextEngine* GetEngine() override { return mpEngine; }
    void ResetToDefaultState() override;
    void SetColor(uint32 argb) override { SetColor(0, argb); }
    void SetColor(uint32 index, uint32 argb) override;
    void SetAlphaBlend(int32 alpha) override;
    void SetBltModulate(bool modulate) override;
    void SetAntialiasing(bool antialiasing) override;
    void SetLineThickness(float thickness) override;
    void ClearGradient() override;
    void SetGradientTransform(const float matrix[][4], float referenceX, float referenceY) override;
    void ClearBlt() override;
    void SetBlt(cIHBUnknown* source, float x, float y, float scaleX, float scaleY) override;
    void ClearBltTiling() override;
    void SetBltTiling(const cJXRect& sourceRect) override;
    void Clear() override;
    void Point(int32 x, int32 y) override;
    void Line(int32 x0, int32 y0, int32 x1, int32 y1) override;
    void Fill(const cJXRect& rect) override;
    void Ellipse(int32 x0, int32 y0, int32 x1, int32 y1) override { FillEllipse(x0, y0, x1, y1); }
    void FillEllipse(int32 x0, int32 y0, int32 x1, int32 y1) override;
    void Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destRect) override;
    void BltTiled(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destRect, int32 offsetX,
                  int32 offsetY) override;
    void Flush() override;
    bool IsSuspended() const override { return mSuspendCount > 0; }
    void Suspend() override;
    void Resume() override;
    void Draw(eDrawingOp op, const float* points, int32 count) override;
    void DrawNoTransform(eDrawingOp op, const float* points, int32 count) override;
    bool Lock(cHBBufferSurfaceDesc& desc, bool write) override;
    void Unlock() override;

private:
    static constexpr int kColorCount = 4;

    void AttachEngine();
    void RecomputeClipRect();
    // out is this level's tessellation buffer.
    void Dispatch(eDrawingOp op, const float* points, int32 count, std::vector<float>& out);
    void Tessellate(eDrawingOp op, const float* points, int32 count, std::vector<float>& out);
    void Rasterize(eDrawingOp op, const float* points, int32 count, std::vector<float>& out);
    void FlushSpans();
    nHBDrawTessellation::cLineStyle LineStyle() const;
    // The call's points with primitives holding a non-finite coordinate left
    // out and the rest clamped to the drawable range; the points themselves
    // when they need neither.
    const float* SanitizedPoints(eDrawingOp op, const float* points, int32& count);

    uint32 mColorTable[kColorCount] = {};
    cJXAutoRefCount<cIHBBuffer> mpTarget;
    cJXAutoRefCount<cIHBDrawContextEngine> mpEngine;
    cTransform mTransform;
    cState mState;
    cJXRect mCanvasArea;
    cJXRect mBltRect;
    bool mbBltActive = false;
    bool mbBltTiling = false;
    int32 mSuspendCount = 0;
    std::vector<cTransform> mTransformStack;
    std::vector<cState> mStateStack;
    // Working arrays, reused between calls so that steady drawing does not
    // allocate.
    std::vector<float> mPointBuffer;
    std::vector<float> mSanitizedPoints;
    std::vector<float> mTessellation[2];
    int mTessellationIndex = 0;
    int mDispatchDepth = 0;
    cHBDrawRasterizer mRasterizer;
};

// The class registry's creator: a new, detached draw context with no
// references yet.
cIHBUnknown* ZADID_CreatecHBDrawContext();
uint32 ZADID_cHBDrawContextCLSID();
