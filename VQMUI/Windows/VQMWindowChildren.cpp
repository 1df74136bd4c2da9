/*
 * Searches and collects child windows, with every function working on the list that Children
 * gathers from one window's direct children. The recursive functions repeat that step one level
 * further down.
 */
#include "VQMUI/Windows/VQMWindowChildren.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"

#include <vector>

namespace
{
// Collects first and lets the caller act afterwards, so no caller's work runs inside the
// enumeration. The list adds no references: its pointers last only as long as the windows do.
std::vector<cIHBWin*> Children(cIHBWin& window)
{
    std::vector<cIHBWin*> children;
    window.EnumChildren(
        cIHBWin::kIID,
        [](cIHBWin*, uint32, void* child, void* data)
        {
            static_cast<std::vector<cIHBWin*>*>(data)->push_back(static_cast<cIHBWin*>(child));
            return true;
        },
        &children);
    return children;
}
} // namespace

namespace nVQMUI
{
cIHBWin* GetChildWindowForCursorPos(cIHBWin* window, int32 x, int32 y)
{
    if (!window)
        return nullptr;
    for (cIHBWin* child : Children(*window))
        if (child->IsVisible() && !child->GetFlag(cIHBWin::IgnoreMouse) &&
            child->IsPointInWindowScreenCoordinates(x, y))
            return child;
    return nullptr;
}

cIHBWin* GetChildWindowForCursorPosRecursive(cIHBWin* window, int32 x, int32 y)
{
    cIHBWin* found = nullptr;
    // Each match becomes the next window to search, and the last match is the answer. The starting
    // window itself is never returned.
    for (cIHBWin* child = GetChildWindowForCursorPos(window, x, y); child;
         child = GetChildWindowForCursorPos(child, x, y))
        found = child;
    return found;
}

uint32 GetWindowChildrenSet(cIHBWin* window, std::set<cIHBWin*>& out)
{
    return GetWindowChildrenNotInSet(window, {}, out);
}

uint32 GetWindowChildrenNotInSet(cIHBWin* window, const std::set<cIHBWin*>& exclude, std::set<cIHBWin*>& out)
{
    // Emptied before anything else, so a null window also leaves an empty set. For the same reason
    // exclude and out must be different sets, or the exclusions would be lost here.
    out.clear();
    if (!window)
        return 0;
    for (cIHBWin* child : Children(*window))
        if (!exclude.contains(child))
            out.insert(child);
    return uint32(out.size());
}

void ClearAcceptFocusFlagRecursive(cIHBWin* window)
{
    if (!window)
        return;
    window->SetFlag(cIHBWin::AcceptFocus, false);
    for (cIHBWin* child : Children(*window))
        ClearAcceptFocusFlagRecursive(child);
}
} // namespace nVQMUI
