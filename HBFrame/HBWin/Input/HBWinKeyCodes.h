#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The codes of the keys that the controls handle themselves, as the event
// translator sends them in key messages.
enum : uint32
{
    kKeyBackspace = 0x08,
    kKeyReturn = 0x0D,
    kKeyEscape = 0x1B,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyInsert = 0x2D,
    kKeyDelete = 0x2E,
    kKeyC = 0x43,
    kKeyV = 0x56,
    kKeyX = 0x58,
    kKeyY = 0x59,
    kKeyZ = 0x5A,
};
