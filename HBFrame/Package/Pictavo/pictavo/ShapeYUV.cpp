/*
 * Converts blue, green, red, alpha pixels into the packed and planar YUV payloads that FillPayload
 * stores under codes 0x68 and 0x6C. The two forms use different ranges: argb32toyuy2 computes
 * limited-range values in floating point and rounds them, while rgbtoyum uses full-range values
 * cut to integers. DoYUVSwizzle works on the finished planes, so it must run after rgbtoyum with
 * the same width and height.
 */
#include "HBFrame/Package/Pictavo/pictavo/ShapeYUV.h"

#include "HBFrame/Package/Pictavo/pictavo/ShapePixels.h"

#include <algorithm>
#include <cstring>

namespace
{
uint8 Clamp(double v)
{
    return uint8(std::clamp(int(v), 0, 255));
}

uint8 Rounded(double v)
{
    return Clamp(v + 0.5);
}

// Limited range: black gives 16 and white about 235.
double Y601(const uint8* p)
{
    return 16 + 0.25678843 * p[2] + 0.50412965 * p[1] + 0.09790586 * p[0];
}
double Cb601(const uint8* p)
{
    return 128 - 0.14822295 * p[2] - 0.2909928 * p[1] + 0.43921576 * p[0];
}
double Cr601(const uint8* p)
{
    return 128 + 0.43921557 * p[2] - 0.36778826 * p[1] - 0.07142731 * p[0];
}

struct sYCC
{
    int y, cb, cr;
};

// The chroma sum is cut toward zero before 128 is added, so values lean toward neutral. Full blue
// gives Cb 127 + 128 = 255 and Cr -20 + 128 = 108.
sYCC FullRange(const uint8* p)
{
    const int r = p[2], g = p[1], b = p[0];
    return {int(0.299 * r + 0.587 * g + 0.114 * b), int(-0.1687 * r - 0.3313 * g + 0.5 * b) + 128,
            int(0.5 * r - 0.4187 * g - 0.0813 * b) + 128};
}
} // namespace

void argb32toyuy2(const ShapePixelAt& pixel, uint32 width, uint32 height, uint8* out, uint32 rowBytes)
{
    for (uint32 y = 0; y < height; ++y)
    {
        uint8* row = out + size_t(y) * rowBytes;
        for (uint32 x = 0; x < width; x += 2, row += 4)
        {
            const uint8* a = pixel(x, y);
            const uint8* b = pixel(std::min(x + 1, width - 1), y);
            row[0] = Rounded(Y601(a));
            row[1] = Rounded((Cb601(a) + Cb601(b)) / 2);
            row[2] = Rounded(Y601(b));
            row[3] = Rounded((Cr601(a) + Cr601(b)) / 2);
        }
    }
}

uint32 YUV420Bytes(uint32 width, uint32 height)
{
    // Odd sides round up for chroma: 5 x 3 gives 15 + 2 * 3 * 2 = 27 bytes.
    return width * height + 2 * ((width + 1) / 2) * ((height + 1) / 2);
}

uint32 rgbtoyum(const ShapePixelAt& pixel, uint32 width, uint32 height, uint8* out)
{
    const uint32 cw = (width + 1) / 2, ch = (height + 1) / 2;
    uint8* cbPlane = out + size_t(width) * height;
    uint8* crPlane = cbPlane + size_t(cw) * ch;
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            out[size_t(y) * width + x] = uint8(std::clamp(FullRange(pixel(x, y)).y, 0, 255));
    for (uint32 by = 0; by < ch; ++by)
        for (uint32 bx = 0; bx < cw; ++bx)
        {
            int weights = 0, cb = 0, cr = 0;
            // Odd sizes: the last row or column stands for its missing pair.
            for (uint32 dy = 0; dy < 2; ++dy)
                for (uint32 dx = 0; dx < 2; ++dx)
                {
                    const sYCC c =
                        FullRange(pixel(std::min(2 * bx + dx, width - 1), std::min(2 * by + dy, height - 1)));
                    // Brighter pixels count more: the weight is 0 up to luma 13, 1 from 14 and 4
                    // from 206.
                    const int w = (c.y + 50) / 64;
                    weights += w, cb += w * c.cb, cr += w * c.cr;
                }
            const int divisor = weights == 0 ? 1 : weights;
            cbPlane[size_t(by) * cw + bx] = uint8(std::clamp(cb / divisor, 0, 255));
            crPlane[size_t(by) * cw + bx] = uint8(std::clamp(cr / divisor, 0, 255));
        }
    return YUV420Bytes(width, height);
}

bool DoYUVSwizzle(uint8* planes, uint32 width, uint32 height)
{
    const uint32 cw = (width + 1) / 2, ch = (height + 1) / 2;
    // With both sides powers of two and at least 2, the halved chroma sides are powers of two as
    // well: 64 x 32 gives 32 x 16. The test comes before any write, so a refusal leaves the planes
    // as they were.
    if (!SHPWIsPowerOfTwo(width) || !SHPWIsPowerOfTwo(height) || width < 2 || height < 2)
        return false;
    uint8* cb = planes + size_t(width) * height;
    uint8* cr = cb + size_t(cw) * ch;
    const auto y = SwizzleAll(planes, width, height, 8, 0x7B, 2, width);
    const auto u = SwizzleAll(cb, cw, ch, 8, 0x7B, 2, cw);
    const auto v = SwizzleAll(cr, cw, ch, 8, 0x7B, 2, cw);
    std::memcpy(planes, y.data(), size_t(width) * height);
    std::memcpy(cb, u.data(), size_t(cw) * ch);
    std::memcpy(cr, v.data(), size_t(cw) * ch);
    return true;
}
