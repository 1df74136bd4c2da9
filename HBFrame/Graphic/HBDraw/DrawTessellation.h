#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The draw context's tessellators: each breaks primitives given as float
// point pairs into simpler ones, appended to out as point pairs.
namespace nHBDrawTessellation
{
// The thickness rule of a segment: antialiased, a rectangle of the exact
// thickness with square ends at the end points; aliased, extended half a
// pixel beyond each end along the major axis with an axis-aligned width of
// the rounded thickness.
struct cLineStyle
{
    bool antialiasing;
    float thickness;
    int32 roundedThickness;
};

// One quad of four corners per segment; nothing for an antialiased segment
// of (almost) no length.
void AddThickSegment(std::vector<float>& out, const cLineStyle& style, float x0, float y0, float x1,
                     float y1);
// A unit square around each point.
void AddPointSquares(std::vector<float>& out, const float* points, int32 count);
// (left, top, right, bottom) to its four corners.
void AddRectQuads(std::vector<float>& out, const float* points, int32 count);
// (p0, p1, p2) and (p0, p2, p3) per quad.
void AddQuadTriangles(std::vector<float>& out, const float* points, int32 count);
// 16 thick segments per cubic curve, as quads.
void AddBezierSegments(std::vector<float>& out, const cLineStyle& style, const float* points, int32 count);
// Four cubic curves per ellipse (two corners of its bounding box).
void AddEllipseCurves(std::vector<float>& out, const float* points, int32 count);
// A ring of one-pixel quads along an ellipse's outline.
void AddEllipseRing(std::vector<float>& out, float x0, float y0, float x1, float y1);
// The outline of a filled ellipse as one polygon, counter-clockwise on
// the screen.
void AddEllipsePolygon(std::vector<float>& out, float x0, float y0, float x1, float y1);
// Triangles (p0, pi, pi+1) of a convex polygon.
void AddPolygonFan(std::vector<float>& out, const float* points, int32 count);
} // namespace nHBDrawTessellation
