#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBuffer.h"

#include "HBFrame/Graphic/HBDraw/BltPlacement.h"
#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cSpanRender.h"

#include <algorithm>
#include <cmath>

using namespace nHBDrawSoftRender;

namespace
{
constexpr auto kTargetLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter;
constexpr auto kSourceLock = cIHBBuffer::kLockStretchSource;

// Blit operation bits of the span renderers.
constexpr uint32 kBltAlpha = 1;
constexpr uint32 kBltModulate = 2;
constexpr uint32 kBltStretch = 4;
constexpr uint32 kBltTile = 8;

// Scales outside this range would overflow the 16.16 steps; such blits draw
// nothing.
constexpr float kSmallestScale = 1.0f / 16384;
constexpr float kLargestScale = 16384.0f;

// 8 x 8 supersampling.
constexpr int kSubShift = 3;
constexpr int kSubPixels = 1 << kSubShift;
constexpr int kFullCoverage = kSubPixels * kSubPixels;

std::unique_ptr<cISpanRender> SpanRenderFor(int32 colorType)
{
    switch (colorType)
    {
    case cHBBufferColorType::kColorType8Bit:
        return std::make_unique<cSpanRender<tFormatAlpha8>>();
    case cHBBufferColorType::kColorType555:
    case cHBBufferColorType::kColorType1555:
        return std::make_unique<cSpanRender<tFormat1555>>();
    case cHBBufferColorType::kColorType565:
        return std::make_unique<cSpanRender<tFormat565>>();
    case cHBBufferColorType::kColorType4444:
        return std::make_unique<cSpanRender<tFormat4444>>();
    case cHBBufferColorType::kColorType888:
    case cHBBufferColorType::kColorType8888:
        return std::make_unique<cSpanRender<tFormat8888>>();
    default:
        return nullptr;
    }
}

// The renderer's source format of each colour type drawn as a blit
// source, and the bits its colour key compares (none for the 8-bit format).
struct cSourceFormat
{
    int32 colorType;
    uint32 format;
    uint32 keyMask;
};
constexpr cSourceFormat kSourceFormats[] = {
    {cHBBufferColorType::kColorType8Bit, 6, 0},        {cHBBufferColorType::kColorType555, 2, 0x7FFF},
    {cHBBufferColorType::kColorType565, 3, 0xFFFF},    {cHBBufferColorType::kColorType1555, 1, 0x7FFF},
    {cHBBufferColorType::kColorType4444, 0, 0x0FFF},   {cHBBufferColorType::kColorType888, 5, 0xFFFFFF},
    {cHBBufferColorType::kColorType8888, 4, 0xFFFFFF},
};

const cSourceFormat* SourceFormatFor(int32 colorType)
{
    for (const cSourceFormat& format : kSourceFormats)
        if (format.colorType == colorType)
            return &format;
    return nullptr;
}

// The renderers walk the pixels of each type's usual depth: 24-bit 888
// surfaces are not theirs.
bool IsWalkedAsStored(const cHBBufferSurfaceDesc& surface)
{
    return ColorTypeWithDepth(cHBBufferColorType::eColorType(uint32(surface.colorType))).BytesPerPixel() ==
           uint32(surface.bytesPerPixel);
}

cHBBufferSurfaceDesc DescribeLocked(cIHBBuffer* buffer)
{
    cHBBufferSurfaceDesc desc;
    desc.pixels = buffer->GetColorSurfaceBits();
    desc.pitch = buffer->GetColorSurfaceStride();
    desc.width = int32(buffer->Width());
    desc.height = int32(buffer->Height());
    desc.colorType = int32(buffer->GetColorType().type);
    desc.bytesPerPixel = int32(buffer->GetBytesPerPixel());
    return desc;
}

bool SpanInside(const uint32* span, const cJXRect& rect)
{
    const int32 y = int32(span[0] >> 16);
    const int32 x0 = int32(span[0] & 0xFFFF);
    const int32 x1 = int32(span[1] & 0xFFFF);
    return (span[1] >> 16) == (span[0] >> 16) && y >= rect.top && y < rect.bottom &&
           (x0 >= x1 || (x0 >= rect.left && x1 <= rect.right));
}

int32 FixedChannel(float value)
{
    return nHBDrawCoordinates::Floor(double(value) * 16711680.0 + 0.5);
}
} // namespace

cHBDrawContextRenderToBuffer::~cHBDrawContextRenderToBuffer()
{
    Shutdown();
}

bool cHBDrawContextRenderToBuffer::Init(cIHBUnknown* target)
{
    Shutdown();
    if (!target || !target->QueryInterface(cIHBBuffer::kIID, mpTarget.AsPPVoidParam()))
        return false;
    // The query's reference is the one the engine keeps.
    if (!mpTarget->Lock(kTargetLock))
    {
        mpTarget = nullptr;
        return false;
    }
    mTargetDesc = DescribeLocked(mpTarget);
    mpSpanRender = IsWalkedAsStored(mTargetDesc) ? SpanRenderFor(mTargetDesc.colorType) : nullptr;
    if (!mpSpanRender)
    {
        mpTarget->Unlock(kTargetLock);
        mpTarget = nullptr;
        mTargetDesc = {};
        return false;
    }
    mbTiling = false;
    mbTargetLocked = true;
    return true;
}

void cHBDrawContextRenderToBuffer::Shutdown()
{
    mpSpanRender.reset();
    if (mpTarget && mbTargetLocked)
        mpTarget->Unlock(kTargetLock);
    mbTargetLocked = false;
    mpTarget = nullptr;
    mpBltSource = nullptr;
}

void cHBDrawContextRenderToBuffer::GetCanvasArea(cJXRect& area)
{
    if (mpTarget)
        mpTarget->GetBufferArea(area);
}

void cHBDrawContextRenderToBuffer::SetColorTable(int32 first, int32 count, const uint32* argb)
{
    for (int32 i = 0; i < count; ++i)
    {
        const int32 entry = first + i;
        if (entry < 0 || entry >= kColorCount)
            continue;
        mColors[entry] = argb[i];
        mNativeColors[entry] =
            mpTarget
                ? mpTarget->ConvertRGBValueToNative(uint8(argb[i] >> 16), uint8(argb[i] >> 8), uint8(argb[i]))
                : 0;
    }
}

void cHBDrawContextRenderToBuffer::SetGradientTransform(const float matrix[][4], float referenceX,
                                                        float referenceY)
{
    mbGradientActive = matrix != nullptr;
    if (!matrix)
        return;
    for (int k = 0; k < 4; ++k)
    {
        mGradient.stepX[k] = FixedChannel(matrix[1][k]);
        mGradient.stepY[k] = FixedChannel(matrix[2][k]);
        const float offset = float(mGradient.stepX[k]) * referenceX + float(mGradient.stepY[k]) * referenceY;
        mGradient.origin[k] =
            nHBDrawCoordinates::ToInt32(double(float(int64(FixedChannel(matrix[0][k])) + 0x8000) - offset));
    }
}

bool cHBDrawContextRenderToBuffer::SetBltSource(cIHBUnknown* source, float x, float y, float scaleX,
                                                float scaleY, cJXRect& outRect)
{
    mpBltSource = nullptr;
    if (!source)
        return false;
    const float placement[] = {x, y, scaleX, scaleY};
    if (!nHBDrawCoordinates::AllFinite(placement, 4) ||
        !(scaleX >= kSmallestScale && scaleX <= kLargestScale) ||
        !(scaleY >= kSmallestScale && scaleY <= kLargestScale))
        return false;
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (!source->QueryInterface(cIHBBuffer::kIID, buffer.AsPPVoidParam()))
        return true;
    mpBltSource = buffer;
    const double left = nHBDrawCoordinates::Clamp(x), top = nHBDrawCoordinates::Clamp(y);
    const cJXRect area = mpBltSource->GetBufferArea();
    const int32 fixedScaleX = nHBDrawCoordinates::Floor(double(scaleX) * 65536 + 0.5);
    const int32 fixedScaleY = nHBDrawCoordinates::Floor(double(scaleY) * 65536 + 0.5);
    mbStretch = fixedScaleX != 0x10000 || fixedScaleY != 0x10000;
    mBltOffsetX = nHBDrawCoordinates::Floor(left + 0.5);
    mBltOffsetY = nHBDrawCoordinates::Floor(top + 0.5);
    if (!mbStretch)
    {
        outRect = {area.left + mBltOffsetX, area.top + mBltOffsetY, area.right + mBltOffsetX,
                   area.bottom + mBltOffsetY};
    }
    else
    {
        mInverseScaleX = StretchStep(scaleX);
        mInverseScaleY = StretchStep(scaleY);
        mStretchStartX = StretchStart(mInverseScaleX, float(left));
        mStretchStartY = StretchStart(mInverseScaleY, float(top));
        outRect = {nHBDrawCoordinates::Ceil(left - 0.5), nHBDrawCoordinates::Ceil(top - 0.5),
                   nHBDrawCoordinates::Ceil(left + double(area.Width()) * scaleX - 0.5),
                   nHBDrawCoordinates::Ceil(top + double(area.Height()) * scaleY - 0.5)};
    }
    mBltRect = outRect;
    return true;
}

void cHBDrawContextRenderToBuffer::SetBltTiling(const cJXRect& sourceRect)
{
    mTilingRect = sourceRect;
    mbTiling = true;
}

void cHBDrawContextRenderToBuffer::Suspend()
{
    if (!mpTarget || !mbTargetLocked)
        return;
    mpTarget->Unlock(kTargetLock);
    mbTargetLocked = false;
}

void cHBDrawContextRenderToBuffer::Resume()
{
    if (!mpTarget || mbTargetLocked)
        return;
    if (!mpTarget->Lock(kTargetLock))
        return;
    // The pixel memory may have moved while others held the buffer.
    mTargetDesc = DescribeLocked(mpTarget);
    mbTargetLocked = true;
}

bool cHBDrawContextRenderToBuffer::LockTarget(cHBBufferSurfaceDesc& desc, bool)
{
    desc = mTargetDesc;
    return true;
}

int32 cHBDrawContextRenderToBuffer::Draw(cIHBDrawContext::eDrawingOp op, const float* points, int32 count)
{
    if (!mbAntialiasing)
        return kDrawRasterize;
    switch (op)
    {
    case cIHBDrawContext::kFillPolygon:
        FillAntialiasedPolygon(points, count);
        return kDrawDone;
    case cIHBDrawContext::kFillQuad:
    case cIHBDrawContext::kFillTri:
    {
        const int32 corners = op == cIHBDrawContext::kFillQuad ? 4 : 3;
        for (int32 i = 0; i + corners <= count; i += corners)
            FillAntialiasedPolygon(points + 2 * i, corners);
        return kDrawDone;
    }
    default:
        return kDrawTesselate;
    }
}

const uint32* cHBDrawContextRenderToBuffer::CutSpans(const uint32* spans, int32& count, const cJXRect& rect)
{
    int32 inside = 0;
    while (inside < count && SpanInside(spans + 2 * inside, rect))
        ++inside;
    if (inside == count)
        return spans;
    mCutSpans.assign(spans, spans + 2 * inside);
    for (int32 i = inside; i < count; ++i)
    {
        const uint32 row = spans[2 * i] >> 16;
        const int32 x0 = std::max(int32(spans[2 * i] & 0xFFFF), rect.left);
        const int32 x1 = std::min(int32(spans[2 * i + 1] & 0xFFFF), rect.right);
        if (int32(row) < rect.top || int32(row) >= rect.bottom || x0 >= x1 || row != spans[2 * i + 1] >> 16)
            continue;
        mCutSpans.push_back(row << 16 | uint32(x0));
        mCutSpans.push_back(row << 16 | uint32(x1));
    }
    count = int32(mCutSpans.size() / 2);
    return mCutSpans.data();
}

void cHBDrawContextRenderToBuffer::DrawPreclippedSpanList(const uint32* spans, int32 count)
{
    if (!mpSpanRender || !mbTargetLocked || count <= 0)
        return;
    // The spans come clipped; a caller's mistake must still not write
    // outside the target.
    spans = CutSpans(spans, count, TargetArea());
    if (count == 0)
        return;
    if (mpBltSource)
        DrawBltSpans(spans, count);
    else if (mbGradientActive && mbAlphaBlend)
        mpSpanRender->RenderAlphaGradient(spans, uint32(count), mTargetDesc, mGradient);
    else if (mbGradientActive)
        mpSpanRender->RenderGradient(spans, uint32(count), mTargetDesc, mGradient);
    else if (mbAlphaBlend)
        mpSpanRender->RenderAlpha(spans, uint32(count), mTargetDesc, mNativeColors[0], mColors[0]);
    else
        mpSpanRender->RenderSolid(spans, uint32(count), mTargetDesc, mNativeColors[0]);
}

void cHBDrawContextRenderToBuffer::DrawBltSpans(const uint32* spans, int32 count)
{
    cIHBBuffer* source = mpBltSource;
    if (!source->Lock(kSourceLock))
        return;
    cBltInfo info;
    cHBBufferSurfaceDesc sourceDesc;
    uint32 operation = 0;
    if (PrepareBltSource(DescribeLocked(source), info, sourceDesc, operation))
    {
        // An unscaled source is read at the spans' own places: they must
        // lie on the image.
        if (!(operation & (kBltStretch | kBltTile)))
            spans = CutSpans(spans, count, mBltRect);
        if (count > 0)
            mpSpanRender->RenderBlt(spans, uint32(count), mTargetDesc, sourceDesc, info, operation);
    }
    source->Unlock(kSourceLock);
}

bool cHBDrawContextRenderToBuffer::PrepareBltSource(const cHBBufferSurfaceDesc& image, cBltInfo& info,
                                                    cHBBufferSurfaceDesc& source, uint32& operation) const
{
    const cSourceFormat* format = SourceFormatFor(image.colorType);
    if (!format || !image.pixels || image.width <= 0 || image.height <= 0 || !IsWalkedAsStored(image))
        return false;
    info.sourceFormat = format->format;
    info.color = mColors[0];
    uint32 key = 0;
    info.useKey = format->keyMask != 0 && mpBltSource->GetTransparentColor(key);
    info.colorKey = key & format->keyMask;
    operation = (mbAlphaBlend ? kBltAlpha : 0) | (mbBltModulate ? kBltModulate : 0);
    source = image;
    if (mbTiling)
    {
        if (!TileSurface(image, mTilingRect, source))
            return false;
        info.startX = int32(TilePhase(mBltOffsetX, uint32(source.width)));
        info.startY = int32(TilePhase(mBltOffsetY, uint32(source.height)));
        operation |= kBltTile;
    }
    else if (mbStretch)
    {
        info.startX = mStretchStartX;
        info.startY = mStretchStartY;
        info.stepX = mInverseScaleX;
        info.stepY = mInverseScaleY;
        operation |= kBltStretch;
    }
    else
    {
        source.pixels -= int64(mBltOffsetX) * image.bytesPerPixel + int64(mBltOffsetY) * image.pitch;
    }
    return true;
}

void cHBDrawContextRenderToBuffer::FillAntialiasedPolygon(const float* points, int32 count)
{
    if (count < 3 || !mbTargetLocked || !nHBDrawCoordinates::AllFinite(points, 2 * int64(count)))
        return;
    mScaledPoints.resize(size_t(2 * count));
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (int32 i = 0; i < count; ++i)
    {
        const float x = float(nHBDrawCoordinates::Clamp(points[2 * i]) * kSubPixels);
        const float y = float(nHBDrawCoordinates::Clamp(points[2 * i + 1]) * kSubPixels);
        mScaledPoints[size_t(2 * i)] = x;
        mScaledPoints[size_t(2 * i + 1)] = y;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const cJXRect area = nHBDrawCoordinates::Intersect(mClipRect, TargetArea());
    const int32 firstColumn = std::max(area.left, nHBDrawCoordinates::Ceil(minX - 0.5) >> kSubShift);
    const int32 endColumn = std::min(area.right, (nHBDrawCoordinates::Ceil(maxX - 0.5) + 7) >> kSubShift);
    const int32 firstRow = std::max(area.top, nHBDrawCoordinates::Ceil(minY - 0.5) >> kSubShift);
    const int32 endRow = std::min(area.bottom, (nHBDrawCoordinates::Ceil(maxY - 0.5) + 7) >> kSubShift);
    if (firstColumn >= endColumn || firstRow >= endRow)
        return;
    mCoverage.assign(size_t(endColumn - firstColumn), 0);
    mSubSpans.SetRowWindow(firstRow << kSubShift, endRow << kSubShift);
    mSubSpans.SetConvexPolygon(mScaledPoints.data(), count);
    const auto& spans = mSubSpans.Spans();
    for (size_t i = 0; i < spans.size(); ++i)
    {
        AccumulateCoverage(spans[i], firstColumn, endColumn);
        const int32 row = spans[i].y >> kSubShift;
        if (i + 1 == spans.size() || spans[i + 1].y >> kSubShift != row)
            WriteCoverageRow(row, firstColumn, endColumn);
    }
}

void cHBDrawContextRenderToBuffer::AccumulateCoverage(const cJXSpanList::cSpan& span, int32 firstColumn,
                                                      int32 endColumn)
{
    const int32 start = std::max(span.x0, firstColumn << kSubShift);
    const int32 end = std::min(span.x1, endColumn << kSubShift);
    if (start >= end)
        return;
    uint8* coverage = mCoverage.data();
    const int32 first = (start >> kSubShift) - firstColumn;
    const int32 last = (end >> kSubShift) - firstColumn;
    const int32 endPart = end & (kSubPixels - 1);
    if (first == last)
    {
        coverage[first] = uint8(coverage[first] + end - start);
        return;
    }
    coverage[first] = uint8(coverage[first] + kSubPixels - (start & (kSubPixels - 1)));
    for (int32 column = first + 1; column < last; ++column)
        coverage[column] = uint8(coverage[column] + kSubPixels);
    if (endPart != 0)
        coverage[last] = uint8(coverage[last] + endPart);
}

void cHBDrawContextRenderToBuffer::WriteCoverageRow(int32 row, int32 firstColumn, int32 endColumn)
{
    const uint32 color = mColors[0];
    const int32 ink[3] = {int32((color >> 16) & 0xFF), int32((color >> 8) & 0xFF), int32(color & 0xFF)};
    mFullSpans.clear();
    for (int32 column = firstColumn; column < endColumn; ++column)
    {
        uint8& coverage = mCoverage[size_t(column - firstColumn)];
        if (coverage == kFullCoverage)
        {
            // Runs of whole pixels are one solid span each.
            const uint32 word = uint32(row) << 16;
            if (!mFullSpans.empty() && mFullSpans.back() == (word | uint32(column)))
                mFullSpans.back() = word | uint32(column + 1);
            else
                mFullSpans.insert(mFullSpans.end(), {word | uint32(column), word | uint32(column + 1)});
        }
        else if (coverage != 0)
        {
            const int32 weight = (coverage * 255) >> 6;
            uint8 rgb[3];
            mpTarget->ConvertNativeValueToRGB(mpTarget->GetPixel(uint32(column), uint32(row)), rgb[0], rgb[1],
                                              rgb[2]);
            for (int channel = 0; channel < 3; ++channel)
                rgb[channel] = uint8(rgb[channel] + ((weight * (ink[channel] - rgb[channel]) + 128) >> 8));
            mpTarget->SetPixel(uint32(column), uint32(row),
                               mpTarget->ConvertRGBValueToNative(rgb[0], rgb[1], rgb[2]));
        }
        coverage = 0;
    }
    if (!mFullSpans.empty())
        mpSpanRender->RenderSolid(mFullSpans.data(), uint32(mFullSpans.size() / 2), mTargetDesc,
                                  mNativeColors[0]);
}
