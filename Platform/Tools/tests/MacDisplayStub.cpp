#include "HBFrame/Graphic/MacDisplay.h"

// The display belongs to the graphics system; the shell's tests run without one.
SDL_Window* MacDisplay::GetMainWindow()
{
    return nullptr;
}

void MacDisplay::GetClientRect(HWND, tagRECT* rectangle)
{
    *rectangle = {0, 0, 1280, 720};
}
