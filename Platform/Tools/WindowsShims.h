#pragma once
#include "HBFrame/Jaxell/Types/JXWindowsTypes.h"
#include "Platform/Tools/WinsockShims.h"

// Windows-style functions that game code calls, answered by this platform.

// Windows virtual-key codes of the keys and buttons the shims know.
enum tVirtualKey : uint32
{
    kVKLeftButton = 1,
    kVKRightButton = 2,
    kVKMiddleButton = 4,
    kVKShift = 16,
    kVKControl = 17,
    kVKAlt = 18,
    kVKCapsLock = 20,
    kVKNumLock = 144,
};

constexpr int32 kKeyDown = static_cast<int16>(0x8000); // 0xFFFF8000 widened

// Down or up for keys and buttons, 1 or 0 for the toggles. The two differ:
// GetKeyState's alt is Command and its middle button needs the right one
// down too; GetAsyncKeyState's alt is Option.
int32 GetKeyState(uint32 code);
int32 GetAsyncKeyState(uint32 code);
// The mapping itself, from SDL's button mask and modifier state.
int32 KeyStateFrom(uint32 code, uint32 buttons, uint32 modifiers, bool async);

// Moves the pointer to the global display position (16-bit coordinates).
int SetCursorPos(int x, int y);
// Both answer the display's client rectangle, whatever the window.
int GetClientRect(HWND window, tagRECT* rectangle);
int GetWindowRect(HWND window, tagRECT* rectangle);
int ClientToScreen(HWND window, void* point);

// -1, 0 or 1 at the first difference after tolower, as signed characters.
int stricmp(const char* a, const char* b);

int32 InterlockedIncrement(volatile int32* value);
int32 InterlockedDecrement(volatile int32* value);
