#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// The user's settings record, owned by the application. Its full layout,
// defaults and storage come with the preferences; only the fields in use so
// far are here.
struct VQMPreferences
{
    // Pause the whole game while the application is in the background.
    uint8 mbFullGamePauseOnAppFocusLoss = 0;
};
