#pragma once
#include "VQM000App/Renderer/cIVQMViewObject3D.h"

// The debugging overlay that draws the path sets of the network pieces in
// view, as the automata see them. Made by the application for the automata
// manager, which cannot name the class.
class cIVQMPathInfoView : public cIVQMViewObject3D
{
public:
    static constexpr int32 kAllLanes = -1;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Takes effect at the next Init.
    virtual void SetShouldIgnoreDepthBuffer(bool ignore) = 0;
    // Only paths and stop points of this lane are drawn; kAllLanes draws all.
    virtual void SetLaneFilter(int32 lane) = 0;
};
