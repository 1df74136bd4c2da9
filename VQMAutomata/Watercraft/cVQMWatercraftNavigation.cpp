#include "VQMAutomata/Watercraft/cVQMWatercraft.h"

// Placeholder until the boats find their way: no plan, no steering.

bool cVQMWatercraft::Engine_AIPickLocation()
{
    return false;
}

void cVQMWatercraft::Engine_AIBoatMotion(float) {}

bool cVQMWatercraft::InvalidateLookaheadCell(int)
{
    return false;
}
