#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToHardware.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

#include <algorithm>
#include <cmath>

// A rectangle of float edges, for source coordinates of scaled images.
struct cRectFloat32
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    // Becomes a narrowed to b; true when something is left.
    bool Intersect(const cRectFloat32& a, const cJXRect& b)
    {
        left = std::max(a.left, float(b.left));
        top = std::max(a.top, float(b.top));
        right = std::min(a.right, float(b.right));
        bottom = std::min(a.bottom, float(b.bottom));
        return right > left && bottom > top;
    }
};

namespace
{
constexpr float kGradientUnit = 16711680.0f; // 255 in 16.16
constexpr uint32 kOpaqueWhite = 0xFFFFFFFF;

cJXRect Intersection(const cJXRect& a, const cJXRect& b)
{
    const cJXRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? cJXRect{} : r;
}

// 0xAARRGGBB as the device takes it, 0xAABBGGRR.
uint32 SwapRedBlue(uint32 argb)
{
    return (argb & 0xFF00FF00) | (argb >> 16 & 0xFF) | (argb & 0xFF) << 16;
}

// The tile repetitions from floor(first / side) to ceil(end / side),
// end exclusive.
struct cRepeatRange
{
    int32 first;
    int32 end;
};

cRepeatRange Repetitions(float first, float end, int32 side)
{
    return {int32(std::floor(first / float(side))), int32(std::ceil(end / float(side)))};
}
} // namespace

cHBDrawContextRenderToHardware::~cHBDrawContextRenderToHardware() = default;

bool cHBDrawContextRenderToHardware::Init(cIHBUnknown* target)
{
    mpTarget = nullptr;
    if (!target || !target->QueryInterface(cIHBBuffer::kIID, mpTarget.AsPPVoidParam()))
        return false;
    mTargetWidth = int32(mpTarget->Width());
    mTargetHeight = int32(mpTarget->Height());
    mClipRect = TargetArea();
    if (!HWInit())
    {
        mpTarget = nullptr;
        return false;
    }
    mbStateDirty = true;
    mbTransformDirty = true;
    return true;
}

void cHBDrawContextRenderToHardware::GetCanvasArea(cJXRect& area)
{
    area = mpTarget ? mpTarget->GetBufferArea() : cJXRect{};
}

void cHBDrawContextRenderToHardware::SetClipRect(const cJXRect& clip)
{
    mClipRect = Intersection(clip, TargetArea());
    mbTransformDirty = true;
}

void cHBDrawContextRenderToHardware::SetColorTable(int32 first, int32 count, const uint32* argb)
{
    for (int32 i = 0; i < count; ++i)
        if (first + i >= 0 && first + i < kColorCount)
            mColors[first + i] = SwapRedBlue(argb[i]);
}

void cHBDrawContextRenderToHardware::SetAlphaBlend(int32 alpha)
{
    mbAlphaBlend = alpha > 0;
    mbStrongAlpha = alpha > 1;
    mbStateDirty = true;
}

void cHBDrawContextRenderToHardware::SetBltModulate(bool modulate)
{
    mbBltModulate = modulate;
    mbStateDirty = true;
}

void cHBDrawContextRenderToHardware::SetGradientTransform(const float matrix[][4], float referenceX,
                                                          float referenceY)
{
    mbGradient = matrix != nullptr;
    if (!matrix)
        return;
    for (int k = 0; k < 4; ++k)
    {
        mGradientDX[k] = int32(std::floor(matrix[1][k] * kGradientUnit + 0.5f));
        mGradientDY[k] = int32(std::floor(matrix[2][k] * kGradientUnit + 0.5f));
        const double base =
            std::floor(double(matrix[0][k]) * kGradientUnit -
                       (double(mGradientDX[k]) * referenceX + double(mGradientDY[k]) * referenceY) + 0.5);
        mGradientBase[k] = int64(base) * 256 + 0x800000;
    }
}

uint32 cHBDrawContextRenderToHardware::GradientColor(float x, float y) const
{
    const int64 fixedX = int64(std::floor(x * 256 + 0.5f));
    const int64 fixedY = int64(std::floor(y * 256 + 0.5f));
    uint32 channels[4];
    for (int k = 0; k < 4; ++k)
    {
        // Far outside the reference the levels would wrap: they stop at the ends.
        const int64 level = (mGradientBase[k] + mGradientDX[k] * fixedX + mGradientDY[k] * fixedY) >> 24;
        channels[k] = uint32(std::clamp<int64>(level, 0, 255));
    }
    // Blue, green, red, alpha into device order.
    return channels[2] | channels[1] << 8 | channels[0] << 16 | channels[3] << 24;
}

bool cHBDrawContextRenderToHardware::SetBltSource(cIHBUnknown* source, float x, float y, float scaleX,
                                                  float scaleY, cJXRect& outRect)
{
    mbStateDirty = true;
    mpBltSource = nullptr;
    if (!source || !source->QueryInterface(cIHBBuffer::kIID, mpBltSource.AsPPVoidParam()) ||
        !HWSetImage(mpBltSource))
    {
        HWSetImage(nullptr);
        mpBltSource = nullptr;
        return false;
    }
    mBltX = x;
    mBltY = y;
    mScaleX = scaleX;
    mScaleY = scaleY;
    mbStretched = std::fabs(scaleX - 1) + std::fabs(scaleY - 1) > 1e-5f;

    outRect = mpBltSource->GetBufferArea();
    if (mbStretched)
    {
        const auto scaled = [](int32 edge, float scale)
        { return int32(std::ceil(float(edge) * scale - 0.5f)); };
        outRect = {scaled(outRect.left, scaleX), scaled(outRect.top, scaleY), scaled(outRect.right, scaleX),
                   scaled(outRect.bottom, scaleY)};
    }
    outRect.left += int32(x);
    outRect.right += int32(x);
    outRect.top += int32(y);
    outRect.bottom += int32(y);
    return true;
}

void cHBDrawContextRenderToHardware::SetBltTiling(const cJXRect& sourceRect)
{
    mTilingRect = sourceRect;
    mbTiling = true;
}

void cHBDrawContextRenderToHardware::Suspend()
{
    mbStateDirty = true;
    mbTransformDirty = true;
}

int32 cHBDrawContextRenderToHardware::Draw(cIHBDrawContext::eDrawingOp op, const float* points, int32 count)
{
    if (op != cIHBDrawContext::kFillRect && op != cIHBDrawContext::kFillTri)
        return kDrawTesselate;
    if (mbStateDirty)
    {
        HWUpdateState();
        mbStateDirty = false;
    }
    if (mbTransformDirty)
        UpdateTransform();
    if (op == cIHBDrawContext::kFillRect)
        FillRects(points, count / 2);
    else
        FillTris(points, count - count % 3);
    return kDrawDone;
}

void cHBDrawContextRenderToHardware::UpdateTransform()
{
    mbTransformDirty = false;
    float matrix[16] = {};
    matrix[14] = 0.5f;
    matrix[15] = 1.0f;
    if (mClipRect.IsEmpty())
    {
        // Nothing is visible.
        HWSetTransform(matrix);
        return;
    }
    // Target pixels onto the clip's viewport, y downwards.
    matrix[0] = 2.0f / float(mClipRect.Width());
    matrix[5] = -2.0f / float(mClipRect.Height());
    matrix[12] = -1.0f - float(mClipRect.left) * matrix[0];
    matrix[13] = 1.0f - float(mClipRect.top) * matrix[5];
    HWSetViewport(mClipRect);
    HWSetTransform(matrix);
}

void cHBDrawContextRenderToHardware::AddQuad(float left, float top, float right, float bottom, uint32 color,
                                             float uLeft, float vTop, float uRight, float vBottom)
{
    mVertices.push_back({left, top, 0.5f, color, uLeft, vTop});
    mVertices.push_back({left, bottom, 0.5f, color, uLeft, vBottom});
    mVertices.push_back({right, bottom, 0.5f, color, uRight, vBottom});
    mVertices.push_back({right, top, 0.5f, color, uRight, vTop});
}

void cHBDrawContextRenderToHardware::FetchImageFragments()
{
    mTextures.clear();
    mFragments.clear();
    HWGetImageFragments(mTextures, mFragments);
}

void cHBDrawContextRenderToHardware::FillRects(const float* points, int32 rectCount)
{
    mVertices.clear();
    if (!mpBltSource)
    {
        for (int32 i = 0; i < rectCount; ++i)
        {
            const float* p = points + 4 * i;
            AddQuad(p[0], p[1], p[2], p[3], mColors[0], 0, 0, 0, 0);
        }
        if (!mVertices.empty())
            HWDrawQuadList(mVertices.data(), int32(mVertices.size()));
        return;
    }

    FetchImageFragments();
    size_t fragment = 0;
    for (const cImageTexture& texture : mTextures)
    {
        HWSetTexture(texture.texture, mbStretched, false);
        mVertices.clear();
        for (uint32 f = 0; f < texture.fragmentCount && fragment < mFragments.size(); ++f, ++fragment)
        {
            const cImageFragment& piece = mFragments[fragment];
            // Repeat mode tiles the texture as a whole: only a fragment that
            // fills its texture can be repeated by the device.
            const bool wholeTexture = piece.texture == cJXRect{0, 0, texture.width, texture.height};
            if (mbTiling && piece.source == mTilingRect && wholeTexture)
            {
                HWSetTexture(texture.texture, mbStretched, true);
                AddBltQuads(texture, piece, points, rectCount, true);
            }
            else if (mbTiling)
                AddTiledQuads(texture, piece, points, rectCount);
            else
                AddBltQuads(texture, piece, points, rectCount, false);
        }
        if (!mVertices.empty())
            HWDrawQuadList(mVertices.data(), int32(mVertices.size()));
    }
}

cRectFloat32 cHBDrawContextRenderToHardware::ToSource(const float* rect) const
{
    return {(rect[0] - mBltX) / mScaleX, (rect[1] - mBltY) / mScaleY, (rect[2] - mBltX) / mScaleX,
            (rect[3] - mBltY) / mScaleY};
}

void cHBDrawContextRenderToHardware::AddTexturedQuad(const cImageTexture& texture,
                                                     const cImageFragment& fragment,
                                                     const cRectFloat32& piece, float offsetX, float offsetY)
{
    const float uOffset = float(fragment.texture.left - fragment.source.left);
    const float vOffset = float(fragment.texture.top - fragment.source.top);
    const float width = float(texture.width);
    const float height = float(texture.height);
    AddQuad(piece.left * mScaleX + offsetX, piece.top * mScaleY + offsetY, piece.right * mScaleX + offsetX,
            piece.bottom * mScaleY + offsetY, mColors[0], (uOffset + piece.left) / width,
            (vOffset + piece.top) / height, (uOffset + piece.right) / width,
            (vOffset + piece.bottom) / height);
}

void cHBDrawContextRenderToHardware::AddBltQuads(const cImageTexture& texture, const cImageFragment& fragment,
                                                 const float* points, int32 rectCount, bool repeat)
{
    for (int32 i = 0; i < rectCount; ++i)
    {
        const cRectFloat32 source = ToSource(points + 4 * i);
        cRectFloat32 piece = source;
        if (repeat || piece.Intersect(source, fragment.source))
            AddTexturedQuad(texture, fragment, piece, mBltX, mBltY);
    }
}

void cHBDrawContextRenderToHardware::AddTiledQuads(const cImageTexture& texture,
                                                   const cImageFragment& fragment, const float* points,
                                                   int32 rectCount)
{
    const int32 tileWidth = mTilingRect.Width();
    const int32 tileHeight = mTilingRect.Height();
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    for (int32 i = 0; i < rectCount; ++i)
    {
        const cRectFloat32 source = ToSource(points + 4 * i);
        const cRepeatRange rows = Repetitions(source.top, source.bottom, tileHeight);
        const cRepeatRange columns = Repetitions(source.left, source.right, tileWidth);
        for (int32 row = rows.first; row < rows.end; ++row)
            for (int32 column = columns.first; column < columns.end; ++column)
            {
                // Repetition (column, row) shows the tiling rectangle with its
                // corner at the repetition's origin.
                const float shiftX = float(mTilingRect.left - column * tileWidth);
                const float shiftY = float(mTilingRect.top - row * tileHeight);
                const cRectFloat32 moved{source.left + shiftX, source.top + shiftY, source.right + shiftX,
                                         source.bottom + shiftY};
                cRectFloat32 inTile;
                cRectFloat32 piece;
                if (inTile.Intersect(moved, mTilingRect) && piece.Intersect(inTile, fragment.source))
                    AddTexturedQuad(texture, fragment, piece, mBltX - shiftX * mScaleX,
                                    mBltY - shiftY * mScaleY);
            }
    }
}

void cHBDrawContextRenderToHardware::FillTris(const float* points, int32 vertexCount)
{
    mVertices.clear();
    const uint32 flatColor = mpBltSource ? kOpaqueWhite : mColors[0];
    for (int32 i = 0; i < vertexCount; ++i)
    {
        const float x = points[2 * i];
        const float y = points[2 * i + 1];
        mVertices.push_back({x, y, 0.5f, mbGradient ? GradientColor(x, y) : flatColor, 0, 0});
    }
    if (mVertices.empty())
        return;
    if (!mpBltSource)
    {
        HWDrawTriangleList(mVertices.data(), int32(mVertices.size()));
        return;
    }

    float minX = mVertices[0].x, maxX = minX, minY = mVertices[0].y, maxY = minY;
    for (const cVertex& vertex : mVertices)
    {
        minX = std::min(minX, vertex.x);
        maxX = std::max(maxX, vertex.x);
        minY = std::min(minY, vertex.y);
        maxY = std::max(maxY, vertex.y);
    }
    const auto pixel = [](float v) { return int32(std::ceil(v - 0.5f)); };
    const cJXRect box = Intersection({pixel(minX), pixel(minY), pixel(maxX), pixel(maxY)}, mClipRect);
    const cJXRect savedClip = mClipRect;
    if (mbTiling && mTilingRect.Width() > 0 && mTilingRect.Height() > 0)
    {
        const int32 tileWidth = mTilingRect.Width();
        const int32 tileHeight = mTilingRect.Height();
        const cRepeatRange rows = Repetitions((float(box.top) - mBltY) / mScaleY,
                                              (float(box.bottom) - mBltY) / mScaleY, tileHeight);
        const cRepeatRange columns =
            Repetitions((float(box.left) - mBltX) / mScaleX, (float(box.right) - mBltX) / mScaleX, tileWidth);
        // The tiling rectangle's corner lands at each repetition's origin, as
        // it does for rectangles.
        for (int32 row = rows.first; row < rows.end; ++row)
            for (int32 column = columns.first; column < columns.end; ++column)
                BltTriangles(mTilingRect, mBltX + float(column * tileWidth - mTilingRect.left) * mScaleX,
                             mBltY + float(row * tileHeight - mTilingRect.top) * mScaleY);
    }
    else if (!mbTiling)
        BltTriangles(mpBltSource->GetBufferArea(), mBltX, mBltY);
    SetClipRect(savedClip);
}

void cHBDrawContextRenderToHardware::BltTriangles(const cJXRect& sourceArea, float positionX, float positionY)
{
    const cJXRect callerClip = mClipRect;
    FetchImageFragments();
    size_t fragment = 0;
    for (const cImageTexture& texture : mTextures)
    {
        HWSetTexture(texture.texture, mbStretched, false);
        for (uint32 f = 0; f < texture.fragmentCount && fragment < mFragments.size(); ++f, ++fragment)
        {
            const cImageFragment& piece = mFragments[fragment];
            const cJXRect source = Intersection(piece.source, sourceArea);
            if (source.IsEmpty())
                continue;
            for (cVertex& vertex : mVertices)
            {
                vertex.u = (float(piece.texture.left) + (vertex.x - positionX) / mScaleX -
                            float(piece.source.left)) /
                           float(texture.width);
                vertex.v =
                    (float(piece.texture.top) + (vertex.y - positionY) / mScaleY - float(piece.source.top)) /
                    float(texture.height);
            }
            // Each fragment draws only inside its own place, and never
            // outside the caller's clip.
            const cJXRect destination{int32(float(source.left) * mScaleX + positionX),
                                      int32(float(source.top) * mScaleY + positionY),
                                      int32(float(source.right) * mScaleX + positionX),
                                      int32(float(source.bottom) * mScaleY + positionY)};
            SetClipRect(Intersection(destination, callerClip));
            if (mClipRect.IsEmpty())
                continue;
            UpdateTransform();
            HWDrawTriangleList(mVertices.data(), int32(mVertices.size()));
        }
    }
}
