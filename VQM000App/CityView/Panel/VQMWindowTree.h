#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"

// Visits the window and every window below it, parents before children.
template <class tVisit> void VQMForEachWindowInTree(cIHBWin& root, tVisit& visit)
{
    visit(root);
    root.EnumChildren(
        cIHBWin::kIID,
        [](cIHBWin*, uint32, void* child, void* data)
        {
            VQMForEachWindowInTree(*static_cast<cIHBWin*>(child), *static_cast<tVisit*>(data));
            return true;
        },
        &visit);
}
