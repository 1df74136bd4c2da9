#pragma once
#include "VQMAutomata/tAutomataState.h"

// A hop straight up that lands back on the ground it started from.
struct tAutomataStatePlopJump : tAutomataState
{
    float groundHeight = 0.0f;
    // Metres per millisecond, upwards.
    float verticalSpeed = 0.0f;
};
