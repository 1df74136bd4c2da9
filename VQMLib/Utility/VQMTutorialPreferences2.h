#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Blocks of the preferences record that the tutorial and the city
// situations keep for themselves.
struct VQMTutorialPreferences2
{
    static constexpr int kFinishedTutorialSlots = 256;

    // Numbers of the tutorials the player has finished; 0 is a free slot.
    int32 mFinishedTutorials[kFinishedTutorialSlots] = {};
    uint8 mBlock2[256] = {};
    uint8 mBlock3[768] = {};
};
