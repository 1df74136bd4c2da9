#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBDrawContextEngine;

// The front end for 2D drawing into one target buffer. It keeps the origin,
// clip, drawing state and colours, and turns every drawing call into one of
// the drawing operations on an array of float points (target pixels, pixel
// (i, j) covering (i, j) to (i + 1, j + 1)), which its engine draws, or has
// it break up or rasterise into spans.
class cIHBDrawContext : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2AE63219;

    // The count passed with an operation is always a number of points;
    // points that do not complete a primitive are ignored.
    enum eDrawingOp : int32
    {
        kDrawPoint = 0,       // 1 point each
        kDrawLine = 1,        // start, end
        kDrawCubicBezier = 2, // start, two control points, end
        kFillRect = 3,        // left-top, right-bottom
        kDrawEllipse = 4,     // two opposite corners of the bounding box
        kFillEllipse = 5,     // two opposite corners of the bounding box
        kFillTri = 6,         // 3 points
        kFillQuad = 7,        // 4 points in order around the outline
        kFillPolygon = 8,     // all points of the call: one convex polygon
    };

    // Origin and clip. The clip is always absolute; the origin moves what
    // is drawn and the rectangles given to Clip.
    virtual void PushTransform() = 0;
    virtual void ClipReset() = 0;
    virtual void Clip(const cJXRect& rect) = 0;
    virtual void ClipAbsolute(const cJXRect& rect) = 0;
    virtual void Offset(const cJXPoint& delta) = 0;
    virtual void OffsetAbsolute(const cJXPoint& origin) = 0;
    virtual void PopTransform() = 0;

    // Antialiasing, blit modulation, alpha blend and line thickness.
    virtual void PushState() = 0;
    virtual void PopState() = 0;

    virtual cJXRect GetCanvasArea() const = 0;
    virtual cJXRect GetClipRect() const = 0;
    virtual cJXPoint GetOrigin() const = 0;
    virtual int32 GetTransformStackDepth() const = 0;
    virtual bool IsTargetAttached() const = 0;
    // Null detaches. Attaching resets the origin and clip to the target.
    virtual void SetTarget(cIHBBuffer* target) = 0;
    // No reference added; null when detached.
    virtual cIHBDrawContextEngine* GetEngine() = 0;
    virtual void ResetToDefaultState() = 0;

    // Colours are 0xAARRGGBB; entry 0 of the table of four is the drawing
    // colour.
    virtual void SetColor(uint32 argb) = 0;
    virtual void SetColor(uint32 index, uint32 argb) = 0;
    virtual void SetAlphaBlend(int32 alpha) = 0;
    virtual void SetBltModulate(bool modulate) = 0;
    virtual void SetAntialiasing(bool antialiasing) = 0;
    // Not positive (or NaN) stores 0; lines drawn aliased round it.
    virtual void SetLineThickness(float thickness) = 0;

    // While a gradient or a blit source is set, filled shapes show it in
    // place of the drawing colour.
    virtual void ClearGradient() = 0;
    virtual void SetGradientTransform(const float matrix[][4], float referenceX, float referenceY) = 0;
    virtual void ClearBlt() = 0;
    // The source's pixel (0, 0) lands at (x, y) from the origin, scaled.
    virtual void SetBlt(cIHBUnknown* source, float x, float y, float scaleX, float scaleY) = 0;
    virtual void ClearBltTiling() = 0;
    // Repeats sourceRect of the blit source over the whole plane.
    virtual void SetBltTiling(const cJXRect& sourceRect) = 0;

    // Fills the whole clip rectangle.
    virtual void Clear() = 0;
    virtual void Point(int32 x, int32 y) = 0;
    // From pixel centre to pixel centre.
    virtual void Line(int32 x0, int32 y0, int32 x1, int32 y1) = 0;
    virtual void Fill(const cJXRect& rect) = 0;
    // Both fill the ellipse inside the bounding box.
    virtual void Ellipse(int32 x0, int32 y0, int32 x1, int32 y1) = 0;
    virtual void FillEllipse(int32 x0, int32 y0, int32 x1, int32 y1) = 0;
    // Scales sourceRect onto destRect; empty rectangles draw nothing.
    virtual void Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destRect) = 0;
    // Repeats sourceRect over destRect, starting offset pixels in.
    virtual void BltTiled(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destRect,
                          int32 offsetX, int32 offsetY) = 0;
    virtual void Flush() = 0;

    // Suspension nests: the engine gives up its target at every Suspend
    // and takes it up again when the last Resume balances the first Suspend.
    virtual bool IsSuspended() const = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

    // Points are moved by the origin first.
    virtual void Draw(eDrawingOp op, const float* points, int32 count) = 0;
    virtual void DrawNoTransform(eDrawingOp op, const float* points, int32 count) = 0;

    // Direct access to the target's pixels.
    virtual bool Lock(cHBBufferSurfaceDesc& desc, bool write) = 0;
    virtual void Unlock() = 0;
};
