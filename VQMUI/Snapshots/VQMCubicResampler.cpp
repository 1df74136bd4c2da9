#include "VQMUI/Snapshots/VQMCubicResampler.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cJXRGBColorConverter.h"

#include <algorithm>
#include <cmath>

namespace VQMCubicResampler
{
namespace
{
double KeysKernel(double t)
{
    t = std::fabs(t);
    if (t < 1.0)
        return 1.5 * t * t * t - 2.5 * t * t + 1.0;
    if (t < 2.0)
        return -0.5 * t * t * t + 2.5 * t * t - 4.0 * t + 2.0;
    return 0.0;
}

// One phase's weights scaled to kWeightOne and truncated; what truncation
// lost or gained is spread over the taps from the first, so the row sums
// exactly to kWeightOne.
void MakePhase(int32* row, int32 taps, int32 phase, double k)
{
    std::vector<double> exact(size_t(taps), 0.0);
    double sum = 0.0;
    for (int32 j = 0; j < taps; ++j)
    {
        exact[size_t(j)] = KeysKernel((j - (taps / 2 - 1) - phase / double(kPhases)) * k);
        sum += exact[size_t(j)];
    }
    int32 total = 0;
    for (int32 j = 0; j < taps; ++j)
    {
        row[j] = sum != 0.0 ? int32(exact[size_t(j)] * kWeightOne / sum) : 0;
        total += row[j];
    }
    int32 rest = total - kWeightOne;
    for (int32 j = 0; j < taps && rest != 0; ++j)
    {
        const int32 left = taps - j;
        const int32 share = rest > 0 ? (rest + left - 1) / left : -((-rest + left - 1) / left);
        row[j] -= share;
        rest -= share;
    }
}

uint8 Clamped(int64 sum)
{
    const int64 value = (sum + kWeightOne / 2) >> 14;
    if (value < 0 || value > 255)
        return sum > 0 ? 255 : 0;
    return uint8(value);
}

// Filters four channels of the taps' pixels (ARGB).
uint32 FilterPixel(const uint32* const* pixels, const int32* weights, int32 taps)
{
    uint32 result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        int64 sum = 0;
        for (int32 j = 0; j < taps; ++j)
            sum += int64(weights[j]) * int32((*pixels[j] >> shift) & 0xFF);
        result |= uint32(Clamped(sum)) << shift;
    }
    return result;
}

void FilterRow(const uint32* source, int32 sourceWidth, const cAxisFilter& filter, uint32* target,
               int32 targetWidth, std::vector<const uint32*>& taps)
{
    for (int32 x = 0; x < targetWidth; ++x)
    {
        const int32 first = filter.FirstTap(x);
        for (int32 j = 0; j < filter.taps; ++j)
            taps[size_t(j)] = source + std::clamp(first + j, 0, sourceWidth - 1);
        target[x] = FilterPixel(taps.data(), filter.Weights(x), filter.taps);
    }
}
} // namespace

cAxisFilter cAxisFilter::Make(int32 sourceSize, int32 targetSize)
{
    cAxisFilter filter;
    const double scale = double(targetSize) / double(sourceSize);
    const double k = std::min(scale, 1.0);
    filter.taps = (int32(std::ceil(4.0 / k)) + 1) & ~1;
    filter.step = int32(65536.0 / scale);
    filter.start = 0x10000 - (filter.taps / 2) * 0x10000 + filter.step / 2 - 0x8000;
    filter.weights.resize(size_t(kPhases) * size_t(filter.taps));
    for (int32 phase = 0; phase < kPhases; ++phase)
        MakePhase(&filter.weights[size_t(phase) * size_t(filter.taps)], filter.taps, phase, k);
    return filter;
}

bool Resample(const uint32* source, int32 sourceWidth, int32 sourceHeight, int32 sourceStride, uint32* target,
              int32 targetWidth, int32 targetHeight, int32 targetStride)
{
    if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return false;
    const cAxisFilter horizontal = cAxisFilter::Make(sourceWidth, targetWidth);
    const cAxisFilter vertical = cAxisFilter::Make(sourceHeight, targetHeight);
    // Every source row filtered across once; the vertical pass then reads
    // the rows its taps name.
    std::vector<uint32> rows(size_t(sourceHeight) * size_t(targetWidth));
    std::vector<const uint32*> taps(size_t(std::max(horizontal.taps, vertical.taps)));
    for (int32 y = 0; y < sourceHeight; ++y)
        FilterRow(source + size_t(y) * size_t(sourceStride), sourceWidth, horizontal,
                  &rows[size_t(y) * size_t(targetWidth)], targetWidth, taps);
    for (int32 y = 0; y < targetHeight; ++y)
    {
        const int32 first = vertical.FirstTap(y);
        const int32* weights = vertical.Weights(y);
        uint32* out = target + size_t(y) * size_t(targetStride);
        for (int32 x = 0; x < targetWidth; ++x)
        {
            for (int32 j = 0; j < vertical.taps; ++j)
                taps[size_t(j)] =
                    &rows[size_t(std::clamp(first + j, 0, sourceHeight - 1)) * size_t(targetWidth) +
                          size_t(x)];
            out[x] = FilterPixel(taps.data(), weights, vertical.taps);
        }
    }
    return true;
}

namespace
{
constexpr auto kResampleLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter);

// A buffer's pixels as working ARGB rows, and back.
class cWorkingPixels
{
public:
    explicit cWorkingPixels(cIHBBuffer* buffer)
        : mpBuffer(buffer), mFormat(cJXRGBColorConverter::Format::FromColorType(buffer->GetColorType().type)),
          mWidth(int32(buffer->Width())), mHeight(int32(buffer->Height()))
    {
        mbLocked = mFormat.bitsPerPixel != 0 && mpBuffer->Lock(kResampleLock);
        if (mbLocked)
            mPixels.resize(size_t(mWidth) * size_t(mHeight));
    }
    ~cWorkingPixels()
    {
        if (mbLocked)
            mpBuffer->Unlock(kResampleLock);
    }
    cWorkingPixels(const cWorkingPixels&) = delete;
    cWorkingPixels& operator=(const cWorkingPixels&) = delete;

    bool Ready() const { return mbLocked && mpBuffer->GetColorSurfaceBits() && mWidth > 0 && mHeight > 0; }
    void Read()
    {
        cJXRGBColorConverter(Working(), mFormat)
            .Convert(mPixels.data(), mWidth * 4, mpBuffer->GetColorSurfaceBits(),
                     int(mpBuffer->GetColorSurfaceStride()), uint32(mWidth), uint32(mHeight));
    }
    void Write()
    {
        cJXRGBColorConverter(mFormat, Working())
            .Convert(mpBuffer->GetColorSurfaceBits(), int(mpBuffer->GetColorSurfaceStride()), mPixels.data(),
                     mWidth * 4, uint32(mWidth), uint32(mHeight));
    }
    uint32* Pixels() { return mPixels.data(); }
    int32 Width() const { return mWidth; }
    int32 Height() const { return mHeight; }

private:
    static cJXRGBColorConverter::Format Working()
    {
        return cJXRGBColorConverter::Format::FromColorType(cHBBufferColorType::kColorType8888);
    }
    cIHBBuffer* mpBuffer;
    cJXRGBColorConverter::Format mFormat;
    int32 mWidth;
    int32 mHeight;
    bool mbLocked = false;
    std::vector<uint32> mPixels;
};
} // namespace

bool ResampleBuffer(cIHBBuffer* source, cIHBBuffer* target)
{
    if (!source || !target || source == target)
        return false;
    cWorkingPixels from(source);
    cWorkingPixels to(target);
    if (!from.Ready() || !to.Ready())
        return false;
    from.Read();
    if (!Resample(from.Pixels(), from.Width(), from.Height(), from.Width(), to.Pixels(), to.Width(),
                  to.Height(), to.Width()))
        return false;
    to.Write();
    return true;
}
} // namespace VQMCubicResampler
