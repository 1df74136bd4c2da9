#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <vector>

class cHBWinTreeView;
class cIHBBuffer;

// The floating picture of the rows a tree view drags, run modally by the
// window manager: it follows the pointer, reports where it is to the view
// and ends the loop when the button is released.
class cHBWinTreeViewDrag : public cHBWin
{
public:
    cHBWinTreeViewDrag(cHBWinTreeView* view, std::vector<int32> dragged, cIHBBuffer* image);

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

protected:
    ~cHBWinTreeViewDrag() override;

private:
    cHBWinTreeView* mpTreeView;
    std::vector<int32> mpDraggedNodes;
    cJXAutoRefCount<cIHBBuffer> mpDragImage;
    int32 mnGrabX = 0;
    int32 mnGrabY = 0;
};
