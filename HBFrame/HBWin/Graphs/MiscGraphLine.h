#pragma once
#include "HBFrame/HBWin/Graphs/DynamicGraphObject.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A line over a graph's data, in the graph's window pixels; drawn with the
// graph's own line primitive.
class MiscGraphLine : public DynamicGraphObject
{
public:
    void DrawSelf(cIHBGraph* graph, cIHBBuffer* buffer) override;

    int32 mnX1 = 0;
    int32 mnY1 = 0;
    int32 mnX2 = 0;
    int32 mnY2 = 0;
    uint32 mColor = 0;
    uint32 mnThickness = 1;
};
