/*
 * Converts colours between RGB and four other models, in byte and float forms. The forward HSB and
 * HLS functions share RangeOf and HueDegrees, and their inverses go through HexconeToRGB or
 * HLSInverse, which end in ChannelByte. Greys have no hue, so the public functions handle them
 * before a helper could divide by a zero delta.
 */
#include "HBFrame/Graphic/KorGL/HBColorSpaces.h"

#include <algorithm>
#include <cmath>

namespace
{
struct cColorRange
{
    int max;
    int min;
    int delta;
};

cColorRange RangeOf(uint8 r, uint8 g, uint8 b)
{
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    return {max, min, max - min};
}

// The hexcone hue in degrees, 0 to 360; delta must not be 0.
float HueDegrees(uint8 r, uint8 g, uint8 b, const cColorRange& range)
{
    float hue;
    // On a tie the earlier test wins. Only the red case can turn negative: (255, 0, 128) gives
    // about -30 degrees, returned as about 330.
    if (range.max == r)
        hue = float(g - b) / float(range.delta);
    else if (range.max == g)
        hue = float(b - r) / float(range.delta) + 2.0f;
    else
        hue = float(r - g) / float(range.delta) + 4.0f;
    hue *= 60.0f;
    return hue < 0.0f ? hue + 360.0f : hue;
}

// A channel of 0 to 1 times 255, truncated. The slack keeps a value that
// float rounding left just below a whole number (4.9999995 for 5) on it, so
// that a conversion and its inverse give back the colour.
uint8 ChannelByte(float channel)
{
    constexpr float kSlack = 1.0f / 4096.0f;
    const float scaled = channel * 255.0f + kSlack;
    // The negated test also sends NaN to 0. Both limits are checked before the cast, because
    // converting a float outside the byte's range is undefined.
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255 : uint8(scaled);
}

void SetGrey(uint8 value, uint8& r, uint8& g, uint8& b)
{
    r = g = b = value;
}

// The hexcone inverse: sector 0 to 6 (one per 60 degrees), saturation and
// value 0 to 1.
void HexconeToRGB(float sector, float saturation, float value, uint8& r, uint8& g, uint8& b)
{
    const float whole = std::floor(sector);
    const float fraction = sector - whole;
    // p is the lowest channel, q falls through the sector and t rises through it. Sector 1.5 at
    // full saturation and value gives p = 0 and q = 0.5, hence (127, 255, 0).
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * fraction);
    const float t = value * (1.0f - saturation * (1.0f - fraction));
    float red, green, blue;
    // The remainder folds sector 6, a hue of 360 degrees, back onto red.
    switch (int(whole) % 6)
    {
    case 0:
        red = value, green = t, blue = p;
        break;
    case 1:
        red = q, green = value, blue = p;
        break;
    case 2:
        red = p, green = value, blue = t;
        break;
    case 3:
        red = p, green = q, blue = value;
        break;
    case 4:
        red = t, green = p, blue = value;
        break;
    default:
        red = value, green = p, blue = q;
        break;
    }
    r = ChannelByte(red);
    g = ChannelByte(green);
    b = ChannelByte(blue);
}

// One channel of the HLS inverse, evaluated at a hue in degrees.
float HLSChannel(float low, float high, float hue)
{
    // fmod keeps the sign of its argument, so a negative hue, such as blue's -120 for red, still
    // needs a full turn added.
    hue = std::fmod(hue, 360.0f);
    if (hue < 0.0f)
        hue += 360.0f;
    // The channel rises for 60 degrees, stays high for 120, falls for 60 and stays low for the
    // last 120.
    if (hue < 60.0f)
        return low + (high - low) * hue / 60.0f;
    if (hue < 180.0f)
        return high;
    if (hue < 240.0f)
        return low + (high - low) * (240.0f - hue) / 60.0f;
    return low;
}

void HLSInverse(float hue, float lightness, float saturation, uint8& r, uint8& g, uint8& b)
{
    const float high =
        lightness <= 0.5f ? lightness * (1.0f + saturation) : lightness + saturation - lightness * saturation;
    // Lightness is the midpoint of low and high: lightness 0.5 with saturation 1 gives 0 and 1.
    const float low = 2.0f * lightness - high;
    r = ChannelByte(HLSChannel(low, high, hue + 120.0f));
    g = ChannelByte(HLSChannel(low, high, hue));
    b = ChannelByte(HLSChannel(low, high, hue - 120.0f));
}

// Saturation of the HLS model on the 0 to 1 scale; delta must not be 0.
float HLSSaturation(const cColorRange& range)
{
    const int sum = range.max + range.min;
    // The divisor is the largest delta possible at this lightness: 200 and 100 give 100 / 210. It
    // is 0 only for pure black or white, which a non-zero delta rules out.
    return float(range.delta) / float(sum <= 255 ? sum : 510 - sum);
}
} // namespace

namespace HBColorSpaces
{
void RGBToHSB(uint8 r, uint8 g, uint8 b, uint8& h, uint8& s, uint8& v)
{
    const cColorRange range = RangeOf(r, g, b);
    v = uint8(range.max);
    s = range.max == 0 ? 0 : uint8(range.delta * 255 / range.max);
    // Testing s is enough to keep a zero delta out of HueDegrees: the smallest delta, 1 with a
    // maximum of 255, still gives s = 1.
    h = s == 0 ? 0 : uint8(HueDegrees(r, g, b, range) * 0.7083333f);
}

void RGBToHSB(uint8 r, uint8 g, uint8 b, float& h, float& s, float& v)
{
    const cColorRange range = RangeOf(r, g, b);
    v = float(range.max);
    s = range.max == 0 ? 0.0f : float(range.delta) / float(range.max);
    h = range.delta == 0 ? 0.0f : HueDegrees(r, g, b, range);
}

void HSBToRGB(uint8 h, uint8 s, uint8 v, uint8& r, uint8& g, uint8& b)
{
    if (s == 0)
        return SetGrey(v, r, g, b);
    // One sector is 256 / 6 steps, so the largest byte hue, 255, stays just below sector 6.
    HexconeToRGB(float(h) / 42.666668f, float(s) / 255.0f, float(v) / 255.0f, r, g, b);
}

void HSBToRGB(float h, float s, float v, uint8& r, uint8& g, uint8& b)
{
    if (s == 0.0f)
        return SetGrey(ChannelByte(v), r, g, b);
    HexconeToRGB(h / 60.0f, s, v, r, g, b);
}

void RGBToHLS(uint8 r, uint8 g, uint8 b, uint8& h, uint8& l, uint8& s)
{
    const cColorRange range = RangeOf(r, g, b);
    l = uint8((range.max + range.min) / 2);
    if (range.delta == 0)
    {
        h = s = 0;
        return;
    }
    s = uint8(std::min(255.0f, HLSSaturation(range) * 255.0f));
    // A full turn is 256 steps here, so 180 degrees becomes 128; the byte HLSToRGB scales back by
    // the same ratio.
    h = uint8(int(HueDegrees(r, g, b, range) * 256.0f / 360.0f) & 0xFF);
}

void RGBToHLS(uint8 r, uint8 g, uint8 b, float& h, float& l, float& s)
{
    const cColorRange range = RangeOf(r, g, b);
    l = float(range.max + range.min) / 510.0f;
    if (range.delta == 0)
    {
        h = s = 0.0f;
        return;
    }
    s = HLSSaturation(range);
    h = HueDegrees(r, g, b, range);
}

void HLSToRGB(uint8 h, uint8 l, uint8 s, uint8& r, uint8& g, uint8& b)
{
    if (s == 0)
        return SetGrey(l, r, g, b);
    HLSInverse(float(h) * 360.0f / 256.0f, float(l) / 255.0f, float(s) / 255.0f, r, g, b);
}

void HLSToRGB(float h, float l, float s, uint8& r, uint8& g, uint8& b)
{
    // A saturation this close to 0 counts as grey, and the hue is then ignored.
    if (std::fabs(s) < 0.001f)
        return SetGrey(ChannelByte(l), r, g, b);
    HLSInverse(h, l, s, r, g, b);
}

void RGBToCYM(uint8 r, uint8 g, uint8 b, uint8& c, uint8& y, uint8& m)
{
    c = uint8(255 - r);
    y = uint8(255 - g);
    m = uint8(255 - b);
}

void CYMToRGB(uint8 c, uint8 y, uint8 m, uint8& r, uint8& g, uint8& b)
{
    // Subtracting from 255 is its own inverse, so the same function serves both ways.
    RGBToCYM(c, y, m, r, g, b);
}

void RGBToCYMK(uint8 r, uint8 g, uint8 b, uint8& c, uint8& y, uint8& m, uint8& k)
{
    k = std::min({r, g, b});
    // The difference may be negative and wraps modulo 256: r = 200 with k = 100 gives -45, stored
    // as 211.
    c = uint8(255 - r - k);
    y = uint8(255 - g - k);
    m = uint8(255 - b - k);
}

void CYMKToRGB(uint8 c, uint8 y, uint8 m, uint8 k, uint8& r, uint8& g, uint8& b)
{
    // The sum wraps the same way and undoes it: 211 + 100 is 311, stored as 55, and 255 - 55 gives
    // back 200.
    r = uint8(255 - uint8(c + k));
    g = uint8(255 - uint8(y + k));
    b = uint8(255 - uint8(m + k));
}
} // namespace HBColorSpaces
