#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr uint8 kMagic = 0xFB;
constexpr uint8 kLargeKind = 0x80;
constexpr int kTileBytes = 64;

// A 565 colour as its three channels in 5- and 6-bit units.
struct sRGB565
{
    int r = 0, g = 0, b = 0;

    static sRGB565 From(uint16 v) { return {v >> 11, (v >> 5) & 63, v & 31}; }
    uint16 Value() const { return uint16(r << 11 | g << 5 | b); }
    int Distance(const sRGB565& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    int64 Error(const sRGB565& o) const
    {
        const int64 dr = 8 * (r - o.r), dg = 4 * (g - o.g), db = 8 * (b - o.b);
        return dr * dr + dg * dg + db * db;
    }
};

// The distinct colours of a tile, in order of first appearance.
struct sTileColors
{
    uint16 value[16] = {};
    int count[16] = {};
    int n = 0;
    // Per pixel (row after row), its colour's position; kNoPixel where no
    // pixel is, kTransparentPixel for a pixel left transparent.
    int of[16];
    static constexpr int kNoPixel = -1;
    static constexpr int kTransparentPixel = -2;
    bool transparent = false;

    int Add(uint16 v)
    {
        for (int i = 0; i < n; ++i)
            if (value[i] == v)
                return ++count[i], i;
        value[n] = v;
        count[n] = 1;
        return n++;
    }
};

uint32 PixelAt(const uint8* pixels, unsigned rowPixels, unsigned x, unsigned y)
{
    const uint8* p = pixels + (size_t(y) * rowPixels + x) * 4;
    return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16 | uint32(p[3]) << 24;
}

sTileColors GatherColors(const uint8* pixels, unsigned rowPixels, unsigned w, unsigned h,
                         bool leaveTransparent)
{
    sTileColors tile;
    std::fill(tile.of, tile.of + 16, sTileColors::kNoPixel);
    for (unsigned y = 0; y < std::min(h, 4u); ++y)
        for (unsigned x = 0; x < std::min(w, 4u); ++x)
        {
            const uint32 v = PixelAt(pixels, rowPixels, x, y);
            const bool transparent = v < 0x40000000;
            tile.transparent |= transparent;
            if (transparent && leaveTransparent)
            {
                tile.of[y * 4 + x] = sTileColors::kTransparentPixel;
                continue;
            }
            const uint16 c = uint16(((v >> 19) & 31) << 11 | ((v >> 10) & 63) << 5 | ((v >> 3) & 31));
            tile.of[y * 4 + x] = tile.Add(c);
        }
    return tile;
}

// One choice of endpoints with an index per distinct colour.
struct sAssignment
{
    uint16 c0 = 0, c1 = 0;
    int index[16] = {};
    int64 error = -1;
};

int FourColorIndex(const sRGB565& c, const sRGB565 ramp[4])
{
    const int d0 = c.Distance(ramp[0]), d1 = c.Distance(ramp[1]);
    const int d2 = c.Distance(ramp[2]), d3 = c.Distance(ramp[3]);
    if (d2 >= d0)
        return 0;
    if (d2 < d3)
        return 2;
    return d3 < d1 ? 3 : 1;
}

int ThreeColorIndex(const sRGB565& c, const sRGB565 ramp[3])
{
    const int d0 = c.Distance(ramp[0]), d1 = c.Distance(ramp[1]), d2 = c.Distance(ramp[2]);
    if (d2 < d0 && d2 < d1)
        return 2;
    return d1 < d0 ? 1 : 0;
}

sRGB565 Mix(const sRGB565& a, const sRGB565& b, int wa, int wb, int bias, int divisor)
{
    return {(wa * a.r + wb * b.r + bias) / divisor, (wa * a.g + wb * b.g + bias) / divisor,
            (wa * a.b + wb * b.b + bias) / divisor};
}

sAssignment Evaluate(const sTileColors& tile, uint16 c0, uint16 c1, bool fourColors)
{
    sAssignment a;
    a.c0 = c0;
    a.c1 = c1;
    a.error = 0;
    const sRGB565 e0 = sRGB565::From(c0), e1 = sRGB565::From(c1);
    // (2 c0 + c1) / 3 + 1/6, floored, in whole units.
    const sRGB565 ramp[4] = {e0, e1, fourColors ? Mix(e0, e1, 4, 2, 1, 6) : Mix(e0, e1, 1, 1, 0, 2),
                             Mix(e0, e1, 2, 4, 1, 6)};
    for (int i = 0; i < tile.n; ++i)
    {
        const sRGB565 c = sRGB565::From(tile.value[i]);
        a.index[i] = fourColors ? FourColorIndex(c, ramp) : ThreeColorIndex(c, ramp);
        a.error += tile.count[i] * c.Error(ramp[a.index[i]]);
    }
    return a;
}

sAssignment BestPair(const sTileColors& tile, bool fourColorsAllowed, bool threeColorsAllowed)
{
    sAssignment best;
    auto consider = [&](const sAssignment& a)
    {
        if (best.error < 0 || a.error < best.error)
            best = a;
    };
    for (int i = 0; i < tile.n; ++i)
        for (int j = i + 1; j < tile.n; ++j)
        {
            const uint16 large = std::max(tile.value[i], tile.value[j]);
            const uint16 small = std::min(tile.value[i], tile.value[j]);
            if (fourColorsAllowed)
                consider(Evaluate(tile, large, small, true));
            if (threeColorsAllowed)
                consider(Evaluate(tile, small, large, false));
        }
    return best;
}

sAssignment Choose(const sTileColors& tile, bool fourColorOnly)
{
    sAssignment a;
    if (tile.n <= 1)
    {
        a.c0 = a.c1 = tile.value[0];
        return a;
    }
    if (tile.n == 2)
    {
        const bool largerFirst = fourColorOnly || !tile.transparent;
        const bool firstIsLarger = tile.value[0] > tile.value[1];
        const int first = largerFirst == firstIsLarger ? 0 : 1;
        a.c0 = tile.value[first];
        a.c1 = tile.value[1 - first];
        a.index[first] = 0;
        a.index[1 - first] = 1;
        return a;
    }
    return BestPair(tile, fourColorOnly || !tile.transparent, !fourColorOnly);
}

void Put16LE(uint8* out, uint16 v)
{
    out[0] = uint8(v);
    out[1] = uint8(v >> 8);
}

// The DXT5 alpha block of a tile: the extremes as endpoints with the 8-value
// ramp, each pixel at its nearest ramp value.
void EncodeInterpolatedAlpha(const uint8* alphas, uint8* out)
{
    const uint8 a0 = *std::max_element(alphas, alphas + 16);
    const uint8 a1 = *std::min_element(alphas, alphas + 16);
    std::memset(out, 0, 8);
    out[0] = a0;
    out[1] = a1;
    if (a0 == a1)
        return;
    int ramp[8] = {a0, a1};
    for (int i = 2; i < 8; ++i)
        ramp[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
    uint64 bits = 0;
    for (int p = 0; p < 16; ++p)
    {
        int best = 0;
        for (int i = 1; i < 8; ++i)
            if (std::abs(ramp[i] - alphas[p]) < std::abs(ramp[best] - alphas[p]))
                best = i;
        bits |= uint64(best) << (3 * p);
    }
    for (int i = 0; i < 6; ++i)
        out[2 + i] = uint8(bits >> (8 * i));
}

void TileAlphas(const uint8* tile, uint8* alphas)
{
    for (int p = 0; p < 16; ++p)
        alphas[p] = tile[4 * p + 3];
}
} // namespace

bool DXT_is(const char* data)
{
    if (data == nullptr || uint8(data[1]) != kMagic)
        return false;
    const uint8 kind = uint8(data[0]) & uint8(~kLargeKind);
    return kind == 0x18 || kind == 0x1A || kind == 0x1C || kind == 0x28;
}

int DXT3_is(const char* data)
{
    return data != nullptr && (uint8(data[0]) & 0x7F) == 0x1A && uint8(data[1]) == kMagic ? 100 : 0;
}

int DXT5_is(const char* data)
{
    return data != nullptr && (uint8(data[0]) & 0x7F) == 0x1C && uint8(data[1]) == kMagic ? 100 : 0;
}

uint8 DXTStreamKind(int32 mode)
{
    if (mode == kDXTModeDXT3)
        return 0x1A;
    if (mode == kDXTModeDXT5)
        return 0x1C;
    return (mode & kDXTModeSecondKind) ? 0x28 : 0x18;
}

void DXTWritePrefix(uint8* out, uint8 kind, int byteCount)
{
    std::memset(out, 0, kDXTPrefixBytes);
    out[1] = kMagic;
    const uint8 flags = kind == 0x1A ? 1 : 0;
    const uint32 size = uint32(byteCount);
    if (byteCount > kDXTLargeStreamBytes)
    {
        out[0] = kind | kLargeKind;
        for (int i = 0; i < 4; ++i)
            out[2 + i] = uint8(size >> (8 * (3 - i)));
        out[6] = flags;
        return;
    }
    out[0] = kind;
    out[2] = uint8(size >> 16);
    out[3] = uint8(size >> 8);
    out[4] = uint8(size);
    out[5] = flags;
}

int64 DXTEncodedBytes(int byteCount, int32 mode)
{
    const int64 rows = (int64(std::max(byteCount, 0)) / 16 + 3) / 4 * 4;
    const bool withAlpha = mode == kDXTModeDXT3 || mode == kDXTModeDXT5;
    return kDXTPrefixBytes + rows * (withAlpha ? 4 : 2);
}

int DXT_encode(char* out, const void* blocks, int byteCount, const yumcoorddef* mode)
{
    const int32 word = mode != nullptr ? mode->mode : 0;
    auto* bytes = reinterpret_cast<uint8*>(out);
    DXTWritePrefix(bytes, DXTStreamKind(word), byteCount);
    const unsigned height = unsigned(std::max(byteCount, 0) / 16);
    const bool withAlpha = word == kDXTModeDXT3 || word == kDXTModeDXT5;
    uint8* next = bytes + kDXTPrefixBytes;
    const auto* pixels = static_cast<const uint8*>(blocks);
    for (unsigned y = 0; y < height; y += 4)
    {
        const unsigned rows = std::min(4u, height - y);
        if (withAlpha)
        {
            uint8 tile[kTileBytes] = {};
            std::memcpy(tile, pixels + size_t(y) * 16, size_t(rows) * 16);
            uint8 alphas[16];
            TileAlphas(tile, alphas);
            if (word == kDXTModeDXT3)
                DXTEncodeExplicitAlpha(alphas, next);
            else
                EncodeInterpolatedAlpha(alphas, next);
            next += 8;
        }
        const eDXTBlockColors colors = withAlpha ? eDXTBlockColors::kFourColorsOnly
                                       : (word & 0xFF) == kDXTModeOneBitAlpha
                                           ? eDXTBlockColors::kDXT1OneBitAlpha
                                           : eDXTBlockColors::kDXT1;
        CompressBlock(pixels + size_t(y) * 16, next, 4, 4, rows, colors);
        next += 8;
    }
    return int(next - bytes);
}

void CompressData(const void* pixels, void* out, unsigned width, unsigned height)
{
    const auto* in = static_cast<const uint8*>(pixels);
    auto* next = static_cast<uint8*>(out);
    for (unsigned y = 0; y < height; y += 4)
        for (unsigned x = 0; x < width; x += 4, next += 8)
            CompressBlock(in + (size_t(y) * width + x) * 4, next, width, std::min(4u, width - x),
                          std::min(4u, height - y));
}

void CompressBlock(const void* pixels, void* out, unsigned rowPixels, unsigned w, unsigned h,
                   eDXTBlockColors colors)
{
    // Left out of the colours, transparent pixels make the tile choose the
    // 3-colour mode, whose last index they take.
    const sTileColors tile = GatherColors(static_cast<const uint8*>(pixels), rowPixels, w, h,
                                          colors == eDXTBlockColors::kDXT1OneBitAlpha);
    const sAssignment a = Choose(tile, colors == eDXTBlockColors::kFourColorsOnly);
    auto* bytes = static_cast<uint8*>(out);
    Put16LE(bytes, a.c0);
    Put16LE(bytes + 2, a.c1);
    for (int row = 0; row < 4; ++row)
    {
        uint8 indices = 0;
        for (int x = 0; x < 4; ++x)
        {
            const int colour = tile.of[row * 4 + x];
            const int index = colour == sTileColors::kTransparentPixel ? 3 : colour < 0 ? 0 : a.index[colour];
            indices |= uint8(index << (2 * x));
        }
        bytes[4 + row] = indices;
    }
}

void DXTEncodeExplicitAlpha(const uint8* alphas, uint8* out)
{
    for (int row = 0; row < 4; ++row)
    {
        uint16 word = 0;
        for (int x = 0; x < 4; ++x)
            word |= uint16(((alphas[row * 4 + x] * 15 + 128) / 255) << (4 * x));
        Put16LE(out + 2 * row, word);
    }
}
