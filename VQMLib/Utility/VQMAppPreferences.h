#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The application's own part of the preferences record.
struct VQMAppPreferences
{
    static constexpr uint32 kLanguageNameSize = 64;
    static constexpr uint32 kReservedSize = 2400;

    // Pause the whole game while the application is in the background.
    uint8 mbFullGamePauseOnAppFocusLoss = 0;
    // The language chosen at start.
    int32 mLanguageID = 1;
    // The preferred language's name (switch "l"), ending with a zero byte.
    char mLanguageName[kLanguageNameSize] = {};
    uint8 mbTerrainEdgeMismatchNotice = 1;
    uint8 mReservedFlag = 1;
    uint8 mTimeDisplayOption = 0;
    // Whether the IME services exist (switch "IME").
    uint8 mbIMEOn = 1;
    uint8 mReserved[kReservedSize] = {};
};
