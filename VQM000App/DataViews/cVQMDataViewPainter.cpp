/*
 * Copies a source grid into one contiguous plane, brings its values to palette indexes 0 to 255
 * and draws them twice: as blocks of overlay pixels and as a list of coloured terrain cells. The
 * Paint methods differ in when they convert: signed 8-bit values are interpolated and averaged
 * first and shifted afterwards, while the other types already run through Prepare as indexes.
 * PaintPrepared then does the drawing for all of them. Palettes, scales, city size, lots and the
 * marked-cell target are state that the setters leave behind, so they have to be set before a
 * Paint call. PaintFootprint and PaintRing blend over pixels already there, so they belong after
 * the blocks, which overwrite.
 */
#include "VQM000App/DataViews/cVQMDataViewPainter.h"

#include "VQMUI/Windows/VQMColorRamp.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

// A grid copied into one block: rows × length values, row after row.
template <class T> struct cVQMDataViewPainter::cPlane
{
    // The value of (x, z) lies at x · length + z; At checks no bounds, so callers keep x below
    // rows and z below length.
    std::vector<T> values;
    int32 rows = 0;
    int32 length = 0;

    T& At(int32 x, int32 z) { return values[size_t(x) * size_t(length) + size_t(z)]; }
    T At(int32 x, int32 z) const { return values[size_t(x) * size_t(length) + size_t(z)]; }
    bool Empty() const { return rows <= 0 || length <= 0; }

    // A null source gives an empty plane and negative counts become 0. Otherwise the source must
    // hold rows pointers, each to at least length readable values.
    static cPlane Copy(const T* const* source, int32 rows, int32 length)
    {
        cPlane plane{{}, std::max(rows, 0), std::max(length, 0)};
        if (!source)
            plane.rows = plane.length = 0;
        plane.values.reserve(size_t(plane.rows) * size_t(plane.length));
        for (int32 x = 0; x < plane.rows; ++x)
            plane.values.insert(plane.values.end(), source[x], source[x] + plane.length);
        return plane;
    }
    template <class tTo, class tConvert> cPlane<tTo> Convert(tConvert convert) const
    {
        cPlane<tTo> plane{{}, rows, length};
        plane.values.reserve(values.size());
        for (T value : values)
            plane.values.push_back(convert(value));
        return plane;
    }
};

namespace
{
// One and a half in 16.16 fixed point, the form of the interpolation's positions and weights.
constexpr int32 kOne = 65536;
constexpr int32 kHalf = 32768;

uint32 Channel(uint32 color, int shift)
{
    return (color >> shift) & 0xFF;
}

// Scales the colour channels by alpha and keeps alpha itself. The division is by 256 with
// rounding: channel 200 at alpha 128 gives (25600 + 128) >> 8 = 100, and channel 255 at alpha 255
// gives 254.
uint32 Premultiplied(uint32 argb)
{
    const uint32 alpha = argb >> 24;
    auto scale = [alpha](uint32 channel) { return (alpha * channel + 128) >> 8; };
    return (alpha << 24) | (scale(Channel(argb, 16)) << 16) | (scale(Channel(argb, 8)) << 8) |
           scale(Channel(argb, 0));
}

// Swaps the R and B bytes and leaves A and G in place. Applied twice it gives the first colour
// back, so SetRamp uses it in both directions.
uint32 RedBlueExchanged(uint32 argb)
{
    return (argb & 0xFF00FF00) | (Channel(argb, 16)) | (Channel(argb, 0) << 16);
}

// One axis of the bilinear interpolation: the source line and its weight
// toward the next for each destination line.
struct cStep
{
    int32 line;
    int32 next;
    int32 weight;
};

std::vector<cStep> Steps(int32 sourceCount, int32 destinationCount)
{
    std::vector<cStep> steps;
    const int64 step = int64(sourceCount) * kOne / destinationCount;
    const int64 last = int64(sourceCount - 1) * kOne;
    for (int32 d = 0; d < destinationCount; ++d)
    {
        // The half steps align the centres of the lines rather than their starts. With equal
        // counts they cancel and each line maps onto itself with weight 0.
        const int64 p = step / 2 - kHalf + d * step;
        // Positions before the first or past the last source centre repeat the edge line. This
        // also keeps next within the source, even when it has a single line.
        if (p < 0)
            steps.push_back({0, 0, 0});
        else if (p >= last)
            steps.push_back({sourceCount - 1, sourceCount - 1, 0});
        else
            steps.push_back({int32(p >> 16), int32(p >> 16) + 1, int32(p & 0xFFFF)});
    }
    return steps;
}

// Weight 0 gives a, and the result stays between a and b. The shift rounds down after the added
// half, so halves go up: 10 towards 20 at weight 16384 is 12.5 and gives 13, while 20 towards 10
// is 17.5 and gives 18.
int64 Blend(int64 a, int64 b, int32 weight)
{
    return a + (((b - a) * weight + kHalf) >> 16);
}

// Lot averages: rounded to the nearest, and never the palette's zero entry
// (which would read as "no value"); signed values round away from zero.
template <class T> T Average(int64 sum, int64 count)
{
    if constexpr (std::is_signed_v<T>)
    {
        // Division truncates towards zero, so half the count is added with the sum's own sign: -7
        // over 2 cells gives -8 / 2 = -4, and 7 gives 4. An average of 0 becomes -1, which
        // PaintSint8 later turns into index 127.
        const int64 average = sum < 0 ? (sum - count / 2) / count : (sum + count / 2) / count;
        return T(average == 0 ? -1 : average);
    }
    else
    {
        // A sum of 3 over 9 cells gives (3 + 4) / 9 = 0 and is raised to 1.
        const int64 average = (sum + count / 2) / count;
        return T(average == 0 ? 1 : average);
    }
}

// Truncates towards zero before taking the byte: 300.7 gives 300 and so 44, -1.5 gives -1 and so
// 255. NaN fails the comparison below as well and gives 0.
uint8 LowByte(float value)
{
    // Values outside what an integer holds have no low byte to keep.
    if (!(std::fabs(value) < 9.0e18f))
        return 0;
    return uint8(int64(value) & 0xFF);
}
} // namespace

// Works on a copy of the terrain palette turned back to ARGB, the byte order of the ramp's
// colours. Entries the interpolation leaves alone come through the second exchange unchanged.
void cVQMDataViewPainter::SetRamp(const std::vector<uint32>& ramp)
{
    uint32 spread[kPaletteSize];
    std::copy(std::begin(mTerrainPalette), std::end(mTerrainPalette), spread);
    for (uint32& entry : spread)
        entry = RedBlueExchanged(entry);
    // The interpolation takes the word count as an int, so a longer ramp is cut rather than
    // wrapping to a negative count.
    const int words = int(std::min<size_t>(ramp.size(), size_t(INT32_MAX)));
    nVQMUI::InterpolateRampToPalette(spread, kPaletteSize, ramp.data(), words);
    for (int i = 0; i < kPaletteSize; ++i)
    {
        // The terrain keeps unscaled channels with R and B exchanged; the overlay gets ARGB with
        // alpha already multiplied in. The two palettes can't stand in for each other.
        mTerrainPalette[i] = RedBlueExchanged(spread[i]);
        mOverlayPalette[i] = Premultiplied(spread[i]);
    }
}

void cVQMDataViewPainter::SetLotAveraging(bool on, uint32 mask, std::vector<cLot> lots)
{
    mbLotAveraging = on;
    mLotMask = mask;
    mLots = std::move(lots);
}

void cVQMDataViewPainter::SetScales(uint32 unsignedScale, uint32 signedScale)
{
    mUnsignedScale = unsignedScale;
    mSignedScale = signedScale;
}

// Puts zero in the middle of the palette. At the default scale of 256, -32768 gives index 0, 0
// gives 128 and 32767 gives 255; larger scales are clamped instead of wrapping round the palette.
// The product is 64 bits wide because a large factor overflows 32.
uint8 cVQMDataViewPainter::ScaleSigned(int16 value) const
{
    const int64 scaled = ((int64(value) * mSignedScale) >> 16) + 128;
    return uint8(std::clamp<int64>(scaled, 0, 255));
}

// At the default scale of 256 this is the value's high byte, so 65535 gives 255. Larger results
// stay at 255.
uint8 cVQMDataViewPainter::ScaleUnsigned(uint16 value) const
{
    return uint8(std::min<uint64>((uint64(value) * mUnsignedScale) >> 16, 255));
}

// The tract widths are references because interpolation changes what a plane cell covers:
// afterwards one cell is one city cell, and the caller's widths must follow for the terrain cells
// to have the right size.
template <class T>
cVQMDataViewPainter::cPlane<T> cVQMDataViewPainter::Prepare(cPlane<T> plane, float& tractWidthX,
                                                            float& tractWidthZ) const
{
    // A grid coarser than the city along either axis is enough. Once interpolated, it has the
    // city's cell counts on both axes.
    if (mbInterpolate && !plane.Empty() && mCity.cellsX > 0 && mCity.cellsZ > 0 &&
        (plane.rows < mCity.cellsX || plane.length < mCity.cellsZ))
    {
        plane = Interpolate(plane);
        tractWidthX = mCity.cellWidthX;
        tractWidthZ = mCity.cellWidthZ;
    }
    // Averaging comes after interpolation: lots are given in city cells, which match the plane's
    // indexes once it has the city's size. The other way round, interpolation would also blur the
    // flat lot areas into their neighbours.
    if (mbLotAveraging)
        plane = AverageLots(plane);
    return plane;
}

// Needs a plane that isn't empty and positive city counts, which Prepare has checked.
template <class T>
cVQMDataViewPainter::cPlane<T> cVQMDataViewPainter::Interpolate(const cPlane<T>& plane) const
{
    const std::vector<cStep> alongX = Steps(plane.rows, mCity.cellsX);
    const std::vector<cStep> alongZ = Steps(plane.length, mCity.cellsZ);
    cPlane<T> city{std::vector<T>(size_t(mCity.cellsX) * size_t(mCity.cellsZ)), mCity.cellsX, mCity.cellsZ};
    for (int32 x = 0; x < city.rows; ++x)
        for (int32 z = 0; z < city.length; ++z)
        {
            const cStep& sx = alongX[size_t(x)];
            const cStep& sz = alongZ[size_t(z)];
            // Two blends along z, on the source lines either side of x, then one blend along x
            // between their results.
            const int64 first = Blend(plane.At(sx.line, sz.line), plane.At(sx.line, sz.next), sz.weight);
            const int64 second = Blend(plane.At(sx.next, sz.line), plane.At(sx.next, sz.next), sz.weight);
            city.At(x, z) = T(Blend(first, second, sx.weight));
        }
    return city;
}

template <class T>
cVQMDataViewPainter::cPlane<T> cVQMDataViewPainter::AverageLots(const cPlane<T>& plane) const
{
    // Sums read the untouched plane and averages go into the copy. Where lots overlap, each
    // average still comes from source values, and the later lot in the list wins the shared cells.
    cPlane<T> averaged = plane;
    for (const cLot& lot : mLots)
    {
        // The zone type is tested against 32 first, since shifting a 32-bit one by 32 or more is
        // undefined.
        if (lot.zoneType >= 32 || !(mLotMask & (1u << lot.zoneType)))
            continue;
        // Lots reach past a coarse grid's edge: only their cells inside count.
        const int32 x1 = std::max(lot.x1, 0), z1 = std::max(lot.z1, 0);
        const int32 x2 = std::min(lot.x2, plane.rows - 1), z2 = std::min(lot.z2, plane.length - 1);
        // A lot wholly outside the plane is skipped here, so the cell count handed to Average is
        // at least 1 and never divides by zero.
        if (x1 > x2 || z1 > z2)
            continue;
        int64 sum = 0;
        for (int32 x = x1; x <= x2; ++x)
            for (int32 z = z1; z <= z2; ++z)
                sum += plane.At(x, z);
        const T average = Average<T>(sum, int64(x2 - x1 + 1) * (z2 - z1 + 1));
        for (int32 x = x1; x <= x2; ++x)
            for (int32 z = z1; z <= z2; ++z)
                averaged.At(x, z) = average;
    }
    return averaged;
}

// Each value fills a power-of-two block of pixels; blocks past the
// overlay's edge are cut off.
void cVQMDataViewPainter::PaintBlocks(const cPlane<uint8>& plane, const cPixels& overlay) const
{
    // The empty test also ends the loops below: with at least one row and one value per row, the
    // halving stops at 1 or before.
    if (!overlay.bits || plane.Empty())
        return;
    // Halves the overlay until the plane is at least as large, doubling the block each time. 64
    // rows on 256 pixels take two halvings and get blocks 4 wide; 100 rows also get 4, of which
    // the first 64 rows fit.
    int32 bx = 1, by = 1;
    for (int32 w = overlay.width; plane.rows < w; w /= 2)
        bx *= 2;
    for (int32 h = overlay.height; plane.length < h; h /= 2)
        by *= 2;
    // The product is taken in 64 bits, so a long plane can't overflow before the comparison ends
    // the loop.
    for (int32 i = 0; i < plane.rows && int64(i) * bx < overlay.width; ++i)
    {
        const int32 left = i * bx, right = std::min(left + bx, overlay.width);
        for (int32 j = 0; j < plane.length && int64(j) * by < overlay.height; ++j)
        {
            // The fill replaces the pixels without blending, so alpha 0 entries erase what was
            // there.
            const uint32 color = mOverlayPalette[plane.At(i, j)];
            const int32 top = j * by, bottom = std::min(top + by, overlay.height);
            for (int32 y = top; y < bottom; ++y)
                std::fill(overlay.bits + size_t(y) * size_t(overlay.stride) + left,
                          overlay.bits + size_t(y) * size_t(overlay.stride) + right, color);
        }
    }
}

// Keeps cells and colors parallel: entry n of one belongs to entry n of the other. The target is
// borrowed and must outlive the painting; its lists are emptied first, so they describe the last
// plane alone.
void cVQMDataViewPainter::CollectCells(const cPlane<uint8>& plane, float tractWidthX, float tractWidthZ) const
{
    if (!mpMarkedCells)
        return;
    mpMarkedCells->cells.clear();
    mpMarkedCells->colors.clear();
    // A colour above 0x00FFFFFF has an alpha of at least 1. Fully transparent entries mark no
    // cell.
    for (int32 i = 0; i < plane.rows; ++i)
        for (int32 j = 0; j < plane.length; ++j)
            if (const uint32 color = mTerrainPalette[plane.At(i, j)]; color > 0x00FFFFFF)
            {
                mpMarkedCells->cells.push_back({i, j});
                mpMarkedCells->colors.push_back(color);
            }
    mpMarkedCells->sizeX = tractWidthX;
    mpMarkedCells->sizeZ = tractWidthZ;
}

// The two outputs are independent: without overlay pixels the terrain cells are still collected,
// and without a marked-cell target the overlay is still painted.
void cVQMDataViewPainter::PaintPrepared(const cPlane<uint8>& plane, const cPixels& overlay, float tractWidthX,
                                        float tractWidthZ) const
{
    PaintBlocks(plane, overlay);
    CollectCells(plane, tractWidthX, tractWidthZ);
}

void cVQMDataViewPainter::PaintUint8(const uint8* const* rows, int32 rowCount, int32 rowLength,
                                     const cPixels& overlay, float tractWidthX, float tractWidthZ)
{
    // Prepare has its own statement, so the widths passed on below are read after it may have
    // changed them.
    const auto plane = Prepare(cPlane<uint8>::Copy(rows, rowCount, rowLength), tractWidthX, tractWidthZ);
    PaintPrepared(plane, overlay, tractWidthX, tractWidthZ);
}

void cVQMDataViewPainter::PaintSint8(const int8* const* rows, int32 rowCount, int32 rowLength,
                                     const cPixels& overlay, float tractWidthX, float tractWidthZ)
{
    // Interpolating and averaging on the signed values keeps the signed rounding of Average. The
    // shift by 128 comes last and maps -128 to 0, 0 to 128 and 127 to 255.
    const auto plane = Prepare(cPlane<int8>::Copy(rows, rowCount, rowLength), tractWidthX, tractWidthZ);
    PaintPrepared(plane.Convert<uint8>([](int8 v) { return uint8(v + 128); }), overlay, tractWidthX,
                  tractWidthZ);
}

void cVQMDataViewPainter::PaintFloat32(const float* const* rows, int32 rowCount, int32 rowLength,
                                       const cPixels& overlay, float tractWidthX, float tractWidthZ)
{
    // The low byte is taken before interpolation, so blending works on the bytes and not on the
    // float values: neighbours 255 and 256 are blended as 255 and 0.
    const auto plane = cPlane<float>::Copy(rows, rowCount, rowLength).Convert<uint8>(LowByte);
    PaintPrepared(Prepare(plane, tractWidthX, tractWidthZ), overlay, tractWidthX, tractWidthZ);
}

void cVQMDataViewPainter::PaintSint16Scaled(const int16* const* rows, int32 rowCount, int32 rowLength,
                                            const cPixels& overlay, float tractWidthX, float tractWidthZ)
{
    // Scaling comes first, so lot averages are taken over palette indexes and an average of 0
    // becomes index 1.
    const auto plane = cPlane<int16>::Copy(rows, rowCount, rowLength)
                           .Convert<uint8>([this](int16 v) { return ScaleSigned(v); });
    PaintPrepared(Prepare(plane, tractWidthX, tractWidthZ), overlay, tractWidthX, tractWidthZ);
}

void cVQMDataViewPainter::PaintUint16Scaled(const uint16* const* rows, int32 rowCount, int32 rowLength,
                                            const cPixels& overlay, float tractWidthX, float tractWidthZ)
{
    const auto plane = cPlane<uint16>::Copy(rows, rowCount, rowLength)
                           .Convert<uint8>([this](uint16 v) { return ScaleUnsigned(v); });
    PaintPrepared(Prepare(plane, tractWidthX, tractWidthZ), overlay, tractWidthX, tractWidthZ);
}

// Alpha runs from 0, which leaves the pixel as it is, to 256, which replaces its channels. The
// colour's own alpha byte is not used. The caller has to keep x and y inside the overlay.
void cVQMDataViewPainter::PutAntialiasedPixel(const cPixels& pixels, int32 x, int32 y, uint32 color,
                                              uint32 alpha)
{
    uint32& pixel = pixels.bits[size_t(y) * size_t(pixels.stride) + size_t(x)];
    // Above 256 the unsigned 256 - alpha would wrap to a huge weight.
    alpha = std::min(alpha, 256u);
    auto channel = [&](int shift)
    { return ((alpha * Channel(color, shift) + (256 - alpha) * Channel(pixel, shift) + 128) >> 8) & 0xFF; };
    const uint32 da = pixel >> 24;
    // What remains of the pixel's transparency shrinks by 256 - alpha: a clear pixel at alpha 128
    // keeps 128 of its 255 and ends at 127.
    const uint32 a = (255 - (((255 - da) * (256 - alpha) + 128) >> 8)) & 0xFF;
    pixel = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

void cVQMDataViewPainter::PaintFootprint(const cPixels& overlay, const cLot& cells, uint32 color) const
{
    if (!overlay.bits || mCity.cellsX <= 0 || mCity.cellsZ <= 0)
        return;
    // Scales city cells to pixels in 64 bits, since cell times width can pass 32.
    const int64 x1 = int64(cells.x1) * overlay.width / mCity.cellsX;
    const int64 z1 = int64(cells.z1) * overlay.height / mCity.cellsZ;
    // The far edge is the start of the cell after the last. With 64 cells on 256 pixels, cells 10
    // to 11 cover pixels 40 to 48, both included.
    const int64 x2 = (int64(cells.x2) + 1) * overlay.width / mCity.cellsX;
    const int64 z2 = (int64(cells.z2) + 1) * overlay.height / mCity.cellsZ;
    for (int64 y = std::max<int64>(z1, 0); y <= std::min<int64>(z2, overlay.height - 1); ++y)
        for (int64 x = std::max<int64>(x1, 0); x <= std::min<int64>(x2, overlay.width - 1); ++x)
            PutAntialiasedPixel(overlay, int32(x), int32(y), color, color >> 24);
}

void cVQMDataViewPainter::PaintRing(const cPixels& overlay, float x, float z, float radius,
                                    uint32 color) const
{
    const float citySizeX = float(mCity.cellsX) * mCity.cellWidthX;
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!overlay.bits || radius <= 0 || !(citySizeX > 0))
        return;
    // The scale from the x axis serves both axes, which keeps the ring a circle.
    const float scale = float(overlay.width) / citySizeX;
    const float cx = x * scale + 0.5f, cz = z * scale + 0.5f, rho = radius * scale;
    if (!std::isfinite(cx) || !std::isfinite(cz) || !std::isfinite(rho))
        return;
    const float reach = rho + 1.0f;
    // Clamps before the conversion, because turning a float beyond the int range into an int is
    // undefined. A ring wholly off one side ends with its lower bound above its upper one, and the
    // loops do nothing.
    auto bound = [](float value, int32 size) { return int32(std::clamp(value, -1.0f, float(size))); };
    const int32 top = std::max(bound(std::floor(cz - reach), overlay.height), 0);
    const int32 bottom = std::min(bound(std::ceil(cz + reach), overlay.height), overlay.height - 1);
    const int32 left = std::max(bound(std::floor(cx - reach), overlay.width), 0);
    const int32 right = std::min(bound(std::ceil(cx + reach), overlay.width), overlay.width - 1);
    for (int32 py = top; py <= bottom; ++py)
        for (int32 px = left; px <= right; ++px)
        {
            // Just short of two pixels off the ring the fade rounds to one
            // below zero, which would read as fully opaque.
            const float d = std::fabs(std::hypot(float(px) - cx, float(py) - cz) - rho);
            // The alpha falls by 128 per pixel of distance: 255 on the centre line, 191 at half a
            // pixel, 127 at one.
            if (d < 2.0f)
                PutAntialiasedPixel(overlay, px, py, color,
                                    uint32(std::max(255l - std::lround(128.0f * d), 0l)));
        }
}
