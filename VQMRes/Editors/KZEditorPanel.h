#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBWin;

// What every editor window and dialog of the exemplar views does alike: a
// private buffer of its own, a flat background under its controls, and a
// paint that clears that buffer for the children to draw over.
namespace KZEditorPanel
{
// Clears the raisable flag and asks for a private buffer.
void PrepareWindow(cIHBWin& window);
// A flat rectangle over the whole window in the fill colour, outlined black
// on all four sides, added as its first child.
void AddBackground(cIHBWin& window, uint8 red, uint8 green, uint8 blue);
// Fills the window's private buffer with colour 0.
void ClearPrivateBuffer(cIHBWin& window);
} // namespace KZEditorPanel
