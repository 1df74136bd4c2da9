#pragma once
#include "VQMAutomata/tAutomataState.h"

// A rioting pedestrian leading others through the cells it visits.
struct tAutomataStateRiotLeader : tAutomataState
{
    int32 cellX = -1;
    int32 cellZ = -1;
    uint8 direction = 0;
};
