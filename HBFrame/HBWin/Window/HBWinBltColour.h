#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;
class cIHBWin;

// What a window that is not shaded modulates its drawing with.
constexpr uint32 kHBWinOpaqueWhite = 0xFFFFFFFF;

// The colour (0xAARRGGBB) a window paints with through its draw context:
// its shade colour when it is shaded and paints straight to its target,
// else opaque white.
uint32 HBWinPaintColour(cIHBWin& window);

// The colour (0xAARRGGBB) a window's draw context modulates a buffer with
// when it draws it: the buffer's shade colour, so that an image that fades
// fades on the screen as well; in a shaded window the window's shade with
// the buffer's alpha. False when the buffer has no shade colour.
bool HBWinShadedBltColour(cIHBWin& window, cIHBBuffer* source, uint32& argb);
