/*
 * Draws the shaft through the base class, then a head at either end that has one. DrawHead gets
 * the tip and the opposite end, and finds its two strokes from the direction between them.
 */
#include "HBFrame/HBWin/Graphs/MiscGraphArrow.h"

#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"

#include <cmath>

void MiscGraphArrow::DrawSelf(cIHBGraph* graph, cIHBBuffer* buffer)
{
    MiscGraphLine::DrawSelf(graph, buffer);
    if (!mbArrowHead[0] && !mbArrowHead[1])
        return;
    // A point has no direction: from now on the shaft is one pixel long.
    if (mnX1 == mnX2 && mnY1 == mnY2)
    {
        // The moved end point is kept, so the heads first appear at the next paint. At INT32_MAX
        // the increment would overflow and is left out.
        if (mnX2 != INT32_MAX)
            ++mnX2;
        return;
    }
    if (mbArrowHead[0])
        DrawHead(graph, buffer, mnX2, mnY2, mnX1, mnY1);
    if (mbArrowHead[1])
        DrawHead(graph, buffer, mnX1, mnY1, mnX2, mnY2);
}

void MiscGraphArrow::DrawHead(cIHBGraph* graph, cIHBBuffer* buffer, int32 tipX, int32 tipY, int32 tailX,
                              int32 tailY)
{
    using HBGraphDrawing::ToPixels;
    // The angle from the tip back along the shaft, subtracted as doubles to avoid overflow. With
    // the tip at (10, 0), the tail at (0, 0), length 8 and half-angle 0.7854, the strokes end at
    // (4, 6) and (4, -6).
    const double back = std::atan2(double(tailY) - tipY, double(tailX) - tipX);
    HBGraphDrawing::Step(buffer, 0x8004,
                         [&]
                         {
                             for (double side : {-1.0, 1.0})
                             {
                                 const double angle = back + side * double(mfArrowHeadAngle);
                                 const int32 x =
                                     ToPixels(std::round(tipX + std::cos(angle) * mnArrowHeadLength));
                                 const int32 y =
                                     ToPixels(std::round(tipY + std::sin(angle) * mnArrowHeadLength));
                                 graph->DrawLine(buffer, tipX, tipY, x, y, int(mColor), mnThickness);
                             }
                         });
}
