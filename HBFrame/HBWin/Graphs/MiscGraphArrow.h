#pragma once
#include "HBFrame/HBWin/Graphs/MiscGraphLine.h"

#include <array>

// A line with open heads: head 0 at the second end point (where the arrow
// points), head 1 at the first. Each head is two strokes of the head length
// spread by the half-angle either side of the shaft.
class MiscGraphArrow : public MiscGraphLine
{
public:
    void DrawSelf(cIHBGraph* graph, cIHBBuffer* buffer) override;

    std::array<bool, 2> mbArrowHead{true, false};
    int32 mnArrowHeadLength = 8;
    float mfArrowHeadAngle = 0.7854f;

private:
    void DrawHead(cIHBGraph* graph, cIHBBuffer* buffer, int32 tipX, int32 tipY, int32 tailX, int32 tailY);
};
