#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <algorithm>
#include <cmath>

// Safe conversions of drawing coordinates, which may come as NaN, infinite
// or far beyond any buffer, to the integers the rasterisers work in.
namespace nHBDrawCoordinates
{
// Coordinates are clamped this far out (4M pixels, far beyond any buffer),
// so that the later fixed-point products stay inside their integer types.
constexpr double kLimit = 4194304.0;

inline double Clamp(double v)
{
    return std::clamp(v, -kLimit, kLimit);
}

// Saturates at the int32 range; NaN gives 0.
inline int32 ToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    return int32(std::clamp(v, -2147483648.0, 2147483647.0));
}

inline int32 Ceil(double v)
{
    return ToInt32(std::ceil(v));
}

inline int32 Floor(double v)
{
    return ToInt32(std::floor(v));
}

inline bool AllFinite(const float* values, int64 count)
{
    return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

// The overlap of two rectangles; (0, 0, 0, 0) when they do not overlap.
inline cJXRect Intersect(const cJXRect& a, const cJXRect& b)
{
    if (!(a.right > b.left && a.left < b.right && a.bottom > b.top && a.top < b.bottom))
        return {};
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
} // namespace nHBDrawCoordinates
