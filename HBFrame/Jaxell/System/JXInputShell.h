#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The platform's pointer and live key state, as the cursor and keyboard
// objects use them. The foundation cannot link the platform layer, so the
// platform installs its functions when its window manager starts; before
// that no platform cursor is made or shown and no key reads as down.
struct sJXInputShell
{
    // Registers a 32 x 32 cursor under the name from pixels 0xAARRGGBB, rows
    // top-down; false when no platform cursor could be made.
    bool (*addNamedCursor)(const char* name, const uint32* pixels, int hotX, int hotY) = nullptr;
    void (*setNamedCursor)(const char* name) = nullptr;
    void (*setSystemCursor)(int code) = nullptr;
    void (*showCursor)() = nullptr;
    void (*hideCursor)() = nullptr;
    int32 (*getAsyncKeyState)(uint32 key) = nullptr;
    int32 (*getKeyState)(uint32 key) = nullptr;
};

// Replaces the installed functions; a default-made shell removes them.
void JXSetInputShell(const sJXInputShell& shell);
const sJXInputShell& JXInputShell();

// Set while a platform cursor (named or system) is shown, so the event pump
// leaves the system pointer visible inside the window.
extern bool gMacHardwardCursorSet;
