/*
 * Passes its end points, colour and thickness to the graph's DrawLine, inside a buffer lock taken
 * for this step.
 */
#include "HBFrame/HBWin/Graphs/MiscGraphLine.h"

#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"

void MiscGraphLine::DrawSelf(cIHBGraph* graph, cIHBBuffer* buffer)
{
    HBGraphDrawing::Step(buffer, 0x8004,
                         [&] { graph->DrawLine(buffer, mnX1, mnY1, mnX2, mnY2, int(mColor), mnThickness); });
}
