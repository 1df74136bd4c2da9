#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// Blocks of the preferences record that the tutorial and the city
// situations keep for themselves.
struct VQMTutorialPreferences2
{
    uint8 mBlock1[1024] = {};
    uint8 mBlock2[256] = {};
    uint8 mBlock3[768] = {};
};
