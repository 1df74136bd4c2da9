#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <set>

class cIHBWin;

// Placing a panel by a marker child. The marker's caption either names the
// window to align to by its ID in hexadecimal, or, as "-" followed by one
// of "tmb" and one of "lcr", a place on the main window.
namespace nVQMUI
{
// Looks the windows up below root (the main window when null); a target ID
// of 0 lets the marker's caption decide. False when a window is missing.
bool AlignWindowToWindow(uint32 windowID, uint32 markerID, uint32 targetID, cIHBWin* root);
// Moves the window so that the marker's top-left lands on the target's.
bool AlignWindowToWindow(cIHBWin* window, cIHBWin* marker, cIHBWin* target);
// Aligns each window of the set by its marker child 0xAAAA; true.
bool AlignWindowSetToWindow(const std::set<cIHBWin*>& windows, cIHBWin* root);
} // namespace nVQMUI
