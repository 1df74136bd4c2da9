#include "HBFrame/HBWin/TreeView/cHBWinTreeViewDrag.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"

cHBWinTreeViewDrag::cHBWinTreeViewDrag(cHBWinTreeView* view, std::vector<int32> dragged, cIHBBuffer* image)
    : mpTreeView(view), mpDraggedNodes(std::move(dragged)), mpDragImage(image)
{
}

cHBWinTreeViewDrag::~cHBWinTreeViewDrag()
{
    if (GetFlag(Initialized))
        cHBWinTreeViewDrag::Shutdown();
}

bool cHBWinTreeViewDrag::Init()
{
    if (GetFlag(Initialized))
        return true;
    if (!cHBWin::Init())
        return false;
    int32 x = 0, y = 0;
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->GetCursorScreenPosition(x, y);
    if (cIHBWin* parent = GetParentWin())
        parent->ScreenToWindowCoordinates(x, y);
    const int32 left = x - mnGrabX;
    const int32 top = y - mnGrabY;
    SetArea(left, top, left + int32(mpDragImage->Width()), top + int32(mpDragImage->Height()));
    HBSetCapture();
    return true;
}

bool cHBWinTreeViewDrag::Shutdown()
{
    HBReleaseCapture();
    return cHBWin::Shutdown();
}

bool cHBWinTreeViewDrag::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    surface.Blt(mpDragImage, mpDragImage->GetBufferArea(), surface.Area());
    return true;
}

bool cHBWinTreeViewDrag::HBOnMouseUpL(int32, int32, uint32)
{
    if (cIHBWinMgr* windows = GetWindowManager())
        windows->HBWinMsgPost(cHBMessage::DlgEnd, uint64(static_cast<cIHBWin*>(this)), 0);
    return true;
}

bool cHBWinTreeViewDrag::HBOnMouseMove(int32 x, int32 y, uint32)
{
    cIHBWin* parent = GetParentWin();
    WindowToWindowCoordinates(parent, x, y);
    HBWinMoveTo(x - mnGrabX, y - mnGrabY);
    ShowWindow();
    int32 left = 0, top = 0;
    if (parent && IsWindowValid(mpTreeView))
    {
        left = GetL();
        top = GetT();
        parent->WindowToWindowCoordinates(mpTreeView, left, top);
        mpTreeView->NotifyDrag(mpDraggedNodes, left, top);
    }
    return true;
}
