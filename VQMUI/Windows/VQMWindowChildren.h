#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <set>

class cIHBWin;

// Finding and collecting a window's children.
namespace nVQMUI
{
// The first direct child, in the window's child order, that is visible,
// takes the mouse and holds the screen point; null for none. No reference
// is added.
cIHBWin* GetChildWindowForCursorPos(cIHBWin* window, int32 x, int32 y);
// The deepest window found by repeating that search from each child found;
// null when the window has no such child.
cIHBWin* GetChildWindowForCursorPosRecursive(cIHBWin* window, int32 x, int32 y);
// out becomes the window's direct children; their number.
uint32 GetWindowChildrenSet(cIHBWin* window, std::set<cIHBWin*>& out);
// out becomes the direct children not in exclude; their number. Taken
// after loading more of a layout, it gives the windows that were added.
uint32 GetWindowChildrenNotInSet(cIHBWin* window, const std::set<cIHBWin*>& exclude, std::set<cIHBWin*>& out);
// The window and every window below it stop taking the focus.
void ClearAcceptFocusFlagRecursive(cIHBWin* window);
} // namespace nVQMUI
