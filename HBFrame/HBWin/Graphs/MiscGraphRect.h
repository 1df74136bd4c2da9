#pragma once
#include "HBFrame/HBWin/Graphs/DynamicGraphObject.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

// A filled and framed rectangle over a graph's data.
class MiscGraphRect : public DynamicGraphObject
{
public:
    void DrawSelf(cIHBGraph* graph, cIHBBuffer* buffer) override;

    // The fill, then the frame, each under a lock of its own.
    static void DrawBox(cIHBBuffer* buffer, const cJXRect& rect, bool fill, uint32 fillColor, bool outline,
                        uint32 outlineColor, uint32 thickness);

    cJXRect mRect;
    bool mbOutline = true;
    uint32 mnOutlineThickness = 1;
    uint32 mOutlineColor = 0;
    bool mbFill = false;
    uint32 mFillColor = 0xFFFFFFFF;
};
