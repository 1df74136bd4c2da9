#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBBuffer;

// Horizontal pixel runs of a filled shape, one per scan line in increasing
// y, by the pixel-centre rule: a pixel belongs to the shape when its centre
// lies inside. Only the rows of the row window are produced, which keeps
// far-off or huge shapes cheap; coordinates beyond the drawable range are
// clamped and shapes with a non-finite coordinate produce nothing.
class cJXSpanList
{
public:
    struct cSpan
    {
        int32 y;
        int32 x0;
        // Exclusive.
        int32 x1;
    };

    // Spans are produced for rows top .. bottom - 1 only.
    void SetRowWindow(int32 top, int32 bottom);
    // The ellipse inside the rectangle (right and bottom exclusive).
    void SetEllipse(float left, float top, float right, float bottom);
    // A convex polygon of count (x, y) pairs whose points after the topmost
    // run down its left side (counter-clockwise on the screen, y pointing
    // down); the other order draws nothing. Fewer than 3 points draw nothing.
    void SetPolygonSimple(const float* points, int count);
    // The same for a convex polygon given in either order.
    void SetConvexPolygon(const float* points, int count);
    // Fills the spans inside the buffer's area with a native colour.
    void Draw(cIHBBuffer* buffer, uint32 color) const;

    const std::vector<cSpan>& Spans() const { return mSpans; }

private:
    struct cVertex
    {
        double x;
        double y;
        int32 line;
    };
    // One side of the polygon walked scan line by scan line: x in 16.16
    // with the integer part the ceiling of the edge's x on the current line.
    struct cEdge
    {
        int64 x = 0;
        int64 step = 0;
        void Start(const cVertex& from, const cVertex& to, int32 line);
    };

    void RasterizeSimplePolygon();
    void AddSpan(int32 y, int64 x0, int64 x1);

    int32 mRowTop = -65536;
    int32 mRowBottom = 65536;
    std::vector<cVertex> mVertices;
    std::vector<float> mReversed;
    std::vector<cSpan> mSpans;
};
