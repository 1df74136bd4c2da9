#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The key codes the controls' tests press, as the event translator sends
// them in key messages.
enum : uint32
{
    kBackspace = 0x08,
    kTab = 0x09,
    kReturn = 0x0D,
    kEnd = 0x23,
    kHome = 0x24,
    kLeft = 0x25,
    kUp = 0x26,
    kRight = 0x27,
    kDelete = 0x2E,
};
