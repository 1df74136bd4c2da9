#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/WindowsShims.h"

// Kept apart from the other shims: only code that has a display links it.

int GetClientRect(HWND window, tagRECT* rectangle)
{
    MacDisplay::GetClientRect(window, rectangle);
    return 1;
}

int GetWindowRect(HWND window, tagRECT* rectangle)
{
    return GetClientRect(window, rectangle);
}
