/*
 * Blends two vertices of the same layout linearly, position and texture coordinates as floats.
 * Colour channels take a separate path that clamps before going back to bytes.
 */
#include "VQMNetworks/Tool/cVQMPolygonClipperCommon.h"

namespace
{
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// A NaN or out-of-range t must not turn into an undefined conversion.
uint8 LerpByte(uint8 a, uint8 b, float t)
{
    // Subtracting as int lets a falling channel give a negative difference. From 10 to 13 at t =
    // 0.5 the value is 11.5, stored as 11.
    const float value = float(a) + float(int(b) - int(a)) * t;
    // The negated test also catches NaN, which a plain value < 0 would let through to the cast.
    if (!(value >= 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return uint8(value);
}
} // namespace

sVF_V3F_T2F cVQMPolygonClipperCommon::Interpolate(const sVF_V3F_T2F& a, const sVF_V3F_T2F& b, float t)
{
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.u, b.u, t), Lerp(a.v, b.v, t)};
}

sVF_V3F_C4UB_T2F cVQMPolygonClipperCommon::Interpolate(const sVF_V3F_C4UB_T2F& a, const sVF_V3F_C4UB_T2F& b,
                                                       float t)
{
    sVF_V3F_C4UB_T2F result;
    result.x = Lerp(a.x, b.x, t);
    result.y = Lerp(a.y, b.y, t);
    result.z = Lerp(a.z, b.z, t);
    for (int channel = 0; channel < 4; ++channel)
        result.color[channel] = LerpByte(a.color[channel], b.color[channel], t);
    result.u = Lerp(a.u, b.u, t);
    result.v = Lerp(a.v, b.v, t);
    return result;
}
