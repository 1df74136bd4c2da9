#include "VQMUI/Budget/cVQMLineGraph.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/HBGraphDrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Mixes the colour into the pixel with the weight (0 to 1).
void BlendLinePixel(cIHBBuffer& buffer, int64 x, int64 y, uint32 color, float weight)
{
    if (x < 0 || y < 0 || x >= int64(buffer.Width()) || y >= int64(buffer.Height()) || weight <= 0.0f)
        return;
    uint8 red = 0, green = 0, blue = 0;
    uint8 underRed = 0, underGreen = 0, underBlue = 0;
    buffer.ConvertNativeValueToRGB(color, red, green, blue);
    buffer.ConvertNativeValueToRGB(buffer.GetPixel(uint32(x), uint32(y)), underRed, underGreen, underBlue);
    const float share = std::min(weight, 1.0f);
    auto mix = [share](uint8 over, uint8 under)
    { return uint8(std::lround(under + (over - under) * share)); };
    buffer.SetPixel(
        uint32(x), uint32(y),
        buffer.ConvertRGBValueToNative(mix(red, underRed), mix(green, underGreen), mix(blue, underBlue)));
}
} // namespace

bool cVQMLineGraph::DrawLine(cIHBBuffer* buffer, int x1, int y1, int x2, int y2, int color, uint32)
{
    if (!buffer)
        return false;
    return HBGraphDrawing::Locked(buffer, 0x8004,
                                  [&]
                                  {
                                      DrawAntialiasedLine(*buffer, float(x1), float(y1), float(x2), float(y2),
                                                          uint32(color));
                                      return true;
                                  });
}

// Steps along the longer axis, covering the two pixels across the line at
// each step by their distance from it.
void cVQMLineGraph::DrawAntialiasedLine(cIHBBuffer& buffer, float x1, float y1, float x2, float y2,
                                        uint32 color)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // Nothing beyond the buffer is drawn, so a segment is walked only over
    // the part of its long axis that the buffer spans.
    const bool steep = std::fabs(y2 - y1) > std::fabs(x2 - x1);
    if (steep)
    {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 > x2)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const float span = x2 - x1;
    const float gradient = span > 0.0f ? (y2 - y1) / span : 0.0f;
    const float limit = float(steep ? buffer.Height() : buffer.Width());
    const int64 first = int64(std::max(std::round(x1), 0.0f));
    const int64 last = int64(std::min(std::round(x2), limit));
    for (int64 along = first; along <= last; ++along)
    {
        const float across = y1 + gradient * (float(along) - x1);
        if (!(std::fabs(across) < 1.0e9f))
            continue;
        const float lower = std::floor(across);
        const float fraction = across - lower;
        const int64 near = int64(lower);
        if (steep)
        {
            BlendLinePixel(buffer, near, along, color, 1.0f - fraction);
            BlendLinePixel(buffer, near + 1, along, color, fraction);
        }
        else
        {
            BlendLinePixel(buffer, along, near, color, 1.0f - fraction);
            BlendLinePixel(buffer, along, near + 1, color, fraction);
        }
    }
}
