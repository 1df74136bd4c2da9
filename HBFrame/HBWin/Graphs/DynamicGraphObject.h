#pragma once

class cIHBBuffer;
class cIHBGraph;

// Something a graph draws over its data at every paint, in the order the
// objects were added.
class DynamicGraphObject
{
public:
    virtual ~DynamicGraphObject() = default;
    // May call back into the graph to draw.
    virtual void DrawSelf(cIHBGraph* graph, cIHBBuffer* buffer) = 0;
};
