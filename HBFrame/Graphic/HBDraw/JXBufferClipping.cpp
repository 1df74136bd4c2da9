#include "HBFrame/Graphic/HBDraw/JXBufferClipping.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

namespace
{
// One axis of a source and destination rectangle pair. Edges are moved in
// 64-bit arithmetic so that far-off rectangles cannot overflow.
struct Span
{
    int32& sourceLow;
    int32& sourceHigh;
    int32& low;
    int32& high;

    bool IsEmpty() const { return low >= high; }

    void CutHigh(int64 limit)
    {
        const int64 excess = int64(high) - limit;
        if (excess <= 0)
            return;
        high = int32(limit);
        sourceHigh = int32(sourceHigh - excess);
    }

    void CutLow(int64 limit)
    {
        const int64 shortfall = limit - int64(low);
        if (shortfall <= 0)
            return;
        low = int32(limit);
        sourceLow = int32(sourceLow + shortfall);
    }
};

Span Horizontal(cJXRect& source, cJXRect& destination)
{
    return {source.left, source.right, destination.left, destination.right};
}

Span Vertical(cJXRect& source, cJXRect& destination)
{
    return {source.top, source.bottom, destination.top, destination.bottom};
}

// Cuts the destination to [0, extent), failing as soon as it is empty.
bool CutToExtent(Span span, int64 extent)
{
    span.CutHigh(extent);
    if (span.IsEmpty())
        return false;
    span.CutLow(0);
    return !span.IsEmpty();
}

// Cuts both axes to the clip rectangle, right, left, bottom, then top.
void CutToClip(Span x, Span y, const cJXRect& clip)
{
    x.CutHigh(clip.right);
    x.CutLow(clip.left);
    y.CutHigh(clip.bottom);
    y.CutLow(clip.top);
}

// A stretched source edge: the float product truncated to an integer.
int32 Truncated(double value)
{
    return int32(value);
}

enum : int
{
    kAbove = 1,
    kBelow = 2,
    kLeftOf = 4,
    kRightOf = 8,
};

int OutCode(int x, int y, int minX, int minY, int maxX, int maxY)
{
    int code = 0;
    if (y < minY)
        code |= kAbove;
    else if (y > maxY)
        code |= kBelow;
    if (x < minX)
        code |= kLeftOf;
    else if (x > maxX)
        code |= kRightOf;
    return code;
}
} // namespace

bool GenericBufferClip(cIHBBuffer* buffer, cJXRect& source, cJXRect& destination, const cJXRect* clip)
{
    const cJXRect& area = buffer->GetBufferArea();
    Span x = Horizontal(source, destination);
    Span y = Vertical(source, destination);
    if (!CutToExtent(x, area.right) || !CutToExtent(y, area.bottom))
        return false;
    if (clip)
        CutToClip(x, y, *clip);
    return !destination.IsEmpty();
}

bool GenericBufferClipStretch(cIHBBuffer* buffer, cJXRect& source, cJXRect& destination, const cJXRect* clip)
{
    const cJXRect initialSource = source;
    const cJXRect initialDestination = destination;
    if (destination.IsEmpty())
        return false;
    // The destination alone is cut; the source follows in proportion below.
    cJXRect ignored;
    Span x = Horizontal(ignored, destination);
    Span y = Vertical(ignored, destination);
    if (!CutToExtent(x, buffer->Width()) || !CutToExtent(y, buffer->Height()))
        return false;
    if (clip)
    {
        CutToClip(x, y, *clip);
        if (destination.IsEmpty())
            return false;
    }
    if (destination == initialDestination)
        return true;

    const float scaleX = float(initialSource.Width()) / float(initialDestination.Width());
    const float scaleY = float(initialSource.Height()) / float(initialDestination.Height());
    if ((scaleX == 0.5f && destination.Width() == 1) || (scaleY == 0.5f && destination.Height() == 1))
        return false;
    if (destination.left != initialDestination.left)
        source.left += Truncated(float(destination.left - initialDestination.left) * scaleX);
    if (destination.top != initialDestination.top)
        source.top += Truncated(float(destination.top - initialDestination.top) * scaleY);
    source.right = Truncated(scaleX * float(destination.Width()) + float(source.left));
    source.bottom = Truncated(scaleY * float(destination.Height()) + float(source.top));
    // A source cut to nothing still shows its nearest pixel.
    if (source.left == source.right)
    {
        if (source.left != 0)
            --source.left;
        else
            ++source.right;
    }
    if (source.top == source.bottom)
    {
        if (source.top != 0)
            --source.top;
        else
            ++source.bottom;
    }
    return true;
}

bool ClipLineToRect(int& x1, int& y1, int& x2, int& y2, int minX, int minY, int maxX, int maxY)
{
    int code1 = OutCode(x1, y1, minX, minY, maxX, maxY);
    int code2 = OutCode(x2, y2, minX, minY, maxX, maxY);
    while (code1 || code2)
    {
        if (code1 & code2)
            return false;
        const bool first = code1 != 0;
        const int code = first ? code1 : code2;
        int64 x;
        int64 y;
        if (code & (kAbove | kBelow))
        {
            y = (code & kAbove) ? minY : maxY;
            // The product of two spans of the int32 range needs more than 64 bits.
            x = x1 + int64(__int128(y - y1) * (int64(x2) - x1) / (int64(y2) - y1));
        }
        else
        {
            x = (code & kRightOf) ? maxX : minX;
            y = y1 + int64(__int128(int64(y1) - y2) * (x1 - x) / (int64(x2) - x1));
        }
        if (first)
        {
            x1 = int(x);
            y1 = int(y);
            code1 = OutCode(x1, y1, minX, minY, maxX, maxY);
        }
        else
        {
            x2 = int(x);
            y2 = int(y);
            code2 = OutCode(x2, y2, minX, minY, maxX, maxY);
        }
    }
    return true;
}
