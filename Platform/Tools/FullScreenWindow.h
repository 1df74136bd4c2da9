#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct SDL_Window;

// A window covering a whole display. It is made at the display's size, so
// that it covers the screen even where no window manager is there to carry
// out the full-screen request (an X server on its own leaves a window made
// at 0 x 0 one pixel large).
SDL_Window* CreateFullScreenWindow(const char* title, int displayIndex, uint32 flags);
