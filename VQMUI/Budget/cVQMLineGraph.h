#pragma once
#include "HBFrame/HBWin/Graphs/cHBLineGraph.h"

// The graphs window's line graph: its segments are drawn antialiased, each
// pixel blended with what lies under it by how much of the line covers it.
class cVQMLineGraph : public cHBLineGraph
{
public:
    bool DrawLine(cIHBBuffer* buffer, int x1, int y1, int x2, int y2, int color, uint32 thickness) override;
    using cHBLineGraph::DrawLine;

    // The segment drawn straight into a locked buffer; pixels outside the
    // buffer are left out.
    static void DrawAntialiasedLine(cIHBBuffer& buffer, float x1, float y1, float x2, float y2, uint32 color);
};
