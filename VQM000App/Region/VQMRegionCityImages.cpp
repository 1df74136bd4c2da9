/*
 * Works directly on the rows of 32-bit pictures: shifting them by part of a pixel, merging a mask
 * into their alpha and listing their non-empty runs. The shift is done in two steps, each source
 * row being filtered across first and neighbouring filtered rows then mixed down, with integer
 * weights that sum to 16384. Buffers are locked around the row access, and pictures that are not
 * four bytes per pixel are turned away before any lock. The last function is separate from the
 * pixels and gives the order in which cities are drawn.
 */
#include "VQM000App/Region/VQMRegionCityImages.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The sum has to stay 1 << kKernelShift, or the shift in Normalised no longer divides by it.
constexpr int32 kKernelSum = 16384;
constexpr int32 kKernelShift = 14;
constexpr uint32 kLargestSpanCoordinate = 0xFFFF;

using tKernel = std::array<int32, 2>;

// The weights for a pixel and the one after it: a fraction of 0.25 gives 0.75 and 0.25 of 16384,
// so 12288 and 4096.
tKernel TentWeights(float fraction)
{
    std::array<float, 2> weights{};
    for (int i = 0; i < 2; ++i)
        weights[size_t(i)] = std::max(0.0f, 1.0f - std::fabs(float(i) - fraction)) * float(kKernelSum);
    tKernel kernel{};
    ConvertKernelToInteger(weights.data(), weights.data() + weights.size(), kernel.data());
    return kernel;
}

uint8 Normalised(int32 sum)
{
    // Adding half the sum before the shift rounds to nearest instead of down. The clamp keeps the
    // result within a byte, so it cannot spill into the next channel in Mix.
    return uint8(std::clamp((sum + kKernelSum / 2) >> kKernelShift, 0, 255));
}

// Two pixels mixed channel by channel.
uint32 Mix(uint32 first, uint32 second, const tKernel& kernel)
{
    // All four bytes are mixed alike, alpha included, so edge pixels blend towards transparent
    // where the neighbour is empty.
    uint32 mixed = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int32 sum =
            kernel[0] * int32(first >> shift & 0xFF) + kernel[1] * int32(second >> shift & 0xFF);
        mixed |= uint32(Normalised(sum)) << shift;
    }
    return mixed;
}

// Source row y filtered across into width + 2 pixels; rows outside are empty.
void FilterRow(cIHBBuffer* source, int64 y, const tKernel& kernel, std::vector<uint32>& out)
{
    std::fill(out.begin(), out.end(), 0u);
    if (y < 0 || y >= int64(source->Height()))
        return;
    const uint32* row = VQMImageRow(source, uint32(y));
    const int64 width = source->Width();
    for (int64 i = 0; i < int64(out.size()); ++i)
    {
        // Output column i lies between source columns i - 1 and i. Column 0 therefore mixes an
        // empty pixel with row[0], column width mixes row[width - 1] with an empty one, and the
        // last column has no source on either side.
        const uint32 left = i - 1 >= 0 && i - 1 < width ? row[i - 1] : 0;
        const uint32 right = i < width ? row[i] : 0;
        out[size_t(i)] = Mix(left, right, kernel);
    }
}
} // namespace

void ConvertKernelToInteger(const float* first, const float* last, int32* out)
{
    const ptrdiff_t count = last - first;
    int32 remainder = kKernelSum;
    for (ptrdiff_t i = 0; i < count; ++i)
    {
        out[i] = int32(first[i]);
        remainder -= out[i];
    }
    // Inputs 11468.8 and 4915.2 are cut to 11468 and 4915, leaving 1. The first share is 1 / 2,
    // rounded up to 1, which gives 11469 and 4915. The last weight divides by 1 and takes all that
    // is left, so the sum comes out exact.
    for (ptrdiff_t i = 0; i < count; ++i)
    {
        const double share = double(remainder) / double(count - i);
        const int32 step = int32(share < 0 ? std::floor(share) : std::ceil(share));
        out[i] += step;
        remainder -= step;
    }
}

void Resample(cIHBBuffer* source, cJXAutoRefCount<cIHBBuffer>& result, float fx, float fy)
{
    // On this and the next early return the caller's result is left as it was.
    if (!source || source->GetBytesPerPixel() != 4)
        return;
    cJXAutoRefCount<cIHBBuffer> target = VQMMakeARGBImage(source->Width() + 2, source->Height() + 2);
    if (!target)
        return;
    const tKernel across = TentWeights(fx);
    const tKernel down = TentWeights(fy);
    std::array<std::vector<uint32>, 2> rows{std::vector<uint32>(target->Width()),
                                            std::vector<uint32>(target->Width())};
    source->Lock(cIHBBuffer::kLockStretchSource);
    target->Lock(cIHBBuffer::kLockWrite);
    // Row -1 lies outside the source and comes out empty; it is the upper neighbour of output row
    // 0.
    FilterRow(source, -1, across, rows[0]);
    for (uint32 j = 0; j < target->Height(); ++j)
    {
        // The ring: the row above stays, the row at j - 1 + 1 is filtered anew.
        std::vector<uint32>& above = rows[j % 2];
        std::vector<uint32>& below = rows[(j + 1) % 2];
        FilterRow(source, int64(j), across, below);
        uint32* out = VQMImageRow(target, j);
        for (uint32 i = 0; i < target->Width(); ++i)
            out[i] = Mix(above[i], below[i], down);
    }
    target->Unlock(cIHBBuffer::kLockWrite);
    source->Unlock(cIHBBuffer::kLockStretchSource);
    result = target;
}

void VQMMoveMaskToAlpha(cIHBBuffer* image, cIHBBuffer* mask)
{
    if (!image || !mask || image->GetBytesPerPixel() != 4 || mask->GetBytesPerPixel() != 4)
        return;
    const uint32 width = std::min(image->Width(), mask->Width());
    const uint32 height = std::min(image->Height(), mask->Height());
    image->Lock(cIHBBuffer::kLockWrite);
    mask->Lock(cIHBBuffer::kLockStretchSource);
    for (uint32 y = 0; y < height; ++y)
    {
        uint32* pixels = VQMImageRow(image, y);
        // The left shift by 24 drops everything but the mask's low byte, so a mask pixel of
        // 0xFF00FFFF gives an alpha of 0xFF.
        const uint32* shape = VQMImageRow(mask, y);
        for (uint32 x = 0; x < width; ++x)
            pixels[x] = (shape[x] << 24) | (pixels[x] & 0xFFFFFF);
    }
    mask->Unlock(cIHBBuffer::kLockStretchSource);
    image->Unlock(cIHBBuffer::kLockWrite);
}

void VQMCreateSpanList(cIHBBuffer* buffer, uint32 shift, std::vector<uint32>& list, bool withValues)
{
    list.clear();
    // A run's end can equal the width, so the width itself must fit the low 16 bits or it would
    // run into the row number. A shift above 24 would leave less than a whole byte to test.
    if (!buffer || buffer->GetBytesPerPixel() != 4 || shift > 24 ||
        buffer->Width() > kLargestSpanCoordinate || buffer->Height() > kLargestSpanCoordinate)
        return;
    buffer->Lock(cIHBBuffer::kLockStretchSource);
    for (uint32 y = 0; y < buffer->Height(); ++y)
    {
        const uint32* row = VQMImageRow(buffer, y);
        const auto byte = [&](uint32 x) { return row[x] >> shift & 0xFF; };
        for (uint32 x = 0; x < buffer->Width();)
        {
            if (byte(x) == 0)
            {
                ++x;
                continue;
            }
            // Bytes 0, 5, 7, 0 in row 2 give 0x20001 and 0x20003, followed by 5 and 7 when values
            // are wanted. No count is stored: a reader has to take it from the two columns to find
            // the next run.
            uint32 end = x;
            while (end < buffer->Width() && byte(end) != 0)
                ++end;
            list.push_back(y << 16 | x);
            list.push_back(y << 16 | end);
            if (withValues)
                for (uint32 column = x; column < end; ++column)
                    list.push_back(byte(column));
            x = end;
        }
    }
    buffer->Unlock(cIHBBuffer::kLockStretchSource);
}

bool cCityDrawingOrderSort(const cIVQMRegion::cLocation& a, const cIVQMRegion::cLocation& b)
{
    // The tile's side is added to its corner, so a side of 4 at (0, 0) scores 4 and comes after a
    // side of 1 at (1, 1), which scores 3. The 64-bit sum and the clamped exponent keep it from
    // overflowing.
    const auto nearness = [](const cIVQMRegion::cLocation& location)
    { return int64(location.x) + location.y + (int64(1) << std::clamp(location.exponent, 0, 30)); };
    const int64 nearA = nearness(a);
    const int64 nearB = nearness(b);
    return nearA < nearB || (nearA == nearB && a.x < b.x);
}
