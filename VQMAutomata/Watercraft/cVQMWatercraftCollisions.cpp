#include "VQMAutomata/Watercraft/cVQMWatercraft.h"

// Placeholder until boats collide: nothing is hit, a crash shows nothing.

bool cVQMWatercraft::Engine_DetectCollision()
{
    return false;
}

void cVQMWatercraft::DoCrashSequenceTick(float) {}
