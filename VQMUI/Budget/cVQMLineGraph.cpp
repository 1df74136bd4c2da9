#include "VQMUI/Budget/cVQMLineGraph.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Mixes the colour into the pixel with the weight (0 to 1). Colours are the
// buffer's own pixel values: 32-bit pixels blend byte by byte, whatever the
// order of their channels; narrower ones take the colour where the line
// covers most of the pixel.
void BlendLinePixel(cIHBBuffer& buffer, int64 x, int64 y, uint32 color, float weight)
{
    if (x < 0 || y < 0 || x >= int64(buffer.Width()) || y >= int64(buffer.Height()) || weight <= 0.0f)
        return;
    const float share = std::min(weight, 1.0f);
    if (buffer.GetBitsPerPixel() != 32)
    {
        if (share >= 0.5f)
            buffer.SetPixel(uint32(x), uint32(y), color);
        return;
    }
    const uint32 under = buffer.GetPixel(uint32(x), uint32(y));
    uint32 mixed = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const float over = float((color >> shift) & 0xFF);
        const float below = float((under >> shift) & 0xFF);
        mixed |= uint32(std::lround(below + (over - below) * share)) << shift;
    }
    buffer.SetPixel(uint32(x), uint32(y), mixed);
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
