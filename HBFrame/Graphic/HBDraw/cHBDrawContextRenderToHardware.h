#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngine.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <vector>

class cIHBBuffer;
struct cRectFloat32;

// The engine base for targets a 3D device draws: rectangles and triangles
// become coloured or textured quads and triangle lists, the clip becomes a
// viewport and an orthographic projection, and blit images are drawn from the
// texture fragments the device holds. Every other shape goes back to the draw
// context to be broken into those two. A concrete engine supplies the device
// through the HW operations.
class cHBDrawContextRenderToHardware : public cJXCountedInterface<cIHBDrawContextEngine>
{
public:
    // One vertex as the device takes it: z is always 0.5, the colour is
    // 0xAABBGGRR.
    struct cVertex
    {
        float x = 0;
        float y = 0;
        float z = 0.5f;
        uint32 color = 0;
        float u = 0;
        float v = 0;
    };
    static_assert(sizeof(cVertex) == 24);

    // A device texture of the blit image and how many fragments it holds.
    struct cImageTexture
    {
        uint32 texture = 0;
        uint32 fragmentCount = 0;
        int32 width = 0;
        int32 height = 0;
    };

    // A rectangle of the blit image and the same-sized rectangle inside its
    // texture. The fragments of all textures follow each other in texture
    // order.
    struct cImageFragment
    {
        cJXRect source;
        cJXRect texture;
    };

    cHBDrawContextRenderToHardware() = default;
    cHBDrawContextRenderToHardware(const cHBDrawContextRenderToHardware&) = delete;
    cHBDrawContextRenderToHardware& operator=(const cHBDrawContextRenderToHardware&) = delete;
    ~cHBDrawContextRenderToHardware() override;

    bool Init(cIHBUnknown* target) override;
    void Shutdown() override { HWShutdown(); }
    void GetCanvasArea(cJXRect& area) override;
    void SetClipRect(const cJXRect& clip) override;
    void SetColorTable(int32 first, int32 count, const uint32* argb) override;
    void SetAlphaBlend(int32 alpha) override;
    void SetBltModulate(bool modulate) override;
    void SetAntialiasing(bool antialiasing) override { mbAntialiasing = antialiasing; }
    // The device draws quads, not lines.
    void SetLineThickness(float) override {}
    void SetGradientTransform(const float matrix[][4], float referenceX, float referenceY) override;
    bool SetBltSource(cIHBUnknown* source, float x, float y, float scaleX, float scaleY,
                      cJXRect& outRect) override;
    void ClearBltTiling() override { mbTiling = false; }
    void SetBltTiling(const cJXRect& sourceRect) override;
    void Flush() override {}
    // Other code may change the device meanwhile: the next draw sets state,
    // viewport and projection again.
    void Suspend() override;
    void Resume() override {}
    // The device's pixels cannot be reached directly.
    bool LockTarget(cHBBufferSurfaceDesc&, bool) override { return false; }
    void UnlockTarget() override {}
    int32 Draw(cIHBDrawContext::eDrawingOp op, const float* points, int32 count) override;
    // This engine never asks for spans.
    void DrawPreclippedSpanList(const uint32*, int32) override {}

protected:
    // Prepares the device for the target; false when it cannot.
    virtual bool HWInit() = 0;
    virtual void HWShutdown() = 0;
    // (Re)applies blending, modulation and texturing from the fields below.
    virtual void HWUpdateState() = 0;
    // Restricts drawing to the rectangle (target pixels).
    virtual void HWSetViewport(const cJXRect& rect) = 0;
    // The projection: 4 x 4 floats, column-major.
    virtual void HWSetTransform(const float matrix[16]) = 0;
    // Prepares the blit image, or with null forgets it; false when it cannot.
    virtual bool HWSetImage(cIHBBuffer* image) = 0;
    // The current image's textures and fragments, brought up to date.
    virtual void HWGetImageFragments(std::vector<cImageTexture>& textures,
                                     std::vector<cImageFragment>& fragments) = 0;
    virtual void HWSetTexture(uint32 texture, bool filtered, bool repeat) = 0;
    virtual void HWDrawTriangleList(cVertex* vertices, int32 count) = 0;
    virtual void HWDrawQuadList(cVertex* vertices, int32 count) = 0;

    bool HasBltSource() const { return mpBltSource; }
    cIHBBuffer* BltSource() const { return mpBltSource; }
    int32 TargetHeight() const { return mTargetHeight; }
    bool IsAlphaBlend() const { return mbAlphaBlend; }
    bool IsStrongAlpha() const { return mbStrongAlpha; }
    bool IsBltModulate() const { return mbBltModulate; }

private:
    static constexpr int kColorCount = 4;

    void UpdateTransform();
    // A rectangle (left, top, right, bottom) in the blit image's pixels.
    cRectFloat32 ToSource(const float* rect) const;
    void FetchImageFragments();
    void FillRects(const float* points, int32 count);
    void FillTris(const float* points, int32 count);
    // With repeat the quads cover the whole rectangles, which the device's
    // repeat mode fills; otherwise they are cut to the fragment.
    void AddBltQuads(const cImageTexture& texture, const cImageFragment& fragment, const float* points,
                     int32 rectCount, bool repeat);
    void AddTexturedQuad(const cImageTexture& texture, const cImageFragment& fragment,
                         const cRectFloat32& piece, float offsetX, float offsetY);
    void AddTiledQuads(const cImageTexture& texture, const cImageFragment& fragment, const float* points,
                       int32 rectCount);
    void BltTriangles(const cJXRect& sourceArea, float positionX, float positionY);
    void AddQuad(float left, float top, float right, float bottom, uint32 color, float uLeft, float vTop,
                 float uRight, float vBottom);
    uint32 GradientColor(float x, float y) const;
    cJXRect TargetArea() const { return {0, 0, mTargetWidth, mTargetHeight}; }

    cJXAutoRefCount<cIHBBuffer> mpTarget;
    int32 mTargetWidth = 0;
    int32 mTargetHeight = 0;
    cJXRect mClipRect;
    cJXAutoRefCount<cIHBBuffer> mpBltSource;
    // Destination pixels of the image's pixel (0, 0).
    float mBltX = 0;
    float mBltY = 0;
    float mScaleX = 1;
    float mScaleY = 1;
    bool mbStretched = false;
    bool mbBltModulate = false;
    bool mbAlphaBlend = false;
    bool mbStrongAlpha = false;
    bool mbAntialiasing = false;
    bool mbStateDirty = true;
    bool mbTransformDirty = true;
    // Source coordinates.
    cJXRect mTilingRect;
    bool mbTiling = false;
    // Per channel (blue, green, red, alpha): 8.24 levels at the origin (full
    // level does not fit 32 signed bits) and steps per 1/256 pixel.
    int64 mGradientBase[4] = {};
    int32 mGradientDX[4] = {};
    int32 mGradientDY[4] = {};
    bool mbGradient = false;
    // Reused between calls.
    std::vector<cVertex> mVertices;
    std::vector<cImageTexture> mTextures;
    std::vector<cImageFragment> mFragments;
    // Device order, 0xAABBGGRR.
    uint32 mColors[kColorCount] = {};
};
