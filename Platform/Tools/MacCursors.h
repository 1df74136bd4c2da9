#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct SDL_Surface;

// Named cursors with hot spots, the standard cursors and the pointer's
// visibility. Main thread only.

// Shows the pointer as often as it was hidden and makes the arrow current.
void InitCursor();
void ShowCursor();
void HideCursor();
int32 MacCursorHideCount();
// Stores a cursor made from the image (at its own size) under the name,
// replacing one of the same name; nothing is stored, and false answered, when
// it cannot be made.
bool MacAddNamedCursor(const char* name, SDL_Surface* image, int hotX, int hotY);
// An unknown name changes nothing.
void MacSetNamedCursor(const char* name);
// 0 and 7 arrow, 4 I-beam, 5 crosshair, 10 pointing hand, 18 not allowed.
void ZTKCocoa_SetSystemCursor(int code);
// Frees every cursor made here, before SDL's video goes; later calls make
// new ones.
void MacFreeCursors();
