#pragma once
#include "HBFrame/Graphic/HBDraw/cJXSpanList.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <vector>

// Turns the draw context's primitives into span pairs clipped to a clip
// rectangle: rectangles and ellipses by the pixel-centre rule, convex
// polygons through a span list, lines one pixel wide by a fixed-point walk
// with diamond-exit ends, and cubic curves by forward differencing into
// that walk. The span array is reused from call to call.
class cHBDrawRasterizer
{
public:
    // Starts a new span list clipped to clip (cut to the span pairs' range).
    void Begin(const cJXRect& clip);
    // (left, top, right, bottom) per rectangle.
    void AddRects(const float* points, int32 count);
    // Two corners of the bounding box per ellipse.
    void AddEllipses(const float* points, int32 count);
    // One convex polygon of count points.
    void AddPolygon(const float* points, int32 count);
    void AddLine(float x0, float y0, float x1, float y1);
    void AddBezier(const float* points);

    const uint32* Spans() const { return mSpans.data(); }
    int32 SpanCount() const { return int32(mSpans.size() / 2); }

private:
    // The line walk in 1/256 pixel.
    void AddFixedLine(int64 x0, int64 y0, int64 x1, int64 y1);
    void AddRow(int32 row, int32 x0, int32 x1);

    cJXRect mClip;
    cJXSpanList mSpanList;
    std::vector<uint32> mSpans;
};
