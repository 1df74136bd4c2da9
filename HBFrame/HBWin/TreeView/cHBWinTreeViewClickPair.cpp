#include "HBFrame/HBWin/TreeView/cHBWinTreeViewClickPair.h"

cHBWinTreeViewClickPair& cHBWinTreeViewClickPair::Shared()
{
    static cHBWinTreeViewClickPair sShared;
    return sShared;
}

bool cHBWinTreeViewClickPair::Click(const void* view, int32 node, uint32 doubleClickMilliseconds)
{
    if (sLastClickTime == 0)
    {
        sClickTimer.Start();
        sLastClickTime = 1;
        sLastNodeSelected = node;
        sLastView = view;
        return false;
    }
    const uint32 now = sClickTimer.GetElapsedTime();
    const bool isDouble =
        view == sLastView && node == sLastNodeSelected && now - sLastClickTime < doubleClickMilliseconds;
    sLastNodeSelected = node;
    sLastView = view;
    sLastClickTime = now;
    return isDouble;
}

void cHBWinTreeViewClickPair::Forget(const void* view)
{
    if (sLastView != view)
        return;
    sLastView = nullptr;
    sLastNodeSelected = -1;
}
