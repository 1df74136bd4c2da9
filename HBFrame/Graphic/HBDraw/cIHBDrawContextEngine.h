#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

// What a draw context draws through: bound to one target, it draws what it
// can and sends the rest back to the context to be broken into simpler
// operations or rasterised into spans.
class cIHBDrawContextEngine : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2AE78A07;

    // The answers of Draw.
    enum eDrawResult : int32
    {
        kDrawDone = 0,
        kDrawTesselate = 1,
        kDrawRasterize = 2,
    };

    // False when this engine cannot draw into the target.
    virtual bool Init(cIHBUnknown* target) = 0;
    virtual void Shutdown() = 0;
    virtual void GetCanvasArea(cJXRect& area) = 0;
    virtual void SetClipRect(const cJXRect& clip) = 0;
    // Replaces entries first .. first + count - 1 (0xAARRGGBB); entry 0 is
    // the drawing colour.
    virtual void SetColorTable(int32 first, int32 count, const uint32* argb) = 0;
    virtual void SetAlphaBlend(int32 alpha) = 0;
    virtual void SetBltModulate(bool modulate) = 0;
    virtual void SetAntialiasing(bool antialiasing) = 0;
    virtual void SetLineThickness(float thickness) = 0;
    // Three rows of four channels (blue, green, red, alpha; 1.0 is full):
    // the value at (referenceX, referenceY), the change per pixel in x and
    // in y. Null clears the gradient.
    virtual void SetGradientTransform(const float matrix[][4], float referenceX, float referenceY) = 0;
    // Null clears the source. Places the source's pixel (0, 0) at (x, y)
    // with the given scale and reports the destination area it covers.
    virtual bool SetBltSource(cIHBUnknown* source, float x, float y, float scaleX, float scaleY,
                              cJXRect& outRect) = 0;
    virtual void ClearBltTiling() = 0;
    virtual void SetBltTiling(const cJXRect& sourceRect) = 0;
    virtual void Flush() = 0;
    // Gives up the target (its lock) until Resume.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    virtual bool LockTarget(cHBBufferSurfaceDesc& desc, bool write) = 0;
    virtual void UnlockTarget() = 0;
    // One of eDrawResult.
    virtual int32 Draw(cIHBDrawContext::eDrawingOp op, const float* points, int32 count) = 0;
    // count span pairs, already clipped: row << 16 | first pixel and
    // row << 16 | end pixel.
    virtual void DrawPreclippedSpanList(const uint32* spans, int32 count) = 0;
};
