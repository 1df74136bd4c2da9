#include "VQM000App/DataViews/VQMMapViewRotatedAlphaBlt.h"

#include "VQMUI/Windows/cVQMLockedBuffer.h"

#include <algorithm>

namespace
{
struct cPoint
{
    int32 x, y;
};

// The source pixel under pixel (u, v) of the icon turned r quarter turns
// counter-clockwise (screen y down), for a source w × h.
cPoint SourceOf(int32 u, int32 v, int32 w, int32 h, int32 r)
{
    switch (r)
    {
    case 1:
        return {w - 1 - v, u};
    case 2:
        return {w - 1 - u, h - 1 - v};
    case 3:
        return {v, h - 1 - u};
    default:
        return {u, v};
    }
}

uint32 Blend(uint32 d, uint32 p)
{
    const uint32 a = p >> 24, da = d >> 24;
    auto channel = [&](int shift)
    { return ((((d >> shift) & 0xFF) * (256 - a) + ((p >> shift) & 0xFF) * a + 128) >> 8) & 0xFF; };
    const uint32 alpha = std::min<uint32>(a + da - ((da * a + 128) >> 8), 255);
    return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}
} // namespace

void VQMMapViewRotatedAlphaBlt(cIHBBuffer* destination, cIHBBuffer* source, int32 x, int32 y, int32 rotation)
{
    if (!destination || !source || destination == source)
        return;
    const int32 r = ((rotation % 4) + 4) % 4;
    const int32 w = int32(source->Width()), h = int32(source->Height());
    const int32 turnedW = r % 2 ? h : w, turnedH = r % 2 ? w : h;
    const int32 left = x - turnedW / 2, top = y - turnedH / 2;
    const int32 x1 = std::max(left, 0), y1 = std::max(top, 0);
    const int32 x2 = std::min(left + turnedW, int32(destination->Width()));
    const int32 y2 = std::min(top + turnedH, int32(destination->Height()));
    if (x1 >= x2 || y1 >= y2)
        return;
    cVQMLockedBuffer to(destination), from(source);
    if (!to.Ready() || !from.Ready())
        return;
    for (int32 py = y1; py < y2; ++py)
        for (int32 px = x1; px < x2; ++px)
        {
            const cPoint s = SourceOf(px - left, py - top, w, h, r);
            uint32& pixel = to.Row(py)[px];
            pixel = Blend(pixel, from.Row(s.y)[s.x]);
        }
}
