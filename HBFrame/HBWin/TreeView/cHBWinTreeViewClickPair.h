#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

// The double-click state all tree views share: the last click on a node,
// when it happened, which view it was in and which hit area it struck. A
// pair of clicks counts only within one view, and a view that goes away is
// forgotten. The stopwatch reads cJXTimer's tick source, which tests set.
class cHBWinTreeViewClickPair
{
public:
    static cHBWinTreeViewClickPair& Shared();

    // Notes a click on the node; true when it completes a double click
    // within the time given.
    bool Click(const void* view, int32 node, uint32 doubleClickMilliseconds);
    // The hit area of the last single click.
    const cJXRect& LastArea() const { return sLastAreaClicked; }
    void SetLastArea(const cJXRect& area) { sLastAreaClicked = area; }
    void Forget(const void* view);

private:
    cJXTimer sClickTimer{cJXTimer::kMilliseconds};
    uint32 sLastClickTime = 0;
    int32 sLastNodeSelected = -1;
    const void* sLastView = nullptr;
    cJXRect sLastAreaClicked;
};
